/*
 * Tests the rules for operation types, their posting types and the journal list, on the books that
 * BeginBooksTest builds and exposes through books(), doc, app and a scripted prompt. Each test
 * builds COperTypes or CJournalList over the same doc, app and prompt, drives them with forms and
 * clipboard blocks, then reads the stored items back through schema paths and the prompt's
 * recorded messages. Questions take the scripted prompt.answers in order, and messages pile up
 * until a test clears them, so assertions index Texts() by the order of the calls.
 * app.currentJournal chooses which journal the objects work on.
 */
#include "journals/journal_list.h"
#include "journals/oper_types.h"
#include "tests/journals/begin_fixture.h"

#include <gtest/gtest.h>

namespace {

class OperTypesTest : public BeginBooksTest {
protected:
    // Adds the journals "Журнал" at position 0 and "Второй" at position 1, and keeps their item
    // ids in j0 and j1, because schema paths are built from ids rather than positions.
    void SetUp() override {
        BeginBooksTest::SetUp();
        books().AppendItem(schema::kJournalList);
        books().SetField(CVariant("Журнал"), schema::kJournalList, 0, schema::kJournal);
        books().AppendItem(schema::kJournalList);
        books().SetField(CVariant("Второй"), schema::kJournalList, 1, schema::kJournal);
        j0 = books().GetItemId(schema::kJournalList, 0);
        j1 = books().GetItemId(schema::kJournalList, 1);
    }

    // Each call builds a new instance over the shared doc, app and prompt; tests change
    // app.currentJournal before calling it to work on the other journal.
    COperTypes Types() { return COperTypes(*doc, app, prompt); }

    // A type "Покупка" with postings 41 / 60-01 and 41-ТоварА / 50 in the current journal.
    int AddPurchase(COperTypes& t) {
        // The type is applied at position TypeCount(), so it goes after the last type, and its
        // position is returned for the later calls.
        COperTypeForm form;
        form.name = "Покупка";
        const int pos = t.ApplyType(form, t.TypeCount());
        // A first form field of -1 marks a new posting type; the last argument is the row it is
        // inserted at.
        t.ApplyPosting(pos, {-1, "Товар", "41", "60-01", "1"}, 0);
        t.ApplyPosting(pos, {-1, "", "41-ТоварА", "50", "18%"}, 1);
        return pos;
    }

    // Appends an operation whose kOper field holds the id, not the position, of the type at
    // typePos, which makes that type count as used in that journal.
    void UseType(int journal, int typePos) {
        const std::string types = schema::OperTypes(journal);
        const std::string ops = schema::Operations(journal);
        const int pos = books().GetCount(ops);
        books().AppendItem(ops);
        books().SetField(CVariant(books().GetItemId(types, typePos)), ops, pos, schema::kOper);
    }

    // Message texts in the order they were shown, so indices follow the order of the calls that
    // produced them.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& m : prompt.messages)
            out.push_back(m.text);
        return out;
    }

    // Item ids of the two journals from SetUp.
    int j0 = 0, j1 = 0;
};

// Stored postings keep account ids in kDebit12 and kCredit12 and the analytic subaccount id in
// kDebit3, while PostingAt rebuilds the account text from those ids.
TEST_F(OperTypesTest, PostingsKeepTheirAccountsAsIdsAndShowThemAsText) {
    COperTypes t = Types();
    const int type = AddPurchase(t);
    const std::string list =
        schema::PostingTypes(j0, books().GetItemId(schema::OperTypes(j0), type));
    EXPECT_EQ(VarToInt(books().GetField(list, 0, schema::kDebit12)), a41);
    EXPECT_EQ(VarToInt(books().GetField(list, 0, schema::kCredit12)), a6001);
    EXPECT_EQ(VarToInt(books().GetField(list, 1, schema::kDebit3)), tovarA);
    EXPECT_EQ(t.PostingAt(type, 1).debit, "41-ТоварА");
    EXPECT_EQ(t.PostingAt(type, 1).credit, "50");
    EXPECT_EQ(t.PostingAt(type, 0).credit, "60-01");
    EXPECT_EQ(t.Caption(), "Типы операций журнала \"Журнал\"");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(t.IconAt(type), OperTypeIcon::WithPostings);
    // type + 1 is the row past the last type, which shows the new-entry placeholder.
    EXPECT_EQ(t.IconAt(type + 1), OperTypeIcon::Placeholder);
}

