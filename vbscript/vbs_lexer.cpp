/*
 * Turns VBScript source into a flat token vector in one pass. VbsTokenize clears the output and
 * runs a CVbsLexer, whose Run looks at the current character and hands off to one reader per token
 * kind. Each reader advances m_pos, appends through Push, or records the first error through Fail
 * and stops the run. Line breaks and ":" become EndOfStatement tokens, and every successful run
 * ends with an EndOfStatement and an End token, so the parser always finds a terminator. VbsLower,
 * VbsIsKeyword and VbsErrorMessage supply the parser with case folding, reserved words and error
 * texts.
 */
#include "vbscript/vbs_lexer.h"

#include "store/codepage.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

// ASCII bytes are folded in place. Any byte of 0x80 or above starts a UTF-8 sequence that
// NextCodePoint decodes; it must advance pos, since nothing else moves it in that branch. Only
// Cyrillic capitals change: U+0410..U+042F move by 0x20 (U+0410 becomes U+0430), and
// U+0400..U+040F move by 0x50 (U+0401 becomes U+0451). Every other code point is re-encoded
// unchanged.
std::string VbsLower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[pos]);
        if (c < 0x80) {
            // ASCII lower-case letters sit 32 above their capitals, so 'Q' (81) becomes 'q' (113).
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            ++pos;
            continue;
        }
        char32_t cp = NextCodePoint(text, pos);
        if (cp >= 0x410 && cp <= 0x42F)
            cp += 0x20;
        else if (cp >= 0x400 && cp <= 0x40F)
            cp += 0x50;
        AppendUtf8(out, cp);
    }
    return out;
}

std::string VbsErrorMessage(int number) {
    // Built once, on the first call. A number missing from the table still gets a text: 12 yields
    // "Ошибка 12".
    static const std::map<int, std::string> messages = {
        {5, "Недопустимый вызов или аргумент процедуры"},
        {6, "Переполнение"},
        {7, "Недостаточно памяти"},
        {9, "Индекс выходит за пределы допустимого диапазона"},
        {10, "Этот массив фиксирован или временно заблокирован"},
        {11, "Деление на ноль"},
        {13, "Несоответствие типа"},
        {28, "Недостаточно места в стеке"},
        {51, "Внутренняя ошибка"},
        {91, "Не задана объектная переменная"},
        {92, "Цикл For не инициализирован"},
        {94, "Недопустимое использование Null"},
        {424, "Требуется объект"},
        {429, "Невозможно создание объекта сервером программирования объектов"},
        {438, "Объект не поддерживает это свойство или метод"},
        {450, "Неправильное число аргументов или недопустимое присвоение значения свойства"},
        {451, "Объект не является коллекцией"},
        {500, "Переменная не определена"},
        {501, "Недопустимое присваивание"},
        {1002, "Синтаксическая ошибка"},
        {1005, "Предполагается '('"},
        {1006, "Предполагается ')'"},
        {1010, "Предполагается идентификатор"},
        {1011, "Предполагается '='"},
        {1012, "Предполагается 'If'"},
        {1013, "Предполагается 'To'"},
        {1014, "Предполагается 'End'"},
        {1015, "Предполагается 'Function'"},
        {1016, "Предполагается 'Sub'"},
        {1017, "Предполагается 'Then'"},
        {1018, "Предполагается 'Wend'"},
        {1019, "Предполагается 'Loop'"},
        {1020, "Предполагается 'Next'"},
        {1021, "Предполагается 'Case'"},
        {1022, "Предполагается 'Select'"},
        {1023, "Предполагается выражение"},
        {1024, "Предполагается инструкция"},
        {1025, "Предполагается конец инструкции"},
        {1027, "Предполагается 'While' или 'Until'"},
        {1029, "Предполагается 'With'"},
        {1031, "Недопустимое число"},
        {1032, "Недопустимый знак"},
        {1033, "Незавершенная строковая константа"},
        {1039, "Недопустимая инструкция 'exit'"},
        {1041, "Имя переопределено"},
        {1045, "Предполагается константа"},
        {1046, "Предполагается 'In'"},
        {1051, "Конструкция не поддерживается"},
    };
    auto it = messages.find(number);
    return it != messages.end() ? it->second : "Ошибка " + std::to_string(number);
}

