// Part of the VBScript runtime (see values.js): the operators, and the
// subtypes of their results as VBScript's variants have them: the wider
// subtype of the two operands, the next wider one when the result does not
// fit (an Integer sum beyond 16 bits is a Long, a Long one a Double), and an
// overflow error where a Double or an amount overflows.

// --- subtypes of results -----------------------------------------------------------
// The VarType code of a value (not Null, not an object).
function vtOf(v) {
    switch (typeof v) {
    case "number": return natural(v);
    case "string": return STR;
    case "boolean": return BOOL;
    case "undefined": return 0;
    }
    if (v instanceof VbNum) return v.t;
    if (v instanceof VbDate) return DATE;
    if (v instanceof VbCur) return CUR;
    throw err(13);
}
// A result x of the subtype t, or of the next wider one it fits.
function fit(x, t) {
    if (t === BYTE) {
        if (x >= 0 && x <= 255) return new VbNum(x, BYTE);
        t = INT;
    }
    if (t === INT) {
        if (x >= -32768 && x <= 32767) return x;
        t = LNG;
    }
    if (t === LNG) {
        if (x >= -2147483648 && x <= 2147483647) return x > 32767 || x < -32768 ? x : small(x, LNG);
        return dbl(x);
    }
    if (t === SNG) {
        const f = Math.fround(x);
        if (isFinite(f)) return new VbNum(f, SNG);
    }
    return dbl(x);
}
function dbl(x) {
    if (x === (x | 0)) return x >= -32768 && x <= 32767 ? small(x, DBL) : new VbNum(x, DBL);
    if (x - x !== 0) throw err(6); // infinite
    return x;
}
// The count of ten-thousandths of a value taken as an amount.
function curOf(v) {
    if (v instanceof VbCur) return v.c;
    return cur(num(v)).c;
}
function curResult(c) {
    if (!(Math.abs(c) <= 9223372036854775807)) throw err(6);
    return new VbCur(c);
}
// The subtype of a sum: the operand of the higher rank decides; a text with
// a number is a Double, as is a Single with a Long.
const ADD_RANK = { 0: 0, 17: 1, 2: 2, 11: 2, 3: 3, 8: 4, 4: 5, 5: 6, 6: 7, 7: 8 };
function addType(x, y) {
    let hi = ADD_RANK[x] >= ADD_RANK[y] ? x : y;
    const lo = hi === x ? y : x;
    if (hi === BOOL || hi === 0) hi = INT;
    if (hi === STR) return DBL;
    if (hi === SNG && (lo === STR || lo === LNG)) return DBL;
    return hi;
}
function subType(x, y) {
    if ((x === 0 || x === STR) && (y === 0 || y === STR)) return x === 0 && y === 0 ? INT : DBL;
    if (x === DATE && y === DATE) return DBL;
    if (x === DATE || y === DATE) return DATE;
    if (x === CUR || y === CUR) return CUR;
    if (x === DBL || y === DBL || x === STR || y === STR) return DBL;
    if (x === SNG || y === SNG) return x === LNG || y === LNG ? DBL : SNG;
    if (x === LNG || y === LNG) return LNG;
    if (x === BYTE || y === BYTE) return x === INT || y === INT || x === BOOL || y === BOOL ? INT : BYTE;
    return INT;
}
// A product: texts and dates count as Doubles, an amount ranks below a Single.
const MUL_RANK = { 0: 0, 17: 0, 2: 1, 11: 1, 3: 2, 6: 3, 4: 4, 5: 5, 7: 5, 8: 5 };
const MUL_TYPE = [BYTE, INT, LNG, CUR, SNG, DBL];
function mulType(x, y) {
    if (x === 0 && y === 0) return INT;
    const hi = MUL_TYPE[Math.max(MUL_RANK[x], MUL_RANK[y])], lo = MUL_TYPE[Math.min(MUL_RANK[x], MUL_RANK[y])];
    return hi === SNG && (lo === CUR || lo === LNG) ? DBL : hi;
}
// A quotient is a Double, a Single only of Singles with Bytes, Integers or Booleans.
function singleOperand(t) { return t === SNG || t === BYTE || t === INT || t === BOOL; }
function divType(x, y) {
    return (x === SNG || y === SNG) && singleOperand(x) && singleOperand(y) ? SNG : DBL;
}
// Integer division and Mod: Longs, Integers of Integers, Bytes of Bytes.
function smallOperand(t) { return t === BYTE || t === INT || t === BOOL || t === 0; }
function intType(x, y) {
    if (x === BYTE && y === BYTE) return BYTE;
    return smallOperand(x) && smallOperand(y) ? INT : LNG;
}
// Two JavaScript numbers: whole ones are Integers or Longs by their size, the
// result of the two is of the wider subtype.
function isWhole(x) { return (x | 0) === x; }
function isShort(x) { return x >= -32768 && x <= 32767; }
// The subtype of an operation of two numbers of the subtypes Integer, Long or
// Double (the wider of them), else 0.
function plainType(a, b) {
    const x = typeof a === "number" ? natural(a) : a instanceof VbNum ? a.t : 0;
    const y = typeof b === "number" ? natural(b) : b instanceof VbNum ? b.t : 0;
    return (x === INT || x === LNG || x === DBL) && (y === INT || y === LNG || y === DBL) ? (x > y ? x : y) : 0;
}
function plain(v) { return typeof v === "number" ? v : v.v; }
function wholeResult(r, a, b) {
    if (isShort(r)) return isShort(a) && isShort(b) ? r : small(r, LNG);
    return r >= -2147483648 && r <= 2147483647 ? r : dbl(r);
}

