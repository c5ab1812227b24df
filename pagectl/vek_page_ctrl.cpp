#include "pagectl/vek_page_ctrl.h"

#include "document/page_exchange.h"
#include "pagectl/delimited_text.h"
#include "pagectl/factor_check.h"
#include "pagectl/page_setup.h"
#include "store/format.h"
#include "store/schema.h"
#include "system/locked_file.h"

#include <array>

namespace {

using Args = std::vector<CVariant>;

// Parameter values are texts; anything else reads as the empty text.
std::string TextOf(const CVariant& v) {
    return v.type() == VT_BSTR ? v.str() : std::string();
}

std::string Joined(std::string_view a, std::string_view b) {
    return std::string(a) + "." + std::string(b);
}

CVariant Zero(VarType type) {
    switch (type) {
    case VT_BSTR:
        return CVariant("");
    case VT_CY:
        return CVariant(Currency{});
    case VT_I4:
        return CVariant(0);
    case VT_DATE:
        return CVariant::Date(0);
    case VT_BOOL:
        return CVariant::Bool(false);
    default:
        return {};
    }
}

int Year(double date) {
    DateParts p;
    return DecodeDate(date, p) ? p.year : 0;
}

const std::array<std::string_view, 2> kPeriod = {schema::kDate1, schema::kDate2};

} // namespace

CVekPageCtrl::CVekPageCtrl(IControlSite& site)
    : m_site(site), m_msgRegister(RegisterWindowMessage(kMsgPageRegister)),
      m_msgModify(RegisterWindowMessage(kMsgPageModify)),
      m_msgStore(RegisterWindowMessage(kMsgStore)), m_msgReload(RegisterWindowMessage(kMsgReload)),
      // The control's engine: the period is the control's own, every
      // analytic sheet is computed with the main one, and failures are told
      // to the user as "Ошибка в функции …()".
      m_engine(m_data, m_results,
               CTurnoverOptions{.periodFromResults = true,
                                .analyticSheetsOfAllLines = true,
                                .failures = &site.Prompt()}) {
    m_window = CreateWindowHandle([this](uint32_t message, uintptr_t wParam, intptr_t) {
        return OnMessage(message, wParam);
    });
    BuildTable();
}

CVekPageCtrl::~CVekPageCtrl() {
    DestroyWindowHandle(m_window);
}

