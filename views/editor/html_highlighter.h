// The colours of the page source in the editor, line by line from the
// core's colouring: only the lines a change touches are coloured again.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <array>

class CHtmlHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit CHtmlHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    std::array<QTextCharFormat, 8> m_formats;
};