// --- arithmetic --------------------------------------------------------------------
function isDate(v) { return v instanceof VbDate; }
rt.add = function (a, b) {
    if (typeof a === "number" && typeof b === "number")
        return isWhole(a) && isWhole(b) ? wholeResult(a + b, a, b) : dbl(a + b);
    const pt = plainType(a, b);
    if (pt) return fit(plain(a) + plain(b), pt);
    a = val(a); b = val(b);
    if (a === null || b === null) return null;
    const sa = typeof a === "string", sb = typeof b === "string";
    if (sa && sb) return a + b;
    if (sa && b === undefined) return a;
    if (sb && a === undefined) return b;
    const t = addType(vtOf(a), vtOf(b));
    if (t === DATE) return new VbDate(num(a) + num(b));
    if (t === CUR) return curResult(curOf(a) + curOf(b));
    return fit(num(a) + num(b), t);
};
rt.sub = function (a, b) {
    if (typeof a === "number" && typeof b === "number")
        return isWhole(a) && isWhole(b) ? wholeResult(a - b, a, b) : dbl(a - b);
    const pt = plainType(a, b);
    if (pt) return fit(plain(a) - plain(b), pt);
    a = val(a); b = val(b);
    if (a === null || b === null) return null;
    const t = subType(vtOf(a), vtOf(b));
    if (t === DATE) return new VbDate(num(a) - num(b));
    if (t === CUR) return curResult(curOf(a) - curOf(b));
    return fit(num(a) - num(b), t);
};
rt.mul = function (a, b) {
    if (typeof a === "number" && typeof b === "number")
        return isWhole(a) && isWhole(b) ? wholeResult(a * b, a, b) : dbl(a * b);
    const pt = plainType(a, b);
    if (pt) return fit(plain(a) * plain(b), pt);
    a = val(a); b = val(b);
    if (a === null || b === null) return null;
    const t = mulType(vtOf(a), vtOf(b));
    if (t === CUR) return curResult(bround(curOf(a) * curOf(b) / 10000));
    return fit(num(a) * num(b), t);
};
rt.div = function (a, b) {
    if (typeof a === "number" && typeof b === "number" && b !== 0) return dbl(a / b);
    a = val(a); b = val(b);
    if (a === null || b === null) return null;
    const x = num(a), y = num(b);
    if (y === 0) throw err(x === 0 ? 6 : 11);
    return fit(x / y, divType(vtOf(a), vtOf(b)));
};
rt.idiv = function (a, b) {
    if (typeof a === "number" && typeof b === "number" && isWhole(a) && isWhole(b) && b !== 0)
        return wholeResult(Math.trunc(a / b) + 0, a, b);
    a = val(a); b = val(b);
    if (a === null || b === null) return null;
    const x = toLong(a), y = toLong(b);
    if (y === 0) throw err(11);
    return fit(Math.trunc(x / y) + 0, intType(vtOf(a), vtOf(b)));
};
rt.mod = function (a, b) {
    if (typeof a === "number" && typeof b === "number" && isWhole(a) && isWhole(b) && b !== 0)
        return wholeResult((a % b) + 0, a, b);
    a = val(a); b = val(b);
    if (a === null || b === null) return null;
    const x = toLong(a), y = toLong(b);
    if (y === 0) throw err(11);
    return fit((x % y) + 0, intType(vtOf(a), vtOf(b)));
};
rt.pow = function (a, b) {
    a = val(a); b = val(b);
    if (a === null || b === null) return null;
    const x = num(a), y = num(b);
    if (x < 0 && !Number.isInteger(y)) throw err(5);
    return dbl(Math.pow(x, y));
};
rt.neg = function (a) {
    if (typeof a === "number") return fit(0 - a, natural(a));
    a = val(a);
    if (a === null) return null;
    if (a instanceof VbCur) return new VbCur(-a.c);
    if (isDate(a)) return new VbDate(-a.v);
    const t = vtOf(a);
    return fit(0 - num(a), t === SNG || t === LNG ? t : t === DBL || t === STR ? DBL : INT);
};
rt.pos = function (a) { return val(a); };
rt.cat = function (a, b) {
    if (typeof a === "string" && typeof b === "string") return a + b;
    a = val(a); b = val(b);
    if (a === null && b === null) return null;
    return (a === null ? "" : str(a)) + (b === null ? "" : str(b));
};