// The dispatch interface, in the order of its identifiers.
void CVekPageCtrl::BuildTable() {
    CDispatchTable& t = m_table;
    const VarType S = VT_BSTR, I = VT_I4, CY = VT_CY, D = VT_DATE, B = VT_BOOL, N = VT_EMPTY;
    auto none = [](auto f) {
        return [f](const Args& a) {
            f(a);
            return CVariant();
        };
    };
    auto total = [this](TurnColumn column) {
        return [this, column](const Args&) { return CVariant(Total(column)); };
    };
    auto account = [this](TurnColumn column) {
        return [this, column](const Args& a) { return CVariant(Turnover(a[0].str(), column)); };
    };
    auto date = [](double d) { return CVariant::Date(d); };

    t.Add(1, "CYToStr", {CY}, S,
          [this](const Args& a) { return CVariant(CYToStr(a[0].cy(), m_style)); });
    t.Add(2, "Load", {}, N, none([this](const Args&) { Load(); }));
    t.Add(3, "SBD", {S}, CY, account(TurnColumn::SBD));
    t.Add(4, "SBC", {S}, CY, account(TurnColumn::SBC));
    t.Add(5, "RD", {S}, CY, account(TurnColumn::OD));
    t.Add(6, "RC", {S}, CY, account(TurnColumn::OC));
    t.Add(7, "SED", {S}, CY, account(TurnColumn::SED));
    t.Add(8, "SEC", {S}, CY, account(TurnColumn::SEC));
    t.Add(9, "ST", {S, S}, CY,
          [this](const Args& a) { return CVariant(ST(a[0].str(), a[1].str())); });
    t.Add(10, "TSBD", {}, CY, total(TurnColumn::SBD));
    t.Add(11, "TSBC", {}, CY, total(TurnColumn::SBC));
    t.Add(12, "TRD", {}, CY, total(TurnColumn::OD));
    t.Add(13, "TRC", {}, CY, total(TurnColumn::OC));
    t.Add(14, "TSED", {}, CY, total(TurnColumn::SED));
    t.Add(15, "TSEC", {}, CY, total(TurnColumn::SEC));
    t.Add(16, "SetPeriod", {I, I}, I,
          [this](const Args& a) { return CVariant(SetPeriod(a[0].i4(), a[1].i4())); });
    t.Add(17, "GetParam", {S}, S, [this](const Args& a) { return CVariant(GetParam(a[0].str())); });
    t.Add(18, "SetParam", {S, S}, N,
          none([this](const Args& a) { SetParam(a[0].str(), a[1].str()); }));
    t.Add(19, "Store", {}, N, none([this](const Args&) { Store(); }));
    t.Add(20, "Registry", {}, B, [this](const Args&) { return CVariant::Bool(Registry()); });
    t.Add(21, "GetDocParam", {S}, S,
          [this](const Args& a) { return CVariant(GetDocParam(a[0].str())); });
    t.Add(22, "SetDocParam", {S, S}, N,
          none([this](const Args& a) { SetDocParam(a[0].str(), a[1].str()); }));
    t.Add(23, "AbcSum", {S}, S, [](const Args& a) { return CVariant(AbcSum(a[0].str())); });
    t.Add(24, "GetDocDocParam", {S}, S,
          [this](const Args& a) { return CVariant(GetDocDocParam(a[0].str())); });
    t.Add(25, "SetDocDocParam", {S, S}, N,
          none([this](const Args& a) { SetDocDocParam(a[0].str(), a[1].str()); }));
    t.Add(26, "NewDocDoc", {}, N, none([this](const Args&) { NewDocDoc(); }));
    t.Add(27, "GetDocDocNumber", {}, S,
          [this](const Args&) { return CVariant(GetDocDocNumber()); });
    t.Add(28, "SetDocDocNumber", {S}, N,
          none([this](const Args& a) { SetDocDocNumber(a[0].str()); }));
    t.Add(29, "GetDocDocDate", {}, D, [this, date](const Args&) { return date(GetDocDocDate()); });
    t.Add(30, "SetDocDocDate", {D}, N, none([this](const Args& a) { SetDocDocDate(a[0].date()); }));
    t.Add(31, "SetModifyFlag", {}, N, none([this](const Args&) { SetModifyFlag(); }));
    t.Add(32, "Sum", {S, I}, S, [](const Args& a) { return CVariant(Sum(a[0].str(), a[1].i4())); });
    t.Add(33, "GetDate1", {}, D, [this, date](const Args&) { return date(GetDate1()); });
    t.Add(34, "GetDate2", {}, D, [this, date](const Args&) { return date(GetDate2()); });
    auto part = [this](bool second, int DateParts::*field) {
        return [this, second, field](const Args&) {
            DateParts p;
            return CVariant(DecodeDate(second ? GetDate2() : GetDate1(), p) ? p.*field : 0);
        };
    };
    t.Add(35, "GetYear1", {}, I, part(false, &DateParts::year));
    t.Add(36, "GetYear2", {}, I, part(true, &DateParts::year));
    t.Add(37, "GetMonth1", {}, I, part(false, &DateParts::month));
    t.Add(38, "GetMonth2", {}, I, part(true, &DateParts::month));
    t.Add(39, "GetDay1", {}, I, part(false, &DateParts::day));
    t.Add(40, "GetDay2", {}, I, part(true, &DateParts::day));
    t.Add(41, "RoundCY", {CY}, CY,
          [this](const Args& a) { return CVariant(RoundCY(a[0].cy(), m_style)); });
    t.Add(42, "SetRoundCY", {}, N, none([this](const Args&) { m_style.rounding = true; }));
    t.Add(43, "StoreD", {}, N, none([this](const Args&) { StoreD(); }));
    t.Add(44, "AbcDate", {D}, S, [](const Args& a) { return CVariant(AbcDate(a[0].date())); });
    t.Add(45, "SetCYToStr", {I, S, S}, N,
          none([this](const Args& a) { SetCYToStr(m_style, a[0].i4(), a[1].str(), a[2].str()); }));
    t.Add(46, "StrToCY", {S}, CY, [](const Args& a) { return CVariant(StrToCY(a[0].str())); });
    t.Add(47, "GetQDocDoc", {S}, I,
          [this](const Args& a) { return CVariant(GetQDocDoc(a[0].str())); });
    t.Add(48, "GetDocDocDate2", {S, I}, D,
          [this, date](const Args& a) { return date(GetDocDocDate2(a[0].str(), a[1].i4())); });
    t.Add(49, "GetDocDocNumber2", {S, I}, S,
          [this](const Args& a) { return CVariant(GetDocDocNumber2(a[0].str(), a[1].i4())); });
    t.Add(50, "GetDocDocParam2", {S, I, S}, S, [this](const Args& a) {
        return CVariant(GetDocDocParam2(a[0].str(), a[1].i4(), a[2].str()));
    });
    t.Add(51, "GetDocParam2", {S, S}, S,
          [this](const Args& a) { return CVariant(GetDocParam2(a[0].str(), a[1].str())); });
    t.Add(52, "AbcNumber", {I, I, I}, S,
          [](const Args& a) { return CVariant(AbcNumber(a[0].i4(), a[1].i4(), a[2].i4())); });
    t.Add(53, "Beep", {}, N, none([this](const Args&) { m_site.Beep(); }));
    t.Add(54, "GetDocDocComment2", {S, I}, S,
          [this](const Args& a) { return CVariant(GetDocDocComment2(a[0].str(), a[1].i4())); });
    t.Add(55, "GetDocDocComment", {}, S,
          [this](const Args&) { return CVariant(GetDocDocComment()); });
    t.Add(56, "SetDocDocParam2", {S, S, I, S}, N, none([this](const Args& a) {
              SetDocDocParam2(a[0].str(), a[1].str(), a[2].i4(), a[3].str());
          }));
    t.Add(57, "SetDocParam2", {S, S, S}, N,
          none([this](const Args& a) { SetDocParam2(a[0].str(), a[1].str(), a[2].str()); }));
    t.Add(58, "SetMargins", {I}, N, none([](const Args& a) { SetMargins(a[0].i4()); }));
    t.Add(59, "MakeT", {}, N, none([this](const Args&) { MakeT(); }));
    t.Add(60, "GetQT", {}, I, [this](const Args&) { return CVariant(GetQT()); });
    t.Add(61, "GetTField", {I, S}, S,
          [this](const Args& a) { return CVariant(GetTField(a[0].i4(), a[1].str())); });
    t.Add(62, "GetSubSubString", {S, S, S, I, I}, S, [](const Args& a) {
        return CVariant(GetSubSubString(a[0].str(), a[1].str(), a[2].str(), a[3].i4(), a[4].i4()));
    });
    t.Add(63, "GetSubSubString2", {S, S, S, S}, S, [](const Args& a) {
        return CVariant(GetSubSubString2(a[0].str(), a[1].str(), a[2].str(), a[3].str()));
    });
    t.Add(64, "IdentString", {S}, S,
          [](const Args& a) { return CVariant(IdentString(a[0].str())); });
    t.Add(65, "GetQChar", {S, S}, I,
          [](const Args& a) { return CVariant(GetQChar(a[0].str(), a[1].str())); });
    t.Add(66, "GetHideString", {S}, S,
          [](const Args& a) { return CVariant(GetHideString(a[0].str())); });
    t.Add(67, "SetCheckT", {I}, N, none([this](const Args& a) { m_checks.Add(a[0].i4()); }));
    t.Add(68, "GetFirstCheckT", {}, I, [this](const Args&) { return CVariant(m_checks.First()); });
    t.Add(69, "GetNextCheckT", {}, I, [this](const Args&) { return CVariant(m_checks.Next()); });
    t.Add(70, "SetTField", {S, I, S}, N,
          none([this](const Args& a) { SetTField(a[0].str(), a[1].i4(), a[2].str()); }));
    t.Add(71, "GetAbcMonth", {I}, S,
          [](const Args& a) { return CVariant(GetAbcMonth(a[0].i4())); });
    t.Add(72, "GetLastDay", {I, I}, S,
          [](const Args& a) { return CVariant(GetLastDay(a[0].i4(), a[1].i4())); });
    t.Add(73, "GetAbcMonth2", {I}, S,
          [](const Args& a) { return CVariant(GetAbcMonth2(a[0].i4())); });
    t.Add(74, "ST2", {S, S, S}, CY,
          [this](const Args& a) { return CVariant(ST(a[0].str(), a[1].str(), a[2].str())); });
    t.Add(75, "WriteTxtFile", {S, S}, N,
          none([](const Args& a) { WriteTxtFile(a[0].str(), a[1].str()); }));
    t.Add(-552, "AboutBox", {}, N, none([this](const Args&) {
        m_site.Prompt().Show("VekPage Control, Version 3.2", MsgButtons::Ok, MsgIcon::Information);
    }));
}

