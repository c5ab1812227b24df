// The document journals that come with the program: a document added to the
// journal, its page filled through its fields, printed, and what the page
// stored back in the books. The printed text must carry the firm's details
// from the data set and the sum in words that agrees with the sum.
#include "page_fixture.h"

#include "store/codepage.h"

namespace {

// Letters and figures only, so that pdftotext's spacing of a laid-out page
// does not matter.
std::string Squeeze(const std::string& text) {
    // Builds a copy without ASCII spaces, newlines, tabs and form feeds. Every other byte passes
    // through unchanged, including multi-byte UTF-8 letters and any non-breaking space, so
    // Cyrillic text stays intact.
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\t' && c != '\f')
            out += c;
    return out;
}

// Both sides are squeezed, so the expected text can be written with its natural spaces. For
// example, "1 041,75" matches a printed "1041,75" or a "1 041,75" split across lines. The failure
// message shows the unsqueezed expected text.
#define EXPECT_PRINTED(printed, text)                                                              \
    EXPECT_NE(Squeeze(printed).find(Squeeze(text)), std::string::npos) << "missing: " << (text)

class DocumentPages : public DeliveredPageTest {
protected:
    // The base set-up must run first, since it fills the test's program folder and registers the
    // controls. Only then are the firm's details written into this test's own books, so every page
    // shown in the test reads the same firm.
    void SetUp() override {
        DeliveredPageTest::SetUp();
        SetFirm(books);
    }
    // Fresh for each test. Documents added by AddDocument and data taken back from pages
    // accumulate here within one test.
    CVariantTree books;
};

TEST_F(DocumentPages, AnInvoiceComputesVatPrintsTheBankDetailsAndTheTotalInWords) {
    // AddDocument also records the journal id that DocParam reads, and marks the document as
    // current, so the page shown next opens this very document.
    const int key =
        AddDocument(books, "Счета на оплату", MakeDate(2026, 10, 5), "17", "ООО \"Ромашка\"");
    Show("Счета на оплату.1.htm", books, "document.getElementById('docTitle').textContent != ''");
    // The buyer field starts out holding the comment given to AddDocument.
    EXPECT_EQ(Eval("fBuyer.value"), QString::fromUtf8("ООО \"Ромашка\"")) << "the comment";
    Fill("fBuyerInn", "7709876543");
    Fill("fBuyerKpp", "770901001");
    Fill("fBuyerAddress", "г. Москва, ул. Арбат, д. 1");
    Fill("fBasis", "Договор № 5 от 01.09.2026");
    Fill("n1", "Консультационные услуги");
    Fill("u1", "час");
    Fill("q1", "2");
    Fill("pr1", "1 500");
    Fill("n2", "Бумага офисная А4");
    Fill("u2", "пачка");
    Fill("q2", "1,5");
    Fill("pr2", "2167");
    // 2 × 1 500,00 + 1,5 × 2 167,00 = 6 250,50, VAT of 20% inside it.
    EXPECT_EQ(Text("toPay"), QString::fromUtf8("6 250,50"));
    // With VAT included at 20%, the VAT is 6 250,50 × 20 / 120 = 1 041,75.
    EXPECT_EQ(Text("vatSum"), QString::fromUtf8("1 041,75"));

    // PrintedText reuses a PDF that already exists under the same name, so each name is printed
    // once per test. PdfPages below counts the pages of that same file.
    const std::string printed = PrintedText("invoice");
    EXPECT_PRINTED(printed, "Счёт на оплату № 17 от 05 октября 2026 г.");
    for (const char* firm :
         {"ПАО \"Банк Север\" г. Москва", "044525001", "30101810400000000001",
          "40702810900000012345", "ИНН 7701234567", "КПП 770101001", "ООО \"Василёк\"",
          "ул. Тверская, д. 7", "Петров П. П.", "Иванова И. И."})
        EXPECT_PRINTED(printed, firm);
    EXPECT_PRINTED(printed, "ООО \"Ромашка\", ИНН 7709876543, КПП 770901001");
    EXPECT_PRINTED(printed, "Бумага офисная А4");
    EXPECT_PRINTED(printed, "В том числе НДС (20%): 1 041,75");
    EXPECT_PRINTED(printed, "Всего к оплате: 6 250,50");
    EXPECT_PRINTED(printed, "Всего наименований 2, на сумму 6 250,50 руб.");
    EXPECT_PRINTED(printed, "Шесть тысяч двести пятьдесят рублей 50 копеек");
    EXPECT_EQ(PdfPages("invoice"), 1);
    EXPECT_EQ(printed.find("Оплатить до"), std::string::npos)
        << "the form on screen is not printed";

    // VAT added on top of the prices.
    Eval("fVatIncluded.value = '0'; fVatIncluded.dispatchEvent(new Event('change'))");
    // With VAT on top, the VAT is 6 250,50 × 0,2 = 1 250,10, the total is 6 250,50 + 1 250,10 = 7
    // 500,60, and the words follow the new total.
    EXPECT_EQ(Text("vatSum"), QString::fromUtf8("1 250,10"));
    EXPECT_EQ(Text("toPay"), QString::fromUtf8("7 500,60"));
    EXPECT_EQ(Text("words"), QString::fromUtf8("Семь тысяч пятьсот рублей 60 копеек"));

    // TakeBack asserts the receipt is Taken, meaning the page stored something back into the
    // books.
    TakeBack(books);
    EXPECT_EQ(DocParam(books, key, "_Sum"), "7 500,60");
    EXPECT_EQ(DocParam(books, key, "_AbcSum1"), "Семь тысяч пятьсот рублей 60 копеек");
    EXPECT_EQ(DocParam(books, key, "ИНН покупателя"), "7709876543");
    // Each line is stored as name, unit, quantity and price joined by tabs, exactly as typed
    // ("1,5", "2167"), not in the grouped form the page shows. The unused third line is stored
    // empty.
    EXPECT_EQ(DocParam(books, key, "Строка2"), "Бумага офисная А4\tпачка\t1,5\t2167");
    EXPECT_EQ(DocParam(books, key, "Строка3"), "");
    // gtest evaluates the streamed message only when the check fails, so front() is only reached
    // on a non-empty list.
    EXPECT_TRUE(prompt.messages.empty()) << prompt.messages.front().text;

    // Shown again, the document is as it was left.
    Show("Счета на оплату.1.htm", books, "document.getElementById('toPay').textContent != ''");
    EXPECT_EQ(Text("toPay"), QString::fromUtf8("7 500,60"));
    EXPECT_EQ(Eval("pr1.value"), QString::fromUtf8("1 500"));
}

TEST_F(DocumentPages, AnActOfWorkDoneNamesBothSidesAndTheTotalInWords) {
    const int key = AddDocument(books, "Акты выполненных работ", MakeDate(2026, 11, 30), "4",
                                "ИП Орлов Олег Олегович");
    Show("Акты выполненных работ.1.htm", books,
         "document.getElementById('docTitle').textContent != ''");
    Fill("fBuyerInn", "500100732259");
    Fill("fBasis", "Договор № 12 от 01.11.2026");
    Fill("fAgent", "Орлов О. О.");
    // An empty rate makes the act print "Без налога (НДС)" and store an empty "Ставка НДС". The
    // total stays the plain sum 1 × 9000 + 3 × 1000 = 12 000,00.
    Eval("fRate.value = ''; fRate.dispatchEvent(new Event('change'))");
    Fill("n1", "Настройка учёта");
    Fill("u1", "усл.");
    Fill("q1", "1");
    Fill("pr1", "9000");
    Fill("n2", "Обучение бухгалтера");
    Fill("u2", "час");
    Fill("q2", "3");
    Fill("pr2", "1000");

    const std::string printed = PrintedText("act");
    for (const char* text :
         {"Акт № 4 от 30 ноября 2026 г.", "Исполнитель:", "ООО \"Василёк\"", "ИНН 7701234567",
          "р/с 40702810900000012345", "БИК 044525001", "ИП Орлов Олег Олегович, ИНН 500100732259",
          "Договор № 12 от 01.11.2026", "Обучение бухгалтера", "Без налога (НДС)",
          "Всего: 12 000,00", "Всего оказано услуг 2, на сумму 12 000,00 руб.",
          "Двенадцать тысяч рублей 00 копеек", "Заказчик претензий", "ИСПОЛНИТЕЛЬ", "ЗАКАЗЧИК",
          "Генеральный директор", "Петров П. П.", "Орлов О. О."})
        EXPECT_PRINTED(printed, text);
    EXPECT_EQ(PdfPages("act"), 1);

    TakeBack(books);
    EXPECT_EQ(DocParam(books, key, "_Sum"), "12 000,00");
    EXPECT_EQ(DocParam(books, key, "_AbcSum1"), "Двенадцать тысяч рублей 00 копеек");
    EXPECT_EQ(DocParam(books, key, "Ставка НДС"), "");
    EXPECT_EQ(DocParam(books, key, "Строка1"), "Настройка учёта\tусл.\t1\t9000");
    EXPECT_TRUE(prompt.messages.empty()) << prompt.messages.front().text;
}

// A payment order to a supplier: the firm pays from its account, the sum in
// figures with a dash before the kopecks and in words; the fields of a tax
// payment stay empty until the payment goes to the budget.
TEST_F(DocumentPages, APaymentOrderCarriesBothAccountsAndTheSumInWords) {
    const int key =
        AddDocument(books, "Платёжные поручения", MakeDate(2026, 10, 7), "112", "ООО \"Ромашка\"");
    // This page is waited on through its 'number' element rather than 'docTitle'.
    Show("Платёжные поручения.1.htm", books, "document.getElementById('number').textContent != ''");
    Fill("fToInn", "7709876543");
    Fill("fToKpp", "770901001");
    Fill("fToAccount", "40702810000000000777");
    Fill("fToBank", "ПАО \"Южный банк\" г. Краснодар");
    Fill("fToBik", "040349001");
    Fill("fToCorr", "30101810100000000001");
    // The sum typed as "6250,5" is shown as "6250-50": whole roubles without grouping and a dash
    // before two-digit kopecks. The books keep "6 250,50".
    Fill("fSum", "6250,5");
    Fill("fPurpose", "Оплата по счёту № 17 от 05.10.2026 за консультационные услуги. "
                     "В том числе НДС (20%) 1041-75");
    EXPECT_EQ(Text("sum"), "6250-50");
    EXPECT_EQ(Text("kbk"), "");

    // Block-by-block text keeps each box's lines together, whatever stands beside it on the form.
    const std::string printed = PrintedText("payment", false);
    for (const char* text : {"0401060",
                             "ПЛАТЁЖНОЕ ПОРУЧЕНИЕ № 112",
                             "07.10.2026",
                             "электронно",
                             "Шесть тысяч двести пятьдесят рублей 50 копеек",
                             "6250-50",
                             "ИНН 7701234567",
                             "КПП 770101001",
                             "ООО \"Василёк\"",
                             "40702810900000012345",
                             "ПАО \"Банк Север\" г. Москва",
                             "044525001",
                             "30101810400000000001",
                             "ПАО \"Южный банк\" г. Краснодар",
                             "040349001",
                             "ИНН 7709876543",
                             "40702810000000000777",
                             "Оплата по счёту № 17 от 05.10.2026",
                             "Назначение платежа",
                             "Плательщик",
                             "Получатель",
                             "Отметки банка"})
        EXPECT_PRINTED(printed, text);
    EXPECT_EQ(PdfPages("payment"), 1);

    // The same order to the budget shows the tax fields.
    Fill("fStatus", "01");
    // The tax fields are filled after printing, so the PDF above holds the order without them.
    // Only the screen and the stored books see the КБК.
    Fill("fKbk", "18210301000011000110");
    Fill("fOktmo", "45382000");
    EXPECT_EQ(Text("kbk"), "18210301000011000110");
    EXPECT_EQ(Text("status"), "01");

    TakeBack(books);
    EXPECT_EQ(DocParam(books, key, "_Sum"), "6 250,50");
    EXPECT_EQ(DocParam(books, key, "_AbcSum1"), "Шесть тысяч двести пятьдесят рублей 50 копеек");
    // The test never fills the priority; "5" is the value the page itself stores.
    EXPECT_EQ(DocParam(books, key, "Очерёдность"), "5");
    EXPECT_EQ(DocParam(books, key, "КБК"), "18210301000011000110");
    EXPECT_TRUE(prompt.messages.empty()) << prompt.messages.front().text;
}

// The demo books' documents show on their pages as they were stored: the
// lines of an invoice or an act add up to the sum the journal shows, the
// words agree with it, and leaving the page changes nothing.
TEST_F(DocumentPages, TheDemoDocumentsShowWhatTheirJournalsHold) {
    // A separate tree loaded from the program folder's copy, so the test's own books and firm are
    // not involved.
    CVariantTree demo = DemoBooks();
    for (const char* journal :
         {"Счета на оплату", "Акты выполненных работ", "Приходные кассовые ордера",
          "Расходные кассовые ордера", "Платёжные поручения"}) {
        SCOPED_TRACE(journal);
        CJournalDescription d;
        // The journal id comes from the description file in the test's program folder, the same
        // way AddDocument finds it.
        ASSERT_TRUE(ReadJournalDescription(temp.file(std::string(journal) + ".1.txt"), d));
        const std::string list = "_D." + d.id;
        // Guards against a journal with no demo documents, where the loop below would check
        // nothing.
        ASSERT_GT(demo.GetCount(list), 0);
        for (int pos = 0; pos < demo.GetCount(list); ++pos) {
            const std::string key = std::to_string(demo.GetItemId(list, pos));
            // These two properties do by hand what AddDocument does, pointing the page at each
            // stored document in turn.
            demo.SetProperty(CVariant(d.id), "_CurrentDoc");
            demo.SetProperty(CVariant(key), "_CurrentDocDocIndex");
            // The null check comes first, so the condition stays false rather than failing in the
            // script until the element exists.
            Show(std::string(journal) + ".1.htm", demo,
                 "document.getElementById('words') != null && "
                 "document.getElementById('words').textContent != ''");
            EXPECT_EQ(Text("words").toStdString(),
                      VarToString(demo.GetProperty(d.id + "." + key + "._AbcSum1")));
            // What the page computes is what the demo books hold already.
            EXPECT_EQ(exchange.ReceiveDataFromPage(demo, exchangePath, page),
                      PageReceipt::Unchanged);
        }
    }
    EXPECT_TRUE(prompt.messages.empty()) << prompt.messages.front().text;
}

// The two cash orders: each filled through its form, its number and date
// from the journal, the firm's code and signatures from the data set, and
// the sum in words wherever the form wants it (twice on the order with its
// receipt).
TEST_F(DocumentPages, CashOrdersPrintTheirFormWithTheSumInWords) {
    // One field to type: the element id and the text handed to Fill.
    struct Field {
        const char* id;
        const char* value;
    };
    struct {
        const char* journal;
        // Each case needs a distinct name, because PrintedText reuses a PDF that already exists
        // under that name.
        const char* file; // of the printed PDF
        const char* comment;
        std::vector<Field> fields;
        std::vector<const char*> printed;
        // How many times the sum in words must appear in the printed text: 2 for the incoming
        // order with its receipt, 1 for the outgoing order.
        size_t wordsPrinted;
        const char* words;
        const char* sum;
    } cases[] = {
        {"Приходные кассовые ордера",
         "ko1",
         "Смирнов Андрей Викторович",
         {{"fBasis", "Возврат неизрасходованного аванса"},
          {"fAccount", "71.01"},
          {"fSum", "21,01"},
          {"fRate", ""}},
         {"Унифицированная форма № КО-1", "0310001", "12345678", "ПРИХОДНЫЙ КАССОВЫЙ ОРДЕР",
          "КВИТАНЦИЯ", "к приходному кассовому ордеру № 3", "от «05» октября 2026 г.",
          "Смирнов Андрей Викторович", "Возврат неизрасходованного аванса", "71.01", "21-01",
          "21,01 руб.", "Без налога (НДС)", "Иванова И. И.", "Сидорова С. С.", "ООО \"Василёк\""},
         2,
         "Двадцать один рубль 01 копейка",
         "21,01"},
        {"Расходные кассовые ордера",
         "ko2",
         "Козлов Игорь Петрович",
         {{"fBasis", "Выдача под отчёт на хозяйственные расходы"},
          {"fAccount", "71.01"},
          {"fSum", "1234567.89"},
          {"fPassport", "паспорт 45 10 123456, выдан 01.02.2010 ОВД Арбат г. Москвы"}},
         {"Унифицированная форма № КО-2", "0310002", "РАСХОДНЫЙ КАССОВЫЙ ОРДЕР", "05.10.2026",
          "Козлов Игорь Петрович", "1 234 567-89",
          "паспорт 45 10 123456, выдан 01.02.2010 ОВД Арбат г. Москвы", "Генеральный директор",
          "Петров П. П.", "Иванова И. И.", "Выдал кассир", "Сидорова С. С."},
         1,
         "Один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь рублей 89 копеек",
         "1 234 567,89"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.journal);
        // Both cases add to the same books, each in its own journal, with number "3" and the date
        // 5 October 2026 that the printed forms show.
        const int key = AddDocument(books, c.journal, MakeDate(2026, 10, 5), "3", c.comment);
        Show(std::string(c.journal) + ".1.htm", books,
             "document.getElementById('number').textContent != ''");
        for (const Field& f : c.fields)
            Fill(f.id, QString::fromUtf8(f.value));
        EXPECT_EQ(Text("words"), QString::fromUtf8(c.words));
        const std::string printed = PrintedText(c.file, false);
        for (const char* text : c.printed)
            EXPECT_PRINTED(printed, text);
        size_t words = 0;
        const std::string squeezed = Squeeze(printed);
        // Counts matches in the squeezed text, restarting one byte after each one, so two
        // separately printed copies of the words count as 2.
        for (size_t at = squeezed.find(Squeeze(c.words)); at != std::string::npos;
             at = squeezed.find(Squeeze(c.words), at + 1))
            ++words;
        EXPECT_EQ(words, c.wordsPrinted);
        EXPECT_EQ(PdfPages(c.file), 1);

        TakeBack(books);
        EXPECT_EQ(DocParam(books, key, "_Sum"), c.sum);
        EXPECT_EQ(DocParam(books, key, "_AbcSum1"), c.words);
        // Relies on fBasis being the first field of every case, since "Основание" is compared with
        // fields[0].
        EXPECT_EQ(DocParam(books, key, "Основание"), c.fields[0].value);
    }
    EXPECT_TRUE(prompt.messages.empty()) << prompt.messages.front().text;
}

} // namespace
