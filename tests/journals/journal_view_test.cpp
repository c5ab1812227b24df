#include "document/vek_doc.h"
#include "store/format.h"
#include "tests/common/temp_folder.h"
#include "tests/journals/journal_fixture.h"
#include "views/journals/journal_dialogs.h"
#include "views/journals/journal_view.h"
#include "views/journals/operation_dialog.h"
#include "widgets/command_ids.h"
#include "widgets/date_picker.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"
#include "widgets/table_print.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>

namespace {

QString U(const char* s) {
    return QString::fromUtf8(s);
}

// What the user does in one entry dialog before pressing OK.
struct Entry {
    int type;
    double date;
    const char* sum;
    const char* choice = nullptr; // typed into the first analytic field
    const char* comment = nullptr;
};

class JournalViewTest : public JournalBooksTest {
protected:
    void SetUp() override {
        JournalBooksTest::SetUp();
        b.books.SetProperty(CVariant::Date(MakeDate(2024, 1, 1)), schema::kDate1);
        b.books.SetProperty(CVariant::Date(MakeDate(2024, 12, 31)), schema::kDate2);
        app.programDir = folder.path();
        doc = std::make_unique<CVekDoc>(app, docPrompt);
        b.books.CopyTo(doc->Books());
        doc->SetModifiedFlag(false);
        view = std::make_unique<CJournalView>(app, *doc, prompt);
        view->resize(1000, 420);
        view->show();
        view->OnInitialUpdate();
        view->SetDialogRunner([this](QDialog& d) { return Run(d); });
    }

    int Run(QDialog& d) {
        opened.push_back(S(d.windowTitle()));
        if (auto* op = dynamic_cast<COperationDialog*>(&d)) {
            if (entries.empty())
                return QDialog::Rejected;
            const Entry e = entries.front();
            entries.pop_front();
            QTreeWidget* types = op->TypeList();
            for (int i = 0; i < types->topLevelItemCount(); ++i)
                if (types->topLevelItem(i)->data(0, Qt::UserRole).toInt() == e.type)
                    types->setCurrentItem(types->topLevelItem(i));
            // The dialog follows the selection on its timer.
            EXPECT_TRUE(QTest::qWaitFor([&] { return op->ShownType() == e.type; }));
            choiceLabel = S(op->ChoiceLabel(0)->text());
            op->DateEdit()->SetOleDate(e.date);
            op->SumEdit()->setText(U(e.sum));
            emit op->SumEdit()->editingFinished();
            if (e.choice) {
                op->ChoiceEdit(0)->setText(U(e.choice));
                emit op->ChoiceEdit(0)->editingFinished();
            }
            if (e.comment)
                op->CommentEdit()->setText(U(e.comment));
            if (const char* dir = std::getenv("VEK_SCREENSHOTS"))
                op->grab().save(QString::fromUtf8(dir) + "/operation_dialog.png");
            preview.clear();
            for (int i = 0; i < op->PostingList()->topLevelItemCount(); ++i)
                preview.push_back(S(op->PostingList()->topLevelItem(i)->text(4)));
            op->accept();
            return op->result();
        }
        if (filterSetup)
            if (auto* f = dynamic_cast<COperFilterDialog*>(&d)) {
                filterSetup(*f);
                return f->result();
            }
        return pasteAnswer;
    }
    bool Command(int id) {
        CCmdUI ui(id);
        if (!view->OnUpdateCommand(ui) || !ui.enabled())
            return false;
        return view->OnCommand(id);
    }
    bool Enabled(int id) {
        CCmdUI ui(id);
        return view->OnUpdateCommand(ui) && ui.enabled();
    }
    std::string Cell(int row, int column) {
        return S(view->List()->model()->index(row, column).data().toString());
    }

