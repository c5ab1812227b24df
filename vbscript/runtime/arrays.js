// Part of the VBScript runtime (see values.js): arrays, their elements and
// For Each.

// --- arrays -------------------------------------------------------------------------
function bounds(list) {
    return list.map(x => {
        const n = toLong(x);
        if (n < -1) throw err(9);
        return n;
    });
}
rt.arr = function (list, fixed) { return new VbArray(list ? bounds(list) : null, fixed); };
function copyArr(a) {
    const c = new VbArray(a.ub ? a.ub.slice() : null, false);
    c.d = a.d.map(x => x instanceof VbArray ? copyArr(x) : x);
    return c;
}
function offset(a, idx) {
    if (!a.ub || idx.length !== a.ub.length) throw err(9);
    let off = 0, mul = 1;
    for (let k = 0; k < idx.length; ++k) {
        const i = toLong(idx[k]);
        if (i < 0 || i > a.ub[k]) throw err(9);
        off += i * mul;
        mul *= a.ub[k] + 1;
    }
    return off;
}
rt.redim = function (old, list, preserve) {
    if (old instanceof VbArray && old.fixed) throw err(10);
    const a = new VbArray(bounds(list), false);
    if (preserve && old instanceof VbArray && old.ub) {
        if (old.ub.length !== a.ub.length) throw err(9);
        for (let k = 0; k < a.ub.length - 1; ++k) if (old.ub[k] !== a.ub[k]) throw err(9);
        const n = Math.min(old.d.length, a.d.length);
        for (let i = 0; i < n; ++i) a.d[i] = old.d[i];
    } else if (preserve && old !== undefined && !(old instanceof VbArray)) {
        throw err(13);
    }
    return a;
};
rt.erase = function (a) {
    if (!(a instanceof VbArray)) throw err(13);
    if (a.fixed) { const c = new VbArray(a.ub, true); return c; }
    return new VbArray(null, false);
};
// a(i): an element of an array, a call of a procedure reference, an item of
// a collection or the default method of an object.
function ix(v, args) {
    if (v instanceof VbArray) return args.length ? v.d[offset(v, args)] : v;
    if (typeof v === "function") {
        if (v.$ref) return callProc(v.$ref, args); // GetRef
        return v.$vbs ? callProc(v, args) : v.apply(null, args.map(x => toHost(x)));
    }
    if (v instanceof VbAx) return hostCall(v.id, "", args);
    if (v && v.$vb) {
        if (!args.length && v.$def === undefined) return v;
        if (v.$def === undefined) throw err(438);
        const m = v[v.$def];
        return typeof m === "function" ? callMethod(v, m, args) : ix(m, args);
    }
    if (isObj(v) && v !== N) {
        if (!args.length) return v;
        return collectionItem(v, args);
    }
    if (!args.length) return v;
    throw err(13);
}
rt.ix = ix;
rt.sx = function (v, args, x) {
    if (v instanceof VbArray) { hold(x); v.d[offset(v, args)] = x; return; }
    if (v && v.$vb && typeof v["let_" + v.$def] === "function") { callMethod(v, v["let_" + v.$def], [...args, x]); return; }
    throw err(13);
};
// A reference to an array element, for a ByRef argument.
rt.rx = function (v, args) {
    if (v instanceof VbArray) {
        const o = offset(v, args);
        return { get v() { return v.d[o]; }, set v(x) { v.d[o] = x; } };
    }
    return { v: ix(v, args) };
};
rt.each = function (v) {
    if (v instanceof VbArray) return v.d.slice();
    if (v && v.$vb && typeof v.$each === "function") return v.$each();
    if (isObj(v) && v !== N) {
        if (typeof v.length === "number") {
            const out = [];
            for (let i = 0; i < v.length; ++i) out.push(typeof v.item === "function" ? v.item(i) : v[i]);
            return out;
        }
        if (typeof v[Symbol.iterator] === "function") return Array.from(v);
    }
    throw err(451);
};
