/*
 * Converts page files between their form on disk (Windows-1251, CR LF line ends) and the UTF-8
 * text the program edits, finds tags in that text, and seals and checks delivered pages. The seal
 * is a weighted sum over the Windows-1251 bytes between the opening BODY tag and "</BODY>", stored
 * as a decimal in the first comment after "</BODY>". SealPage writes it and PassesIntegrityCheck
 * compares it, and both reach the stored value through StoredValueSpan.
 */
#include "html/page_text.h"

#include "store/codepage.h"
#include "store/store_file.h"

#include <cstdio>
#include <cstdlib>

bool ReadTextFile(const std::string& path, std::string& utf8) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    std::string joined;
    // Every line ends with CR LF, the last one too even without a line feed, and a CR before a
    // line feed is dropped so it is not doubled: "a\nb\r\nc" becomes "a\r\nb\r\nc\r\n".
    joined.reserve(bytes.size() + bytes.size() / 32);
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t nl = bytes.find('\n', pos);
        size_t end = nl == std::string::npos ? bytes.size() : nl;
        size_t lineEnd = end;
        if (lineEnd > pos && bytes[lineEnd - 1] == '\r')
            --lineEnd;
        joined.append(bytes, pos, lineEnd - pos);
        joined += "\r\n";
        pos = nl == std::string::npos ? bytes.size() : nl + 1;
    }
    utf8 = AnsiToUtf8(joined);
    return true;
}

bool WriteTextFile(const std::string& path, std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 32);
    size_t pos = 0;
    // An empty text writes an empty file. A last line without a line feed still gets CR LF, and a
    // trailing line feed adds no empty line.
    while (pos < utf8.size()) {
        size_t nl = utf8.find('\n', pos);
        if (nl == std::string_view::npos) {
            out.append(utf8.substr(pos));
            out += "\r\n";
            break;
        }
        size_t lineEnd = nl;
        if (lineEnd > pos && utf8[lineEnd - 1] == '\r')
            --lineEnd;
        out.append(utf8.substr(pos, lineEnd - pos));
        out += "\r\n";
        pos = nl + 1;
    }
    return WriteFileAtomically(path, Utf8ToAnsi(out));
}

namespace {

char LowerAscii(char c) {
    // Only ASCII letters are folded; every other byte, including the bytes of UTF-8 Cyrillic, must
    // match exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

size_t FindNoCase(std::string_view text, std::string_view what, size_t from) {
    // An empty pattern matches at `from` itself, as long as `from` is within the text.
    if (what.empty())
        return from <= text.size() ? from : std::string_view::npos;
    for (size_t i = from; i + what.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < what.size() && LowerAscii(text[i + k]) == LowerAscii(what[k]))
            ++k;
        if (k == what.size())
            return i;
    }
    return std::string_view::npos;
}

TextSpan FindTagContent(std::string_view text, std::string_view open, std::string_view close,
                        size_t from, bool ignoreCase) {
    auto find = [&](std::string_view what, size_t at) {
        return ignoreCase ? FindNoCase(text, what, at) : text.find(what, at);
    };
    TextSpan span;
    size_t tag = find(open, from);
    if (tag == std::string_view::npos)
        return span;
    // The content starts after the '>' that ends the opening tag, so the attributes of a tag such
    // as "<BODY ...>" stay outside the span.
    size_t gt = text.find('>', tag + open.size());
    if (gt == std::string_view::npos)
        return span;
    size_t end = find(close, gt + 1);
    if (end == std::string_view::npos)
        return span;
    span.found = true;
    span.begin = gt + 1;
    span.end = end;
    return span;
}

int32_t IntegritySum(std::string_view pageText) {
    TextSpan body = FindTagContent(pageText, "<BODY", "</BODY>");
    if (!body.found)
        return 0;
    // The weights repeat every eight bytes: bytes of value 65 and 66 give 65·3 + 66·(−8) = −333,
    // which IntegrityValueText writes as "333".
    static const int kWeights[8] = {3, -8, -5, 9, 5, -3, -9, 8};
    std::string bytes = Utf8ToAnsi(pageText.substr(body.begin, body.size()));
    // The sum is kept unsigned so that overflow wraps instead of being undefined; the final cast
    // gives the same bits back as a signed sum.
    uint32_t sum = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The sum takes each byte as a signed number: the sums stored with
        // delivered pages were made that way.
        const int c = static_cast<signed char>(bytes[i]); // NOLINT(bugprone-signed-char-misuse)
        sum += static_cast<uint32_t>(c * kWeights[i % 8]);
    }
    return static_cast<int32_t>(sum);
}

namespace {

// The value of the first comment after "</BODY>": [begin, end) of its text.
TextSpan StoredValueSpan(std::string_view pageText) {
    TextSpan span;
    size_t tag = pageText.find("</BODY>");
    if (tag == std::string_view::npos)
        return span;
    size_t open = pageText.find("<!--", tag + 7);
    if (open == std::string_view::npos)
        return span;
    size_t close = pageText.find("-->", open + 4);
    if (close == std::string_view::npos)
        return span;
    span.found = true;
    span.begin = open + 4;
    span.end = close;
    return span;
}

} // namespace

std::string StoredIntegrityValue(std::string_view pageText) {
    TextSpan span = StoredValueSpan(pageText);
    return span.found ? std::string(pageText.substr(span.begin, span.size())) : std::string();
}

std::string IntegrityValueText(std::string_view pageText) {
    // Widened to 64 bits so that the magnitude of the most negative 32-bit sum can be formed.
    int64_t sum = IntegritySum(pageText);
    return std::to_string(sum < 0 ? -sum : sum);
}

bool PassesIntegrityCheck(std::string_view pageText) {
    TextSpan span = StoredValueSpan(pageText);
    return span.found && pageText.substr(span.begin, span.size()) == IntegrityValueText(pageText);
}

const char* const kMsgPageChanged =
    "Недопустимые изменения в файле \"%s\". Для восстановления работоспособности "
    "переустановите программу (см. раздел справки \"Исходный код отчётов\").";

bool CheckPageIntegrity(std::string_view pageText, const std::string& pagePath,
                        std::string_view programDir, std::string_view uncheckedDir,
                        IPrompt& prompt) {
    // When uncheckedDir is not empty and equals the program folder, every page is accepted without
    // a check.
    if ((!uncheckedDir.empty() && programDir == uncheckedDir) || PassesIntegrityCheck(pageText))
        return true;
    prompt.Error(FormatMessage(kMsgPageChanged, {pagePath}));
    return false;
}

bool SealPage(std::string& pageText) {
    size_t tag = pageText.find("</BODY>");
    if (tag == std::string::npos)
        return false;
    std::string value = IntegrityValueText(pageText);
    size_t after = tag + 7;
    TextSpan span = StoredValueSpan(pageText);
    // A stored value right after "</BODY>" is replaced in place; otherwise a new comment is
    // inserted there and any later comment is left as it is. Either way the body, and so the sum,
    // does not change.
    if (span.found && span.begin == after + 4)
        pageText.replace(span.begin, span.size(), value);
    else
        pageText.insert(after, "<!--" + value + "-->");
    return true;
}
