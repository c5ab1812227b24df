// Part of the VBScript runtime (see values.js): the string functions.

// --- string functions ----------------------------------------------------------

b.len = v => nullOr(v, x => mk(str(x).length, LNG));
b.left = (s, n) => nullOr(s, x => { n = toLong(n); if (n < 0) throw err(5); return str(x).substr(0, n); });
b.right = (s, n) => nullOr(s, x => {
    n = toLong(n); if (n < 0) throw err(5);
    const t = str(x);
    return n >= t.length ? t : t.substr(t.length - n);
});
b.mid = (s, start, n) => nullOr(s, x => {
    start = toLong(start);
    if (start <= 0) throw err(5);
    if (n === undefined) return str(x).substr(start - 1);
    n = toLong(n);
    if (n < 0) throw err(5);
    return str(x).substr(start - 1, n);
});
b.instr = function (...a) { const r = inStr(a); return r === null ? null : mk(r, LNG); };
function inStr(a) {
    let start = 1;
    if (a.length >= 3) start = toLong(a.shift());
    if (start <= 0) throw err(5);
    let [s1, s2, cmpMode] = a;
    s1 = val(s1); s2 = val(s2);
    if (s1 === null || s2 === null) return null;
    s1 = str(s1); s2 = str(s2);
    if (compareArg(cmpMode) === 1) { s1 = s1.toLowerCase(); s2 = s2.toLowerCase(); }
    if (start > s1.length) return s2 === "" && start === s1.length + 1 ? start : 0;
    return s1.indexOf(s2, start - 1) + 1;
}
b.instrrev = (...a) => { const r = inStrRev(...a); return r === null ? null : mk(r, LNG); };
function inStrRev(s1, s2, start, cmpMode) {
    s1 = val(s1); s2 = val(s2);
    if (s1 === null || s2 === null) return null;
    s1 = str(s1); s2 = str(s2);
    start = start === undefined ? -1 : toLong(start);
    if (start === 0 || start < -1) throw err(5);
    if (compareArg(cmpMode) === 1) { s1 = s1.toLowerCase(); s2 = s2.toLowerCase(); }
    if (start === -1) start = s1.length;
    if (start > s1.length) return 0;
    if (s2 === "") return start;
    const pos = s1.lastIndexOf(s2, start - s2.length);
    return start - s2.length < 0 ? 0 : pos + 1;
}
b.replace = function (s, find, repl, start, count, cmpMode) {
    s = val(s); find = val(find); repl = val(repl);
    if (s === null || find === null || repl === null) return null;
    s = str(s); find = str(find); repl = str(repl);
    start = intArg(start, 1); count = intArg(count, -1);
    if (start <= 0 || count < -1) throw err(5);
    let text = s.substr(start - 1);
    if (find === "" || count === 0) return text;
    const text2 = compareArg(cmpMode) === 1 ? text.toLowerCase() : text;
    const find2 = compareArg(cmpMode) === 1 ? find.toLowerCase() : find;
    let outText = "", pos = 0, done = 0;
    for (;;) {
        if (count !== -1 && done >= count) break;
        const i = text2.indexOf(find2, pos);
        if (i < 0) break;
        outText += text.substring(pos, i) + repl;
        pos = i + find.length;
        ++done;
    }
    return outText + text.substring(pos);
};
b.trim = s => nullOr(s, x => str(x).replace(/^ +| +$/g, ""));
b.ltrim = s => nullOr(s, x => str(x).replace(/^ +/, ""));
b.rtrim = s => nullOr(s, x => str(x).replace(/ +$/, ""));
b.ucase = s => nullOr(s, x => str(x).toUpperCase());
b.lcase = s => nullOr(s, x => str(x).toLowerCase());
b.space = n => { n = toLong(n); if (n < 0) throw err(5); return " ".repeat(n); };
b.string = (n, ch) => {
    n = toLong(n); if (n < 0) throw err(5);
    ch = val(ch);
    if (ch === null) return null;
    const c = typeof ch === "string" ? (ch === "" ? (() => { throw err(5); })() : ch[0]) : b.chr(toLong(ch) & 255);
    return c.repeat(n);
};
b.strreverse = s => nullOr(s, x => str(x).split("").reverse().join(""));
b.strcomp = (a, c, mode) => {
    a = val(a); c = val(c);
    if (a === null || c === null) return null;
    a = str(a); c = str(c);
    if (compareArg(mode) === 1) { a = a.toLowerCase(); c = c.toLowerCase(); }
    return a < c ? -1 : a > c ? 1 : 0;
};
b.split = function (s, delim, count, cmpMode) {
    s = val(s);
    if (s === null) return null;
    s = str(s);
    delim = delim === undefined ? " " : str(delim);
    count = intArg(count, -1);
    const a = new VbArray([-1]);
    if (s === "") return a;
    let parts;
    if (delim === "") parts = [s];
    else {
        parts = [];
        const s2 = compareArg(cmpMode) === 1 ? s.toLowerCase() : s;
        const d2 = compareArg(cmpMode) === 1 ? delim.toLowerCase() : delim;
        let pos = 0;
        for (;;) {
            if (count !== -1 && parts.length === count - 1) break;
            const i = s2.indexOf(d2, pos);
            if (i < 0) break;
            parts.push(s.substring(pos, i));
            pos = i + delim.length;
        }
        parts.push(s.substring(pos));
    }
    a.ub = [parts.length - 1];
    a.d = parts;
    return a;
};
b.join = function (a, delim) {
    if (!(a instanceof VbArray)) throw err(13);
    if (!a.ub) throw err(9);
    delim = delim === undefined ? " " : str(delim);
    return a.d.map(x => x === null ? "" : str(x)).join(delim);
};
b.filter = function (a, match, include, cmpMode) {
    if (!(a instanceof VbArray) || !a.ub) throw err(13);
    match = str(match);
    include = include === undefined ? true : tb(include);
    const text = compareArg(cmpMode) === 1;
    const m = text ? match.toLowerCase() : match;
    const r = new VbArray([-1]);
    r.d = a.d.map(str).filter(x => ((text ? x.toLowerCase() : x).indexOf(m) >= 0) === include);
    r.ub = [r.d.length - 1];
    return r;
};
// Asc and Chr use the Windows Cyrillic code page of the pages; AscW and ChrW Unicode.
function ansiCode(ch) {
    const c = ch.charCodeAt(0);
    if (c < 128) return c;
    const i = rt.cp1251 ? rt.cp1251.indexOf(ch[0]) : -1;
    return i >= 0 ? i + 128 : 63;
}
b.asc = s => { s = val(s); if (s === null) throw err(94); s = str(s); if (s === "") throw err(5); return ansiCode(s); };
// AscW is an Integer: the codes from &H8000 are negative.
b.ascw = s => {
    s = val(s); if (s === null) throw err(94); s = str(s); if (s === "") throw err(5);
    const c = s.charCodeAt(0);
    return c >= 0x8000 ? c - 0x10000 : c;
};
b.chr = n => {
    n = toLong(n);
    if (n < 0 || n > 255) throw err(5);
    return n < 128 || !rt.cp1251 ? String.fromCharCode(n) : rt.cp1251[n - 128];
};
b.chrw = n => { n = toLong(n); if (n < -32768 || n > 65535) throw err(5); return String.fromCharCode(n & 0xffff); };
// A negative Integer has 16 bits in Hex and Oct, anything else 32.
function unsignedOf(x) {
    const v = toLong(x), t = vtOf(x);
    return v < 0 && (t === INT || t === BOOL || t === BYTE || t === 0) ? v & 0xffff : v >>> 0;
}
b.hex = n => nullOr(n, x => unsignedOf(x).toString(16).toUpperCase());
b.oct = n => nullOr(n, x => unsignedOf(x).toString(8));