    CTempFolder folder;
    CAppState app;
    CScriptedPrompt docPrompt, prompt;
    std::unique_ptr<CVekDoc> doc;
    std::unique_ptr<CJournalView> view;
    std::deque<Entry> entries;
    std::vector<std::string> opened, preview;
    std::string choiceLabel;
    std::function<void(COperFilterDialog&)> filterSetup;
    int pasteAnswer = QDialog::Rejected;
};

TEST_F(JournalViewTest, EnteringOperationsThroughTheDialog) {
    EXPECT_EQ(S(view->CaptionLabel()->text()), "Журнал операций \"Касса\"");
    EXPECT_FALSE(Enabled(ID_EDIT_CHANGE));

    entries = {{buy, D(4), "1234,5", "ТоварА", "партия 1"}, {sale, D(2), "100"}};
    ASSERT_TRUE(Command(ID_EDIT_ADD));
    EXPECT_EQ(choiceLabel, "Субсчёт счёта 41");
    EXPECT_EQ(preview, std::vector<std::string>{"1 234,50"});
    // At the end of the journal, then an earlier sale sorted before it.
    view->List()->SelectRow(view->List()->ItemCount());
    ASSERT_TRUE(Command(ID_EDIT_ADD));
    EXPECT_EQ(preview, (std::vector<std::string>{"100,00", "50,00"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"Добавить", "Добавить"}));

    // Sale: main, two postings, separator; purchase: main, comment, separator.
    ASSERT_EQ(view->List()->ItemCount(), 7);
    EXPECT_EQ(Cell(0, kColDate), "02.03.2024");
    EXPECT_EQ(Cell(0, kColSum), "100,00");
    EXPECT_EQ(Cell(2, kColSum), "50,00");
    EXPECT_EQ(Cell(4, kColNumber), "2");
    EXPECT_EQ(Cell(4, kColOperation), "Покупка");
    EXPECT_EQ(Cell(5, kColOperation), "партия 1");
    EXPECT_EQ(Cell(5, kColDebit), "41-ТоварА");
    EXPECT_EQ(Cell(5, kColSum), "1 234,50");
    // The selection follows the sale to its place.
    EXPECT_EQ(view->List()->CurrentRow(), 0);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->WorkingDate(), D(2));

    // The turnover sheet books the entered operations.
    EXPECT_EQ(CurrencyToDouble(doc->Turnover().GetAccountOD("41")), 1234.5);
    EXPECT_EQ(CurrencyToDouble(doc->Turnover().GetAccountOC("60")), 1234.5);
    EXPECT_EQ(CurrencyToDouble(doc->Turnover().GetAccountOD("50")), 50);

    // A picture of the screen for whoever wants to look at it.
    if (const char* dir = std::getenv("VEK_SCREENSHOTS")) {
        view->grab().save(QString::fromUtf8(dir) + "/journal_view.png");
        CPrintTable table;
        ASSERT_TRUE(view->PrintContent(table));
        CTablePrinter(CTablePrinter::DefaultFont())
            .PrintToPdf(std::string(dir) + "/journal.pdf", table);
    }
}

TEST_F(JournalViewTest, DateBeforeTheInitialBalancesKeepsTheDialogOpen) {
    entries = {{pay, MakeDate(2023, 12, 31), "5"}};
    EXPECT_TRUE(Command(ID_EDIT_ADD));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "Введите более позднюю дату");
    EXPECT_EQ(view->List()->ItemCount(), 0);
    entries = {{pay, MakeDate(2024, 1, 1), "5"}}; // the day itself is accepted
    EXPECT_TRUE(Command(ID_EDIT_ADD));
    EXPECT_EQ(view->List()->ItemCount(), 2);
}

TEST_F(JournalViewTest, TheThirdAccountWithAChoiceIsAskedInAPickerOnOk) {
    const int ivanov = b.Analytic(a60, "Иванов", "Иванов");
    const int petrov = b.Analytic(a62, "Петров", "Петров");
    const int three = b.OperType(j, "Взаимозачёт");
    Name(b.Posting(j, three, a41, a60), three, "");
    Name(b.Posting(j, three, a60, a62), three, "Зачёт");
    doc->Books().RemoveAll();
    b.books.CopyTo(doc->Books());
    view->OnInitialUpdate();

    std::vector<int> asked;
    int answer = petrov;
    view->SetChoicePicker([&](QWidget*, int account, int& analytic) {
        asked.push_back(account);
        if (answer < 0)
            return false;
        analytic = answer;
        return true;
    });
    // Cancelling the picker leaves the dialog open (here: nothing added).
    answer = -1;
    entries = {{three, D(3), "10", "ТоварА"}};
    EXPECT_TRUE(Command(ID_EDIT_ADD));
    EXPECT_EQ(asked, std::vector<int>{a62});
    EXPECT_EQ(view->List()->ItemCount(), 0);

    answer = petrov;
    entries = {{three, D(3), "10", "ТоварА"}};
    EXPECT_TRUE(Command(ID_EDIT_ADD));
    EXPECT_EQ(choiceLabel, "Субсчёт счёта 41");
    const COperationData op = ReadOperation(doc->Books(), j, 0);
    EXPECT_EQ(op.choices,
              (std::vector<std::pair<int, int>>{{a41, tovarA}, {a60, 0}, {a62, petrov}}));
    EXPECT_EQ(Cell(1, kColDebit), "41-ТоварА");
    EXPECT_EQ(Cell(1, kColCredit), "60-Другие");
    EXPECT_EQ(Cell(2, kColCredit), "62-Петров");
    (void)ivanov;
}

