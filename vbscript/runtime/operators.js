// Part of the VBScript runtime (see values.js): the operators.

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
