// The editor's screen: layout, opening and saving the file, the line
// indicator and the routing of its commands.
#include "views/editor/text_view2.h"

#include "browser/web_browser.h"
#include "document/vek_doc.h"
#include "html/page_text.h"
#include "store/format.h"
#include "views/editor/html_highlighter.h"
#include "views/editor/source_text.h"
#include "widgets/command_ids.h"
#include "widgets/qt_text.h"
#include "widgets/wait_cursor.h"

#include <QDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTreeWidget>

namespace {

// FormatMessage fills this with the path of the file that could not be read; it is shown at the
// end of OpenSourceFile.
const char* const kMsgCannotOpen = "Нет возможности открыть файл \"%s\"";

constexpr int kTop = 28;        // the text, tree and preview start below the caption
constexpr int kTreeWidth = 200; // in developer mode; hidden otherwise

// The TypeWriter hint keeps matching on a monospace face, and the fixed pixel size and normal
// weight replace whatever the system font carries.
QFont EditorFont() {
    // A fixed-pitch face of the system at the height of a line of 16 pixels.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(13);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

// m_runDialog runs dialogs modally through exec. The highlighter works on m_text's own document,
// so each edit is coloured.
CTextView2::CTextView2(CAppState& app, CVekDoc& doc, IPrompt& prompt, IViewFrame& frame,
                       QWidget* parent)
    : QWidget(parent), m_app(app), m_doc(doc), m_prompt(prompt), m_frame(frame),
      m_runDialog([](QDialog& d) { return d.exec(); }), m_caption(new QLabel(this)),
      m_lineLabel(new QLabel(this)), m_text(new QPlainTextEdit(this)),
      m_tree(new QTreeWidget(this)), m_highlighter(new CHtmlHighlighter(m_text->document())) {
    setObjectName("textView");
    m_caption->setObjectName("caption");
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_lineLabel->setObjectName("lineIndicator");

    m_text->setObjectName("sourceText");
    m_text->setFont(EditorFont());
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setTabChangesFocus(false);
    m_text->installEventFilter(this);
    connect(m_text, &QPlainTextEdit::textChanged, this, &CTextView2::TextChanged);

    m_tree->setObjectName("elementTree");
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setIconSize(QSize(16, 16));
    m_tree->installEventFilter(this);
    // A double click runs the same command as a plain Enter on the tree in eventFilter.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { TreeSelectionMoved(); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this,
            [this] { RunIfEnabled(*this, ID_EDIT_CHANGE); });
    setFocusProxy(m_text);

    // The line indicator follows the caret from the first display on.
    connect(&m_lineTimer, &QTimer::timeout, this, &CTextView2::UpdateLineIndicator);
    PlaceChildren();
}

CTextView2::~CTextView2() = default;

// ---------------------------------------------------------------- layout

void CTextView2::PlaceChildren() {
    const int w = width();
    const int h = height();
    // Outside developer mode the tree gets no width and is hidden, and the text widens into its
    // place. Example at 800×600 in developer mode: the tree sits at x 596, 200 wide and 565 high,
    // and the text area is 588 wide from (4, 28).
    const int treeWidth = m_app.developerMode ? kTreeWidth : 0;
    m_caption->setGeometry(4, 4, std::max(0, w - 132), 21);
    m_lineLabel->setGeometry(w - 124, 4, 120, 21);
    m_tree->setVisible(treeWidth > 0);
    m_tree->setGeometry(w - 4 - treeWidth, kTop, treeWidth, std::max(0, h - kTop - 7));
    const QRect area(4, kTop, std::max(0, w - treeWidth - 12), std::max(0, h - 35));
    m_text->setGeometry(area);
    // The text and the preview share one area; m_previewShown picks which is visible, and the
    // preview is placed only while it exists.
    m_text->setVisible(!m_previewShown);
    if (m_preview) {
        m_preview->setGeometry(area);
        m_preview->setVisible(m_previewShown);
    }
}

void CTextView2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceChildren();
}

void CTextView2::showEvent(QShowEvent* event) {
    // Developer mode may have been switched on since the view was made.
    PlaceChildren();
    // Started on the first show only; every 200 ms it calls UpdateLineIndicator.
    if (!m_lineTimer.isActive())
        m_lineTimer.start(200);
    QWidget::showEvent(event);
}

// ------------------------------------------------------------ open, save