TEST_F(JournalViewTest, FilterLocksEditingAndCancelShowsEverything) {
    entries = {{pay, D(1), "5"}, {pay, D(2), "50"}};
    Command(ID_EDIT_ADD);
    view->List()->SelectRow(view->List()->ItemCount());
    Command(ID_EDIT_ADD);
    view->List()->SelectRow(0);
    ASSERT_TRUE(Command(ID_EDIT_COPY));
    filterSetup = [](COperFilterDialog& f) {
        f.Check(5)->setChecked(true);
        f.MinEdit()->setText("10");
        f.accept();
    };
    ASSERT_TRUE(Command(ID_OPER_FILTER));
    EXPECT_EQ(S(view->FilterLabel()->text()), "Фильтр");
    EXPECT_EQ(view->List()->ItemCount(), 2);
    EXPECT_EQ(Cell(0, kColNumber), "2");
    view->OnInitialUpdate(); // the register option switched: the filter stays
    EXPECT_EQ(S(view->FilterLabel()->text()), "Фильтр");
    for (int id : {ID_EDIT_ADD, ID_EDIT_PASTE, ID_EDIT_CLEAR, ID_EDIT_CHANGE, ID_EDIT_SELECT_ALL})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ID_OPER_FILTER));

    filterSetup = [](COperFilterDialog& f) {
        EXPECT_TRUE(f.MinEdit()->isEnabled());
        EXPECT_EQ(S(f.MinEdit()->text()), "10,00");
        f.CancelFilterButton()->click();
    };
    ASSERT_TRUE(Command(ID_OPER_FILTER));
    EXPECT_EQ(S(view->FilterLabel()->text()), "");
    EXPECT_EQ(view->List()->ItemCount(), 4);
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE));

    // Another journal: its types are not those the filter ticked.
    filterSetup = [](COperFilterDialog& f) {
        f.Check(5)->setChecked(true);
        f.accept();
    };
    ASSERT_TRUE(Command(ID_OPER_FILTER));
    ASSERT_EQ(S(view->FilterLabel()->text()), "Фильтр");
    doc->Books().AppendItem(schema::kJournalList);
    app.currentJournal = 1;
    view->OnInitialUpdate();
    EXPECT_EQ(S(view->FilterLabel()->text()), "");
    EXPECT_EQ(S(view->CaptionLabel()->text()), "Журнал операций \"\"");
}

TEST_F(JournalViewTest, APastedBlockStaysOneRangeAndUpdatePassesDoNotWalkIt) {
    // The user doubles a journal of 3,000 operations: select all, copy, paste.
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
        COperationData op;
        op.type = sale;
        op.date = D(5);
        op.sum = Currency::FromUnits(100 + i);
        doc->Books().InsertItem(schema::Operations(j), i);
        WriteOperation(doc->Books(), j, i, op);
    }
    view->OnInitialUpdate();
    CListViewBase* list = view->List();
    ASSERT_TRUE(Command(ID_EDIT_SELECT_ALL));
    ASSERT_TRUE(Command(ID_EDIT_COPY));
    list->SelectRow(list->ItemCount());
    prompt.answers = {MsgAnswer::No}; // keep the sums
    ASSERT_TRUE(Command(ID_EDIT_PASTE));
    ASSERT_EQ(doc->Books().GetCount(schema::Operations(j)), 2 * n);

    EXPECT_EQ(list->selectionModel()->selection().size(), 1) << "the pasted block is one range";
    const std::vector<int> ops = view->Screen().OperationsOf(list->SelectedRows());
    ASSERT_EQ(ops.size(), size_t(n));
    EXPECT_EQ(ops.front(), n);

    // The window asks every command twice a second; none of that may walk
    // the selected rows again while the selection stays.
    const int scans = list->SelectionScans();
    const int commands[] = {ID_EDIT_ADD,  ID_EDIT_CHANGE, ID_EDIT_CLEAR,      ID_EDIT_COPY,
                            ID_EDIT_CUT,  ID_EDIT_PASTE,  ID_EDIT_UP,         ID_EDIT_DOWN,
                            ID_EDIT_FIND, ID_OPER_FILTER, ID_EDIT_SELECT_ALL, ID_FILE_PRINT};
    for (int pass = 0; pass < 100; ++pass)
        for (int id : commands)
            Enabled(id);
    EXPECT_LE(list->SelectionScans() - scans, 1);
    EXPECT_TRUE(Enabled(ID_EDIT_COPY));
    EXPECT_FALSE(Enabled(ID_EDIT_DOWN)) << "the block ends the journal";

    // A new selection is seen at once.
    list->SelectRow(0);
    EXPECT_EQ(view->Screen().OperationsOf(list->SelectedRows()), std::vector<int>{0});
    EXPECT_TRUE(Enabled(ID_EDIT_DOWN));
}

} // namespace

