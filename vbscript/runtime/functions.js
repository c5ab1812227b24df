// Part of the VBScript runtime (see values.js), the last: conversions,
// types, array and number functions, formatting and dialogs; it closes the
// runtime's scope.

// --- conversions, types, arrays and numbers ------------------------------------
b.cstr = v => { v = val(v); if (v === null) throw err(94); return str(v); };
function ranged(lo, hi) {
    return v => {
        v = val(v);
        if (v === null) throw err(94);
        const n = bround(num(v));
        if (n < lo || n > hi) throw err(6);
        return n;
    };
}
b.cint = ranged(-32768, 32767);
b.clng = ranged(-2147483648, 2147483647);
b.cbyte = ranged(0, 255);
b.cdbl = v => { v = val(v); if (v === null) throw err(94); return num(v); };
b.csng = b.cdbl;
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
    if (v === undefined || typeof v === "number" || typeof v === "boolean" || v instanceof VbCur) return true;
    if (typeof v === "string") return !isNaN(parseNum(v));
    return false;
};
b.isdate = v => {
    v = isObj(v) && v !== N ? defv(v) : v;
    if (v instanceof VbDate) return true;
    return typeof v === "string" && !isNaN(parseDate(v));
};
function typeOf(v) {
    if (v === undefined) return ["Empty", 0];
    if (v === null) return ["Null", 1];
    if (typeof v === "string") return ["String", 8];
    if (typeof v === "boolean") return ["Boolean", 11];
    if (typeof v === "number") {
        if (Number.isInteger(v) && v >= -32768 && v <= 32767) return ["Integer", 2];
        if (Number.isInteger(v) && v >= -2147483648 && v <= 2147483647) return ["Long", 3];
        return ["Double", 5];
    }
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
b.ubound = (a, dim) => {
    if (!(a instanceof VbArray)) throw err(13);
    dim = intArg(dim, 1);
    if (!a.ub || dim < 1 || dim > a.ub.length) throw err(9);
    return a.ub[dim - 1];
};
b.lbound = (a, dim) => {
    if (!(a instanceof VbArray)) throw err(13);
    dim = intArg(dim, 1);
    if (!a.ub || dim < 1 || dim > a.ub.length) throw err(9);
    return 0;
};
b.array = (...items) => { const a = new VbArray([items.length - 1]); a.d = items.map(rt.lv); return a; };

b.abs = v => nullOr(v, x => Math.abs(num(x)));
b.int = v => nullOr(v, x => Math.floor(num(x)));
b.fix = v => nullOr(v, x => Math.trunc(num(x)) + 0);
b.sgn = v => nullOr(v, x => Math.sign(num(x)));
b.sqr = v => nullOr(v, x => { x = num(x); if (x < 0) throw err(5); return Math.sqrt(x); });
b.exp = v => nullOr(v, x => { const r = Math.exp(num(x)); if (!isFinite(r)) throw err(6); return r; });
b.log = v => nullOr(v, x => { x = num(x); if (x <= 0) throw err(5); return Math.log(x); });
b.sin = v => nullOr(v, x => Math.sin(num(x)));
b.cos = v => nullOr(v, x => Math.cos(num(x)));
b.tan = v => nullOr(v, x => Math.tan(num(x)));
b.atn = v => nullOr(v, x => Math.atan(num(x)));
// Round to the even neighbour at the half, on the decimal value as written.
b.round = (v, digits) => nullOr(v, x => {
    x = num(x);
    const d = intArg(digits, 0);
    if (d < 0) throw err(5);
    const p = Math.pow(10, d);
    const scaled = Number((x * p).toPrecision(15));
    return bround(scaled) / p;
});
let lastRnd = Math.random();
b.rnd = v => {
    if (v !== undefined && num(v) === 0) return lastRnd;
    lastRnd = Math.random();
    return lastRnd;
};
b.randomize = () => undefined;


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
b.getref = name => {
    const fn = g[str(name).toLowerCase()];
    if (typeof fn !== "function" || !fn.$vbs) throw err(5);
    const ref = function () { return guard(() => callProc(fn, [])); };
    ref.$vbs = true;
    ref.$name = fn.$name;
    ref.$byref = [];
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
// The end of the runtime's scope, opened in values.js.
})();