TEST_F(OperTypesTest, DialogChecks) {
    COperTypes t = Types();
    const int type = AddPurchase(t);

    // A second type of the same name is refused, the type itself may keep it.
    COperTypeForm dup;
    dup.name = "Покупка";
    // The refusal records a message; ChangeTypeForm carries the type's own position, so its own
    // name is not counted as a duplicate and adds no message.
    EXPECT_FALSE(t.CheckType(dup));
    EXPECT_TRUE(t.CheckType(t.ChangeTypeForm(type)));
    EXPECT_EQ(Texts().back(), "Тип операции \"Покупка\" уже существует");

    // Posting types: empty names repeat freely; named ones do not; the two
    // sides must name different accounts or analytic subaccounts, however
    // they are written.
    struct Case {
        // The form checked; its first field is the position being edited, so {0, "Товар", ...} is
        // posting 0 keeping its own name.
        CPostingTypeForm form;
        // The field the dialog returns to, None when the posting is accepted.
        PostingField focus;
    } cases[] = {
        {{-1, "", "41", "50", "1"}, PostingField::None},
        {{-1, "Товар", "41", "50", "1"}, PostingField::Name},
        {{0, "Товар", "41", "50", "1"}, PostingField::None},
        {{-1, "Новая", "50", "50", "1"}, PostingField::Debit},
        {{-1, "Новая", "41-ТоварА", "41-ТоварБ", "1"}, PostingField::None},
        {{-1, "Новая", "41-Другие", "41", "1"}, PostingField::Debit},
        {{-1, "Новая", "050", "50", "1"}, PostingField::Debit},
        {{-1, "Новая", "41", "41-ТоварА", "1"}, PostingField::None},
        // Texts the chart has no account for are refused, not booked to a
        // neighbour of the chart.
        {{-1, "Новая", "90.3", "50", "1"}, PostingField::Debit},
        {{-1, "Новая", "41", "68 2", "1"}, PostingField::Credit},
    };
    // Each refused case adds one message, so the texts run: [0] the duplicate type, [1] the name,
    // [2] 50 against 50, [3] 41-Другие against 41, [4] 050 against 50, [5] 90.3, [6] 68 2.
    for (const Case& c : cases)
        EXPECT_EQ(t.CheckPosting(type, c.form), c.focus) << c.form.name << " " << c.form.debit;
    EXPECT_EQ(Texts()[1], "Тип проводки \"Товар\" уже существует");
    EXPECT_EQ(Texts()[2], "Проводка должна иметь по дебету и кредиту разные счета");
    EXPECT_EQ(Texts()[5], "В плане счетов нет счёта \"90.3\".\nВведите номер счёта из плана "
                          "(например 68-02) или выберите счёт кнопкой \"...\"");
    // Only the first sentence is checked here; the rest repeats the advice of message [5].
    EXPECT_TRUE(Texts()[6].starts_with("В плане счетов нет счёта \"68 2\".")) << Texts()[6];

    // The factor is checked as typed, before the normalising drops what it
    // does not take.
    const struct {
        const char* typed;
        bool ok;
    } factors[] = {{"1", true},   {" 18 % ", true}, {"1/3", true},    {"0,5", true},
                   {".25", true}, {"2/0", true},    {"1e3", false},   {"", false},
                   {"%", false},  {"1,2,3", false}, {"1/2/3", false}, {"18%%", false},
                   {"x", false},  {"-1", false}};
    // Messages are cleared for each text, so a refused factor must give exactly one message and an
    // accepted one none; for example "2/0" passes, while "18%%" and "-1" do not.
    for (const auto& f : factors) {
        prompt.messages.clear();
        EXPECT_EQ(t.CheckFactor(f.typed), f.ok) << f.typed;
        EXPECT_EQ(prompt.messages.size(), f.ok ? 0u : 1u) << f.typed;
        // The guard keeps an unexpected empty list from being indexed.
        if (!f.ok && !prompt.messages.empty()) {
            EXPECT_EQ(prompt.messages[0].text, "Неверный коэффициент в поле \"Коэффициент\"");
        }
    }

    // A new posting type starts on the first account of the chart on both
    // sides with "1"; fields normalise through the chart and the factor rules.
    const CPostingTypeForm fresh = t.AddPostingForm();
    EXPECT_EQ(fresh.debit, "41-Другие");
    EXPECT_EQ(fresh.credit, fresh.debit);
    EXPECT_EQ(fresh.factor, "1");
    // Because both sides are the same, the untouched new form is refused on the debit.
    EXPECT_EQ(t.CheckPosting(type, fresh), PostingField::Debit);
    // Plain "60" is turned into "60-01", the form the chart knows for that account.
    EXPECT_EQ(t.NormaliseAccount("60"), "60-01");
    EXPECT_EQ(t.NormaliseAccount(" 41-ТоварБ"), "41-ТоварБ");
    EXPECT_EQ(t.NormaliseAccount("41-Другие"), "41-Другие");
    // An analytic subaccount the chart lacks falls back to its account, "41".
    EXPECT_EQ(t.NormaliseAccount("41-Нет"), "41");
    // Texts with no account in the chart give the empty string rather than a nearby account.
    for (const char* unknown : {"90.3", "68 2", "99", "", "4"})
        EXPECT_EQ(t.NormaliseAccount(unknown), "") << unknown;
    // Blanks are dropped, the trailing zero of "18,50" goes and the percent sign is joined:
    // "18,5%".
    EXPECT_EQ(COperTypes::NormaliseFactor(" 18,50 % "), "18,5%");
    // Runs of spaces, tabs and line breaks become one space, and the ends are trimmed.
    EXPECT_EQ(NormaliseBlanks("  Оплата \t  поставщику\r\n "), "Оплата поставщику");
}