std::optional<int> CVekPageCtrl::GetIdOfName(std::string_view name) const {
    return m_table.IdOfName(name);
}

DispStatus CVekPageCtrl::Invoke(int dispId, const std::vector<CVariant>& args, CVariant& result) {
    try {
        return m_table.Invoke(dispId, args, result);
    } catch (...) {
        // An unexpected failure (the books may be damaged in ways no check
        // foresaw) must not take the page down with it.
        const CDispatchTable::Entry* e = m_table.Find(dispId);
        m_site.Prompt().Error("Ошибка в функции " + (e ? e->name : std::string()) + "()");
        result = e ? Zero(e->result) : CVariant();
        return DispStatus::Ok;
    }
}

intptr_t CVekPageCtrl::OnMessage(uint32_t message, uintptr_t wParam) {
    if (message == m_msgStore) {
        Fire(kEventOnStore, "onstore");
    } else if (message == m_msgReload) {
        m_reloadItem = static_cast<uint32_t>(wParam);
        Fire(kEventOnReload, "onreload");
    }
    return 0;
}

void CVekPageCtrl::Fire(int id, const char* name) {
    if (m_sink)
        m_sink->OnControlEvent(id, name);
}

// Before Load the main window is known only from a pending announcement,
// which is read here without being consumed.
WindowHandle CVekPageCtrl::PeekMainWindow() {
    if (m_mainWindow)
        return m_mainWindow;
    CLockedFile data;
    if (data.OpenWhenFree(DataFilePath(), CLockedFile::Mode::Read,
                          [this](int ms) { m_site.Pause(ms); }) != FileError::None)
        return 0;
    std::string bytes = data.ReadToEnd();
    CByteReader in(bytes);
    std::string path = in.rawAnsiString();
    WindowHandle main = in.u32();
    return in.ok() && !path.empty() ? main : 0;
}

