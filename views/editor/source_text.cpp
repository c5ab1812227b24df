/*
 * Converts between the editor's document and the page text, which is UTF-8 with CR LF line ends.
 * It also writes new page text into the editor with the smallest edit. DocumentText turns block
 * breaks and in-block line breaks into CR LF; EditorText turns each CR LF, lone CR or LF into a
 * block break. ReplaceChangedPart measures the change on page text and maps its ends to editor
 * positions. It then inserts the middle part through EditorText.
 */
#include "views/editor/source_text.h"

#include "editor/text_positions.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

std::string DocumentText(const QTextDocument& document) {
    const QString raw = document.toRawText();
    std::string text;
    // The reserve is only a size hint: each break adds one byte, and characters beyond ASCII take
    // more.
    text.reserve(static_cast<size_t>(raw.size()) + static_cast<size_t>(document.blockCount()));
    // Runs without a line break go through Qt's converter in one piece.
    qsizetype runStart = 0;
    auto flush = [&](qsizetype end) {
        if (end > runStart)
            text += QStringView(raw).mid(runStart, end - runStart).toUtf8().toStdString();
    };
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char16_t c = raw[i].unicode();
        // Example: raw text a, U+2029, b becomes "a\r\nb".
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            flush(i);
            text += "\r\n";
            runStart = i + 1;
        }
    }
    flush(raw.size());
    return text;
}

QString EditorText(std::string_view pageText) {
    std::string lf;
    lf.reserve(pageText.size());
    for (size_t i = 0; i < pageText.size(); ++i) {
        // Example: "a\r\nb\rc\nd" becomes "a\nb\nc\nd", which setPlainText splits into four
        // blocks.
        if (pageText[i] == '\r') {
            if (i + 1 < pageText.size() && pageText[i + 1] == '\n')
                ++i;
            lf += '\n';
        } else {
            lf += pageText[i];
        }
    }
    return QString::fromUtf8(lf.data(), static_cast<qsizetype>(lf.size()));
}

int ReplaceChangedPart(QPlainTextEdit& editor, std::string_view oldText, std::string_view newText) {
    size_t prefix = 0;
    const size_t shorter = std::min(oldText.size(), newText.size());
    while (prefix < shorter && oldText[prefix] == newText[prefix])
        ++prefix;
    size_t suffix = 0;
    // The suffix may not reach into the prefix of the shorter text, so the two never overlap.
    while (suffix < shorter - prefix &&
           oldText[oldText.size() - 1 - suffix] == newText[newText.size() - 1 - suffix])
        ++suffix;
    // Never cut a character or a CR LF in two.
    auto isContinuation = [](std::string_view t, size_t i) {
        if (i == 0 || i >= t.size())
            return false;
        const auto c = static_cast<unsigned char>(t[i]);
        return (c & 0xC0) == 0x80 || (t[i] == '\n' && t[i - 1] == '\r');
    };
    // Example: old "a\r\nb" and new "a\nb" give prefix 1 and suffix 2. That suffix would begin at
    // the LF of the old CR LF, so it shrinks to 1 and the whole CR LF is replaced by one LF. For
    // "é" to "è", the shared lead byte is given back, so the prefix becomes 0.
    while (prefix > 0 && (isContinuation(oldText, prefix) || isContinuation(newText, prefix)))
        --prefix;
    while (suffix > 0 && (isContinuation(oldText, oldText.size() - suffix) ||
                          isContinuation(newText, newText.size() - suffix)))
        --suffix;
    const CTextPositions oldPositions(oldText);
    const int from = static_cast<int>(oldPositions.ToEditor(prefix));
    const int to = static_cast<int>(oldPositions.ToEditor(oldText.size() - suffix));
    const QString inserted = EditorText(newText.substr(prefix, newText.size() - suffix - prefix));
    QTextCursor cursor(editor.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    // The insertion over the selected range is one cursor edit, which the editor undoes as one
    // step.
    cursor.insertText(inserted);
    return cursor.position();
}
