// CTextView2: the source editor of the page files (view kind 14). The text of
// the file in a monospace editor under a caption and a line indicator, the
// tree of the page's layout elements beside it in developer mode, and a
// preview of the page's layout in place of the text. The element commands
// insert, change, cut, copy, paste and delete whole elements; find and
// replace, the spreadsheet import and the comment lines of computed fields
// work on the text. The file is saved through the document ("Сохранить").
#pragma once

#include "editor/elements.h"
#include "editor/excel_import.h"
#include "editor/source_file.h"
#include "views/editor/find_dialog.h"
#include "views/view.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QDialog;
class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class CFindDialog;
class CHtmlHighlighter;
class CWebBrowser2;

class CTextView2 : public QWidget, public CVekView {
    Q_OBJECT
public:
    CTextView2(CAppState& app, CVekDoc& doc, IPrompt& prompt, IViewFrame& frame,
               QWidget* parent = nullptr);
    ~CTextView2() override;

    // CVekView.
    QWidget* Widget() override { return this; }
    void OnReleaseHidden() override;
    std::vector<std::string> SourceLines() override;
    bool OpenSourceFile(SourceMode mode) override;
    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;

    // The mode of the file open now (0 before the first).
    int Mode() const { return static_cast<int>(m_mode); }
    // The page text: UTF-8 with CR LF line ends.
    std::string PageText() const;
    QPlainTextEdit* TextEdit() const { return m_text; }
    QTreeWidget* Tree() const { return m_tree; }
    // The preview's browser; null until the preview was first shown.
    CWebBrowser2* Preview() const;
    bool PreviewShown() const { return m_previewShown; }
    QString LineIndicator() const;
    // The editor's line of the caret, from 0.
    int CaretLine() const;

    // How the element dialogs and the picker are run (tests answer them);
    // exec() by default.
    using DialogRunner = std::function<int(QDialog&)>;
    void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout and state.
    void PlaceChildren();
    void UpdateLineIndicator();
    void TextChanged();
    bool TreeHasFocus() const;
    bool HasTextSelection() const;

    // The element tree.
    void RebuildTree();
    int CurrentItem() const;
    // Builds the tree again when the text changed since it was built.
    void FreshTree();
    void TreeSelectionMoved();
    void SelectItemAtCaret(const std::string& text);

    // Element commands.
    void InsertElement();
    void ModifyElement();
    bool CopyElement();
    void DeleteElement(bool cut);
    void PasteElement();
    // Runs an element's dialog on `values`; false when it was cancelled.
    bool RunElementDialog(ElementValues& values);
    // Replaces the page text by `newText` (a change of the element commands)
    // and puts the caret at `caretByte` of the new text.
    void ApplyPageChange(const std::string& oldText, const std::string& newText, size_t caretByte);

    // Find and replace.
    void ShowFindDialog(bool replace, bool tree);
    void FindNext();
    void ReplaceAndFindNext();
    void ReplaceAllInText();
    void ReplaceAllInElement();

    // The pages of the pair and the page itself.
    void OtherFileOfPair(bool f7);
    void BackToPage();

    // The spreadsheet import (F11) and the comment lines of computed fields
    // (F12).
    void ImportSpreadsheet();
    void InsertRowComments();
    // Where the default spreadsheet of a page is looked for, with a "/".
    std::string SpreadsheetFolder() const;

    void NextPane();
    // The preview: F2 shows it (written anew) in place of the text, or the
    // text again.
    void TogglePreview();
    bool RefreshPreview();

    CAppState& m_app;
    CVekDoc& m_doc;
    IPrompt& m_prompt;
    IViewFrame& m_frame;
    DialogRunner m_runDialog;

    QLabel* m_caption;
    QLabel* m_lineLabel;
    QPlainTextEdit* m_text;
    QTreeWidget* m_tree;
    CHtmlHighlighter* m_highlighter;
    CWebBrowser2* m_preview = nullptr; // made when first shown
    QTimer m_lineTimer;
    int m_shownLine = -1;
    int m_shownChanged = -1;

    SourceMode m_mode{};
    bool m_opened = false;
    std::string m_path;
    bool m_loading = false;
    // The text changed since the element tree was built: its positions are stale.
    bool m_changedSinceTree = false;
    bool m_previewShown = false;
    CElementTree m_elements;
    std::vector<QTreeWidgetItem*> m_treeItems; // by element index
    bool m_fillingTree = false;
    CCaretMemory m_carets;
    CElementMemory m_lastValues;

    CFindState m_find;
    QPointer<CFindDialog> m_findDialog;

    // Read from each page as it is opened; what the import dialog last took.
    ExcelImportParams m_import;
    RowCommentParams m_rowComments;
};