TEST_F(OperTypesTest, UsedTypeAsksBeforeItsPostingsChangeAndCannotBeDeleted) {
    COperTypes t = Types();
    const int type = AddPurchase(t);
    // Used in the other journal only: free here.
    app.currentJournal = 1;
    COperTypes other = Types();
    COperTypeForm form;
    form.name = "Покупка";
    // The other journal gets its own "Покупка" at position 0, and only that one is used, so t's
    // type in journal 0 stays free.
    other.ApplyType(form, 0);
    UseType(j1, 0);
    app.currentJournal = 0;
    EXPECT_FALSE(t.TypeUsed(type));
    // A free type confirms without asking.
    EXPECT_TRUE(t.ConfirmPostingChange(type));
    EXPECT_TRUE(prompt.messages.empty());

    UseType(j0, type);
    EXPECT_EQ(t.IconAt(type), OperTypeIcon::Used);
    // One No for the change question of DeletePosting and one for that of MovePosting; each stops
    // there, so the delete question is never asked.
    prompt.answers = {MsgAnswer::No, MsgAnswer::No};
    EXPECT_FALSE(t.DeletePosting(type, 0));
    EXPECT_FALSE(t.MovePosting(type, 0, false));
    EXPECT_EQ(t.PostingCount(type), 2);
    EXPECT_EQ(Texts()[0],
              "В текущем журнале есть операции типа \"Покупка\". Вы хотите изменить эти операции?");
    EXPECT_EQ(prompt.messages.size(), 2u); // No stops before the delete question

    prompt.messages.clear();
    // The used type is refused outright, with a Stop icon and no question.
    EXPECT_FALSE(t.DeleteType(type));
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           "Тип операций \"Покупка\" использован в текущем журнале операций"});
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Stop);

    // Yes to both questions removes the posting type.
    prompt.messages.clear();
    // With no scripted answers left, both the change question and the delete question get yes.
    EXPECT_TRUE(t.DeletePosting(type, 0));
    EXPECT_EQ(Texts().back(), "Удалить текущий тип проводок?");
    EXPECT_EQ(t.PostingCount(type), 1);
}

