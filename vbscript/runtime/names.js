// Part of the VBScript runtime (see values.js): variables, procedures,
// classes, the names of the page and the members of objects.

// --- names: variables, procedures and the objects of the page --------------------
const NOTFOUND = {};
// A method of an object: the runtime's own take plain values, those of a
// script's class are procedures (a Property Get without parameters indexes
// its result when given arguments).
function callMethod(o, fn, args) {
    if (!fn.$vbs) return fn.apply(o, args);
    if (fn.$byref.length === 0 && args.length > 0) return ix(fn.call(o), args);
    if (fn.$byref.length !== args.length) throw err(450, fn.$name);
    return fn.apply(o, args.map((a, i) => fn.$byref[i] ? { v: a } : a));
}
// A script's class: New makes an object with the fields, the procedures as
// methods, and runs Class_Initialize.
rt.cls = function (name, init, methods, def) {
    const proto = Object.assign(Object.create(null), methods);
    proto.$vb = true;
    proto.$cls = name;
    if (def !== null) proto.$def = def;
    return {
        $class: true,
        make() {
            const o = Object.create(proto);
            init.call(o);
            if (typeof o.class_terminate === "function") o.$rc = 0;
            if (typeof o.class_initialize === "function") callMethod(o, o.class_initialize, []);
            return o;
        }
    };
};

// Objects of a class with a Class_Terminate count the variables and fields
// that hold them; when the last lets go, Class_Terminate runs and the object
// lets go of its own fields. An object put into an array, a collection or
// the page is held from there in ways not counted: it stays.
function counted(o) { return o !== null && typeof o === "object" && o.$rc !== undefined && !o.$held; }
function hold(o) { if (counted(o)) o.$held = true; }
rt.rf = function (o) { if (counted(o)) ++o.$rc; };
function release(o, keep) {
    if (!counted(o) || o.$gone) return;
    if (--o.$rc > 0 || keep) return;
    o.$gone = true;
    guard(() => callMethod(o, o.class_terminate, []));
    for (const k of Object.keys(o))
        if (k[0] !== "$") release(o[k]);
}
// A variable that held `old` now holds `v`.
rt.st = function (old, v) {
    if (v !== old) { rt.rf(v); release(old); }
    return v;
};
// A procedure returns: its variables let go, its result stays for the caller.
rt.ul = function (ret, vars) {
    for (const v of vars) release(v, v === ret);
};
// The script ends: its variables let go.
rt.end = function () {
    for (const k of Object.keys(g)) release(g[k]);
};
function callProc(fn, args) {
    if (fn.$byref.length !== args.length) throw err(450, fn.$name);
    return fn.apply(null, args.map((a, i) => fn.$byref[i] ? { v: a } : a));
}
rt.pr = function (fn, name, byref) {
    fn.$vbs = true;
    fn.$name = name;
    fn.$byref = byref;
    return fn;
};
// Names not known when the code was translated: the variables of the frame
// (those of the procedure that called Eval or Execute among them), the
// members of its object, the globals, then the page.
rt.rd = function (f, n, o) {
    if (f.v && n in f.v) return f.v[n];
    if (f.cls && n in f.cls) return rt.gm(f.cls, n, o);
    if (n in g) {
        const x = g[n];
        return typeof x === "function" && x.$vbs ? callProc(x, []) : x;
    }
    const h = hostGet(n, o);
    if (h !== NOTFOUND) return h;
    if (f.x) throw err(500, o);
    return undefined;
};
rt.wr = function (f, n, o, v) {
    if (f.v && n in f.v) { f.v[n] = counted(v) || counted(f.v[n]) ? rt.st(f.v[n], v) : v; return v; }
    if (f.cls && n in f.cls) { rt.sm(f.cls, n, o, v); return v; }
    if (n in g) {
        if (typeof g[n] === "function" && g[n].$vbs) throw err(501, o);
        g[n] = counted(v) || counted(g[n]) ? rt.st(g[n], v) : v;
        return v;
    }
    if (hostSet(n, o, v)) return v;
    if (f.x) throw err(500, o);
    if (!f.v) f.v = Object.create(null);
    f.v[n] = counted(v) ? rt.st(undefined, v) : v;
    return v;
};
rt.cl = function (f, n, o, args) {
    if (f.v && n in f.v) return ix(f.v[n], args);
    if (f.cls && n in f.cls) return rt.cm(f.cls, n, o, args);
    if (n in g) {
        const x = g[n];
        return typeof x === "function" && x.$vbs ? callProc(x, args) : ix(x, args);
    }
    if (inPage) {
        const k = winKey(n, o);
        if (k !== undefined) return callMember(G, k, n, args);
        const h = hostGet(n, o);
        if (h !== NOTFOUND) return ix(h, args);
    }
    throw err(13, o);
};
rt.wx = function (f, n, o, args, v) {
    rt.sx(rt.rd(f, n, o), args, v);
};
rt.rg = function (n) { return { get v() { return g[n]; }, set v(x) { g[n] = x; } }; };
rt.rn = function (f, n, o) {
    return { get v() { return rt.rd(f, n, o); }, set v(x) { rt.wr(f, n, o, x); } };
};