bool CVekPageCtrl::Registry() {
    if (!m_window)
        return false;
    if (WindowHandle main = PeekMainWindow())
        SendWindowMessage(main, m_msgRegister, m_window);
    return true;
}

void CVekPageCtrl::SetModifyFlag() {
    if (WindowHandle main = PeekMainWindow())
        SendWindowMessage(main, m_msgModify, 0, 0);
}

void CVekPageCtrl::Load() {
    if (m_loaded)
        return;
    auto pause = [this](int ms) { m_site.Pause(ms); };
    CLockedFile data;
    if (data.OpenWhenFree(DataFilePath(), CLockedFile::Mode::ReadWrite, pause) != FileError::None)
        return;
    std::string bytes = data.ReadToEnd();
    CByteReader in(bytes);
    const std::string exchangePath = in.ansiString();
    const WindowHandle main = in.u32();
    if (!in.ok() || exchangePath.empty())
        return; // nothing announced
    // Consume the announcement: an empty string over its first byte.
    if (!data.Rewind() || !data.Write(std::string(1, '\0')))
        return;
    data.Close();

    CLockedFile exchange;
    if (exchange.OpenWhenFree(exchangePath, CLockedFile::Mode::Read, pause) != FileError::None)
        return;
    std::string books = exchange.ReadToEnd();
    exchange.Close();
    CByteReader ex(books);
    ex.i32(); // the returned mark
    const int32_t changed = ex.i32();
    CVariantTree loaded;
    if (!ex.ok() || !loaded.Load(ex))
        return;
    m_data.RemoveAll();
    loaded.CopyTo(m_data);
    m_modified = changed;
    m_exchangePath = exchangePath;
    m_mainWindow = main;
    for (std::string_view d : kPeriod)
        m_results.SetProperty(m_data.GetProperty(d), d);
    m_loaded = true;
    // Results computed on the empty books before Load no longer hold.
    m_engine.SetRecalc();
    // The main window now certainly knows which page holds its books, even
    // when the script called Load without waiting for Registry.
    SendWindowMessage(m_mainWindow, m_msgRegister, m_window);
}