TEST_F(OperTypesTest, DeletingAFreeTypeRemovesItsPostingsAndMovesKeepIds) {
    COperTypes t = Types();
    const int type = AddPurchase(t);
    COperTypeForm form;
    form.name = "Оплата";
    t.ApplyType(form, 0); // before the selected row: "Оплата", "Покупка"
    EXPECT_EQ(t.TypeName(0), "Оплата");
    // The id of "Покупка" is read at position 1 before the move, to show the moved item keeps it.
    const int purchaseId = books().GetItemId(schema::OperTypes(j0), 1);
    EXPECT_TRUE(t.MoveType(1, true));
    EXPECT_EQ(books().GetItemId(schema::OperTypes(j0), 0), purchaseId);
    // The first row cannot move up and the last cannot move down.
    EXPECT_FALSE(t.MoveType(0, true));
    EXPECT_FALSE(t.MoveType(1, false));

    // The first delete is answered No and keeps the type; the second, with no answer left, deletes
    // "Покупка", which is at position 0 after the move.
    prompt.answers = {MsgAnswer::No};
    EXPECT_FALSE(t.DeleteType(0));
    EXPECT_TRUE(t.DeleteType(0));
    EXPECT_EQ(Texts().back(), "Удалить текущий тип операций?");
    EXPECT_EQ(t.TypeCount(), 1);
    // The posting types of the deleted type are removed with it.
    EXPECT_EQ(books().GetCount(schema::PostingTypes(j0, purchaseId)), 0);
    (void)type;
}

TEST_F(OperTypesTest, PasteMakesNamesUniqueAndStopsAtAMissingAccount) {
    COperTypes t = Types();
    const int type = AddPurchase(t);
    // CopyType gives the clipboard block as a string.
    const std::string block = t.CopyType(type);
    // PasteType returns the position of the pasted type; names are made unique by appending " 2",
    // " 3" and so on.
    EXPECT_EQ(t.PasteType(block, 1), 1);
    EXPECT_EQ(t.TypeName(1), "Покупка 2");
    EXPECT_EQ(t.PasteType(block, 2), 2);
    EXPECT_EQ(t.TypeName(2), "Покупка 3");
    EXPECT_EQ(t.PostingCount(2), 2);
    EXPECT_EQ(t.PostingAt(2, 1).debit, "41-ТоварА");
    EXPECT_TRUE(prompt.messages.empty());

    // The second posting names an analytic subaccount another chart lacks.
    const int listPos = 0;
    // After the first removal "ТоварА" moves into position 1, so the second call removes it too.
    books().RemoveItem(schema::AnalyticList(a41), 1); // "ТоварБ" at position 1, "ТоварА" at 2
    books().RemoveItem(schema::AnalyticList(a41), 1);
    // The first posting goes in; the second names the removed subaccount, so the paste stops with
    // a message, but the type is still added as "Покупка 4" with one posting.
    const int pos = t.PasteType(block, listPos);
    EXPECT_EQ(t.TypeName(pos), "Покупка 4");
    EXPECT_EQ(t.PostingCount(pos), 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           "Тип проводки \"дебет 41-ТоварА и кредит 50\" не может быть вставлен "
                           "из буфера обмена, так как в плане счетов отсутствует счёт 41-ТоварА. "
                           "Вставка из буфера обмена прекращена."});

    // A single posting type with a missing account is not pasted at all;
    // a good one goes in at the row, without a check of its name.
    prompt.messages.clear();
    CByteWriter missingBlock;
    // Builds a one-posting block by hand: name, debit, credit, factor.
    WritePostingRecord(missingBlock, {"", "50", "41-ТоварА", "1"});
    // -1 means nothing was inserted.
    EXPECT_EQ(t.PastePosting(0, missingBlock.buffer(), 0), -1);
    EXPECT_EQ(Texts().back(), "Тип проводки \"дебет 50 и кредит 41-ТоварА\" не может быть "
                              "вставлен из буфера обмена, так как в плане счетов отсутствует "
                              "счёт 41-ТоварА");
    // Copying posting 0 of type 0 and pasting it back at row 0 duplicates the name "Товар" without
    // a refusal; type 0 then has two postings.
    EXPECT_EQ(t.PastePosting(0, t.CopyPosting(0, 0), 0), 0);
    EXPECT_EQ(t.PostingCount(0), 2);
    EXPECT_EQ(t.PostingAt(0, 0).name, "Товар");

    // A damaged block changes nothing.
    EXPECT_EQ(t.PasteType(block.substr(0, block.size() - 3), 0), -1);
    EXPECT_EQ(Texts().back(), "Нет возможности получить данные из буфера обмена");
}