// Window properties by their lower-case names, gathered once.
let winKeys = null;
function winKey(n, o) {
    if (!inPage) return undefined;
    if (o in G) return o;
    if (!winKeys) {
        winKeys = new Map();
        for (let p = G; p; p = Object.getPrototypeOf(p))
            for (const k of Object.getOwnPropertyNames(p))
                if (!winKeys.has(k.toLowerCase())) winKeys.set(k.toLowerCase(), k);
    }
    const k = winKeys.get(n);
    return k !== undefined && k in G ? k : undefined;
}
function elementById(n, o) {
    if (!inPage) return null;
    const byId = G.document.getElementById(o);
    if (byId) return byId;
    for (const el of G.document.querySelectorAll("[id],[name]")) {
        if ((el.id && el.id.toLowerCase() === n) || (el.getAttribute("name") || "").toLowerCase() === n)
            return el;
    }
    return null;
}
const axCache = new Map();
function axOf(el) {
    if (!el || el.tagName !== "OBJECT") return null;
    const cls = (el.getAttribute("classid") || "").toLowerCase();
    if (!cls.startsWith("clsid:") || !el.id) return null;
    const key = el.id.toLowerCase();
    if (!axCache.has(key)) axCache.set(key, new VbAx(el.id));
    return axCache.get(key);
}
// A name of the page: an element with that id as written, a property of the
// window, or an element whose id or name matches without regard to case.
function hostGet(n, o) {
    if (!inPage) return NOTFOUND;
    const exact = G.document.getElementById(o);
    if (exact) return axOf(exact) || exact;
    const k = winKey(n, o);
    if (k !== undefined) {
        const v = G[k];
        return typeof v === "function" ? v.call(G) : v;
    }
    const el = elementById(n, o);
    if (el) return axOf(el) || el;
    return NOTFOUND;
}
// Assignment to an undeclared name sets a property of the window (Status);
// the window's methods are not overwritten: such a name becomes a variable.
function hostSet(n, o, v) {
    if (!inPage) return false;
    const k = winKey(n, o);
    if (k === undefined || typeof G[k] === "function") return false;
    // Elements are reachable as window properties by their ids; a variable
    // of that name is a variable, not a replacement of the element.
    const cur = G[k];
    if (cur !== null && typeof cur === "object" && (cur instanceof G.Node || cur instanceof G.HTMLCollection))
        return false;
    G[k] = toHost(v, G[k]);
    return true;
}

function toHost(v, current) {
    if (v instanceof VbDate) return fmtDate(v.v);
    if (v instanceof VbCur) return typeof current === "string" ? str(v) : v.c / 10000;
    if (v instanceof VbArray) return v.d.map(x => toHost(x));
    if (v === N) return null;
    if (typeof current === "string" && (v === undefined || v === null)) return "";
    if (typeof current === "string" && (typeof v === "number" || typeof v === "boolean" || v instanceof VbNum)) return str(v);
    if (v instanceof VbNum) return v.v;
    return v;
}