namespace {

// Hostile typing in the operation and filter dialogs: a sum is refused when
// it does not read whole (leaving the field no longer turns "1e3" into
// 13,00 before the check sees it), a text that the books cannot hold is
// refused, and what is taken is what is stored.
TEST_F(JournalViewTest, HostileSumsAndTextsAreRefusedOrStoredAsChecked) {
    const std::string longText(10000, 'x');
    struct Case {
        const char* sum;
        std::string comment;
        const char* message; // nullptr: stored
        int64_t raw;
    } cases[] = {
        {"", "", nullptr, 0},
        {"   ", "   ", nullptr, 0},
        {"1 234,565", longText, nullptr, 12345700},
        {"922 337 203 685 477,58", "", nullptr, 9223372036854775800},
        {"-922 337 203 685 477,58", "", nullptr, -9223372036854775800},
        {"1e3", "", "Неверная сумма в поле \"Сумма\"", 0},
        {"922 337 203 685 477,59", "", "Неверная сумма в поле \"Сумма\"", 0},
        {"12,5\t", "", nullptr, 125000},
        {"5", "Оплата 😀",
         "Поле \"Комментарий\" содержит знаки, которые нельзя записать в книги: «😀».\nУдалите или "
         "замените их.",
         0},
        {"5", "付款",
         "Поле \"Комментарий\" содержит знаки, которые нельзя записать в книги: «付», "
         "«款».\nУдалите или замените их.",
         0},
    };
    const CVariantTree& books = doc->Books();
    const std::string ops = schema::Operations(j);
    for (const Case& c : cases) {
        prompt.messages.clear();
        const int before = books.GetCount(ops);
        entries = {{pay, D(5), c.sum, nullptr, c.comment.c_str()}};
        view->List()->SelectRow(view->List()->ItemCount()); // appended
        ASSERT_TRUE(Command(ID_EDIT_ADD));
        if (c.message) {
            ASSERT_EQ(prompt.messages.size(), 1u) << c.sum;
            EXPECT_EQ(prompt.messages[0].text, c.message);
            EXPECT_EQ(books.GetCount(ops), before) << "nothing stored for " << c.sum;
            continue;
        }
        EXPECT_TRUE(prompt.messages.empty()) << c.sum << ": " << prompt.messages[0].text;
        ASSERT_EQ(books.GetCount(ops), before + 1) << c.sum;
        const int pos = before;
        EXPECT_EQ(VarToCurrency(books.GetField(ops, pos, schema::kSum)).raw, c.raw) << c.sum;
        EXPECT_TRUE(VarToString(books.GetField(ops, pos, schema::kComment2)) ==
                    CollapseWhiteSpace(c.comment))
            << c.sum;
    }

    // The filter's amounts: checked as the sum is, and kept as shown.
    struct FilterCase {
        const char* min;
        bool set;
        const char* kept;
    } filters[] = {
        {"1e3", false, ""}, {"99999999999999999999", false, ""}, {" 7=5 ", true, "7,50"}};
    for (const FilterCase& c : filters) {
        prompt.messages.clear();
        std::string shown;
        filterSetup = [&](COperFilterDialog& f) {
            f.Check(5)->setChecked(true);
            f.MinEdit()->setText(U(c.min));
            emit f.MinEdit()->editingFinished();
            shown = S(f.MinEdit()->text());
            f.accept();
        };
        ASSERT_TRUE(Command(ID_OPER_FILTER));
        EXPECT_EQ(S(view->FilterLabel()->text()), c.set ? "Фильтр" : "") << c.min;
        if (c.set) {
            EXPECT_EQ(shown, c.kept);
            EXPECT_TRUE(prompt.messages.empty());
        } else {
            EXPECT_EQ(shown, c.min) << "the field keeps what it could not read";
            ASSERT_EQ(prompt.messages.size(), 1u) << c.min;
            EXPECT_EQ(prompt.messages[0].text, "Неверная сумма в поле \"Сумма операции от\"");
        }
    }
}

} // namespace
