// Part of the VBScript runtime (see values.js): the built-in objects Err,
// WScript, Scripting.Dictionary and RegExp.

// --- built-in objects ------------------------------------------------------------------------
const errObj = {
    $vb: true, $def: "number",
    get number() { return mk(errState.number, LNG); }, set number(v) { errState.number = toLong(v); },
    get description() { return errState.description; }, set description(v) { errState.description = str(v); },
    get source() { return errState.source; }, set source(v) { errState.source = str(v); },
    get helpfile() { return errState.helpFile; }, set helpfile(v) { errState.helpFile = str(v); },
    get helpcontext() { return mk(errState.helpContext, LNG); }, set helpcontext(v) { errState.helpContext = toLong(v); },
    clear() { rt.ec(); },
    // Err.Raise number[, source[, description[, helpfile[, helpcontext]]]]
    raise(n, source, description, helpFile, helpContext) {
        n = toLong(n);
        if (n === 0) throw err(5);
        const e = new VbsError(n, description === undefined ? (messages[n] || "Неизвестная ошибка выполнения") : str(description), undefined);
        if (source !== undefined) e.source = str(source);
        if (helpFile !== undefined) e.helpFile = str(helpFile);
        if (helpContext !== undefined) e.helpContext = toLong(helpContext);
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
        if (typeof k === "number" || typeof k === "boolean" || k instanceof VbNum) return "n" + num(k);
        if (k === undefined) return "e";
        return k;
    }
    get count() { return this.m.size; }
    add(k, v) {
        const key = this.key(k);
        if (this.m.has(key)) throw new VbsError(457, "Этот ключ уже связан с элементом этой коллекции", undefined);
        hold(v);
        this.m.set(key, [k, v]);
    }
    exists(k) { return this.m.has(this.key(k)); }
    item(k) {
        const e = this.m.get(this.key(k));
        if (e) return e[1];
        this.m.set(this.key(k), [k, undefined]);
        return undefined;
    }
    let_item(k, v) { hold(v); const key = this.key(k); const e = this.m.get(key); this.m.set(key, [e ? e[0] : k, v]); }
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