// --- members -------------------------------------------------------------------------
const keyCache = new Map();
// The real spelling of a member of a page object, found without regard to case.
function memberKey(o, n, orig) {
    if (orig in o) return orig;
    const cached = keyCache.get(n);
    if (cached !== undefined && cached in o) return cached;
    for (let p = o; p; p = Object.getPrototypeOf(p)) {
        for (const k of Object.getOwnPropertyNames(p)) {
            if (k.toLowerCase() === n) { keyCache.set(n, k); return k; }
        }
    }
    return undefined;
}
function isCollection(o) {
    return o !== null && (typeof o === "object" || typeof o === "undefined") && typeof o.namedItem === "function";
}
function collectionItem(o, args) {
    let key = val(args[0]);
    if (typeof key === "number" || key instanceof VbNum) {
        key = num(key);
        return typeof o.item === "function" ? o.item(key) : o[key];
    }
    if (isCollection(o)) {
        const s = str(key);
        const direct = o.namedItem(s);
        if (direct) return axOf(direct) || direct;
        const l = s.toLowerCase();
        for (let i = 0; i < o.length; ++i) {
            const el = o[i];
            if (el && ((el.id || "").toLowerCase() === l || (el.getAttribute && (el.getAttribute("name") || "").toLowerCase() === l)))
                return axOf(el) || el;
        }
        return null;
    }
    if (typeof o.item === "function") return o.item(...args.map(x => toHost(x)));
    throw err(438);
}
function target(o) {
    if (o === undefined || o === null || o === N || (typeof o !== "object" && typeof o !== "function" && !(typeof o === "undefined" && o !== undefined)))
        throw err(424);
    if (o instanceof VbDate || o instanceof VbArray || o instanceof VbCur) throw err(424);
    return axOf(o) || o;
}
rt.gm = function (o, n, orig) {
    o = target(o);
    if (o instanceof VbAx) return hostCall(o.id, orig, []);
    if (o.$vb) {
        if (!(n in o)) throw err(438, orig);
        const m = o[n];
        return typeof m === "function" ? callMethod(o, m, []) : m;
    }
    const k = memberKey(o, n, orig);
    if (k === undefined) {
        if (isCollection(o)) return collectionItem(o, [orig]);
        throw err(438, orig);
    }
    const v = o[k];
    return typeof v === "function" ? v.call(o) : v;
};
function callMember(o, k, n, args) {
    const v = o[k];
    if (typeof v !== "function") return args.length ? ix(v, args) : v;
    if ((o === G) && (n === "settimeout" || n === "setinterval") && typeof args[0] === "string") {
        const code = args[0];
        return v.call(G, () => runCode(code), num(args[1] === undefined ? 0 : args[1]));
    }
    if (isCollection(o) && (n === "item" || n === "nameditem")) return collectionItem(o, args);
    return v.apply(o, args.map(x => toHost(x)));
}
rt.cm = function (o, n, orig, args) {
    o = target(o);
    if (o instanceof VbAx) return hostCall(o.id, orig, args);
    if (o.$vb) {
        if (!(n in o)) throw err(438, orig);
        const m = o[n];
        return typeof m === "function" ? callMethod(o, m, args) : ix(m, args);
    }
    const k = memberKey(o, n, orig);
    if (k === undefined) throw err(438, orig);
    return callMember(o, k, n, args);
};
// The Property Let of a member of a script's class, or its Property Set for a
// Set statement; a class with only one of them has it called for both.
function propertySetter(o, n, set) {
    const own = o[(set ? "set_" : "let_") + n], other = o[(set ? "let_" : "set_") + n];
    return typeof own === "function" ? own : typeof other === "function" ? other : null;
}
rt.sm = function (o, n, orig, v, set) {
    o = target(o);
    if (o instanceof VbAx) { hostPut(o.id, orig, v); return; }
    if (o.$vb) {
        const setter = propertySetter(o, n, set);
        if (setter) { callMethod(o, setter, [v]); return; }
        if (!(n in o) || typeof o[n] === "function") throw err(438, orig);
        o[n] = o.$rc !== undefined || counted(v) || counted(o[n]) ? rt.st(o[n], v) : v;
        return;
    }
    const k = memberKey(o, n, orig) || orig;
    o[k] = toHost(v, o[k]);
};
rt.smx = function (o, n, orig, args, v, set) {
    o = target(o);
    const setter = o.$vb && propertySetter(o, n, set);
    if (setter) { callMethod(o, setter, [...args, v]); return; }
    rt.sx(rt.gm(o, n, orig), args, v);
};
rt.nw = function (name) {
    const c = g[name.toLowerCase()];
    if (c && c.$class) return c.make();
    if (name.toLowerCase() === "regexp") return new VbRegExp();
    throw err(429, name);
};