// The B functions count the bytes of a string (two for each character, as
// Windows keeps them). A byte count that ends half-way through a character
// keeps that half as a character of its own.
function bytesOf(s) {
    const out = [];
    for (let i = 0; i < s.length; ++i) { const c = s.charCodeAt(i); out.push(c & 255, c >>> 8); }
    return out;
}
function stringOfBytes(bytesList) {
    let s = "";
    for (let i = 0; i < bytesList.length; i += 2)
        s += String.fromCharCode(bytesList[i] | ((i + 1 < bytesList.length ? bytesList[i + 1] : 0) << 8));
    return s;
}
b.lenb = v => nullOr(v, x => mk(str(x).length * 2, LNG));
b.leftb = (s, n) => nullOr(s, x => { n = toLong(n); if (n < 0) throw err(5); return stringOfBytes(bytesOf(str(x)).slice(0, n)); });
b.rightb = (s, n) => nullOr(s, x => {
    n = toLong(n); if (n < 0) throw err(5);
    const all = bytesOf(str(x));
    return stringOfBytes(all.slice(Math.max(0, all.length - n)));
});
b.midb = (s, start, n) => nullOr(s, x => {
    start = toLong(start); if (start <= 0) throw err(5);
    const all = bytesOf(str(x));
    if (n === undefined) return stringOfBytes(all.slice(start - 1));
    n = toLong(n); if (n < 0) throw err(5);
    return stringOfBytes(all.slice(start - 1, start - 1 + n));
});
b.ascb = s => { s = val(s); if (s === null) throw err(94); s = str(s); if (s === "") throw err(5); return s.charCodeAt(0) & 255; };
b.chrb = n => { n = toLong(n); if (n < 0 || n > 255) throw err(5); return String.fromCharCode(n); };
b.instrb = function (...a) {
    let start = 1;
    if (a.length >= 3) start = toLong(a.shift());
    if (start <= 0) throw err(5);
    let [s1, s2] = a;
    s1 = val(s1); s2 = val(s2);
    if (s1 === null || s2 === null) return null;
    const x = bytesOf(str(s1)), y = bytesOf(str(s2));
    if (y.length === 0) return mk(start <= x.length + 1 ? start : 0, LNG);
    for (let i = start - 1; i + y.length <= x.length; ++i) {
        let k = 0;
        while (k < y.length && x[i + k] === y[k]) ++k;
        if (k === y.length) return mk(i + 1, LNG);
    }
    return mk(0, LNG);
};