void CVekPageCtrl::Store() {
    if (!m_loaded)
        return;
    CLockedFile exchange;
    if (exchange.OpenWhenFree(m_exchangePath, CLockedFile::Mode::Write,
                              [this](int ms) { m_site.Pause(ms); }) != FileError::None)
        return;
    CByteWriter out;
    out.i32(1);
    out.i32(m_modified);
    m_data.Store(out);
    // Cut what a longer earlier content left behind: the reader takes the
    // store to the end of the file.
    if (exchange.Write(out.buffer()) && exchange.Truncate())
        m_modified = 0;
}

void CVekPageCtrl::StoreD() {
    if (!m_loaded)
        return;
    if (m_modified)
        SendWindowMessage(m_mainWindow, m_msgModify, 0, 0);
    Store();
}

void CVekPageCtrl::SetText(std::string_view value, const std::string& key) {
    if (TextOf(m_data.GetProperty(key)) == value)
        return;
    m_data.SetProperty(CVariant(value), key);
    m_modified = 1;
}

std::string CVekPageCtrl::GetParam(std::string_view name) const {
    return TextOf(m_data.GetProperty(name));
}

void CVekPageCtrl::SetParam(std::string_view value, std::string_view name) {
    SetText(value, std::string(name));
}

std::string CVekPageCtrl::GetDocParam(std::string_view name) const {
    return GetParam(Joined(TextOf(m_data.GetProperty(schema::kCurrentDoc)), name));
}

void CVekPageCtrl::SetDocParam(std::string_view value, std::string_view name) {
    SetText(value, Joined(TextOf(m_data.GetProperty(schema::kCurrentDoc)), name));
}

std::string CVekPageCtrl::GetDocDocParam(std::string_view name) const {
    return GetDocParam(Joined(TextOf(m_data.GetProperty(schema::kCurrentDocDocIndex)), name));
}

void CVekPageCtrl::SetDocDocParam(std::string_view value, std::string_view name) {
    SetDocParam(value, Joined(TextOf(m_data.GetProperty(schema::kCurrentDocDocIndex)), name));
}

std::string CVekPageCtrl::GetDocParam2(std::string_view doc, std::string_view name) const {
    return GetParam(Joined(doc, name));
}

void CVekPageCtrl::SetDocParam2(std::string_view value, std::string_view doc,
                                std::string_view name) {
    SetText(value, Joined(doc, name));
}

int CVekPageCtrl::DocPos(std::string_view doc, int pos) const {
    return pos >= 0 && pos < GetQDocDoc(doc) ? pos : -1;
}

std::string CVekPageCtrl::GetDocDocParam2(std::string_view doc, int pos,
                                          std::string_view name) const {
    if (DocPos(doc, pos) < 0)
        return {};
    const int id = m_data.GetItemId(schema::Documents(doc), pos);
    return GetParam(Joined(Joined(doc, std::to_string(id)), name));
}

void CVekPageCtrl::SetDocDocParam2(std::string_view value, std::string_view doc, int pos,
                                   std::string_view name) {
    if (DocPos(doc, pos) < 0)
        return;
    const int id = m_data.GetItemId(schema::Documents(doc), pos);
    SetText(value, Joined(Joined(doc, std::to_string(id)), name));
}

std::string CVekPageCtrl::CurrentDocList() const {
    return schema::Documents(TextOf(m_data.GetProperty(schema::kCurrentDoc)));
}

int CVekPageCtrl::CurrentDocPos() const {
    const std::string list = CurrentDocList();
    const int id = IntOfText(TextOf(m_data.GetProperty(schema::kCurrentDocDocIndex)));
    const int pos = m_data.FindItem(list, id);
    return pos < m_data.GetCount(list) ? pos : -1;
}

std::string CVekPageCtrl::GetDocDocNumber() const {
    const int pos = CurrentDocPos();
    return pos < 0 ? std::string()
                   : TextOf(m_data.GetField(CurrentDocList(), pos, schema::kDocNum));
}