// Expects text already folded by VbsLower, because "Dim" or "DIM" would not match the set. Words
// absent from the set, such as "property", "step" or "goto", pass the parser's Identifier test as
// names.
bool VbsIsKeyword(const std::string& lower) {
    static const std::set<std::string> words = {
        "and",    "byref",    "byval",   "call",   "case", "class",  "const", "dim",      "do",
        "each",   "else",     "elseif",  "empty",  "end",  "eqv",    "erase", "exit",     "false",
        "for",    "function", "if",      "imp",    "in",   "is",     "loop",  "mod",      "new",
        "next",   "not",      "nothing", "null",   "on",   "option", "or",    "preserve", "private",
        "public", "redim",    "rem",     "select", "set",  "sub",    "then",  "to",       "true",
        "until",  "wend",     "while",   "with",   "xor",  "me"};
    return words.count(lower) > 0;
}

// Every byte of a multi-byte UTF-8 character is 0x80 or above, so non-ASCII letters stay whole
// inside an identifier. '_' and digits may continue a name but not start one.
static bool IsIdentStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}
static bool IsIdentChar(unsigned char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9') || c == '_';
}
static bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Holds references to the caller's token vector and error, so it must not outlive VbsTokenize. The
// source view must stay valid for the whole run.
class CVbsLexer {
public:
    CVbsLexer(std::string_view src, int line, std::vector<CVbsToken>& out, CVbsSyntaxError& err)
        : m_src(src), m_line(line), m_out(out), m_err(err) {}

    bool Run() {
        // True when blanks precede the next token. Each token stores it as spaceBefore, which the
        // parser uses to tell "Foo (a)" from "Foo(a)"; it is reset after every token and at each
        // line break.
        bool space = false;
        while (m_pos < m_src.size()) {
            char c = m_src[m_pos];
            if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
                ++m_pos;
                space = true;
                continue;
            }
            if (c == '\r' || c == '\n') {
                EndOfLine();
                space = false;
                continue;
            }
            if (c == '\'') {
                SkipComment();
                continue;
            }
            // A joined line counts as a blank and emits no EndOfStatement, so the statement
            // carries on. ContinuationFollows has already moved past the line break and counted
            // the line.
            if (c == '_' && ContinuationFollows()) {
                space = true;
                continue;
            }
            if (c == ':') {
                Push(EVbsToken::EndOfStatement, ":", space);
                ++m_pos;
                space = false;
                continue;
            }
            size_t start = m_pos;
            bool ok = true;
            // The order of tests matters. A '.' followed by a digit starts a number only when it
            // does not directly follow an identifier or ")": "x.5" lexes as x, ".", 5, while "x =
            // .5" gives the number .5.
            if (IsIdentStart(static_cast<unsigned char>(c)))
                ok = Ident(space);
            else if (c == '[')
                ok = BracketIdent(space);
            else if (IsDigit(c) || (c == '.' && m_pos + 1 < m_src.size() &&
                                    IsDigit(m_src[m_pos + 1]) && !AfterOperand(space)))
                ok = Number(space);
            else if (c == '&' && RadixFollows())
                ok = RadixNumber(space);
            else if (c == '"')
                ok = String(space);
            else if (c == '#')
                ok = DateLit(space);
            else
                ok = Operator(space);
            // The first failure ends the run. Tokens pushed before it stay in the vector.
            if (!ok)
                return false;
            (void)start;
            space = false;
        }
        // This EndOfStatement ends a last statement that has no trailing line break. End tells the
        // parser the input is over.
        Push(EVbsToken::EndOfStatement, "", false);
        Push(EVbsToken::End, "", false);
        return true;
    }

