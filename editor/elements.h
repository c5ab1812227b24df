// The layout elements of a page (pages, blocks, texts, fields, rows of cells,
// tables and table cells), marked in the page's HTML by comments around each
// element: their kinds and markers, the HTML each element dialog writes, the
// element tree scanned from a page, reading an element's dialog values back
// from its HTML, and where an element may be inserted.
//
// Texts are UTF-8; lines end with CR LF as in a page read from its file. Every
// position is a byte offset into the UTF-8 page text.
#pragma once

#include "store/prompt.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// In the order of the element picker.
enum class ElementKind {
    Page,
    Block,
    Text,
    Field,
    CellRowText,
    CellRowFields,
    Table,
    TableCellText,
    TableCellField,
};
constexpr int kElementKindCount = 9;

struct ElementMarkers {
    const char* caption;     // the picker's radio button
    const char* dialogTitle; // the element's dialog
    const char* opening;     // opening comment up to the title, ends with ": "
    const char* closing;     // the comment that ends the element
    // Containers only (nullptr otherwise): the comment that ends the start
    // part, and the opening of the end part up to its title.
    const char* startClosing;
    const char* endOpening;
};
const ElementMarkers& MarkersOf(ElementKind kind);
bool IsContainer(ElementKind kind);
bool IsTableCell(ElementKind kind);

enum class TextAlign { Left, Center, Right };
// Paragraph classes p, p1 (small), p2 (large), p3 (indent of following lines),
// p4 (indent of all lines).
enum class TextSize { Normal, Small, Large, IndentFollowing, IndentAll };
enum class FieldBorder { None, Box, Underline };

struct Borders {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    bool operator==(const Borders&) const = default;
};

// The values of each element dialog. Positions and sizes are the centimetre
// texts the user typed, copied into the style as they are. Multi-line texts
// use CR LF (or LF) between their lines.
struct PageValues {
    bool landscape = false;
    std::string number;
    bool operator==(const PageValues&) const = default;
};

struct BlockValues {
    std::string comment;
    std::string left = "0.0", top = "0.0", width = "1.0", height;
    Borders borders;
    std::string verticalLines; // "1.0,2.0,2.0"
    bool operator==(const BlockValues&) const = default;
};

struct TextValues {
    std::string left = "0.0", top = "0.0", width = "1.0";
    TextAlign align = TextAlign::Left;
    TextSize size = TextSize::Normal;
    std::string text;
    bool operator==(const TextValues&) const = default;
};

struct FieldValues {
    std::string left = "0.0", top = "0.0", width = "1.0";
    TextAlign align = TextAlign::Left;
    std::string id;
    bool saved = false; // "сохранять в базе данных"
    bool bold = false;
    FieldBorder border = FieldBorder::None;
    bool operator==(const FieldValues&) const = default;
};

struct CellRowTextValues {
    std::string left = "0.0", top = "0.0";
    std::string text;
    bool operator==(const CellRowTextValues&) const = default;
};

struct CellRowFieldsValues {
    std::string left = "0.0", top = "0.0";
    std::string id;
    std::string count; // digits
    bool saved = false;
    bool operator==(const CellRowFieldsValues&) const = default;
};

struct TableValues {
    std::string comment;
    std::string left = "0.0", top = "0.0", width = "1.0";
    bool operator==(const TableValues&) const = default;
};

// What the two table cell dialogs share.
struct CellLayout {
    bool hasWidth = false;
    std::string width = "1.0";
    bool hasHeight = false;
    std::string height;
    bool mergeWidth = false;
    std::string colspan; // digits
    bool mergeHeight = false;
    std::string rowspan; // digits
    Borders borders;
    bool firstCell = false; // opens a table row
    bool lastCell = false;  // closes the table row
    TextAlign align = TextAlign::Left;
    bool operator==(const CellLayout&) const = default;
};

struct TableCellTextValues {
    CellLayout cell;
    bool valignTop = false;
    TextSize size = TextSize::Normal;
    std::string text;
    bool operator==(const TableCellTextValues&) const = default;
};

struct TableCellFieldValues {
    CellLayout cell;
    bool valignBottom = false;
    std::string id;
    bool saved = false;
    bool bold = false;
    bool operator==(const TableCellFieldValues&) const = default;
};

// The alternative's index is the ElementKind.
using ElementValues =
    std::variant<PageValues, BlockValues, TextValues, FieldValues, CellRowTextValues,
                 CellRowFieldsValues, TableValues, TableCellTextValues, TableCellFieldValues>;

ElementKind KindOf(const ElementValues& values);
// The values a dialog shows the first time it is opened.
ElementValues DefaultValues(ElementKind kind);

// The values last confirmed in each element dialog since the program started;
// a dialog opened to insert a new element starts from them.
class CElementMemory {
public:
    CElementMemory();
    const ElementValues& Last(ElementKind kind) const;
    void Remember(const ElementValues& values);

private:
    std::array<ElementValues, kElementKindCount> m_last;
};

