// Part of the VBScript runtime (see values.js): the page controls through the
// host's hook, script errors, blocks and event procedures.

// --- page controls ---------------------------------------------------------------------
// The host's hook: __vekHost.call(objectId, name, args) and
// __vekHost.put(objectId, name, value); values are encoded as described in
// vbs_translator.h.
function encodeArg(v) {
    if (v === undefined) return null;
    if (v === null) return { vt: "null" };
    if (v instanceof VbDate) return { vt: "date", v: v.v };
    if (v instanceof VbCur) return v.c / 10000;
    if (v instanceof VbNum) return v.v;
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
const errState = { number: 0, description: "", source: "", helpFile: "", helpContext: 0 };
const QUIT = { quit: true, code: 0 };
rt.oe = function (e, f) {
    if (!f.r || e === QUIT) throw e;
    e = rt.tag(e);
    errState.number = e.number;
    errState.description = e.description;
    errState.source = e.source !== undefined ? e.source : "Ошибка выполнения Microsoft VBScript";
    errState.helpFile = e.helpFile !== undefined ? e.helpFile : "";
    errState.helpContext = e.helpContext !== undefined ? e.helpContext : 0;
};
// A condition, or a value, that is `onError` when it fails under "On Error
// Resume Next".
rt.tc = function (cond, f, onError) {
    try { return cond(); } catch (e) { rt.oe(e, f); return onError; }
};
rt.tv = rt.tc;
rt.ec = function () {
    errState.number = 0; errState.description = ""; errState.source = ""; errState.helpFile = ""; errState.helpContext = 0;
};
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
// --- Eval, Execute and ExecuteGlobal ---------------------------------------------------
// The host translates the code (VbsTranslateDynamic); a translation is kept
// for the next time the same code comes.
const EVAL = 0, EXECUTE = 1, EXECUTE_GLOBAL = 2;
const translated = new Map();
function dynamicCode(kind, code) {
    code = str(code);
    const key = kind + ":" + code;
    let fn = translated.get(key);
    if (!fn) {
        const h = hook();
        if (!h || typeof h.translate !== "function") throw err(5);
        const js = h.translate(kind, code);
        if (typeof js !== "string") throw err(5);
        fn = (0, eval)(js);
        if (translated.size > 1000) translated.clear();
        translated.set(key, fn);
    }
    return fn;
}
// Runs translated code; its errors are those of the statement that ran it.
function runDynamic(fn, frame) {
    const line = rt.L;
    try { return fn(frame); } catch (e) { e = rt.tag(e); e.line = line; throw e; } finally { rt.L = line; }
}
// The frame of a procedure for Eval and Execute: its variables as getters
// and setters, and its object.
rt.sc = function (f, vars, me) {
    const v = Object.create(null);
    for (const n of Object.keys(vars)) {
        const [get, set] = vars[n];
        Object.defineProperty(v, n, { get: get, set: x => { if (set) set(x); else throw err(501, n); }, enumerable: true });
    }
    return { r: false, v: v, x: f.x, cls: me };
};
// Dim in code run by Execute: a variable of the frame it runs in.
rt.dl = function (f, n, value) {
    if (!f.v) f.v = Object.create(null);
    if (!(n in f.v) || value !== undefined) f.v[n] = value;
};
function frameOf(scope) { return { r: false, v: scope && scope.v ? scope.v : g, x: false, cls: scope && scope.cls }; }
b.eval = (code, scope) => runDynamic(dynamicCode(EVAL, code), frameOf(scope));
b.execute = (code, scope) => { runDynamic(dynamicCode(EXECUTE, code), frameOf(scope)); };
b.executeglobal = code => { runDynamic(dynamicCode(EXECUTE_GLOBAL, code), frameOf(null)); };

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
    // When the page is left, after its own unload procedures, the objects its
    // variables hold let go (Class_Terminate).
    G.addEventListener("unload", () => rt.end());
}
if (inPage) {
    if (G.document.readyState === "loading") G.document.addEventListener("DOMContentLoaded", bindEvents);
    else setTimeout(bindEvents, 0);
}