private:
    // Returns false, so readers can write "return Fail(n)" and Run stops. The line is the current
    // m_line, which already counts continuation lines.
    bool Fail(int number) {
        m_err.line = m_line;
        m_err.number = number;
        m_err.message = VbsErrorMessage(number);
        return false;
    }

    // Returns the token just appended so callers can fill number fields. The reference is valid
    // only until the next push_back, because the vector may reallocate.
    CVbsToken& Push(EVbsToken kind, std::string text, bool space) {
        CVbsToken t;
        t.kind = kind;
        t.text = std::move(text);
        t.spaceBefore = space;
        t.line = m_line;
        m_out.push_back(std::move(t));
        return m_out.back();
    }

    // "&H1F", "&O17" and "&17" are numbers when only digits of theirs follow
    // ("x" &hi joins texts).
    bool RadixFollows() const {
        // "&H1F": n is 'H', the scan covers "1F", and then input ends, so the result is true.
        // "&18": n is a digit and the scan stops at '8', which is an identifier character, so the
        // result is false. In that case '&' becomes an operator followed by the number 18.
        if (m_pos + 1 >= m_src.size())
            return false;
        char n = m_src[m_pos + 1];
        bool hex = n == 'h' || n == 'H';
        if (!hex && !IsDigit(n) && n != 'o' && n != 'O')
            return false;
        // A digit right after "&" means octal without a letter, so the scan starts at that digit.
        // Otherwise it starts after "&H" or "&O".
        size_t p = m_pos + (IsDigit(n) ? 1 : 2), start = p;
        auto digit = [hex](char c) {
            return hex ? IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')
                       : c >= '0' && c <= '7';
        };
        while (p < m_src.size() && digit(m_src[p]))
            ++p;
        return p > start &&
               (p >= m_src.size() || !IsIdentChar(static_cast<unsigned char>(m_src[p])));
    }

    bool AfterOperand(bool space) const {
        // "a.5" never occurs, but "x.Item" after an identifier or ")" is a member.
        if (m_out.empty() || space)
            return false;
        const CVbsToken& t = m_out.back();
        return t.kind == EVbsToken::Ident || (t.kind == EVbsToken::Op && t.text == ")");
    }

    void EndOfLine() {
        // A CR-LF pair counts as one line break. The text "\n" lets the parser tell a line end
        // from a ":" separator, which one-line If relies on.
        if (m_src[m_pos] == '\r' && m_pos + 1 < m_src.size() && m_src[m_pos + 1] == '\n')
            ++m_pos;
        ++m_pos;
        Push(EVbsToken::EndOfStatement, "\n", false);
        ++m_line;
    }

    void SkipComment() {
        // Stops before the line break so that EndOfLine still emits the EndOfStatement and counts
        // the line.
        while (m_pos < m_src.size() && m_src[m_pos] != '\r' && m_src[m_pos] != '\n')
            ++m_pos;
    }

    // "_" at the end of a line (blanks may follow) joins the next line.
    bool ContinuationFollows() {
        size_t p = m_pos + 1;
        while (p < m_src.size() && (m_src[p] == ' ' || m_src[p] == '\t'))
            ++p;
        // Anything other than blanks before the line break means the "_" is not a continuation.
        // Run then hands it to Operator, which rejects it with 1032.
        if (p < m_src.size() && m_src[p] != '\r' && m_src[p] != '\n')
            return false;
        if (p < m_src.size() && m_src[p] == '\r' && p + 1 < m_src.size() && m_src[p + 1] == '\n')
            ++p;
        // m_pos and m_line change only on this true path. For "x _\r\ny", the whole CR-LF pair is
        // skipped and y is counted on the next line.
        m_pos = p + 1;
        ++m_line;
        return true;
    }

    bool Ident(bool space) {
        size_t start = m_pos;
        while (m_pos < m_src.size() && IsIdentChar(static_cast<unsigned char>(m_src[m_pos])))
            ++m_pos;
        std::string text(m_src.substr(start, m_pos - start));
        std::string lower = VbsLower(text);
        // "Rem" opens a comment only at the start of a statement: at the start of input, or after
        // a line break or ":". Elsewhere it becomes an ordinary Ident token.
        bool atStatementStart = m_out.empty() || m_out.back().kind == EVbsToken::EndOfStatement;
        if (lower == "rem" && atStatementStart) {
            SkipComment();
            return true;
        }
        CVbsToken& t = Push(EVbsToken::Ident, text, space);
        t.lower = lower;
        return true;
    }

    bool BracketIdent(bool space) {
        // The name is everything up to ']', spaces and keywords included, so "[end if]" becomes
        // Ident "end if" and is marked bracketed. A missing ']' before the line break fails with
        // 1032; when no line break follows, eol is npos and any ']' passes.
        size_t end = m_src.find(']', m_pos);
        size_t eol = m_src.find_first_of("\r\n", m_pos);
        if (end == std::string_view::npos || end > eol)
            return Fail(1032);
        std::string text(m_src.substr(m_pos + 1, end - m_pos - 1));
        m_pos = end + 1;
        CVbsToken& t = Push(EVbsToken::Ident, text, space);
        t.lower = VbsLower(text);
        t.bracketed = true;
        return true;
    }

    bool Number(bool space) {
        size_t start = m_pos;
        while (m_pos < m_src.size() && IsDigit(m_src[m_pos]))
            ++m_pos;
        if (m_pos < m_src.size() && m_src[m_pos] == '.') {
            ++m_pos;
            while (m_pos < m_src.size() && IsDigit(m_src[m_pos]))
                ++m_pos;
        }
        // The exponent is taken only when a digit follows, with an optional sign. In "1e", the 'e'
        // is left unread and later trips the 1025 check.
        if (m_pos < m_src.size() && (m_src[m_pos] == 'e' || m_src[m_pos] == 'E')) {
            size_t p = m_pos + 1;
            if (p < m_src.size() && (m_src[p] == '+' || m_src[p] == '-'))
                ++p;
            if (p < m_src.size() && IsDigit(m_src[p])) {
                m_pos = p;
                while (m_pos < m_src.size() && IsDigit(m_src[m_pos]))
                    ++m_pos;
            }
        }
        std::string text(m_src.substr(start, m_pos - start));
        double value = std::strtod(text.c_str(), nullptr);
        // Literals too large for a double, such as "1e999", produce infinity and fail with 6.
        if (!std::isfinite(value))
            return Fail(6);
        // Whole numbers are Integers or Longs by their size, the others Doubles.
        bool whole = text.find_first_of(".eE") == std::string::npos;
        // "123" gives 2 and "40000" gives 3. "3000000000", "1.0" and "1e3" all give 5.
        int type = !whole || value > 2147483647.0 ? 5 : value > 32767.0 ? 3 : 2;
        // Type characters after a number: "5#" is a Double, "5!" a Single.
        if (m_pos < m_src.size()) {
            switch (m_src[m_pos]) {
            case '%':
                type = 2;
                ++m_pos;
                break;
            case '!':
                type = 4;
                ++m_pos;
                break;
            case '#':
                type = 5;
                ++m_pos;
                break;
            case '@':
                type = 6;
                ++m_pos;
                break;
            }
        }
        // A letter stuck to a number, as in "5x" or "1e", fails with 1025.
        if (m_pos < m_src.size() && IsIdentStart(static_cast<unsigned char>(m_src[m_pos])))
            return Fail(1025);
        CVbsToken& t = Push(EVbsToken::Number, text, space);
        t.number = value;
        t.numberType = type;
        return true;
    }

    bool RadixNumber(bool space) {
        // Called only after RadixFollows returned true, so at least one digit follows the prefix.
        // The value builds up in a double, so long runs of digits do not wrap before the 32-bit
        // check.
        char n = m_src[m_pos + 1];
        bool hex = n == 'h' || n == 'H';
        size_t start = m_pos;
        m_pos += IsDigit(n) ? 1 : 2;
        double value = 0;
        size_t digits = 0;
        while (m_pos < m_src.size()) {
            char c = m_src[m_pos];
            int d;
            if (IsDigit(c))
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                break;
            if (!hex && d > 7)
                return Fail(1031);
            value = value * (hex ? 16 : 8) + d;
            ++digits;
            ++m_pos;
        }
        if (digits == 0)
            return Fail(1031);
        // A trailing "&" makes the constant a Long.
        bool isLong = m_pos < m_src.size() && m_src[m_pos] == '&';
        if (isLong)
            ++m_pos;
        if (value > 4294967295.0)
            return Fail(1031);
        // Constants up to 16 bits are Integers, up to 32 bits Longs: both signed.
        int type = 2;
        // "&HFFFF" becomes the Integer -1. "&HFFFF&" stays the Long 65535. "&H80000000" becomes
        // the Long -2147483648, and "&H100000000" has already failed with 1031.
        if (value <= 65535.0 && !isLong) {
            if (value >= 32768.0)
                value -= 65536.0;
        } else {
            type = 3;
            if (value >= 2147483648.0)
                value -= 4294967296.0;
        }
        // The token text keeps the spelling as written, trailing "&" included.
        CVbsToken& t =
            Push(EVbsToken::Number, std::string(m_src.substr(start, m_pos - start)), space);
        t.number = value;
        t.numberType = type;
        return true;
    }

    // Bytes are copied unchanged, so UTF-8 text survives. A doubled quote stands for one quote:
    // the source "a""b" gives the value a"b. A line break or end of input before the closing quote
    // fails with 1033.
    bool String(bool space) {
        std::string value;
        ++m_pos;
        for (;;) {
            if (m_pos >= m_src.size() || m_src[m_pos] == '\r' || m_src[m_pos] == '\n')
                return Fail(1033);
            char c = m_src[m_pos++];
            if (c == '"') {
                if (m_pos < m_src.size() && m_src[m_pos] == '"') {
                    value += '"';
                    ++m_pos;
                    continue;
                }
                break;
            }
            value += c;
        }
        Push(EVbsToken::String, value, space);
        return true;
    }

    // The text between the '#' signs is stored uninterpreted. A missing closing '#' on the same
    // line fails with 1032.
    bool DateLit(bool space) {
        size_t end = m_src.find('#', m_pos + 1);
        size_t eol = m_src.find_first_of("\r\n", m_pos);
        if (end == std::string_view::npos || end > eol)
            return Fail(1032);
        Push(EVbsToken::Date, std::string(m_src.substr(m_pos + 1, end - m_pos - 1)), space);
        m_pos = end + 1;
        return true;
    }

    bool Operator(bool space) {
        // Two-character operators are tried first so that "<=" is not split into "<" and "=". The
        // reversed spellings "=<", "=>" and "><" are rewritten so the parser compares a single
        // spelling each.
        static const char* twoChar[] = {"<>", "<=", ">=", "=<", "=>", "><"};
        for (const char* op : twoChar) {
            if (m_src.substr(m_pos, 2) == op) {
                std::string text = op;
                if (text == "=<")
                    text = "<=";
                if (text == "=>")
                    text = ">=";
                if (text == "><")
                    text = "<>";
                Push(EVbsToken::Op, text, space);
                m_pos += 2;
                return true;
            }
        }
        char c = m_src[m_pos];
        // Any other character, such as '%', ']' or a stray '_', fails with 1032.
        if (std::string_view("=<>+-*/\\^&(),.").find(c) == std::string_view::npos)
            return Fail(1032);
        Push(EVbsToken::Op, std::string(1, c), space);
        ++m_pos;
        return true;
    }

    std::string_view m_src;
    // Index of the next unread byte of m_src.
    size_t m_pos = 0;
    // Advanced by EndOfLine and ContinuationFollows, and copied into every token and error.
    int m_line;
    std::vector<CVbsToken>& m_out;
    CVbsSyntaxError& m_err;
};

// Clears the vector first, so a reused vector holds only this run's tokens. On failure it keeps
// the tokens read before the error.
bool VbsTokenize(std::string_view source, int firstLine, std::vector<CVbsToken>& tokens,
                 CVbsSyntaxError& error) {
    tokens.clear();
    CVbsLexer lexer(source, firstLine, tokens, error);
    return lexer.Run();
}