bool CTextView2::OpenSourceFile(SourceMode mode) {
    if (!IsSourceMode(static_cast<int>(mode)))
        return false;
    CWaitCursor wait;
    // The caret of the file being left is filed under the old mode before m_mode changes.
    if (m_opened)
        m_carets.Leaving(m_mode, static_cast<size_t>(m_text->textCursor().position()));
    m_mode = mode;
    const PageListKind list = ListOfMode(m_mode);
    // Reports and data sets use their own current index; every other list kind uses the document
    // journal's.
    const int index = list == PageListKind::Reports    ? m_app.currentReport
                      : list == PageListKind::DataSets ? m_app.currentDataSet
                                                       : m_app.currentDocJournal;
    const std::string name =
        CPageCatalogue(list, m_doc.Catalogue(), m_app.programDir).NameAt(index);
    m_path = m_app.ProgramFile(name + SuffixOfMode(m_mode));
    m_doc.SetEditedFilePath(m_path);
    m_caption->setText(Q(SourceCaption(m_mode, name)));

    std::string text;
    const bool read = ReadTextFile(m_path, text);
    // m_loading makes TextChanged ignore this change, so a newly opened file is not marked
    // modified.
    m_loading = true;
    m_text->setPlainText(read ? EditorText(text) : QString());
    m_loading = false;
    // Nothing that could not be read may be written over the file.
    m_text->setReadOnly(!read);
    m_opened = read;
    if (!read)
        m_doc.SetEditedFilePath({});
    // The import's defaults come from the page itself.
    m_import = ReadImportParams(text, SpreadsheetFolder());
    m_doc.SetSourceModified(false);
    if (m_previewShown)
        TogglePreview();

    // A stored caret may lie past the new text's end. characterCount includes the closing
    // separator, so the last position is count minus 1. A caret of 50 in 10 characters goes to 10,
    // and an empty text puts it at 0.
    const size_t caret = m_carets.Opened(list, name, m_mode);
    QTextCursor cursor = m_text->textCursor();
    cursor.setPosition(static_cast<int>(std::min<size_t>(
        caret, static_cast<size_t>(std::max(0, m_text->document()->characterCount() - 1)))));
    m_text->setTextCursor(cursor);
    m_text->ensureCursorVisible();
    RebuildTree();
    UpdateLineIndicator();
    if (!read)
        m_prompt.Error(FormatMessage(kMsgCannotOpen, {m_path}));
    return read;
}

std::string CTextView2::PageText() const {
    return DocumentText(*m_text->document());
}

// Splits at each CR LF and drops the line ends. "a\r\nb" and "a\r\nb\r\n" both give {"a", "b"},
// "a\r\n\r\n" gives {"a", ""}, and an empty text gives no lines.
std::vector<std::string> CTextView2::SourceLines() {
    const std::string text = PageText();
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    // A last line without its line end is written only when it holds something.
    if (from < text.size())
        lines.push_back(text.substr(from));
    return lines;
}

// Files the caret as OpenSourceFile does on leaving, then deletes the preview and lays the text
// out again in its area.
void CTextView2::OnReleaseHidden() {
    if (m_opened)
        m_carets.Leaving(m_mode, static_cast<size_t>(m_text->textCursor().position()));
    // The preview's browser is let go while the editor is hidden.
    if (m_preview) {
        m_previewShown = false;
        m_preview->UnloadPage();
        delete m_preview;
        m_preview = nullptr;
        PlaceChildren();
    }
}

// ------------------------------------------------------ line indicator

void CTextView2::TextChanged() {
    // Except while loading, marks the source modified and sets the flag that puts a star before
    // the line number.
    if (m_loading)
        return;
    m_changedSinceTree = true;
    m_doc.SetSourceModified(true);
}

int CTextView2::CaretLine() const {
    return m_text->textCursor().blockNumber();
}

QString CTextView2::LineIndicator() const {
    return m_lineLabel->text();
}

void CTextView2::UpdateLineIndicator() {
    const int line = CaretLine();
    const int changed = m_changedSinceTree ? 1 : 0;
    // The timer calls this every 200 ms, so the label is written only when the block number or the
    // flag has changed.
    if (line == m_shownLine && changed == m_shownChanged)
        return;
    m_shownLine = line;
    m_shownChanged = changed;
    m_lineLabel->setText(QString::fromUtf8(changed ? "* Строка " : "Строка ") +
                         QString::number(line));
}

// --------------------------------------------------------------- commands

bool CTextView2::TreeHasFocus() const {
    // A tree hidden outside developer mode never counts, so every edit command then goes to the
    // text.
    return m_tree->isVisible() && m_tree->hasFocus();
}

bool CTextView2::HasTextSelection() const {
    return m_text->textCursor().hasSelection();
}