TEST(AccountTextTest, ExistenceFollowsTheChart) {
    CBooksBuilder b;
    // Account 41 is added with 0 as its second argument and exists as plain "41"; account 60,
    // added with 1, exists only as "60-01".
    const int a41 = b.Account(41, 0, "Товары");
    b.Analytic(a41, "ТоварА", "Товар А");
    b.Account(60, 1, "Поставщик");
    struct {
        const char* text;
        bool exists;
    } cases[] = {{"41", true},    {"41-Другие", true}, {"41-ТоварА", true}, {"41-ТоварБ", false},
                 {"60-01", true}, {"60", false},       {"61", false}};
    // "41-Другие" exists without an analytic entry of that name, while the unlisted "41-ТоварБ"
    // does not.
    for (const auto& c : cases)
        EXPECT_EQ(AccountTextExists(b.books, c.text), c.exists) << c.text;
    // Numbers already taken are skipped: "А" and "А 2" exist, so the result is "А 3"; a free name
    // is kept as it is.
    EXPECT_EQ(UniqueName("А", {"А", "А 2", "Б"}), "А 3");
    EXPECT_EQ(UniqueName("В", {"А"}), "В");
}

// ------------------------------------------------------------- journals

class JournalListTest : public OperTypesTest {
protected:
    CJournalList List() { return CJournalList(*doc, app, prompt); }
};

TEST_F(JournalListTest, NameChecksAndLimits) {
    CJournalList list = List();
    EXPECT_EQ(CJournalList::NormaliseName("   \t "), "");
    // -1 marks a new journal: an empty name is refused, as is the name of another journal; journal
    // 1 may keep its own name.
    EXPECT_FALSE(list.Check({-1, ""}));
    EXPECT_FALSE(list.Check({-1, "Второй"}));
    EXPECT_TRUE(list.Check({1, "Второй"}));
    EXPECT_TRUE(list.Check({-1, "Касса/банк"}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Введите имя журнала операций",
                                                 "Журнал операций \"Второй\" уже существует"}));

    EXPECT_FALSE(list.CanDelete(0) && list.Count() < 2);
    // Each new name takes the count before it is added, so the journal at position 99 is "Ж99".
    while (list.Count() < CJournalList::kMaxJournals) {
        ASSERT_TRUE(list.CanAdd());
        list.Apply({-1, "Ж" + std::to_string(list.Count())}, list.Count());
    }
    EXPECT_FALSE(list.CanAdd());
    EXPECT_EQ(list.NameAt(99), "Ж99");

    // With one journal nothing may be deleted.
    while (list.Count() > 1)
        books().RemoveItem(schema::kJournalList, 1);
    EXPECT_FALSE(list.CanDelete(0));
    EXPECT_FALSE(list.Delete(0));
}

