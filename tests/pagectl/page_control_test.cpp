#include "pagectl/vek_page_ctrl.h"

#include "system/control_registry.h"
#include "system/locked_file.h"

#include "../store/books_fixture.h"
#include "exchange_fixture.h"

namespace {

// Runs a method by name through the dispatch interface, as a page script does.
CVariant Call(IDispatchControl& c, const char* name, std::vector<CVariant> args = {}) {
    CVariant r;
    EXPECT_EQ(c.InvokeByName(name, args, r), DispStatus::Ok) << name;
    return r;
}

// The page script's part: store when the program asks.
struct CStoringPage : IControlEvents {
    IDispatchControl* control = nullptr;
    std::vector<std::string> events;
    void OnControlEvent(int id, const std::string& name) override {
        events.push_back(std::to_string(id) + " " + name);
        if (name == "onstore")
            Call(*control, "Store");
    }
};

class PageControlTest : public CExchangeFixture {
protected:
    void SetUp() override {
        CExchangeFixture::SetUp();
        ASSERT_TRUE(WriteEmptyAnnouncement());
        books.SetProperty(CVariant("ЖурналДок"), schema::kCurrentDoc);
        books.SetProperty(CVariant("7"), schema::kCurrentDocDocIndex);
        const std::string docs = schema::Documents("ЖурналДок");
        books.AppendItems(docs, 2); // ids 0 and 1
        books.InsertItem(docs, 2, 7);
        books.SetField(CVariant("12"), docs, 2, schema::kDocNum);
        books.SetField(CVariant::Date(MakeDate(2004, 5, 6) + 0.25), docs, 2, schema::kDate);
        books.SetField(CVariant("Счёт за май"), docs, 2, schema::kComment);
        books.SetField(CVariant("3"), docs, 0, schema::kDocNum);
        books.SetProperty(CVariant("ООО «Ромашка»"), "ЖурналДок.Покупатель");
        books.SetProperty(CVariant("5 шт."), "ЖурналДок.7.Количество");
        books.SetProperty(CVariant("первый"), "ЖурналДок.0.Количество");
        books.SetProperty(CVariant(5), "Число");
    }
    void Announce() { ASSERT_TRUE(exchange->SendDataToPage(true, books, exchangePath, "Счёт")); }

