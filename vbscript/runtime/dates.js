// Part of the VBScript runtime (see values.js): OLE dates (days since
// 30.12.1899, the time in the fraction), their text in the Russian locale, and
// the date and time built-in functions.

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

// --- date and time functions ---------------------------------------------------
function nowOle() {
    const d = new Date();
    return encode(dayOf(d.getFullYear(), d.getMonth() + 1, d.getDate()),
        d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds());
}
b.now = () => new VbDate(nowOle());
b.date = () => new VbDate(Math.floor(nowOle()));
b.time = () => { const v = nowOle(); return new VbDate(v - Math.floor(v)); };
b.timer = () => {
    const d = new Date();
    return new VbNum(Math.fround(d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000), SNG);
};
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
// An empty date (Null) gives Null, as VBScript's date functions do.
b.dateadd = (interval, n, v) => {
    v = val(v);
    if (v === null) return null;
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
// The first day of the week that holds `day`.
function weekStart(day, first) { return day - ((parts(day).wd - first + 7) % 7); }
// The first day of week 1 of a year: the week of 1 January (1), the first
// week with four days of the year (2), or the first whole week (3).
function firstWeekStart(y, first, rule) {
    const jan1 = dayOf(y, 1, 1), s = weekStart(jan1, first);
    if (rule === 2) return jan1 - s <= 3 ? s : s + 7;
    if (rule === 3) return jan1 === s ? s : s + 7;
    return s;
}
function weekRule(v) { const r = intArg(v, 1); if (r < 0 || r > 3) throw err(5); return r === 0 ? 2 : r; }
b.datediff = (interval, v1, v2, first) => {
    v1 = val(v1); v2 = val(v2);
    if (v1 === null || v2 === null) return null;
    const a = parts(toDate(v1)), c = parts(toDate(v2));
    const secsA = a.day * 86400 + a.secs, secsC = c.day * 86400 + c.secs;
    let r;
    switch (str(interval).toLowerCase()) {
    case "yyyy": r = c.y - a.y; break;
    case "q": r = (c.y * 4 + Math.floor((c.m - 1) / 3)) - (a.y * 4 + Math.floor((a.m - 1) / 3)); break;
    case "m": r = (c.y * 12 + c.m) - (a.y * 12 + a.m); break;
    case "y": case "d": r = c.day - a.day; break;
    case "w": r = Math.trunc((c.day - a.day) / 7); break;
    case "ww": {
        const f = firstDay(first);
        r = Math.round((weekStart(c.day, f) - weekStart(a.day, f)) / 7);
        break;
    }
    case "h": r = Math.floor(secsC / 3600) - Math.floor(secsA / 3600); break;
    case "n": r = Math.floor(secsC / 60) - Math.floor(secsA / 60); break;
    case "s": r = secsC - secsA; break;
    default: throw err(5);
    }
    return fit(r + 0, LNG);
};
b.datepart = (interval, v, first, firstWeek) => {
    v = val(v);
    if (v === null) return null;
    const p = parts(toDate(v));
    switch (str(interval).toLowerCase()) {
    case "yyyy": return p.y;
    case "q": return Math.floor((p.m - 1) / 3) + 1;
    case "m": return p.m;
    case "y": return p.day - dayOf(p.y, 1, 1) + 1;
    case "d": return p.d;
    case "w": return ((p.wd - firstDay(first) + 7) % 7) + 1;
    case "ww": {
        // A day before week 1 counts in the weeks of the year before.
        const f = firstDay(first), rule = weekRule(firstWeek);
        let w1 = firstWeekStart(p.y, f, rule);
        if (p.day < w1) w1 = firstWeekStart(p.y - 1, f, rule);
        return Math.floor((weekStart(p.day, f) - w1) / 7) + 1;
    }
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