TEST_F(JournalListTest, DeletingRemovesAllTheJournalOwnsAndMakesTheFirstCurrent) {
    app.currentJournal = 1;
    COperTypes t = Types();
    const int type = AddPurchase(t);
    UseType(j1, type);
    const int typeId = books().GetItemId(schema::OperTypes(j1), type);
    CJournalList list = List();
    // No keeps the journal and leaves journal 1 current.
    prompt.answers = {MsgAnswer::No};
    EXPECT_FALSE(list.Delete(1));
    EXPECT_EQ(app.currentJournal, 1);
    // With no scripted answer left, the journal is deleted and the first journal becomes current.
    EXPECT_TRUE(list.Delete(1));
    EXPECT_EQ(Texts()[0], "При удалении журнала операций будут удалены все операции и все типы "
                          "операций этого журнала.\n\nУдалить журнал операций \"Второй\"?");
    EXPECT_EQ(app.currentJournal, 0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(books().GetCount(schema::Operations(j1)), 0);
    EXPECT_EQ(books().GetCount(schema::OperTypes(j1)), 0);
    EXPECT_EQ(books().GetCount(schema::PostingTypes(j1, typeId)), 0);
    // Nothing of the journal is left in the store.
    books().ForEach([&](std::string_view key, const CVariant&) {
        EXPECT_EQ(std::string(key).find(":_Cor." + std::to_string(j1)), std::string::npos) << key;
    });
}

TEST_F(JournalListTest, AJournalTravelsWithItsTypesAndOptionallyItsOperations) {
    COperTypes t = Types();
    const int type = AddPurchase(t);
    COperTypeForm empty;
    empty.name = "Прочее";
    empty.period = true;
    t.ApplyType(empty, 0); // "Прочее" first, so positions and ids differ
    const std::string ops = schema::Operations(j0);
    books().AppendItem(ops);
    // After "Прочее" is inserted first, "Покупка" is at type + 1; the operation points at its id.
    books().SetField(CVariant(books().GetItemId(schema::OperTypes(j0), type + 1)), ops, 0,
                     schema::kOper);
    books().SetField(CVariant(Currency::FromUnits(150)), ops, 0, schema::kSum);
    books().SetField(CVariant::Date(MakeDate(2024, 2, 3)), ops, 0, schema::kDate);
    books().SetField(CVariant("Счёт"), ops, 0, schema::kDocType);
    books().SetField(CVariant(1), ops, 0, schema::kQCount);
    books().SetField(CVariant(a41), ops, 0, schema::CountField(0));
    books().SetField(CVariant(tovarB), ops, 0, schema::SubCountField(0));

    CJournalList list = List();
    // The first Copy is answered No and leaves the operations out; the second, with no answer
    // left, takes them.
    prompt.answers = {MsgAnswer::No};
    const std::string typesOnly = list.Copy(0);
    EXPECT_EQ(Texts()[0], "Скопировать в буфер обмена операции из журнала \"Журнал\"?");
    const std::string whole = list.Copy(0);

    app.currentJournal = 1;
    // Pasted at row 2 under a unique name; the test expects journal 0 to be current afterwards and
    // the journal to bring both types and no operations.
    const int pos = list.Paste(typesOnly, 2);
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(list.NameAt(2), "Журнал 2");
    EXPECT_EQ(app.currentJournal, 0);
    const int j = books().GetItemId(schema::kJournalList, 2);
    EXPECT_EQ(books().GetCount(schema::Operations(j)), 0);
    EXPECT_EQ(books().GetCount(schema::OperTypes(j)), 2);

    const int pos2 = list.Paste(whole, 0);
    EXPECT_EQ(list.NameAt(pos2), "Журнал 3");
    // Making the pasted journal current lets Types() read it.
    app.currentJournal = pos2;
    COperTypes pasted = Types();
    EXPECT_EQ(pasted.TypeName(0), "Прочее");
    EXPECT_TRUE(pasted.TypePeriod(0));
    EXPECT_EQ(pasted.PostingAt(1, 1).debit, "41-ТоварА");
    EXPECT_EQ(pasted.PostingAt(1, 1).factor, "18%");
    // The pasted operation points at the pasted "Покупка", so that type counts as used and
    // "Прочее" does not.
    EXPECT_TRUE(pasted.TypeUsed(1));
    EXPECT_FALSE(pasted.TypeUsed(0));
    const int jj = books().GetItemId(schema::kJournalList, pos2);
    const std::string pastedOps = schema::Operations(jj);
    EXPECT_EQ(VarToCurrency(books().GetField(pastedOps, 0, schema::kSum)),
              Currency::FromUnits(150));
    EXPECT_EQ(VarToString(books().GetField(pastedOps, 0, schema::kDocType)), "Счёт");
    EXPECT_EQ(VarToInt(books().GetField(pastedOps, 0, schema::SubCountField(0))), tovarB);
    EXPECT_EQ(books().GetField(pastedOps, 0, schema::kDate), CVariant::Date(MakeDate(2024, 2, 3)));

    // A block cut short by two bytes is refused and adds nothing.
    EXPECT_EQ(list.Paste(whole.substr(0, whole.size() - 2), 0), -1);
    EXPECT_EQ(Texts().back(), "Нет возможности получить данные из буфера обмена");
}

TEST_F(JournalListTest, MovesKeepWhatTheJournalsOwn) {
    CJournalList list = List();
    app.currentJournal = 1;
    // The current journal follows the journal it was on: journal 1 moved up becomes position 0.
    EXPECT_TRUE(list.Move(1, true));
    EXPECT_EQ(app.currentJournal, 0);
    EXPECT_EQ(books().GetItemId(schema::kJournalList, 0), j1);
    EXPECT_EQ(list.NameAt(0), "Второй");
    EXPECT_FALSE(list.Move(1, false));
    EXPECT_FALSE(list.Move(0, true));
}

} // namespace