void CVekPageCtrl::SetDocField(const CVariant& value, std::string_view field) {
    const int pos = CurrentDocPos();
    if (pos < 0)
        return; // no current document: nothing to write to
    const std::string list = CurrentDocList();
    const CVariant stored = m_data.GetField(list, pos, field);
    const bool same = value.type() == VT_DATE
                          ? stored.type() == VT_DATE && stored.date() == value.date()
                          : TextOf(stored) == value.str();
    if (same)
        return;
    m_data.SetField(value, list, pos, field);
    m_modified = 1;
}

void CVekPageCtrl::SetDocDocNumber(std::string_view number) {
    SetDocField(CVariant(number), schema::kDocNum);
}

double CVekPageCtrl::GetDocDocDate() const {
    const int pos = CurrentDocPos();
    return VarToDate(pos < 0 ? CVariant() : m_data.GetField(CurrentDocList(), pos, schema::kDate));
}

void CVekPageCtrl::SetDocDocDate(double date) {
    SetDocField(CVariant::Date(date), schema::kDate);
}

std::string CVekPageCtrl::GetDocDocComment() const {
    const int pos = CurrentDocPos();
    return pos < 0 ? std::string()
                   : TextOf(m_data.GetField(CurrentDocList(), pos, schema::kComment));
}

int CVekPageCtrl::GetQDocDoc(std::string_view doc) const {
    return m_data.GetCount(schema::Documents(doc));
}

double CVekPageCtrl::GetDocDocDate2(std::string_view doc, int pos) const {
    return VarToDate(DocPos(doc, pos) < 0
                         ? CVariant()
                         : m_data.GetField(schema::Documents(doc), pos, schema::kDate));
}

std::string CVekPageCtrl::GetDocDocNumber2(std::string_view doc, int pos) const {
    return DocPos(doc, pos) < 0
               ? std::string()
               : TextOf(m_data.GetField(schema::Documents(doc), pos, schema::kDocNum));
}

std::string CVekPageCtrl::GetDocDocComment2(std::string_view doc, int pos) const {
    return DocPos(doc, pos) < 0
               ? std::string()
               : TextOf(m_data.GetField(schema::Documents(doc), pos, schema::kComment));
}

void CVekPageCtrl::NewDocDoc() {
    SetText(std::to_string(m_reloadItem), std::string(schema::kCurrentDocDocIndex));
}

double CVekPageCtrl::GetDate1() const {
    return VarToDate(m_results.GetProperty(schema::kDate1));
}

double CVekPageCtrl::GetDate2() const {
    return VarToDate(m_results.GetProperty(schema::kDate2));
}

int CVekPageCtrl::SetPeriod(int begin, int end) {
    if (begin < 1 || end > 12 || begin > end)
        return 0;
    const int year = Year(GetDate2());
    const double first = MakeDate(year, begin, 1);
    const double last = MakeDate(year, end, DaysInMonth(end, year));
    if (first == 0 || last == 0)
        return 0;
    m_results.SetProperty(CVariant::Date(first), schema::kDate1);
    m_results.SetProperty(CVariant::Date(last), schema::kDate2);
    m_engine.SetRecalc();
    return year;
}

void CVekPageCtrl::CheckFactors() {
    if (m_engine.NeedsRecalc())
        ReportFactorErrors(m_data, m_site.Prompt());
}

Currency CVekPageCtrl::Turnover(std::string_view reference, TurnColumn column) {
    CheckFactors();
    return m_engine.GetAccountValue(reference, column);
}

Currency CVekPageCtrl::ST(std::string_view debit, std::string_view credit, std::string_view sign) {
    // Turnovers between accounts are computed afresh on every call.
    ReportFactorErrors(m_data, m_site.Prompt());
    return m_engine.GetCorrTurnover(debit, credit, sign);
}

void CVekPageCtrl::MakeT() {
    m_checks.Clear();
    MakePostingTable(m_data, m_results, m_style);
}

int CVekPageCtrl::GetQT() const {
    return PostingTableCount(m_results);
}

std::string CVekPageCtrl::GetTField(int row, std::string_view field) const {
    return PostingTableField(m_data, m_results, row, field);
}

void CVekPageCtrl::SetTField(std::string_view value, int row, std::string_view field) {
    if (SetPostingTypeField(m_data, m_results, value, row, field))
        m_modified = 1;
}