// Input classes: "i", "d" when not saved in the books, "b" when bold, then
// "l", "c" or "r" by the alignment ("idbr").
std::string InputClass(bool saved, bool bold, TextAlign align);
// The title of a text element or a text cell: blanks collapsed, cut to 15
// characters followed by "..." when longer.
std::string AbbreviatedTitle(std::string_view text);
// Width of a row of n cells, 0.4 cm each, with one decimal ("1.2").
std::string CellRowWidth(size_t cells);

// The HTML of an element. A container has a start part and an end part (its
// content goes between them); for the other kinds `end` is empty. Each part
// ends with its closing comment and CR LF.
struct ElementHtml {
    std::string start;
    std::string end;
};
ElementHtml GenerateElement(const ElementValues& values);

// The footer strip at the bottom of every page, written before a page's
// closing DIV: "top:26.0cm;" portrait, "top:18.3cm;" landscape.
std::string PageFooterStrip(bool landscape);

// One element of the page found by scanning its markers.
struct ElementItem {
    static constexpr size_t npos = std::string::npos;
    ElementKind kind = ElementKind::Text;
    std::string title;
    size_t start = 0; // the opening comment
    size_t end = 0;   // just after the closing comment (a container: of its start part)
    // Containers: the end part's opening comment and just after its closing
    // comment; npos while the container has no end part.
    size_t endPartStart = npos;
    size_t endPartEnd = npos;
    bool startsRow = false; // a table cell that opens a table row
    int parent = -1;
    std::vector<int> children;

    // Just after the whole element: after a container's end part when it has one.
    size_t wholeEnd() const { return endPartEnd != npos ? endPartEnd : end; }
};

// The element tree of a page. Pages are at the top; a page holds its blocks,
// tables and loose elements; a block its texts, fields and rows of cells; a
// table its cells, and a cell that opens a row the following cells of its row
// (up to the cell that closes the row).
// End parts make no items, they close their container. Elements that come
// before any page are at the top too.
class CElementTree {
public:
    static CElementTree Scan(std::string_view pageText);

    const std::vector<ElementItem>& items() const { return m_items; }
    const std::vector<int>& roots() const { return m_roots; }
    const ElementItem& item(int index) const { return m_items[static_cast<size_t>(index)]; }
    bool empty() const { return m_items.empty(); }
    // The innermost element whose whole extent holds the position, or -1.
    int ItemAt(size_t position) const;

private:
    std::vector<ElementItem> m_items;
    std::vector<int> m_roots;
};

// The kind of an element text: trimmed of spaces, CR and LF, it begins with
// the kind's opening comment and ends with its closing comment.
std::optional<ElementKind> RecogniseElement(std::string_view text);
// The dialog values of an element text, read back from its markup.
std::optional<ElementValues> ReadElementValues(std::string_view text);
// The values for the "modify" command: as ReadElementValues, telling the user
// when the text is no element.
std::optional<ElementValues> ElementToModify(std::string_view text, IPrompt& prompt);
// The element text made anew from changed values. A container keeps what lies
// between its start part and its end part; only those two are rewritten.
// `elementText` must be recognised as an element of the values' kind.
std::string ReplaceElementValues(std::string_view elementText, const ElementValues& values);

// Messages (stop icon).
extern const char* const kMsgCannotPasteAfterBlock;
extern const char* const kMsgCannotPasteAfterPage;
extern const char* const kMsgCannotPasteAfterCurrent;
extern const char* const kMsgNotAnElement;
extern const char* const kMsgNoElementToModify;

// The kinds the picker offers with `current` selected in the tree (-1: none).
std::vector<ElementKind> OfferedKinds(const CElementTree& tree, int current);

// Where an element of `kind` from the clipboard goes after the current
// element, or why it may not.
struct InsertionPlace {
    bool allowed = false;
    size_t position = 0;
    std::string refusal;
};
InsertionPlace PastePlace(const CElementTree& tree, int current, ElementKind kind);
// Where a new element from the picker goes (always somewhere).
size_t NewElementPlace(const CElementTree& tree, int current, ElementKind kind);

// The text inserted for an element at a place in the tree: a line break, then
// the element trimmed of spaces, CR and LF (a container: its start part and,
// after a line break, its end part).
std::string InsertionText(const ElementHtml& html);

// Pastes an element text after the current element (at `caret` when the tree
// is empty). Refusals go to the prompt and leave the page unchanged. On
// success returns true and sets `caret` just after the inserted text.
bool PasteElement(std::string& page, const CElementTree& tree, int current,
                  std::string_view clipboard, IPrompt& prompt, size_t& caret);
// Inserts a new element from its dialog's values at its place relative to the
// current element (at `caret` when the tree is empty); sets `caret` just after
// the inserted text.
void InsertNewElement(std::string& page, const CElementTree& tree, int current,
                      const ElementValues& values, size_t& caret);