// --- comparison --------------------------------------------------------------------
// Numbers with numbers, strings with strings; a number and a string: the
// side written as a literal keeps its type and the other side is converted
// to it, otherwise the number is the smaller.
function cmp(a, b, lit) {
    if (typeof a !== "number" && a instanceof VbNum) a = a.v;
    if (typeof b !== "number" && b instanceof VbNum) b = b.v;
    if (typeof a === "number" && typeof b === "number") return a < b ? -1 : a > b ? 1 : 0;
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

// --- logic ---------------------------------------------------------------------------
// Logical operators work bit by bit on whole numbers: two Booleans give a
// Boolean, two Bytes a Byte, Integers (Booleans, Empty) an Integer, anything
// else a Long. A text counts as its number, or as True or False.
function logicOperand(v) {
    if (typeof v === "string") {
        const n = parseNum(v);
        return isNaN(n) ? tb(v) : mk(bround(n), LNG);
    }
    return v;
}
function logicType(x, y) {
    if (x === BOOL && y === BOOL) return BOOL;
    if (x === BYTE && y === BYTE) return BYTE;
    return smallOperand(x) && smallOperand(y) ? INT : LNG;
}
function bits(v) { return typeof v === "boolean" ? (v ? -1 : 0) : toLong(v); }
function logic(a, b, op) {
    a = logicOperand(val(a)); b = logicOperand(val(b));
    const t = logicType(vtOf(a), vtOf(b));
    const r = op(bits(a), bits(b));
    if (t === BOOL) return r !== 0;
    return fit(t === BYTE ? r & 255 : t === INT ? (r << 16) >> 16 : r, t);
}
// Null and a value: False And Null is False, 0 And Null is 0, True Or Null
// is True, a number Or Null is that number; anything else with Null is Null.
function isZero(v) { return v === false || (typeof v !== "boolean" && num(v) === 0); }
rt.and = function (a, b) {
    a = val(a); b = val(b);
    if (a === null || b === null) {
        const other = a === null ? b : a;
        if (other === null) return null;
        const v = logicOperand(other);
        return isZero(v) ? (typeof v === "boolean" ? false : fit(0, logicType(vtOf(v), INT))) : null;
    }
    return logic(a, b, (x, y) => x & y);
};
rt.or = function (a, b) {
    a = val(a); b = val(b);
    if (a === null || b === null) {
        const other = a === null ? b : a;
        if (other === null) return null;
        const v = logicOperand(other);
        if (isZero(v)) return null;
        return typeof v === "boolean" ? true : fit(bits(v), logicType(vtOf(v), INT));
    }
    return logic(a, b, (x, y) => x | y);
};
rt.xor = function (a, b) {
    a = val(a); b = val(b);
    return a === null || b === null ? null : logic(a, b, (x, y) => x ^ y);
};
rt.eqv = function (a, b) {
    a = val(a); b = val(b);
    return a === null || b === null ? null : logic(a, b, (x, y) => ~(x ^ y));
};
rt.imp = function (a, b) {
    a = val(a); b = val(b);
    if (a === null || b === null) {
        if (a === null && b === null) return null;
        // False Imp anything and anything Imp True are True.
        if (a !== null && isZero(logicOperand(a))) return true;
        if (b !== null && logicOperand(b) === true) return true;
        return null;
    }
    return logic(a, b, (x, y) => (~x) | y);
};
rt.not = function (a) {
    a = val(a);
    if (a === null) return null;
    if (typeof a === "boolean") return !a;
    a = logicOperand(a);
    if (typeof a === "boolean") return !a;
    const t = vtOf(a);
    const r = ~toLong(a);
    return fit(t === BYTE ? r & 255 : r, t === BYTE || t === INT || t === 0 ? t || INT : LNG);
};

// For loops: the end and step are evaluated once.
rt.ft = function (i, end, step) { return step >= 0 ? num(i) <= end : num(i) >= end; };
