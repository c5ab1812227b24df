// Part of the VBScript runtime (see values.js), the last: conversions,
// types, array and number functions, formatting and dialogs; it closes the
// runtime's scope.

// --- conversions, types, arrays and numbers ------------------------------------
// The conversions give VBScript's subtypes, and fail with "Overflow" beyond
// the range of theirs.
b.cstr = v => { v = val(v); if (v === null) throw err(94); return str(v); };
function ranged(lo, hi, t) {
    return v => {
        v = val(v);
        if (v === null) throw err(94);
        const n = bround(num(v));
        if (n < lo || n > hi) throw err(6);
        return t === BYTE ? new VbNum(n, BYTE) : mk(n, t);
    };
}
b.cint = ranged(-32768, 32767, INT);
b.clng = ranged(-2147483648, 2147483647, LNG);
b.cbyte = ranged(0, 255, BYTE);
b.cdbl = v => { v = val(v); if (v === null) throw err(94); return dbl(num(v)); };
b.csng = v => {
    v = val(v);
    if (v === null) throw err(94);
    const f = Math.fround(num(v));
    if (!isFinite(f)) throw err(6);
    return new VbNum(f, SNG);
};
b.ccur = v => {
    v = val(v);
    if (v === null) throw err(94);
    if (v instanceof VbCur) return v;
    const n = num(v);
    if (Math.abs(n) > 922337203685477) throw err(6);
    return cur(n);
};
b.cbool = v => { v = val(v); if (v === null) throw err(94); return tb(v); };
b.cdate = v => { v = val(v); if (v === null) throw err(94); return new VbDate(toDate(v)); };
b.isempty = v => v === undefined;
b.isnull = v => v === null;
b.isarray = v => v instanceof VbArray;
b.isobject = v => v === N || isObj(v);
b.isnumeric = v => {
    v = isObj(v) && v !== N ? defv(v) : v;
    if (v === undefined || typeof v === "number" || typeof v === "boolean" || v instanceof VbCur ||
        v instanceof VbNum) return true;
    if (typeof v === "string") return !isNaN(parseNum(v));
    return false;
};
b.isdate = v => {
    v = isObj(v) && v !== N ? defv(v) : v;
    if (v instanceof VbDate) return true;
    return typeof v === "string" && !isNaN(parseDate(v));
};
const NUMBER_TYPES = { 2: "Integer", 3: "Long", 4: "Single", 5: "Double", 17: "Byte" };
function typeOf(v) {
    if (v === undefined) return ["Empty", 0];
    if (v === null) return ["Null", 1];
    if (typeof v === "string") return ["String", 8];
    if (typeof v === "boolean") return ["Boolean", 11];
    if (typeof v === "number") return [NUMBER_TYPES[natural(v)], natural(v)];
    if (v instanceof VbNum) return [NUMBER_TYPES[v.t], v.t];
    if (v instanceof VbDate) return ["Date", 7];
    if (v instanceof VbCur) return ["Currency", 6];
    if (v instanceof VbArray) return ["Variant()", 8204];
    if (v === N) return ["Nothing", 9];
    if (v instanceof Dictionary) return ["Dictionary", 9];
    if (v instanceof VbAx) return ["VekPage", 9];
    if (v && v.$cls) return [v.$cls, 9];
    return [v && v.constructor && v.constructor.name ? v.constructor.name : "Object", 9];
}
b.typename = v => typeOf(v)[0];
b.vartype = v => typeOf(v)[1];
function arrayBound(a, dim) {
    if (!(a instanceof VbArray)) throw err(13);
    dim = intArg(dim, 1);
    if (!a.ub || dim < 1 || dim > a.ub.length) throw err(9);
    return dim;
}
b.ubound = (a, dim) => { const d = arrayBound(a, dim); return mk(a.ub[d - 1], LNG); };
b.lbound = (a, dim) => { arrayBound(a, dim); return mk(0, LNG); };
b.array = (...items) => { const a = new VbArray([items.length - 1]); a.d = items.map(rt.lv); return a; };

// Abs, Int, Fix and Round keep the subtype of their argument (a Boolean or
// Empty gives an Integer, a text a Double); the other functions give Doubles.
function sameType(v, fn) {
    return nullOr(v, x => {
        if (x instanceof VbCur) return curResult(Math.round(fn(x.c / 10000) * 10000));
        if (x instanceof VbDate) return new VbDate(fn(x.v));
        const t = vtOf(x);
        const r = fn(num(x));
        return t === STR ? dbl(r) : fit(r, t === BOOL || t === 0 ? INT : t);
    });
}
b.abs = v => sameType(v, Math.abs);
b.int = v => sameType(v, Math.floor);
b.fix = v => sameType(v, x => Math.trunc(x) + 0);
b.sgn = v => nullOr(v, x => Math.sign(num(x)) + 0);
function real(fn) { return v => nullOr(v, x => dbl(fn(num(x)))); }
b.sqr = real(x => { if (x < 0) throw err(5); return Math.sqrt(x); });
b.exp = real(Math.exp);
b.log = real(x => { if (x <= 0) throw err(5); return Math.log(x); });
b.sin = real(Math.sin);
b.cos = real(Math.cos);
b.tan = real(Math.tan);
b.atn = real(Math.atan);
// Round to the even neighbour at the half, on the decimal value as written.
b.round = (v, digits) => {
    const d = intArg(digits, 0);
    if (d < 0) throw err(5);
    const p = Math.pow(10, d);
    return sameType(v, x => bround(Number((x * p).toPrecision(15))) / p);
};
// Rnd and Randomize as VBScript has them: a 24-bit sequence, so that Rnd(-n)
// followed by Rnd gives the same numbers every time.
let rndSeed = 0x50000;
function rndNext() { rndSeed = (Math.imul(rndSeed, 1140671485) + 12820163) & 0xFFFFFF; }
const floatBits = new DataView(new ArrayBuffer(8));
b.rnd = v => {
    const n = v === undefined ? 1 : num(v);
    if (n < 0) {
        floatBits.setFloat32(0, n, true);
        const bitsOf = floatBits.getUint32(0, true);
        rndSeed = (bitsOf + (bitsOf >>> 24)) & 0xFFFFFF;
    }
    if (n !== 0) rndNext();
    return new VbNum(rndSeed / 16777216, SNG);
};
b.randomize = v => {
    const n = num(v === undefined ? b.timer() : v);
    floatBits.setFloat64(0, n, true);
    const hi = floatBits.getUint32(4, true);
    rndSeed = (rndSeed & 0xFF0000FF) | ((((hi & 0xFFFF) ^ (hi >>> 16)) << 8) & 0xFFFF00);
};