bool CTextView2::eventFilter(QObject* watched, QEvent* event) {
    // The keys of the window's commands that the text would otherwise take
    // for itself go to the commands while the tree has the focus.
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        // Only key presses on the tree are taken. A plain Return or Enter runs ID_EDIT_CHANGE and
        // is consumed; with any modifier it, and every other event, goes on to
        // QWidget::eventFilter.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() == Qt::NoModifier) {
                RunIfEnabled(*this, ID_EDIT_CHANGE);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Sets the state and returns true for each command it decides, and returns false for any other id.
// editable means a file was read and no preview is shown. With the tree focused, cut, clear, copy,
// paste and replace need a current item; otherwise cut, clear and copy need a selection.
bool CTextView2::OnUpdateCommand(CCmdUI& ui) {
    const bool tree = TreeHasFocus();
    const bool developer = m_app.developerMode;
    const bool editable = m_opened && !m_previewShown;
    switch (ui.id()) {
    case ID_EDIT_CUT:
    case ID_EDIT_CLEAR:
        ui.Enable(editable && (tree ? CurrentItem() >= 0 : HasTextSelection()));
        return true;
    case ID_EDIT_COPY:
        ui.Enable(!m_previewShown && (tree ? CurrentItem() >= 0 : HasTextSelection()));
        return true;
    case ID_EDIT_PASTE:
        ui.Enable(editable && (!tree || CurrentItem() >= 0));
        return true;
    case ID_EDIT_SELECT_ALL:
    case ID_EDIT_FIND:
    case ID_EDIT_FIND_NEXT:
        ui.Enable(!m_previewShown);
        return true;
    case ID_EDIT_REPLACE:
        ui.Enable(editable && (!tree || CurrentItem() >= 0));
        return true;
    case ID_EDIT_REPLACE_NEXT:
    case ID_KEY_CTRL_ENTER:
        ui.Enable(editable);
        return true;
    case ID_EDIT_ADD:
    case ID_EDIT_CHANGE:
        ui.Enable(developer && editable);
        return true;
    case ID_KEY_F5:
    case ID_KEY_F6:
        ui.Enable(developer && m_opened);
        return true;
    case ID_KEY_F2:
        ui.Enable(developer && m_opened && IsHtmlMode(m_mode));
        return true;
    case ID_KEY_F11:
    case ID_KEY_F12:
        ui.Enable(developer && editable && IsHtmlMode(m_mode));
        return true;
    case ID_KEY_F7:
    case ID_KEY_F8: {
        // other only receives the partner's mode; what counts is whether a partner exists, with F7
        // passing true and F8 false.
        SourceMode other;
        ui.Enable(::OtherFileOfPair(m_mode, ui.id() == ID_KEY_F7, other));
        return true;
    }
    case ID_KEY_F9:
        ui.Enable(m_mode != SourceMode{});
        return true;
    }
    return false;
}

// With the tree focused, cut, copy, paste and clear act on the current element, cut and clear
// calling DeleteElement with true and false. Otherwise they act on the text. Unrouted ids return
// false.
bool CTextView2::OnCommand(int id) {
    const bool tree = TreeHasFocus();
    switch (id) {
    case ID_EDIT_CUT:
        if (tree)
            DeleteElement(true);
        else
            m_text->cut();
        return true;
    case ID_EDIT_COPY:
        if (tree)
            CopyElement();
        else
            m_text->copy();
        return true;
    case ID_EDIT_PASTE:
        if (tree)
            PasteElement();
        else
            m_text->paste();
        return true;
    case ID_EDIT_CLEAR:
        if (tree)
            DeleteElement(false);
        else
            m_text->textCursor().removeSelectedText();
        return true;
    case ID_EDIT_SELECT_ALL:
        m_text->selectAll();
        m_text->ensureCursorVisible();
        return true;
    case ID_EDIT_FIND:
    case ID_EDIT_REPLACE:
        ShowFindDialog(id == ID_EDIT_REPLACE, tree);
        return true;
    case ID_EDIT_FIND_NEXT:
        FindNext();
        return true;
    case ID_EDIT_REPLACE_NEXT:
        ReplaceAndFindNext();
        return true;
    case ID_KEY_CTRL_ENTER:
        m_text->textCursor().insertText(QString("\n"));
        m_text->ensureCursorVisible();
        return true;
    case ID_EDIT_ADD:
        InsertElement();
        return true;
    case ID_EDIT_CHANGE:
        ModifyElement();
        return true;
    case ID_KEY_F5:
        RebuildTree();
        return true;
    case ID_KEY_F6:
        NextPane();
        return true;
    case ID_KEY_F2:
        TogglePreview();
        return true;
    case ID_KEY_F11:
        ImportSpreadsheet();
        return true;
    case ID_KEY_F12:
        InsertRowComments();
        return true;
    case ID_KEY_F7:
    case ID_KEY_F8:
        OtherFileOfPair(id == ID_KEY_F7);
        return true;
    case ID_KEY_F9:
        BackToPage();
        return true;
    }
    return false;
}

// ------------------------------------------------- the pair and the page

void CTextView2::OtherFileOfPair(bool f7) {
    // Nothing happens when the mode has no partner for this key; otherwise the frame opens the
    // partner's source.
    SourceMode other;
    if (::OtherFileOfPair(m_mode, f7, other))
        m_frame.EditSource(other);
}

// Modes without a case here leave the view where it is.
void CTextView2::BackToPage() {
    // The page is shown as from its menu (a report with its dialog first),
    // so that what was just saved is what the author sees; a page that
    // cannot be shown leaves him here.
    switch (m_mode) {
    case SourceMode::DataSetPage:
        m_frame.ShowPage(kDataView);
        break;
    case SourceMode::DialogPage:
    case SourceMode::ReportPage:
        m_frame.ShowPage(kAccView);
        break;
    case SourceMode::DocumentPage:
    case SourceMode::Description:
        m_frame.ShowView(kDocView);
        break;
    }
}