    CTestSite site;
};

TEST_F(PageControlTest, BothSidesEndToEnd) {
    CBooksBuilder b;
    b.Balance(b.Account(51, 0, "Банк"), Currency::FromUnits(1000), {});
    b.books.CopyTo(books);
    std::string error;
    ASSERT_EQ(RegisterControlLibrary(VEKPAGE_PATH, false, error), kRegOk) << error;
    std::unique_ptr<IDispatchControl> page = CreateControl(kVekPageClsid, site, error);
    ASSERT_TRUE(page) << error;
    CStoringPage script;
    script.control = page.get();
    page->Advise(&script);

    Announce();
    // The page script polls Registry until the control has reached the main window.
    EXPECT_EQ(Call(*page, "Registry"), CVariant::Bool(true));
    EXPECT_NE(exchange->PageWindow(), 0u);
    Call(*page, "Load");
    EXPECT_EQ(Bytes(dataPath)[0], '\0'); // the announcement is consumed

    EXPECT_EQ(Call(*page, "GetParam", {CVariant("Параметр")}), CVariant("старое"));
    EXPECT_EQ(Call(*page, "SBD", {CVariant("51")}), CVariant(Currency::FromUnits(1000)));
    EXPECT_EQ(Call(*page, "AbcSum", {CVariant("1 234,56")}),
              CVariant("Одна тысяча двести тридцать четыре рубля 56 копеек"));
    EXPECT_EQ(Call(*page, "GetDocDocNumber"), CVariant("12"));
    EXPECT_EQ(Call(*page, "GetYear1"), CVariant(2004));
    Call(*page, "SetParam", {CVariant("новое"), CVariant("Параметр")});
    // A page that meddles with the program's period: the program keeps its own.
    Call(*page, "SetParam", {CVariant("01.01.1999"), CVariant("_Date1")});

    ASSERT_EQ(exchange->ReceiveDataFromPage(books, exchangePath, "Счёт"), PageReceipt::Taken);
    EXPECT_EQ(script.events, std::vector<std::string>{"1 onstore"});
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(books.GetProperty("Параметр"), CVariant("новое"));
    EXPECT_EQ(books.GetProperty(schema::kDate1), CVariant::Date(MakeDate(2004, 4, 1)));
    EXPECT_EQ(books.GetProperty("ЖурналДок.7.Количество"), CVariant("5 шт."));
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_TRUE(site.prompt.messages.empty());

    page.reset();
    ASSERT_EQ(RegisterControlLibrary(VEKPAGE_PATH, true, error), kRegOk);
    EXPECT_FALSE(ControlLibraryPath(kVekPageClsid));
}

TEST_F(PageControlTest, RegistrationRecordsTheControlsIdentity) {
    std::string error;
    ASSERT_EQ(RegisterControlLibrary(VEKPAGE_PATH, false, error), kRegOk) << error;
    const std::string cls = "Software\\Classes\\CLSID\\" + std::string(kVekPageClsid);
    auto value = [](const std::string& key, const char* name) {
        return CRegistry::GetString(RegRoot::CurrentUser, key, name).value_or("<none>");
    };
    EXPECT_EQ(value(cls + "\\InprocServer32", ""), VEKPAGE_PATH);
    EXPECT_EQ(value(cls + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(value(cls + "\\ProgID", ""), "VEKPAGE.VekPageCtrl.1");
    EXPECT_EQ(value(cls + "\\TypeLib", ""), "{384B2420-37B3-427D-8B4B-DB11FA6C4EA1}");
    EXPECT_EQ(value(cls + "\\MiscStatus\\1", ""), "131473");
    EXPECT_TRUE(CRegistry::KeyExists(RegRoot::CurrentUser, cls + "\\Insertable"));
    for (auto catid : {kCatidSafeForScripting, kCatidSafeForInitializing})
        EXPECT_TRUE(CRegistry::KeyExists(RegRoot::CurrentUser,
                                         cls + "\\Implemented Categories\\" + std::string(catid)));
    EXPECT_EQ(ClsidOfProgId("vekpage.vekpagectrl.1"), std::string(kVekPageClsid));
    EXPECT_EQ(value("Software\\Classes\\TypeLib\\{384B2420-37B3-427D-8B4B-DB11FA6C4EA1}\\1.0", ""),
              "VEKPAGELib");

    const std::string events = "Software\\Classes\\Interface\\" + std::string(kVekPageEventsIid);
    EXPECT_EQ(value(events, ""), "_DVekPageEvents");
    EXPECT_EQ(value("Software\\Classes\\Interface\\" + std::string(kVekPageDispatchIid), ""),
              "_DVekPage");
    // Every class factory: the property page as well, without the keys of a control.
    const std::string propPage = "Software\\Classes\\CLSID\\" + std::string(kVekPagePropPageClsid);
    EXPECT_EQ(ClsidOfProgId("VEKPAGE.VekPagePropPage.1"), std::string(kVekPagePropPageClsid));
    EXPECT_EQ(value(propPage + "\\InprocServer32", ""), VEKPAGE_PATH);
    EXPECT_FALSE(CRegistry::KeyExists(RegRoot::CurrentUser, propPage + "\\Control"));

    ASSERT_EQ(RegisterControlLibrary(VEKPAGE_PATH, true, error), kRegOk);
    EXPECT_FALSE(CRegistry::KeyExists(RegRoot::CurrentUser, cls));
    EXPECT_FALSE(CRegistry::KeyExists(RegRoot::CurrentUser, propPage));
    EXPECT_FALSE(ClsidOfProgId("VEKPAGE.VekPagePropPage.1"));
    EXPECT_FALSE(CRegistry::KeyExists(RegRoot::CurrentUser, events));
    EXPECT_FALSE(
        CRegistry::KeyExists(RegRoot::CurrentUser, "Software\\Classes\\VEKPAGE.VekPageCtrl.1"));
    EXPECT_FALSE(CRegistry::KeyExists(RegRoot::CurrentUser, "Software\\Classes\\TypeLib\\" +
                                                                std::string(kVekPageTypeLib)));
    // Unregistering what is not registered is reported.
    EXPECT_NE(RegisterControlLibrary(VEKPAGE_PATH, true, error), kRegOk);
}

TEST_F(PageControlTest, DispatchTableHasTheIdsAndTypesPagesUse) {
    CVekPageCtrl page(site);
    const struct {
        int id;
        const char* name;
        std::vector<VarType> params;
        VarType result;
    } sample[] = {
        {1, "CYToStr", {VT_CY}, VT_BSTR},
        {2, "Load", {}, VT_EMPTY},
        {16, "SetPeriod", {VT_I4, VT_I4}, VT_I4},
        {18, "SetParam", {VT_BSTR, VT_BSTR}, VT_EMPTY},
        {20, "Registry", {}, VT_BOOL},
        {30, "SetDocDocDate", {VT_DATE}, VT_EMPTY},
        {45, "SetCYToStr", {VT_I4, VT_BSTR, VT_BSTR}, VT_EMPTY},
        {48, "GetDocDocDate2", {VT_BSTR, VT_I4}, VT_DATE},
        {56, "SetDocDocParam2", {VT_BSTR, VT_BSTR, VT_I4, VT_BSTR}, VT_EMPTY},
        {62, "GetSubSubString", {VT_BSTR, VT_BSTR, VT_BSTR, VT_I4, VT_I4}, VT_BSTR},
        {75, "WriteTxtFile", {VT_BSTR, VT_BSTR}, VT_EMPTY},
        {-552, "AboutBox", {}, VT_EMPTY},
    };
    for (const auto& s : sample) {
        const CDispatchTable::Entry* e = page.Table().Find(s.id);
        ASSERT_TRUE(e) << s.name;
        EXPECT_EQ(e->name, s.name);
        EXPECT_EQ(e->params, s.params) << s.name;
        EXPECT_EQ(e->result, s.result) << s.name;
        EXPECT_EQ(page.GetIdOfName(s.name), s.id);
    }
    EXPECT_EQ(page.GetIdOfName("abcsum"), 23);

    // Script values convert into the method's types.
    EXPECT_EQ(Call(page, "AbcSum", {CVariant(Currency::FromRaw(210100))}),
              CVariant("Двадцать один рубль 01 копейка"));
    EXPECT_EQ(Call(page, "AbcNumber", {CVariant("2"), CVariant(1), CVariant::Double(2)}),
              CVariant("две"));
    EXPECT_EQ(Call(page, "AbcDate", {CVariant("05.01.2004")}), CVariant("05 январь 2004 г."));
    EXPECT_EQ(Call(page, "CYToStr", {CVariant("1234567,89")}), CVariant("1 234 567,89"));
    Call(page, "SetCYToStr", {CVariant(1), CVariant("-"), CVariant("")});
    EXPECT_EQ(Call(page, "CYToStr", {CVariant("1234567,89")}), CVariant("1 234 568"));
    EXPECT_EQ(Call(page, "RoundCY", {CVariant("2,5")}), CVariant(Currency::FromRaw(25000)));
    Call(page, "SetRoundCY");
    EXPECT_EQ(Call(page, "RoundCY", {CVariant("2,5")}), CVariant(Currency::FromUnits(3)));
    EXPECT_EQ(Call(page, "GetLastDay", {CVariant(2), CVariant(2003)}), CVariant("28.02.2003"));
    // A number too large for currency reaches the text methods as "1E+300".
    EXPECT_EQ(Call(page, "AbcSum", {CVariant::Double(1e300)}),
              CVariant("Ошибочная денежная сумма"));
    EXPECT_EQ(Call(page, "StrToCY", {CVariant(std::string(20, '9'))}), CVariant(Currency{}));
    ASSERT_EQ(site.prompt.messages.size(), 1u);
    EXPECT_EQ(site.prompt.messages[0].text, "Ошибка в функции StrToCY()");
    site.prompt.messages.clear();
    CVariant r;
    EXPECT_EQ(page.InvokeByName("GetParam", {}, r), DispStatus::BadParamCount);
    EXPECT_EQ(page.InvokeByName("SetPeriod", {CVariant("x"), CVariant(1)}, r),
              DispStatus::TypeMismatch);

    Call(page, "Beep");
    Call(page, "AboutBox");
    EXPECT_EQ(site.beeps, 1);
    ASSERT_EQ(site.prompt.messages.size(), 1u);
    EXPECT_EQ(site.prompt.messages[0].text, "VekPage Control, Version 3.2");
}

TEST_F(PageControlTest, BeforeLoadEverythingReadsEmptyAndNothingIsStored) {
    CVekPageCtrl page(site);
    page.SetModifyFlag(); // no main window known: nobody to tell
    EXPECT_EQ(modified, 0);
    Put(exchangePath, "untouched");
    EXPECT_EQ(page.GetParam("Параметр"), "");
    EXPECT_EQ(Call(page, "TSBD"), CVariant(Currency{}));
    EXPECT_EQ(page.GetQDocDoc("ЖурналДок"), 0);
    page.SetParam("x", "y");
    EXPECT_TRUE(page.IsModified());
    page.Store();
    page.StoreD();
    EXPECT_EQ(Bytes(exchangePath), "untouched");
    EXPECT_EQ(modified, 0);
    // Nothing is announced: Load finds nothing to read and may be called again.
    page.Load();
    EXPECT_FALSE(page.IsLoaded());
    Announce();
    page.SetModifyFlag(); // the pending announcement names the main window
    EXPECT_EQ(modified, 1);
    page.Load();
    EXPECT_TRUE(page.IsLoaded());
    EXPECT_EQ(page.GetParam("Параметр"), "старое");
    EXPECT_FALSE(page.IsModified()); // the changed flag of the file, 0 from the program
}

TEST_F(PageControlTest, LoadHappensOnceAndStoreWritesTheExchangeFileBack) {
    Announce();
    CVekPageCtrl page(site);
    page.Load();
    ASSERT_TRUE(page.IsLoaded());
    // A second page's announcement is not read by a second Load.
    books.SetProperty(CVariant("другое"), "Параметр");
    ASSERT_TRUE(WriteEmptyAnnouncement());
    Announce();
    page.Load();
    EXPECT_EQ(page.GetParam("Параметр"), "старое");
    EXPECT_NE(Bytes(dataPath)[0], '\0');

    // Store writes returned = 1 and the modified flag, then clears the flag;
    // a longer earlier content is cut off.
    Put(exchangePath, ExchangeBytes(0, 0, books) + std::string(1000, 'x'));
    page.SetParam("значение", "Новый");
    page.Store();
    EXPECT_EQ(Bytes(exchangePath), ExchangeBytes(1, 1, page.Data()));
    EXPECT_FALSE(page.IsModified());
    page.Store();
    EXPECT_EQ(Bytes(exchangePath), ExchangeBytes(1, 0, page.Data()));

    // StoreD tells the main window of changes first.
    page.SetParam("ещё", "Новый");
    page.StoreD();
    EXPECT_EQ(modified, 1);
    page.StoreD();
    EXPECT_EQ(modified, 1);
    page.SetModifyFlag();
    EXPECT_EQ(modified, 2);
}

TEST_F(PageControlTest, LockedFilesAreWaitedForAndDamagedOnesLeaveTheStoresEmpty) {
    Announce();
    auto holder = std::make_unique<CLockedFile>();
    ASSERT_EQ(holder->Open(exchangePath, CLockedFile::Mode::Read), FileError::None);
    site.onPause = [&](int n) {
        if (n == 2)
            holder.reset();
    };
    CVekPageCtrl page(site);
    page.Load();
    EXPECT_TRUE(page.IsLoaded());
    EXPECT_EQ(site.pauses, 2);

    // A damaged exchange file: the announcement is consumed, nothing is loaded.
    Announce();
    std::string bytes = Bytes(exchangePath);
    Put(exchangePath, bytes.substr(0, bytes.size() - 5));
    CVekPageCtrl damaged(site);
    damaged.Load();
    EXPECT_FALSE(damaged.IsLoaded());
    EXPECT_EQ(damaged.Data().GetSize(), 0u);
    EXPECT_EQ(Bytes(dataPath)[0], '\0');

    // A damaged data file and a missing exchange file end Load silently.
    Put(dataPath, "\x40short");
    damaged.Load();
    Put(dataPath, AnnouncementBytes(temp.file("missing.tmp"), 1));
    damaged.Load();
    EXPECT_FALSE(damaged.IsLoaded());
    std::remove(dataPath.c_str());
    damaged.Load();
    EXPECT_TRUE(damaged.Registry()); // it has its window, whatever became of the files
    EXPECT_FALSE(damaged.IsLoaded());
    EXPECT_TRUE(site.prompt.messages.empty());
}

TEST_F(PageControlTest, ParametersAreStoredOnlyWhenTheyChange) {
    Announce();
    CVekPageCtrl page(site);
    page.Load();
    EXPECT_EQ(page.GetParam("Число"), ""); // not a text
    EXPECT_EQ(page.GetParam("Нет такого"), "");
    page.SetParam("старое", "Параметр");
    EXPECT_FALSE(page.IsModified());
    page.SetParam("", "Нет такого");
    EXPECT_FALSE(page.IsModified());
    const std::string odd = "a.b;c\"d'\\e\r\nж\t漢€";
    page.SetParam(odd, odd);
    EXPECT_TRUE(page.IsModified());
    EXPECT_EQ(page.GetParam(odd), odd);

    // The current document journal and document.
    EXPECT_EQ(page.GetDocParam("Покупатель"), "ООО «Ромашка»");
    EXPECT_EQ(page.GetDocDocParam("Количество"), "5 шт.");
    EXPECT_EQ(page.GetDocParam2("ЖурналДок", "Покупатель"), "ООО «Ромашка»");
    EXPECT_EQ(page.GetDocDocParam2("ЖурналДок", 0, "Количество"), "первый");
    EXPECT_EQ(page.GetDocDocParam2("ЖурналДок", 2, "Количество"), "5 шт.");
    EXPECT_EQ(page.GetDocDocParam2("ЖурналДок", 3, "Количество"), "");
    EXPECT_EQ(page.GetDocDocNumber(), "12");
    EXPECT_EQ(page.GetDocDocDate(), MakeDate(2004, 5, 6)); // the time of day dropped
    EXPECT_EQ(page.GetDocDocComment(), "Счёт за май");
    EXPECT_EQ(page.GetQDocDoc("ЖурналДок"), 3);
    EXPECT_EQ(page.GetDocDocNumber2("ЖурналДок", 0), "3");
    EXPECT_EQ(page.GetDocDocDate2("ЖурналДок", 2), MakeDate(2004, 5, 6));
    EXPECT_EQ(page.GetDocDocComment2("ЖурналДок", 2), "Счёт за май");
    EXPECT_EQ(page.GetDocDocNumber2("ЖурналДок", -1), "");

    page.Store();
    page.SetDocDocNumber("12");
    page.SetDocDocDate(MakeDate(2004, 5, 6) + 0.25);
    page.SetDocParam("ООО «Ромашка»", "Покупатель");
    page.SetDocDocParam2("первый", "ЖурналДок", 0, "Количество");
    EXPECT_FALSE(page.IsModified());
    page.SetDocDocDate(MakeDate(2004, 5, 7));
    EXPECT_TRUE(page.IsModified());
    EXPECT_EQ(page.GetDocDocDate(), MakeDate(2004, 5, 7));
    page.SetDocDocNumber("13");
    page.SetDocDocParam("6 шт.", "Количество");
    page.SetDocParam2("ИП", "ЖурналДок", "Покупатель");
    page.SetDocDocParam2("второй", "ЖурналДок", 1, "Количество");
    page.SetDocDocParam2("лишний", "ЖурналДок", 5, "Количество");
    EXPECT_EQ(page.GetDocDocNumber(), "13");
    EXPECT_EQ(page.Data().GetProperty("ЖурналДок.7.Количество"), CVariant("6 шт."));
    EXPECT_EQ(page.Data().GetProperty("ЖурналДок.Покупатель"), CVariant("ИП"));
    EXPECT_EQ(page.Data().GetProperty("ЖурналДок.1.Количество"), CVariant("второй"));
    EXPECT_EQ(page.GetQDocDoc("ЖурналДок"), 3);
}

TEST_F(PageControlTest, ReloadChoosesTheDocumentOfTheNextNewDocDoc) {
    Announce();
    CVekPageCtrl page(site);
    CStoringPage script;
    script.control = &page;
    page.Advise(&script);
    page.Load();
    SendWindowMessage(page.Window(), RegisterWindowMessage("WM_VEK_RELOAD"), 0);
    EXPECT_EQ(script.events, std::vector<std::string>{"2 onreload"});
    page.NewDocDoc();
    EXPECT_EQ(page.GetParam("_CurrentDocDocIndex"), "0");
    EXPECT_EQ(page.GetDocDocNumber(), "3");
    EXPECT_TRUE(page.IsModified());
}

TEST_F(PageControlTest, SetPeriodTakesWholeMonthsOfThePeriodsYear) {
    books.SetProperty(CVariant::Date(MakeDate(2004, 12, 31)), schema::kDate2);
    Announce();
    CVekPageCtrl page(site);
    EXPECT_EQ(page.GetDate1(), MakeDate(2001, 1, 1)); // before Load: the store's fallback
    page.Load();
    EXPECT_EQ(Call(page, "GetDate1"), CVariant::Date(MakeDate(2004, 4, 1)));
    EXPECT_EQ(Call(page, "GetMonth2"), CVariant(12));
    EXPECT_EQ(page.SetPeriod(2, 2), 2004);
    EXPECT_EQ(page.GetDate1(), MakeDate(2004, 2, 1));
    EXPECT_EQ(page.GetDate2(), MakeDate(2004, 2, 29));
    for (auto [b, e] : {std::pair{5, 3}, {0, 3}, {3, 13}, {-1, -1}})
        EXPECT_EQ(page.SetPeriod(b, e), 0) << b << " " << e;
    EXPECT_EQ(page.GetDate2(), MakeDate(2004, 2, 29));
    EXPECT_EQ(page.SetPeriod(1, 12), 2004);
    EXPECT_EQ(Call(page, "GetDay2"), CVariant(31));
    EXPECT_EQ(Call(page, "GetYear1"), CVariant(2004));
    // The books' own period is not the control's.
    EXPECT_EQ(page.Data().GetProperty(schema::kDate1), CVariant::Date(MakeDate(2004, 4, 1)));
    EXPECT_FALSE(page.IsModified());
}

TEST_F(PageControlTest, PostingTableThroughTheControl) {
    CBooksBuilder b;
    const int a60 = b.Account(60, 0, "Поставщики"), a51 = b.Account(51, 0, "Банк");
    const int j = b.Journal("Банк"), t = b.OperType(j, "Оплата");
    b.Posting(j, t, a60, a51, "1/4");
    b.Operation(j, t, Currency::FromUnits(100));
    b.books.SetField(CVariant::Date(MakeDate(2004, 3, 1)), schema::Operations(j), 0, schema::kDate);
    b.books.CopyTo(books);
    Announce();
    CVekPageCtrl page(site);
    page.Load();

    Call(page, "SetCheckT", {CVariant(3)});
    EXPECT_EQ(Call(page, "GetFirstCheckT"), CVariant(3));
    Call(page, "SetCYToStr", {CVariant(0), CVariant(""), CVariant(".")});
    Call(page, "MakeT");
    EXPECT_EQ(Call(page, "GetFirstCheckT"), CVariant(-1)); // emptied by MakeT
    EXPECT_EQ(Call(page, "GetQT"), CVariant(1));
    EXPECT_EQ(Call(page, "GetTField", {CVariant(0), CVariant("Sum")}), CVariant("25.00"));
    EXPECT_EQ(Call(page, "GetTField", {CVariant(0), CVariant("Debit")}), CVariant("60"));
    Call(page, "SetTField", {CVariant("2"), CVariant(0), CVariant("_Factor")});
    EXPECT_FALSE(page.IsModified());
    EXPECT_EQ(Call(page, "GetTField", {CVariant(0), CVariant("_Factor")}), CVariant("1/4"));
    Call(page, "SetTField", {CVariant("стр. 010"), CVariant(0), CVariant("Строка")});
    EXPECT_TRUE(page.IsModified());
    EXPECT_EQ(Call(page, "GetTField", {CVariant(0), CVariant("Строка")}), CVariant("стр. 010"));
}

// Books for the turnover methods: 60 with an opening balance and a
// subaccount, 41 with analytic subaccounts, payments in March and May.
struct CTurnoverBooks : CBooksBuilder {
    int a60, a6001, a51, a41, a41a;
    int j, pay, buy;
    CTurnoverBooks() {
        a60 = Account(60, 0, "Поставщики");
        a6001 = Account(60, 1, "Поставщики товаров");
        a51 = Account(51, 0, "Банк");
        a41 = Account(41, 0, "Товары");
        a41a = Analytic(a41, "ТоварА", "Товар А");
        Balance(a51, Currency::FromUnits(1000), {});
        Balance(a41, Currency::FromUnits(70), {}, a41a);
        j = Journal("Банк");
        pay = OperType(j, "Оплата");
        Posting(j, pay, a6001, a51);
        buy = OperType(j, "Покупка");
        Posting(j, buy, a41, a6001);
        Posting(j, buy, a41, a6001, "20%");
        books.SetFieldById(CVariant("НДС"), schema::PostingTypes(j, buy), 1, schema::kCor);
        Dated(pay, 300, MakeDate(2004, 3, 15));
        Dated(buy, 100, MakeDate(2004, 5, 20), {{a41, a41a}});
        books.SetProperty(CVariant::Date(MakeDate(2004, 1, 1)), schema::kDate0);
        books.SetProperty(CVariant::Date(MakeDate(2004, 1, 1)), schema::kDate1);
        books.SetProperty(CVariant::Date(MakeDate(2004, 12, 31)), schema::kDate2);
    }
    void Dated(int type, int64_t sum, double date,
               const std::vector<std::pair<int, int>>& ch = {}) {
        Operation(j, type, Currency::FromUnits(sum), ch);
        std::string list = schema::Operations(j);
        books.SetField(CVariant::Date(date), list, books.GetCount(list) - 1, schema::kDate);
    }
};

Currency Rub(int64_t r) {
    return Currency::FromUnits(r);
}

TEST_F(PageControlTest, TurnoversOverTheControlsOwnPeriod) {
    CTurnoverBooks b;
    books.RemoveAll();
    b.books.CopyTo(books);
    Announce();
    CVekPageCtrl page(site);
    page.Load();

    EXPECT_EQ(Call(page, "TSBD"), CVariant(Currency{})); // nothing computed yet
    EXPECT_EQ(Call(page, "SBD", {CVariant("51")}), CVariant(Rub(1000)));
    EXPECT_EQ(page.Turnover("51", TurnColumn::OC), Rub(300));
    EXPECT_EQ(page.Turnover("51", TurnColumn::SED), Rub(700));
    EXPECT_EQ(page.Turnover("60", TurnColumn::OD), Rub(300)); // its subaccount rolled up
    EXPECT_EQ(page.Turnover("60-1", TurnColumn::OC), Rub(120));
    // Analytic values without any earlier call: every analytic sheet is made.
    EXPECT_EQ(page.Turnover("41-ТоварА", TurnColumn::SBD), Rub(70));
    EXPECT_EQ(page.Turnover("41-ТоварА", TurnColumn::OD), Rub(120));
    EXPECT_EQ(page.Turnover("41-Нет", TurnColumn::OD), Rub(0));
    EXPECT_EQ(Call(page, "TSBD"), CVariant(Rub(1070)));
    EXPECT_EQ(Call(page, "TRD"), CVariant(Rub(420)));
    EXPECT_EQ(Call(page, "ST", {CVariant("41"), CVariant("60-1")}), CVariant(Rub(120)));
    EXPECT_EQ(Call(page, "ST2", {CVariant("41"), CVariant("60"), CVariant("НДС")}),
              CVariant(Rub(20)));
    EXPECT_EQ(Call(page, "ST2", {CVariant("41"), CVariant("60"), CVariant("")}),
              CVariant(Rub(120)));

    // The period of the control moves; the books' own period stays.
    EXPECT_EQ(page.SetPeriod(4, 12), 2004);
    EXPECT_TRUE(page.NeedsRecalc());
    EXPECT_EQ(page.Turnover("51", TurnColumn::SBD), Rub(700));
    EXPECT_EQ(page.Turnover("51", TurnColumn::OC), Rub(0));
    EXPECT_FALSE(page.NeedsRecalc());
    EXPECT_EQ(Call(page, "ST", {CVariant("60"), CVariant("51")}), CVariant(Rub(0)));
    EXPECT_EQ(page.Data().GetProperty(schema::kDate1), CVariant::Date(MakeDate(2004, 1, 1)));
    EXPECT_TRUE(site.prompt.messages.empty());
}

TEST_F(PageControlTest, TurnoverFailuresAreToldAndGiveZero) {
    CTurnoverBooks b;
    // A factor the control complains about, and one that overflows the amounts.
    b.Posting(b.j, b.pay, b.a51, b.a6001, "3/0");
    books.RemoveAll();
    b.books.CopyTo(books);
    Announce();
    CVekPageCtrl page(site);
    page.Load();
    EXPECT_EQ(page.Turnover("51", TurnColumn::OD), Rub(900)); // 3/0 reads as 3
    page.Turnover("51", TurnColumn::OD);                      // computed once: no second complaint
    ASSERT_EQ(site.prompt.messages.size(), 1u);
    EXPECT_EQ(site.prompt.messages[0].text, "Ошибка #4 в функции FactorString()");

    site.prompt.messages.clear();
    CVariantTree huge;
    books.CopyTo(huge);
    huge.SetField(CVariant(std::string(15, '9')), schema::PostingTypes(b.j, b.pay), 0,
                  schema::kFactor);
    ASSERT_TRUE(WriteEmptyAnnouncement());
    ASSERT_TRUE(exchange->SendDataToPage(true, huge, exchangePath, "Счёт"));
    CVekPageCtrl overflow(site);
    overflow.Load();
    EXPECT_EQ(Call(overflow, "SBD", {CVariant("51")}), CVariant(Currency{}));
    ASSERT_FALSE(site.prompt.messages.empty());
    EXPECT_EQ(site.prompt.messages.back().text, "Ошибка в функции CalcTurn()");
    EXPECT_EQ(site.prompt.messages.back().icon, MsgIcon::Stop);
    // The posting table meets the same amount and says which method failed.
    Call(overflow, "MakeT");
    EXPECT_EQ(site.prompt.messages.back().text, "Ошибка в функции MakeT()");
}

} // namespace
