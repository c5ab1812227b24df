// The text of a QTextDocument and the page text of the core: UTF-8 with CR LF
// line ends. The document keeps lines as blocks; a line break inside a block
// (Shift+Enter) is one too. No other character is changed on the way (a
// no-break space stays one).
#pragma once

#include <QString>

#include <string>
#include <string_view>

class QTextDocument;
class QPlainTextEdit;

// The whole document as page text.
std::string DocumentText(const QTextDocument& document);
// Page text as the editor takes it: line breaks (CR LF, lone CR or LF) become
// the document's own.
QString EditorText(std::string_view pageText);

// Puts `newText` in place of `oldText` (the editor's page text now) by
// replacing only the part that differs, as one step of the editor's undo, and
// keeps the rest of the document (and its colouring) as it is. Returns the
// editor's position just after the replaced part.
int ReplaceChangedPart(QPlainTextEdit& editor, std::string_view oldText, std::string_view newText);
