// CVekPageCtrl: the control that every report, data set and document page
// carries. Page scripts call it to read and write the books and the page's
// parameters, to ask for turnovers, to write amounts and dates in words and to
// walk the posting table. It meets the program only through the data file,
// the exchange file and registered messages (document/page_exchange.h).
#pragma once

#include "pagectl/amount_text.h"
#include "pagectl/posting_table.h"
#include "store/variant_tree.h"
#include "system/dispatch.h"
#include "system/window_messages.h"
#include "turnover/turnover.h"

#include <string>
#include <string_view>

// Identifiers that pages and the registry depend on.
inline constexpr std::string_view kVekPageClsid = "{FCFFBE00-F2AF-424D-997A-4BAEAAE88524}";
inline constexpr std::string_view kVekPageProgId = "VEKPAGE.VekPageCtrl.1";
inline constexpr std::string_view kVekPagePropPageClsid = "{8802F061-385D-453A-8BDD-643BBC082EC5}";
inline constexpr std::string_view kVekPagePropPageProgId = "VEKPAGE.VekPagePropPage.1";
inline constexpr std::string_view kVekPageTypeLib = "{384B2420-37B3-427D-8B4B-DB11FA6C4EA1}";
inline constexpr std::string_view kVekPageTypeLibName = "VEKPAGELib";
inline constexpr std::string_view kVekPageHelpFile = "VekPage.hlp";
inline constexpr std::string_view kVekPageDispatchIid = "{A90E11CA-9B19-4528-BEE9-092E4E54F3E9}";
inline constexpr std::string_view kVekPageEventsIid = "{A14222AF-70D8-45FC-B08D-DFE546405E0D}";

// Events of the control.
inline constexpr int kEventOnStore = 1;
inline constexpr int kEventOnReload = 2;

class CVekPageCtrl : public IDispatchControl {
public:
    explicit CVekPageCtrl(IControlSite& site);
    ~CVekPageCtrl() override;
    CVekPageCtrl(const CVekPageCtrl&) = delete;
    CVekPageCtrl& operator=(const CVekPageCtrl&) = delete;

    // IDispatchControl. A method that fails unexpectedly reports
    // "Ошибка в функции NAME()" and returns 0 (or the empty text).
    std::optional<int> GetIdOfName(std::string_view name) const override;
    DispStatus Invoke(int dispId, const std::vector<CVariant>& args, CVariant& result) override;
    void Advise(IControlEvents* sink) override { m_sink = sink; }
    const CDispatchTable& Table() const { return m_table; }

    WindowHandle Window() const { return m_window; }
    bool IsLoaded() const { return m_loaded; }
    bool IsModified() const { return m_modified != 0; }
    const CVariantTree& Data() const { return m_data; }
    const CVariantTree& Results() const { return m_results; }

    // The frame.
    bool Registry();
    void SetModifyFlag();

    // Loading and storing.
    void Load();
    void Store();
    void StoreD();

    // Page and document parameters.
    std::string GetParam(std::string_view name) const;
    void SetParam(std::string_view value, std::string_view name);
    std::string GetDocParam(std::string_view name) const;
    void SetDocParam(std::string_view value, std::string_view name);
    std::string GetDocDocParam(std::string_view name) const;
    void SetDocDocParam(std::string_view value, std::string_view name);
    std::string GetDocParam2(std::string_view doc, std::string_view name) const;
    void SetDocParam2(std::string_view value, std::string_view doc, std::string_view name);
    std::string GetDocDocParam2(std::string_view doc, int pos, std::string_view name) const;
    void SetDocDocParam2(std::string_view value, std::string_view doc, int pos,
                         std::string_view name);
    std::string GetDocDocNumber() const;
    void SetDocDocNumber(std::string_view number);
    double GetDocDocDate() const;
    void SetDocDocDate(double date);
    std::string GetDocDocComment() const;
    int GetQDocDoc(std::string_view doc) const;
    double GetDocDocDate2(std::string_view doc, int pos) const;
    std::string GetDocDocNumber2(std::string_view doc, int pos) const;
    std::string GetDocDocComment2(std::string_view doc, int pos) const;
    void NewDocDoc();

    // The reporting period.
    double GetDate1() const;
    double GetDate2() const;
    int SetPeriod(int begin, int end);
    bool NeedsRecalc() const { return m_engine.NeedsRecalc(); }

    // Turnovers of the books over the control's period; references such as
    // "60", "60-1", "60-1-А". The sheet is computed at most once between two
    // changes of the period.
    Currency Turnover(std::string_view reference, TurnColumn column);
    Currency ST(std::string_view debit, std::string_view credit, std::string_view sign = {});
    // Totals of the last computation, without computing.
    Currency Total(TurnColumn column) const { return m_engine.GetTotal(column); }

    // The posting table and the check list.
    void MakeT();
    int GetQT() const;
    std::string GetTField(int row, std::string_view field) const;
    void SetTField(std::string_view value, int row, std::string_view field);

    AmountStyle& Style() { return m_style; }

private:
    void BuildTable();
    // Before a computation of the sheet: the complaints about factors.
    void CheckFactors();
    intptr_t OnMessage(uint32_t message, uintptr_t wParam);
    void Fire(int id, const char* name);
    WindowHandle PeekMainWindow();
    // Stores a text property when it differs and marks the data modified.
    void SetText(std::string_view value, const std::string& key);
    // The current document's list and its position there (-1 when none).
    std::string CurrentDocList() const;
    int CurrentDocPos() const;
    int DocPos(std::string_view doc, int pos) const;
    void SetDocField(const CVariant& value, std::string_view field);

    IControlSite& m_site;
    IControlEvents* m_sink = nullptr;
    CDispatchTable m_table;
    WindowHandle m_window = 0;
    uint32_t m_msgRegister, m_msgModify, m_msgStore, m_msgReload;

    CVariantTree m_data;
    CVariantTree m_results;
    bool m_loaded = false;
    std::string m_exchangePath;
    WindowHandle m_mainWindow = 0;
    int32_t m_modified = 0;
    CTurnoverEngine m_engine;
    uint32_t m_reloadItem = 0;
    AmountStyle m_style;
    CCheckList m_checks;
};
