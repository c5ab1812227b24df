// Runtime of translated VBScript: variants, operators, built-in functions,
// case-insensitive access to page objects, calls on page controls and the
// binding of event procedures. The translator writes code that calls into
// the global object __vbs defined here; __vbs.cp1251 (the upper half of the
// Windows Cyrillic code page, for Asc and Chr) is appended by the program.
//
// The runtime is kept in parts by topic (this folder) and joined, in the
// order vbscript/CMakeLists.txt lists them, into one script compiled into
// the program. They share one function scope: this part opens it, the last
// one closes it.
//
// This part: the values, numbers as text, and the conversions between values.
(function () {
"use strict";
const G = typeof globalThis !== "undefined" ? globalThis : Function("return this")();
if (G.__vbs) return;
const inPage = typeof G.window === "object" && typeof G.document === "object";

// --- values ----------------------------------------------------------------
// Empty is undefined, Null is null, strings, numbers and booleans are
// JavaScript's own. Dates, amounts, arrays, numbers of a subtype of their
// own, Nothing and page controls are classes; the first four are values
// (VbVal), never objects of the script.
class VbVal {}
class VbDate extends VbVal { constructor(v) { super(); this.v = v; } }
// Currency: a whole count of ten-thousandths, so that sums of amounts are
// exact as they are in VBScript.
class VbCur extends VbVal { constructor(c) { super(); this.c = c; } }
function cur(x) {
    const c = bround(Number((x * 10000).toPrecision(15)));
    if (!(Math.abs(c) <= 9223372036854775807)) throw err(6);
    return new VbCur(c);
}
// Numbers keep VBScript's subtypes (VarType codes): a JavaScript number is
// the subtype its value has by itself, an Integer when it is whole and fits
// 16 bits, a Long when it fits 32 bits, else a Double. A number of another
// subtype (a Long 1, a Double 5, any Single or Byte) is a VbNum.
const INT = 2, LNG = 3, SNG = 4, DBL = 5, CUR = 6, DATE = 7, STR = 8, BOOL = 11, BYTE = 17;
class VbNum extends VbVal { constructor(v, t) { super(); this.v = v; this.t = t; } }
function natural(x) {
    if (x === (x | 0)) return x >= -32768 && x <= 32767 ? INT : LNG;
    return DBL;
}
// x as subtype t (x already fits t).
function mk(x, t) {
    if (natural(x) === t) return x;
    return (t === LNG || t === DBL) && x === (x | 0) && x >= -32768 && x <= 32767 ? small(x, t) : new VbNum(x, t);
}
// Longs and Doubles of Integer values come often (a Long counter Mod 7): they
// are made once and kept, as they never change.
const smallLongs = [], smallDoubles = [];
function small(x, t) {
    const cache = t === LNG ? smallLongs : smallDoubles;
    return cache[x + 32768] || (cache[x + 32768] = new VbNum(x, t));
}
class VbArray extends VbVal {
    constructor(ub, fixed) { super(); this.ub = ub; this.fixed = !!fixed; this.d = []; this.d.length = ub ? size(ub) : 0; }
}
class VbNothing {}
const N = new VbNothing();
class VbAx { constructor(id) { this.id = id; } }
class VbsError extends Error {
    constructor(number, description, line) {
        super(description);
        this.number = number;
        this.description = description;
        this.line = line;
    }
}
function size(ub) { let n = 1; for (const u of ub) n *= u + 1; return n; }

const messages = {
    5: "Недопустимый вызов или аргумент процедуры", 6: "Переполнение", 7: "Недостаточно памяти",
    9: "Индекс выходит за пределы допустимого диапазона",
    10: "Этот массив фиксирован или временно заблокирован", 11: "Деление на ноль",
    13: "Несоответствие типа", 28: "Недостаточно места в стеке", 51: "Внутренняя ошибка",
    91: "Не задана объектная переменная", 94: "Недопустимое использование Null",
    424: "Требуется объект", 429: "Невозможно создание объекта сервером программирования объектов",
    438: "Объект не поддерживает это свойство или метод",
    450: "Неправильное число аргументов или недопустимое присвоение значения свойства",
    451: "Объект не является коллекцией", 500: "Переменная не определена",
    501: "Недопустимое присваивание", 1039: "Недопустимая инструкция 'exit'"
};
function message(n) { return messages[n] || ("Ошибка " + n); }
function err(n, name) {
    return new VbsError(n, message(n) + (name ? ": '" + name + "'" : ""), undefined);
}

const rt = {
    L: 0, g: Object.create(null), b: Object.create(null), hd: [], N: N,
    VbDate: VbDate, VbArray: VbArray, VbsError: VbsError, SKIP: { skip: true }
};
G.__vbs = rt;
const g = rt.g, b = rt.b;
rt.D = function (v) { return new VbDate(v); };
// A number literal of the subtype t.
rt.n = function (x, t) {
    if (t === CUR) return cur(x);
    if (t === SNG) return new VbNum(Math.fround(x), SNG);
    return mk(x, t);
};
rt.e = function (n, name) { throw err(n, name); };

// --- numbers and text in the Russian locale of the pages ----------------------
const DEC = ",", GROUP = "\u00a0";

function parseNum(s) {
    const t = s.trim();
    let m = /^([-+]?)&h([0-9a-f]+)$/i.exec(t);
    if (m) return (m[1] === "-" ? -1 : 1) * parseInt(m[2], 16);
    m = /^([-+]?)\s*(\d*)(?:[.,](\d*))?(?:e([-+]?\d+))?$/i.exec(t);
    if (!m || (m[2] === "" && (m[3] === undefined || m[3] === ""))) return NaN;
    return Number(m[1] + (m[2] || "0") + "." + (m[3] || "0") + (m[4] ? "e" + m[4] : ""));
}

// A number as text with 15 significant digits (a Double) or 7 (a Single).
function fmtNum(n, digits) {
    const p = digits || 15;
    if (!isFinite(n)) return String(n);
    if (Number.isInteger(n) && Math.abs(n) < Math.pow(10, p)) return String(n);
    const e = n === 0 ? 0 : Math.floor(Math.log10(Math.abs(Number(n.toPrecision(p)))));
    if (e < -4 || e >= p) {
        let [mant, exp] = n.toExponential(p - 1).split("e");
        mant = mant.replace(/\.?0+$/, "");
        const sign = exp[0] === "-" ? "-" : "+";
        exp = exp.replace(/^[-+]/, "");
        if (exp.length < 2) exp = "0" + exp;
        return mant.replace(".", DEC) + "E" + sign + exp;
    }
    let s = n.toPrecision(p);
    if (s.indexOf(".") >= 0) s = s.replace(/0+$/, "").replace(/\.$/, "");
    return s.replace(".", DEC);
}

// --- conversions -------------------------------------------------------------------
function isObj(v) {
    return (typeof v === "object" && v !== null && !(v instanceof VbVal)) ||
        typeof v === "function" || (typeof v === "undefined" && v !== undefined);
}
// The default property of an object, used where a value is wanted.
function defv(o) {
    if (o instanceof VbAx) return hostCall(o.id, "", []);
    if (o && o.$vb) {
        if (o.$def === undefined) throw err(438);
        const m = o[o.$def];
        return typeof m === "function" ? callMethod(o, m, []) : m;
    }
    if (o === N) throw err(91);
    if (o !== null && o !== undefined && "value" in o) return o.value;
    throw err(438);
}
function val(v) { return isObj(v) ? defv(v) : v; }

function num(v) {
    switch (typeof v) {
    case "number": return v;
    case "boolean": return v ? -1 : 0;
    case "string": {
        const n = parseNum(v);
        if (isNaN(n)) throw err(13);
        return n;
    }
    case "undefined":
        if (v === undefined) return 0;
        break;
    }
    if (v === null) throw err(94);
    if (v instanceof VbNum) return v.v;
    if (v instanceof VbDate) return v.v;
    if (v instanceof VbCur) return v.c / 10000;
    if (v instanceof VbArray) throw err(13);
    return num(defv(v));
}
rt.num = num;

function str(v) {
    switch (typeof v) {
    case "string": return v;
    case "number": return fmtNum(v);
    case "boolean": return v ? "True" : "False";
    case "undefined":
        if (v === undefined) return "";
        break;
    }
    if (v === null) throw err(94);
    if (v instanceof VbNum) return fmtNum(v.v, v.t === SNG ? 7 : 15);
    if (v instanceof VbDate) return fmtDate(v.v);
    if (v instanceof VbCur) return fmtNum(v.c / 10000);
    if (v instanceof VbArray) throw err(13);
    return str(defv(v));
}
rt.str = str;

function toDate(v) {
    if (v instanceof VbDate) return v.v;
    if (v === null) throw err(94);
    if (typeof v === "string") {
        let d = parseDate(v);
        if (isNaN(d)) d = parseNum(v);
        if (isNaN(d)) throw err(13);
        return d;
    }
    return num(v);
}

function tb(v) {
    switch (typeof v) {
    case "boolean": return v;
    case "number": return v !== 0;
    case "string": {
        const l = v.trim().toLowerCase();
        if (l === "true" || l === "истина") return true;
        if (l === "false" || l === "ложь") return false;
        const n = parseNum(v);
        if (isNaN(n)) throw err(13);
        return n !== 0;
    }
    case "undefined":
        if (v === undefined) return false;
        break;
    }
    if (v === null) return false;
    if (v instanceof VbNum) return v.v !== 0;
    if (v instanceof VbDate) return v.v !== 0;
    if (v instanceof VbCur) return v.c !== 0;
    if (v instanceof VbArray) throw err(13);
    return tb(defv(v));
}
rt.tb = tb;

function bround(x) {
    const f = Math.floor(x), d = x - f;
    if (d > 0.5) return f + 1;
    if (d < 0.5) return f;
    return f % 2 === 0 ? f : f + 1;
}
function toLong(v) {
    const n = bround(num(v));
    if (n < -2147483648 || n > 2147483647) throw err(6);
    return n;
}

// Assignment copies arrays (they are values in VBScript); Set wants an object.
rt.lv = function (v) { return v instanceof VbArray ? copyArr(v) : v; };
rt.cp = rt.lv;
rt.so = function (v) {
    if (v === null || v === N || isObj(v)) return v;
    throw err(424);
};
rt.dv = function (name) { if (!(name in g)) g[name] = undefined; };

// --- helpers of the built-in functions ---------------------------------------
function nullOr(v, fn) { v = val(v); return v === null ? null : fn(v); }
function intArg(v, def) { return v === undefined ? def : toLong(v); }
function compareArg(v) { return v === undefined ? 0 : toLong(v); }