// --- formatting, dialogs and the rest -------------------------------------------
function groupDigits(intText) {
    let out = "";
    for (let i = 0; i < intText.length; ++i) {
        if (i > 0 && (intText.length - i) % 3 === 0) out += GROUP;
        out += intText[i];
    }
    return out;
}
function formatNumber(x, digits, leading, parens, group) {
    x = num(x);
    digits = intArg(digits, -1);
    if (digits === -1) digits = 2;
    if (digits < 0) throw err(5);
    const neg = x < 0;
    const p = Math.pow(10, digits);
    let a = Math.round(Number((Math.abs(x) * p).toPrecision(15))) / p;
    let text = a.toFixed(digits);
    let [ip, fp] = text.split(".");
    if (intArg(group, -2) !== 0) ip = groupDigits(ip);
    if (ip === "0" && intArg(leading, -2) === 0 && digits > 0) ip = "";
    text = ip + (fp !== undefined ? DEC + fp : "");
    if (neg && a !== 0) text = intArg(parens, -2) === -1 ? "(" + text + ")" : "-" + text;
    return text;
}
b.formatnumber = (v, d, l, p, gr) => nullOr(v, x => formatNumber(x, d, l, p, gr));
b.formatcurrency = (v, d, l, p, gr) => nullOr(v, x => formatNumber(x, d, l, p, gr) + "р.");
b.formatpercent = (v, d, l, p, gr) => nullOr(v, x => formatNumber(num(x) * 100, d, l, p, gr) + "%");

b.msgbox = (prompt, buttons, title) => {
    const text = prompt === null ? "Null" : str(prompt);
    const btn = intArg(buttons, 0);
    const h = hook();
    if (h && typeof h.msgBox === "function")
        return toLong(h.msgBox(text, btn, title === undefined ? "" : str(title)));
    switch (btn & 7) {
    case 1: return G.confirm(text) ? 1 : 2;
    case 3: case 4: return G.confirm(text) ? 6 : 7;
    default: if (typeof G.alert === "function") G.alert(text); return 1;
    }
};
b.inputbox = (prompt, title, def) => {
    const h = hook();
    const p = str(prompt), d = def === undefined ? "" : str(def);
    let r;
    if (h && typeof h.inputBox === "function") r = h.inputBox(p, title === undefined ? "" : str(title), d);
    else if (typeof G.prompt === "function") r = G.prompt(p, d);
    return r === null || r === undefined ? "" : String(r);
};
// A reference to a procedure: the script calls it with its arguments, the
// page as an event handler (without arguments, its errors reported).
b.getref = name => {
    const fn = g[str(name).toLowerCase()];
    if (typeof fn !== "function" || !fn.$vbs) throw err(5);
    const ref = function () { return guard(() => callProc(fn, [])); };
    ref.$ref = fn;
    return ref;
};
b.createobject = progId => {
    const id = str(progId).toLowerCase();
    if (id === "scripting.dictionary") return new Dictionary();
    if (id === "vbscript.regexp") return new VbRegExp();
    throw err(429);
};
b.escape = s => G.escape ? G.escape(str(s)) : encodeURIComponent(str(s));
b.unescape = s => G.unescape ? G.unescape(str(s)) : decodeURIComponent(str(s));
b.scriptengine = () => "VBScript";
b.scriptenginemajorversion = () => 5;
b.scriptengineminorversion = () => 8;
b.scriptenginebuildversion = () => 16384;
// The locale stays Russian (decimal comma, Russian names); SetLocale keeps
// the identifier it is given and returns the one before.
let locale = 1049;
b.getlocale = () => mk(locale, LNG);
b.setlocale = v => {
    const before = locale;
    if (v !== undefined) {
        v = val(v);
        if (typeof v === "string") {
            const known = { "": 1049, "ru": 1049, "ru-ru": 1049, "en-us": 1033, "en-gb": 2057, "de-de": 1031 };
            const id = known[v.toLowerCase()];
            if (id === undefined) throw err(5);
            locale = id;
        } else {
            const id = toLong(v);
            locale = id === 0 ? 1049 : id;
        }
    }
    return mk(before, LNG);
};
b.rgb = (r, gr, bl) => {
    const part = x => { x = toLong(x); if (x < 0) throw err(5); return Math.min(x, 255); };
    return mk(part(r) + part(gr) * 256 + part(bl) * 65536, LNG);
};
// The end of the runtime's scope, opened in values.js.
})();
