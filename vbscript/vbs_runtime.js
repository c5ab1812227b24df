// Runtime of translated VBScript: variants, operators, built-in functions,
// case-insensitive access to page objects, calls on page controls and the
// binding of event procedures. The translator writes code that calls into
// the global object __vbs defined here; __vbs.cp1251 (the upper half of the
// Windows Cyrillic code page, for Asc and Chr) is appended by the program.
(function () {
"use strict";
const G = typeof globalThis !== "undefined" ? globalThis : Function("return this")();
if (G.__vbs) return;
const inPage = typeof G.window === "object" && typeof G.document === "object";

// --- values ----------------------------------------------------------------
// Empty is undefined, Null is null, strings, numbers and booleans are
// JavaScript's own. Dates, amounts, arrays, Nothing and page controls are
// classes.
class VbDate { constructor(v) { this.v = v; } }
// Currency: a whole count of ten-thousandths, so that sums of amounts are
// exact as they are in VBScript.
class VbCur { constructor(c) { this.c = c; } }
function cur(x) { return new VbCur(bround(Number((x * 10000).toPrecision(15)))); }
class VbArray {
    constructor(ub, fixed) { this.ub = ub; this.fixed = !!fixed; this.d = []; this.d.length = ub ? size(ub) : 0; }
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
    5: "Недопустимый вызов или аргумент процедуры", 6: "Переполнение",
    9: "Индекс выходит за пределы допустимого диапазона",
    10: "Этот массив фиксирован или временно заблокирован", 11: "Деление на ноль",
    13: "Несоответствие типа", 28: "Недостаточно места в стеке",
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
    VbDate: VbDate, VbArray: VbArray, VbsError: VbsError
};
G.__vbs = rt;
const g = rt.g, b = rt.b;
rt.D = function (v) { return new VbDate(v); };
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

function fmtNum(n) {
    if (!isFinite(n)) return String(n);
    if (Number.isInteger(n) && Math.abs(n) < 1e15) return String(n);
    const e = n === 0 ? 0 : Math.floor(Math.log10(Math.abs(Number(n.toPrecision(15)))));
    if (e < -4 || e >= 15) {
        let [mant, exp] = n.toExponential(14).split("e");
        mant = mant.replace(/\.?0+$/, "");
        const sign = exp[0] === "-" ? "-" : "+";
        exp = exp.replace(/^[-+]/, "");
        if (exp.length < 2) exp = "0" + exp;
        return mant.replace(".", DEC) + "E" + sign + exp;
    }
    let s = n.toPrecision(15);
    if (s.indexOf(".") >= 0) s = s.replace(/0+$/, "").replace(/\.$/, "");
    return s.replace(".", DEC);
}

// --- dates ---------------------------------------------------------------------
const DAY_MS = 86400000, EPOCH = 25569; // OLE day of 1 January 1970
function dayOf(y, m, d) { // days from the OLE epoch; months and days may overflow
    const dt = new Date(0);
    dt.setUTCFullYear(y, m - 1, d);
    return Math.round(dt.getTime() / DAY_MS) + EPOCH;
}
function encode(days, secs) {
    days += Math.floor(secs / 86400);
    secs -= Math.floor(secs / 86400) * 86400;
    const frac = secs / 86400;
    return days >= 0 ? days + frac : days - frac;
}
function parts(v) {
    let day = Math.trunc(v);
    let secs = Math.round(Math.abs(v - day) * 86400);
    if (secs >= 86400) { secs -= 86400; day += v < 0 ? -1 : 1; }
    const dt = new Date((day - EPOCH) * DAY_MS);
    return {
        y: dt.getUTCFullYear(), m: dt.getUTCMonth() + 1, d: dt.getUTCDate(), wd: dt.getUTCDay() + 1,
        h: Math.floor(secs / 3600), n: Math.floor(secs / 60) % 60, s: secs % 60, day: day, secs: secs
    };
}
function two(n) { return (n < 10 ? "0" : "") + n; }
function fmtDateOnly(p) { return two(p.d) + "." + two(p.m) + "." + String(p.y).padStart(4, "0"); }
function fmtTime(p) { return p.h + ":" + two(p.n) + ":" + two(p.s); }
function fmtDate(v) {
    const p = parts(v);
    if (p.day === 0 && p.secs !== 0) return fmtTime(p);
    return p.secs === 0 ? fmtDateOnly(p) : fmtDateOnly(p) + " " + fmtTime(p);
}
function year2(y) { return y < 30 ? 2000 + y : y < 100 ? 1900 + y : y; }
const MONTHS = ["января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа",
    "сентября", "октября", "ноября", "декабря"];
const MONTH_NAMES = ["Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август",
    "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"];
const DAY_NAMES = ["воскресенье", "понедельник", "вторник", "среда", "четверг", "пятница", "суббота"];
const DAY_SHORT = ["Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"];

// Text to an OLE date: "31.12.2004", "31/12/2004 10:30", "2004-12-31", "10:30:15",
// "31 декабря 2004". Returns NaN when the text is no date.
function parseDate(s) {
    const t = s.trim().toLowerCase();
    let m, days = 0, rest = t, haveDate = false;
    if ((m = /^(\d{4})-(\d{1,2})-(\d{1,2})(.*)$/.exec(t))) {
        if (!validDay(+m[1], +m[2], +m[3])) return NaN;
        days = dayOf(+m[1], +m[2], +m[3]); rest = m[4]; haveDate = true;
    } else if ((m = /^(\d{1,2})[./-](\d{1,2})[./-](\d{1,4})(.*)$/.exec(t))) {
        const y = m[3].length <= 2 ? year2(+m[3]) : +m[3];
        if (!validDay(y, +m[2], +m[1])) return NaN;
        days = dayOf(y, +m[2], +m[1]); rest = m[4]; haveDate = true;
    } else if ((m = /^(\d{1,2})\s+([а-яё]+)\.?\s+(\d{1,4})(?:\s*г\.?)?(.*)$/.exec(t))) {
        let mi = MONTHS.findIndex((x, i) => x === m[2] || MONTH_NAMES[i].toLowerCase() === m[2] ||
            (m[2].length >= 3 && x.startsWith(m[2])));
        if (mi < 0) return NaN;
        const y = m[3].length <= 2 ? year2(+m[3]) : +m[3];
        if (!validDay(y, mi + 1, +m[1])) return NaN;
        days = dayOf(y, mi + 1, +m[1]); rest = m[4]; haveDate = true;
    }
    rest = rest.trim();
    let secs = 0;
    if (rest !== "") {
        m = /^(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*(am|pm)?$/.exec(rest);
        if (!m) return NaN;
        let h = +m[1];
        if (m[4] === "pm" && h < 12) h += 12;
        if (m[4] === "am" && h === 12) h = 0;
        if (h > 23 || +m[2] > 59 || +(m[3] || 0) > 59) return NaN;
        secs = h * 3600 + (+m[2]) * 60 + (+(m[3] || 0));
    } else if (!haveDate) {
        return NaN;
    }
    return encode(days, secs);
}
function validDay(y, m, d) {
    if (m < 1 || m > 12 || d < 1 || y < 100 || y > 9999) return false;
    return d <= new Date(Date.UTC(2000, m, 0)).getUTCDate() - (m === 2 && !leap(y) ? 1 : 0);
}
function leap(y) { return (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0; }

// --- conversions -------------------------------------------------------------------
function isObj(v) {
    return (typeof v === "object" && v !== null && !(v instanceof VbDate) && !(v instanceof VbArray) &&
        !(v instanceof VbCur)) ||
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

// --- operators -------------------------------------------------------------------
function isDate(v) { return v instanceof VbDate; }
// An amount with an amount or a whole number stays an amount; with a
// fraction or a text it becomes a Double.
function curCount(v) {
    if (v instanceof VbCur) return v.c;
    if (v === undefined) return 0;
    if (typeof v === "boolean") return v ? -10000 : 0;
    if (typeof v === "number" && Number.isInteger(v)) return v * 10000;
    return null;
}
function curPair(a, b) {
    if (!(a instanceof VbCur) && !(b instanceof VbCur)) return null;
    const x = curCount(a), y = curCount(b);
    return x === null || y === null ? null : [x, y];
}
rt.add = function (a, b) {
    a = val(a); b = val(b);
    if (a === null || b === null) return null;
    const sa = typeof a === "string", sb = typeof b === "string";
    if (sa && sb) return a + b;
    if (sa && b === undefined) return a;
    if (sb && a === undefined) return b;
    if (isDate(a) || isDate(b)) return new VbDate(num(a) + num(b));
    const c = curPair(a, b);
    return c ? new VbCur(c[0] + c[1]) : num(a) + num(b);
};
rt.sub = function (a, b) {
    a = val(a); b = val(b);
    if (a === null || b === null) return null;
    if (isDate(a)) return isDate(b) ? num(a) - num(b) : new VbDate(num(a) - num(b));
    const c = curPair(a, b);
    return c ? new VbCur(c[0] - c[1]) : num(a) - num(b);
};
rt.mul = function (a, b) {
    a = val(a); b = val(b);
    if (a === null || b === null) return null;
    const c = curPair(a, b);
    return c ? new VbCur(bround(c[0] * c[1] / 10000)) : num(a) * num(b);
};
rt.div = function (a, b) {
    a = val(a); b = val(b);
    if (a === null || b === null) return null;
    const x = num(a), y = num(b);
    if (y === 0) throw err(x === 0 ? 6 : 11);
    return x / y;
};
rt.idiv = function (a, b) {
    a = val(a); b = val(b);
    if (a === null || b === null) return null;
    const x = toLong(a), y = toLong(b);
    if (y === 0) throw err(11);
    return Math.trunc(x / y) + 0;
};
rt.mod = function (a, b) {
    a = val(a); b = val(b);
    if (a === null || b === null) return null;
    const x = toLong(a), y = toLong(b);
    if (y === 0) throw err(11);
    return (x % y) + 0;
};
rt.pow = function (a, b) {
    a = val(a); b = val(b);
    if (a === null || b === null) return null;
    const x = num(a), y = num(b);
    if (x < 0 && !Number.isInteger(y)) throw err(5);
    return Math.pow(x, y);
};
rt.neg = function (a) {
    a = val(a);
    if (a === null) return null;
    if (a instanceof VbCur) return new VbCur(-a.c);
    return isDate(a) ? new VbDate(-a.v) : 0 - num(a);
};
rt.pos = function (a) { return val(a); };
rt.cat = function (a, b) {
    a = val(a); b = val(b);
    if (a === null && b === null) return null;
    return (a === null ? "" : str(a)) + (b === null ? "" : str(b));
};

// Comparison: numbers with numbers, strings with strings; a number and a
// string: the side written as a literal keeps its type and the other side is
// converted to it, otherwise the number is the smaller.
function cmp(a, b, lit) {
    a = val(a); b = val(b);
    if (a === null || b === null) return null;
    if (a === undefined && typeof b === "string") a = "";
    if (b === undefined && typeof a === "string") b = "";
    const sa = typeof a === "string", sb = typeof b === "string";
    if (sa !== sb) {
        if (lit & 2 && !sb) a = litConv(a, b);
        else if (lit & 1 && !sa) b = litConv(b, a);
        else if (lit & 2 && sb) a = str(a);
        else if (lit & 1 && sa) b = str(b);
        else return sa ? 1 : -1;
    }
    if (typeof a === "string" && typeof b === "string") return a < b ? -1 : a > b ? 1 : 0;
    const x = num(a), y = num(b);
    return x < y ? -1 : x > y ? 1 : 0;
}
function litConv(s, like) {
    if (like instanceof VbDate) return new VbDate(toDate(s));
    if (typeof like === "boolean") return tb(s);
    return num(s);
}
rt.eq = function (a, b, l) { const c = cmp(a, b, l); return c === null ? null : c === 0; };
rt.ne = function (a, b, l) { const c = cmp(a, b, l); return c === null ? null : c !== 0; };
rt.lt = function (a, b, l) { const c = cmp(a, b, l); return c === null ? null : c < 0; };
rt.gt = function (a, b, l) { const c = cmp(a, b, l); return c === null ? null : c > 0; };
rt.le = function (a, b, l) { const c = cmp(a, b, l); return c === null ? null : c <= 0; };
rt.ge = function (a, b, l) { const c = cmp(a, b, l); return c === null ? null : c >= 0; };
rt.is = function (a, b) {
    const na = a === N || a === null, nb = b === N || b === null;
    if (na || nb) return na && nb;
    if (!isObj(a) || !isObj(b)) throw err(424);
    return a === b;
};

// Logical operators work bit by bit on integers; two Booleans give a Boolean.
function logic(a, b, op, nullRule) {
    a = val(a); b = val(b);
    if (a === null || b === null) return nullRule(a, b);
    const r = op(typeof a === "boolean" ? (a ? -1 : 0) : toLong(a), typeof b === "boolean" ? (b ? -1 : 0) : toLong(b));
    return typeof a === "boolean" && typeof b === "boolean" ? r !== 0 : r;
}
rt.and = function (a, b) {
    return logic(a, b, (x, y) => x & y, (x, y) => (x === false || y === false || x === 0 || y === 0) ? (x === false || y === false ? false : 0) : null);
};
rt.or = function (a, b) {
    return logic(a, b, (x, y) => x | y, (x, y) => (x === true || y === true) ? true : null);
};
rt.xor = function (a, b) { return logic(a, b, (x, y) => x ^ y, () => null); };
rt.eqv = function (a, b) { return logic(a, b, (x, y) => ~(x ^ y), () => null); };
rt.imp = function (a, b) { return logic(a, b, (x, y) => (~x) | y, (x, y) => (x === false || y === true) ? true : null); };
rt.not = function (a) {
    a = val(a);
    if (a === null) return null;
    if (typeof a === "boolean") return !a;
    return ~toLong(a);
};

// For loops: the end and step are evaluated once.
rt.ft = function (i, end, step) { return step >= 0 ? num(i) <= end : num(i) >= end; };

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
    if (typeof v === "function") return v.$vbs ? callProc(v, args) : v.apply(null, args.map(x => toHost(x)));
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
    if (v instanceof VbArray) { v.d[offset(v, args)] = x; return; }
    if (v && v.$vb && typeof v["set_" + v.$def] === "function") { callMethod(v, v["set_" + v.$def], [...args, x]); return; }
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
            if (typeof o.class_initialize === "function") callMethod(o, o.class_initialize, []);
            return o;
        }
    };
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
rt.rd = function (f, n, o) {
    if (f.v && n in f.v) return f.v[n];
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
    if (f.v && n in f.v) { f.v[n] = v; return v; }
    if (n in g) {
        if (typeof g[n] === "function" && g[n].$vbs) throw err(501, o);
        g[n] = v;
        return v;
    }
    if (hostSet(n, o, v)) return v;
    if (f.x) throw err(500, o);
    if (!f.v) f.v = Object.create(null);
    f.v[n] = v;
    return v;
};
rt.cl = function (f, n, o, args) {
    if (f.v && n in f.v) return ix(f.v[n], args);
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
    if (typeof current === "string" && (typeof v === "number" || typeof v === "boolean")) return str(v);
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
    const key = val(args[0]);
    if (typeof key === "number") {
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
rt.sm = function (o, n, orig, v) {
    o = target(o);
    if (o instanceof VbAx) { hostPut(o.id, orig, v); return; }
    if (o.$vb) {
        if (typeof o["set_" + n] === "function") { callMethod(o, o["set_" + n], [v]); return; }
        if (!(n in o) || typeof o[n] === "function") throw err(438, orig);
        o[n] = v;
        return;
    }
    const k = memberKey(o, n, orig) || orig;
    o[k] = toHost(v, o[k]);
};
rt.smx = function (o, n, orig, args, v) {
    o = target(o);
    if (o.$vb && typeof o["set_" + n] === "function") { callMethod(o, o["set_" + n], [...args, v]); return; }
    rt.sx(rt.gm(o, n, orig), args, v);
};
rt.nw = function (name) {
    const c = g[name.toLowerCase()];
    if (c && c.$class) return c.make();
    if (name.toLowerCase() === "regexp") return new VbRegExp();
    throw err(429, name);
};

// --- page controls ---------------------------------------------------------------------
// The host's hook: __vekHost.call(objectId, name, args) and
// __vekHost.put(objectId, name, value); values are encoded as described in
// vbs_translator.h.
function encodeArg(v) {
    if (v === undefined) return null;
    if (v === null) return { vt: "null" };
    if (v instanceof VbDate) return { vt: "date", v: v.v };
    if (v instanceof VbCur) return v.c / 10000;
    if (typeof v === "string" || typeof v === "number" || typeof v === "boolean") return v;
    if (isObj(v)) return encodeArg(defv(v));
    throw err(13);
}
function decodeResult(r) {
    if (r === undefined || r === null) return undefined;
    if (typeof r !== "object") return r;
    switch (r.vt) {
    case "date": return new VbDate(Number(r.v));
    case "cy": return cur(Number(r.v));
    case "null": return null;
    case "empty": return undefined;
    case "error": throw new VbsError(r.number || 5, r.description || message(r.number || 5), undefined);
    }
    return r;
}
function hook() {
    const h = G.__vekHost;
    return h && typeof h === "object" ? h : null;
}
function hostCall(id, name, args) {
    const h = hook();
    if (!h || typeof h.call !== "function") throw err(438, id + "." + name);
    return decodeResult(h.call(id, name, args.map(encodeArg)));
}
function hostPut(id, name, v) {
    const h = hook();
    if (!h || typeof h.put !== "function") throw err(438, id + "." + name);
    decodeResult(h.put(id, name, encodeArg(v)));
}

// --- errors, blocks and events -------------------------------------------------------------
rt.tag = function (e) {
    if (!(e instanceof VbsError)) {
        const js = e;
        if (js instanceof RangeError) e = err(28);
        // A procedure of a block that has not run yet: VBScript's "Type mismatch".
        else if (js instanceof TypeError && /not a function/.test(js.message)) e = err(13);
        else if (js instanceof TypeError) e = err(424);
        else e = new VbsError(5, (js && js.message) || String(js), undefined);
        e.cause = js;
    }
    if (e.line === undefined) e.line = rt.L;
    return e;
};
const errState = { number: 0, description: "", source: "" };
const QUIT = { quit: true, code: 0 };
rt.oe = function (e, f) {
    if (!f.r || e === QUIT) throw e;
    e = rt.tag(e);
    errState.number = e.number;
    errState.description = e.description;
    errState.source = "Ошибка выполнения Microsoft VBScript";
};
rt.tc = function (cond, f) {
    try { return cond(); } catch (e) { rt.oe(e, f); return true; }
};
rt.ec = function () { errState.number = 0; errState.description = ""; errState.source = ""; };
function report(e) {
    if (e === QUIT) throw e;
    e = rt.tag(e);
    const h = hook();
    if (h && typeof h.scriptError === "function") { h.scriptError(e.line, e.number, e.description); return; }
    const text = "Ошибка сценария VBScript\nСтрока: " + e.line + "\nОшибка: " + e.description;
    if (G.console) G.console.error(text, e.cause || "");
    if (typeof G.alert === "function") G.alert(text);
}
function guard(fn) {
    try { return fn(); } catch (e) { report(e); }
    return undefined;
}
rt.blk = function (fn, explicit) { guard(() => fn({ r: false, v: g, x: explicit })); };
rt.syntax = function (line, number, text) { report(new VbsError(number, text, line)); };
rt.attr = function (n, el) {
    const fn = rt.hd[n];
    if (fn) guard(() => fn({ r: false, v: g, x: false, me: el }));
};
function runProc(name) {
    const fn = g[name.toLowerCase()];
    if (typeof fn !== "function" || !fn.$vbs) throw err(13, name);
    return callProc(fn, []);
}
// Code given to setTimeout as text: a procedure name, optionally with
// literal arguments; anything else is left to JavaScript.
function runCode(code) {
    const m = /^\s*([A-Za-z\u0400-\u04ff][\w\u0400-\u04ff]*)\s*(?:\(\s*\)|)\s*$/.exec(code);
    if (m) { guard(() => runProc(m[1])); return; }
    const c = /^\s*([A-Za-z\u0400-\u04ff][\w\u0400-\u04ff]*)\s*\(?(.*?)\)?\s*$/.exec(code);
    if (c && (c[1].toLowerCase() in g)) {
        const args = [];
        const re = /\s*(?:"((?:[^"]|"")*)"|([-+]?[\d.]+))\s*(,|$)/y;
        let mm, ok = true, pos = 0;
        while (pos < c[2].length) {
            re.lastIndex = pos;
            mm = re.exec(c[2]);
            if (!mm) { ok = false; break; }
            args.push(mm[1] !== undefined ? mm[1].replace(/""/g, "\"") : Number(mm[2]));
            pos = re.lastIndex;
        }
        if (ok) { guard(() => callProc(g[c[1].toLowerCase()], args)); return; }
    }
    guard(() => (0, eval)(code));
}
// Event procedures of the page controls: the host calls
// __vekFireEvent("p", "onstore") and "Sub p_onstore" runs.
G.__vekFireEvent = function (id, event) {
    const fn = g[(id + "_" + event).toLowerCase()];
    if (typeof fn === "function" && fn.$vbs) guard(() => callProc(fn, []));
    const forEvent = rt.fe[(id + "|" + event).toLowerCase()];
    if (forEvent !== undefined) rt.attr(forEvent, null);
};
rt.fe = Object.create(null);
// <SCRIPT FOR=id EVENT=name>: the block runs as that event's handler.
rt.fev = function (id, event, n) {
    rt.fe[(id + "|" + event.replace(/\(.*$/, "")).toLowerCase()] = n;
};

// Procedures named object_event are bound to the window, the document and the
// elements of the page once the page is parsed.
function bindEvents() {
    for (const key of Object.keys(rt.fe)) {
        const [id, event] = key.split("|");
        const handler = () => rt.attr(rt.fe[key], null);
        const name = event.replace(/^on/, "");
        if (id === "window") G.addEventListener(name, handler);
        else if (id === "document") G.document.addEventListener(name, handler);
        else {
            const el = elementById(id, id);
            if (el && !axOf(el)) el.addEventListener(name, handler);
        }
    }
    for (const name of Object.keys(g)) {
        const fn = g[name];
        if (typeof fn !== "function" || !fn.$vbs) continue;
        const m = /^(.*)_on([a-z0-9]+)$/.exec(name);
        if (!m) continue;
        const handler = () => guard(() => callProc(fn, []));
        if (m[1] === "window") {
            if (m[2] === "load" && G.document.readyState === "complete") setTimeout(handler, 0);
            else G.addEventListener(m[2], handler);
            continue;
        }
        if (m[1] === "document") { G.document.addEventListener(m[2], handler); continue; }
        for (const el of G.document.querySelectorAll("[id],[name]")) {
            if ((el.id || "").toLowerCase() !== m[1] && (el.getAttribute("name") || "").toLowerCase() !== m[1])
                continue;
            if (axOf(el)) continue;
            el.addEventListener(m[2], handler);
        }
    }
}
if (inPage) {
    if (G.document.readyState === "loading") G.document.addEventListener("DOMContentLoaded", bindEvents);
    else setTimeout(bindEvents, 0);
}

// --- built-in objects ------------------------------------------------------------------------
const errObj = {
    $vb: true, $def: "number",
    get number() { return errState.number; }, set number(v) { errState.number = toLong(v); },
    get description() { return errState.description; }, set description(v) { errState.description = str(v); },
    get source() { return errState.source; }, set source(v) { errState.source = str(v); },
    get helpfile() { return ""; }, get helpcontext() { return 0; },
    clear() { rt.ec(); },
    raise(n, source, description) {
        const e = new VbsError(toLong(n), description === undefined ? message(toLong(n)) : str(description), undefined);
        if (source !== undefined) errState.source = str(source);
        throw e;
    }
};
b.err = errObj;

function out(text) {
    const h = hook();
    if (h && typeof h.echo === "function") h.echo(text);
    else if (G.console) G.console.log(text);
}
b.wscript = {
    $vb: true,
    echo(...args) { out(args.map(x => x === null ? "Null" : str(x)).join(" ")); },
    quit(code) { QUIT.code = code === undefined ? 0 : toLong(code); throw QUIT; },
    sleep() {},
    get scriptname() { return G.__vbsScriptName || ""; }
};
rt.QUIT = QUIT;

class Dictionary {
    constructor() { this.$vb = true; this.$def = "item"; this.m = new Map(); this.comparemode = 0; }
    key(k) {
        k = val(k);
        if (typeof k === "string") return "s" + (this.comparemode === 1 ? k.toLowerCase() : k);
        if (k instanceof VbDate || k instanceof VbCur) return "n" + num(k);
        if (typeof k === "number" || typeof k === "boolean") return "n" + num(k);
        if (k === undefined) return "e";
        return k;
    }
    get count() { return this.m.size; }
    add(k, v) {
        const key = this.key(k);
        if (this.m.has(key)) throw new VbsError(457, "Этот ключ уже связан с элементом этой коллекции", undefined);
        this.m.set(key, [k, v]);
    }
    exists(k) { return this.m.has(this.key(k)); }
    item(k) {
        const e = this.m.get(this.key(k));
        if (e) return e[1];
        this.m.set(this.key(k), [k, undefined]);
        return undefined;
    }
    set_item(k, v) { const key = this.key(k); const e = this.m.get(key); this.m.set(key, [e ? e[0] : k, v]); }
    items() { const a = new VbArray([this.m.size - 1]); a.d = [...this.m.values()].map(e => e[1]); return a; }
    keys() { const a = new VbArray([this.m.size - 1]); a.d = [...this.m.values()].map(e => e[0]); return a; }
    remove(k) { if (!this.m.delete(this.key(k))) throw err(32811); }
    removeall() { this.m.clear(); }
    $each() { return [...this.m.values()].map(e => e[0]); }
}

class VbRegExp {
    constructor() { this.$vb = true; this.pattern = ""; this.ignorecase = false; this.global = false; this.multiline = false; }
    re() { return new RegExp(str(this.pattern), (this.ignorecase ? "i" : "") + (this.global ? "g" : "") + (this.multiline ? "m" : "")); }
    test(s) { return this.re().test(str(s)); }
    replace(s, r) { return str(s).replace(this.re(), str(r)); }
    execute(s) {
        const re = this.re(), text = str(s), list = [];
        let m;
        if (!this.global) { m = re.exec(text); if (m) list.push(m); }
        else while ((m = re.exec(text)) !== null) { list.push(m); if (m[0] === "") re.lastIndex++; }
        const items = list.map(m => {
            const sub = new VbArray([m.length - 2]);
            sub.d = m.slice(1);
            return { $vb: true, $def: "value", value: m[0], firstindex: m.index, length: m[0].length,
                submatches: { $vb: true, $def: "item", count: m.length - 1, item(i) { return m[toLong(i) + 1]; }, $each() { return m.slice(1); } } };
        });
        return { $vb: true, $def: "item", count: items.length, item(i) { return items[toLong(i)]; }, $each() { return items.slice(); } };
    }
}

// --- built-in functions -------------------------------------------------------------------------
function nullOr(v, fn) { v = val(v); return v === null ? null : fn(v); }
function intArg(v, def) { return v === undefined ? def : toLong(v); }
function compareArg(v) { return v === undefined ? 0 : toLong(v); }

b.len = v => nullOr(v, x => str(x).length);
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
b.instr = function (...a) {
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
};
b.instrrev = function (s1, s2, start, cmpMode) {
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
};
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
b.ascw = s => { s = val(s); if (s === null) throw err(94); s = str(s); if (s === "") throw err(5); return s.charCodeAt(0); };
b.chr = n => {
    n = toLong(n);
    if (n < 0 || n > 255) throw err(5);
    return n < 128 || !rt.cp1251 ? String.fromCharCode(n) : rt.cp1251[n - 128];
};
b.chrw = n => { n = toLong(n); if (n < -32768 || n > 65535) throw err(5); return String.fromCharCode(n & 0xffff); };
b.hex = n => nullOr(n, x => {
    const v = toLong(x);
    return (v < 0 && v >= -32768 ? v & 0xffff : v >>> 0).toString(16).toUpperCase();
});
b.oct = n => nullOr(n, x => {
    const v = toLong(x);
    return (v < 0 && v >= -32768 ? v & 0xffff : v >>> 0).toString(8);
});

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

function nowOle() {
    const d = new Date();
    return encode(dayOf(d.getFullYear(), d.getMonth() + 1, d.getDate()),
        d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds());
}
b.now = () => new VbDate(nowOle());
b.date = () => new VbDate(Math.floor(nowOle()));
b.time = () => { const v = nowOle(); return new VbDate(v - Math.floor(v)); };
b.timer = () => { const d = new Date(); return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000; };
function datePart(fn) { return v => nullOr(v, x => fn(parts(toDate(x)))); }
b.year = datePart(p => p.y);
b.month = datePart(p => p.m);
b.day = datePart(p => p.d);
b.hour = datePart(p => p.h);
b.minute = datePart(p => p.n);
b.second = datePart(p => p.s);
function firstDay(v) { const f = intArg(v, 1); if (f < 0 || f > 7) throw err(5); return f === 0 ? 2 : f; }
b.weekday = (v, first) => nullOr(v, x => ((parts(toDate(x)).wd - firstDay(first) + 7) % 7) + 1);
function checkRange(d) { if (d < -657434 || d >= 2958466) throw err(5); return d; }
b.dateserial = (y, m, d) => {
    let yy = toLong(y);
    if (yy >= 0 && yy < 100) yy = year2(yy);
    return new VbDate(checkRange(dayOf(yy, toLong(m), toLong(d))));
};
b.timeserial = (h, n, s) => {
    const secs = toLong(h) * 3600 + toLong(n) * 60 + toLong(s);
    const days = Math.floor(secs / 86400);
    return new VbDate(encode(days, secs - days * 86400));
};
b.datevalue = v => nullOr(v, x => new VbDate(Math.trunc(toDate(x))));
b.timevalue = v => nullOr(v, x => { const p = parts(toDate(x)); return new VbDate(p.secs / 86400); });
function addMonths(p, months) {
    let y = p.y, m = p.m + months;
    y += Math.floor((m - 1) / 12);
    m = ((m - 1) % 12 + 12) % 12 + 1;
    const last = new Date(Date.UTC(2000, m, 0)).getUTCDate() - (m === 2 && !leap(y) ? 1 : 0);
    return encode(dayOf(y, m, Math.min(p.d, last)), p.secs);
}
b.dateadd = (interval, n, v) => {
    const p = parts(toDate(v));
    const k = bround(num(n));
    let r;
    switch (str(interval).toLowerCase()) {
    case "yyyy": r = addMonths(p, 12 * k); break;
    case "q": r = addMonths(p, 3 * k); break;
    case "m": r = addMonths(p, k); break;
    case "y": case "d": case "w": r = encode(p.day + k, p.secs); break;
    case "ww": r = encode(p.day + 7 * k, p.secs); break;
    case "h": r = encode(p.day, p.secs + 3600 * k); break;
    case "n": r = encode(p.day, p.secs + 60 * k); break;
    case "s": r = encode(p.day, p.secs + k); break;
    default: throw err(5);
    }
    return new VbDate(checkRange(r));
};
b.datediff = (interval, v1, v2, first) => {
    const a = parts(toDate(v1)), c = parts(toDate(v2));
    const secsA = a.day * 86400 + a.secs, secsC = c.day * 86400 + c.secs;
    switch (str(interval).toLowerCase()) {
    case "yyyy": return c.y - a.y;
    case "q": return (c.y * 4 + Math.floor((c.m - 1) / 3)) - (a.y * 4 + Math.floor((a.m - 1) / 3));
    case "m": return (c.y * 12 + c.m) - (a.y * 12 + a.m);
    case "y": case "d": return c.day - a.day;
    case "w": return Math.trunc((c.day - a.day) / 7);
    case "ww": {
        const f = firstDay(first);
        const start = d => d - ((parts(d).wd - f + 7) % 7);
        return Math.round((start(c.day) - start(a.day)) / 7);
    }
    case "h": return Math.floor(secsC / 3600) - Math.floor(secsA / 3600);
    case "n": return Math.floor(secsC / 60) - Math.floor(secsA / 60);
    case "s": return secsC - secsA;
    default: throw err(5);
    }
};
b.datepart = (interval, v, first) => {
    const p = parts(toDate(v));
    switch (str(interval).toLowerCase()) {
    case "yyyy": return p.y;
    case "q": return Math.floor((p.m - 1) / 3) + 1;
    case "m": return p.m;
    case "y": return p.day - dayOf(p.y, 1, 1) + 1;
    case "d": return p.d;
    case "w": return ((p.wd - firstDay(first) + 7) % 7) + 1;
    case "ww": return b.datediff("ww", new VbDate(dayOf(p.y, 1, 1)), new VbDate(p.day), first) + 1;
    case "h": return p.h;
    case "n": return p.n;
    case "s": return p.s;
    default: throw err(5);
    }
};
b.monthname = (m, abbr) => {
    m = toLong(m);
    if (m < 1 || m > 12) throw err(5);
    const name = MONTH_NAMES[m - 1];
    return abbr !== undefined && tb(abbr) ? name.substr(0, 3).toLowerCase() : name;
};
b.weekdayname = (d, abbr, first) => {
    d = toLong(d);
    if (d < 1 || d > 7) throw err(5);
    const i = (d - 1 + firstDay(first) - 1) % 7;
    return abbr !== undefined && tb(abbr) ? DAY_SHORT[i] : DAY_NAMES[i];
};
b.formatdatetime = (v, f) => nullOr(v, x => {
    const d = toDate(x), p = parts(d);
    switch (intArg(f, 0)) {
    case 0: return fmtDate(d);
    case 1: return p.d + " " + MONTHS[p.m - 1] + " " + p.y + " г.";
    case 2: return fmtDateOnly(p);
    case 3: return fmtTime(p);
    case 4: return two(p.h) + ":" + two(p.n);
    default: throw err(5);
    }
});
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
})();