// Texts typed into the names of journals, operation types and posting types:
// taken in the form the field gives them when it is left, or refused with a
// message and nothing stored.
TEST_F(JournalListTest, HostileNamesAreRefusedOrStoredAsShown) {
    // Ten thousand characters, to show that length alone does not refuse a name.
    const std::string longText(10000, 'x');
    struct Case {
        std::string typed;
        bool taken;
    } cases[] = {
        {"  Касса \t и\r\nбанк ", true},
        {longText, true},
        {"1e3", true},
        {"Касса 😀", false},
        {"銀行", false},
        {std::string("a\0b", 3), false},
        {"Касса\x1b", false},
    };
    COperTypes t = Types();
    const int type = AddPurchase(t);
    for (const Case& c : cases) {
        // shown is the text the field gives once it is left; what is the first 20 characters, used
        // only in failure output.
        const std::string shown = NormaliseBlanks(c.typed);
        const std::string what = c.typed.substr(0, 20);

        prompt.messages.clear();
        CJournalList list = List();
        const int journals = list.Count();
        // The journal is checked in its NormaliseName form; an accepted one is applied at the end
        // and deleted again, so the count is unchanged.
        if (list.Check({-1, CJournalList::NormaliseName(c.typed)}) != c.taken) {
            ADD_FAILURE() << "journal " << what;
        } else if (c.taken) {
            EXPECT_EQ(list.NameAt(list.Apply({-1, shown}, journals)), shown);
            list.Delete(journals);
        }
        EXPECT_EQ(list.Count(), journals);

        COperTypeForm form;
        form.name = shown;
        const int types = t.TypeCount();
        EXPECT_EQ(t.CheckType(form), c.taken) << "type " << what;
        // A fresh, unique type name leaves only the document text to decide the check.
        form.name = "Тип " + std::to_string(types);
        form.doc = shown;
        EXPECT_EQ(t.CheckType(form), c.taken) << "document of a type " << what;
        if (c.taken) {
            const int pos = t.ApplyType(form, types);
            EXPECT_EQ(t.TypeDoc(pos), shown);
        }

        // A refused posting name sends the dialog back to the Name field.
        const CPostingTypeForm posting{-1, shown, "41", "50", "1"};
        const int postings = t.PostingCount(type);
        EXPECT_EQ(t.CheckPosting(type, posting), c.taken ? PostingField::None : PostingField::Name)
            << "posting " << what;
        if (c.taken) {
            EXPECT_EQ(t.PostingAt(type, t.ApplyPosting(type, posting, postings)).name, shown);
        }

        // A refusal stores nothing and ends with the message that the text cannot be written to
        // the books.
        if (!c.taken) {
            EXPECT_EQ(t.TypeCount(), types);
            EXPECT_EQ(t.PostingCount(type), postings);
            ASSERT_FALSE(prompt.messages.empty());
            EXPECT_NE(prompt.messages.back().text.find("нельзя записать в книги"),
                      std::string::npos);
        }
        // Changing, the type and the posting type keep their name.
        EXPECT_TRUE(t.CheckType(t.ChangeTypeForm(type)));
    }
}
