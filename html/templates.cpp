#include "html/templates.h"

#include "html/page_text.h"

namespace {

// One string per line; the name of the entry stands in place of "%N%".
// 87 lines.
const char* const kDocumentPage[] = {
    "<HTML>",
    "<HEAD>",
    "<META name=VI60_defaultClientScript content=VBScript>",
    "<TITLE>%N%</TITLE>",
    "<link rel=stylesheet href=\"style14.css\" type=\"text/css\">",
    "<SCRIPT ID=clientEventHandlersVBS LANGUAGE=vbscript>",
    "<!--",
    "",
    "Sub window_onload",
    "  Status = \"Пожалуйста, подождите! Идет обработка информации.\"",
    "",
    "  p.Load",
    "  LoadParam",
    "",
    "  window.setTimeout \"registry\" , 1000",
    "End Sub",
    "",
    "Sub registry",
    "  If Not p.Registry Then",
    "    window.setTimeout \"registry\", 1000",
    "  Else",
    "    Status = \"Готово\"",
    "    p.Beep",
    "  End If",
    "End Sub",
    "",
    "Sub window_onbeforeprint",
    "  document.bgColor = \"#FFFFFF\"",
    "End Sub",
    "",
    "Sub window_onafterprint",
    "  window.setTimeout \"AfterPrint\", 2000",
    "End Sub",
    "",
    "Sub AfterPrint",
    "  document.bgColor = \"#FFFACD\"",
    "End Sub",
    "",
    "Sub p_onstore",
    "  Status = \"Пожалуйста, подождите! Идет обработка информации.\"",
    "",
    "  StoreParam",
    "  p.Store",
    "",
    "  Status = \"Готово\"",
    "  p.Beep",
    "End Sub",
    "",
    "Sub p_onreload",
    "  Status = \"Пожалуйста, подождите! Идет обработка информации.\"",
    "",
    "  StoreParam",
    "  p.NewDocDoc",
    "  LoadParam",
    "",
    "  Status = \"Готово\"",
    "  p.Beep",
    "End Sub",
    "",
    "Sub LoadParam",
    "",
    "  'Добавьте сюда загрузку данных в элементы HTML-документа",
    "",
    "  'Добавьте сюда установку фокуса ввода на первый элемент HTML-документа",
    "",
    "End Sub",
    "",
    "Sub StoreParam",
    "",
    "  'Добавьте сюда установку фокуса ввода на первый элемент HTML-документа",
    "",
    "  'Добавьте сюда сохранение данных элементов HTML-документа",
    "",
    "End Sub",
    "",
    "-->",
    "</SCRIPT>",
    "</HEAD>",
    "",
    "<BODY bgcolor=lemonchiffon>",
    "",
    "<!--Добавьте сюда элементы HTML-документа-->",
    "",
    // One line of the page, split to keep the source narrow.
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
    "<OBJECT classid=clsid:FCFFBE00-F2AF-424D-997A-4BAEAAE88524 id=p width=0 height=0 tabindex=-1 "
    "VIEWASTEXT></OBJECT>",
    "",
    "</BODY>",
    "</HTML>",
};

// 57 lines.
const char* const kDataSetPage[] = {
    "<HTML>",
    "<HEAD>",
    "<META name=VI60_defaultClientScript content=VBScript>",
    "<TITLE>%N%</TITLE>",
    "<link rel=stylesheet href=\"style23.css\" type=\"text/css\">",
    "<SCRIPT ID=clientEventHandlersVBS LANGUAGE=vbscript>",
    "<!--",
    "",
    "Sub window_onload",
    "  p.Load",
    "",
    "  'Добавьте сюда загрузку данных в элементы HTML-документа",
    "",
    "  'Добавьте сюда установку фокуса ввода на первый элемент HTML-документа",
    "",
    "  window.setTimeout \"registry\" , 1000",
    "End Sub",
    "",
    "Sub registry",
    "  If Not p.Registry then",
    "    window.setTimeout \"registry\", 1000",
    "  End If",
    "End Sub",
    "",
    "Sub window_onbeforeprint",
    "  document.bgColor = \"#FFFFFF\"",
    "End Sub",
    "",
    "Sub window_onafterprint",
    "  window.setTimeout \"AfterPrint\", 2000",
    "End Sub",
    "",
    "Sub AfterPrint",
    "  document.bgColor = \"#FFFACD\"",
    "End Sub",
    "",
    "Sub p_onstore",
    "",
    "  'Добавьте сюда установку фокуса ввода на первый элемент HTML-документа",
    "",
    "  'Добавьте сюда сохранение данных элементов HTML-документа",
    "",
    "  p.Store",
    "End Sub",
    "",
    "-->",
    "</SCRIPT>",
    "</HEAD>",
    "",
    "<BODY bgcolor=lemonchiffon>",
    "",
    "<!--Добавьте сюда элементы HTML-документа-->",
    "",
    // One line of the page, split to keep the source narrow.
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
    "<OBJECT classid=clsid:FCFFBE00-F2AF-424D-997A-4BAEAAE88524 id=p width=0 height=0 tabindex=-1 "
    "VIEWASTEXT></OBJECT>",
    "",
    "</BODY>",
    "</HTML>",
};

// 44 lines.
const char* const kReportDialogPage[] = {
    "<HTML>",
    "<HEAD>",
    "<META name=VI60_defaultClientScript content=VBScript>",
    "<TITLE>%N%(диалог)</TITLE>",
    "<link rel=stylesheet href=\"style23.css\" type=\"text/css\">",
    "",
    "<SCRIPT ID=clientEventHandlersVBS LANGUAGE=vbscript>",
    "<!--",
    "Sub window_onload",
    "  p.Load",
    "",
    "  'Добавьте сюда загрузку данных в элементы HTML-документа",
    "",
    "  'Добавьте сюда установку фокуса ввода на первый элемент HTML-документа",
    "",
    "  window.setTimeout \"registry\" , 1000",
    "End Sub",
    "",
    "Sub registry",
    "  If Not p.Registry Then",
    "    window.setTimeout \"registry\", 1000",
    "  End If",
    "End Sub",
    "",
    "Sub window_onunload",
    "",
    "  'Добавьте сюда установку фокуса ввода на первый элемент HTML-документа",
    "",
    "  'Добавьте сюда сохранение данных элементов HTML-документа",
    "",
    "  p.StoreD",
    "End Sub",
    "-->",
    "</SCRIPT>",
    "</HEAD>",
    "",
    "<BODY bgcolor=lemonchiffon>",
    "",
    "<!--Добавьте сюда элементы HTML-документа-->",
    "",
    // One line of the page, split to keep the source narrow.
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
    "<OBJECT CLASSID=clsid:FCFFBE00-F2AF-424D-997A-4BAEAAE88524 id=p width=0 height=0 tabindex=-1 "
    "VIEWASTEXT></OBJECT>",
    "",
    "</BODY>",
    "</HTML>",
};

// 74 lines.
const char* const kReportPage[] = {
    "<HTML>",
    "<HEAD>",
    "<META name=VI60_defaultClientScript content=VBScript>",
    "<TITLE>%N%</TITLE>",
    "<link rel=stylesheet href=\"style14.css\" type=\"text/css\">",
    "",
    "<SCRIPT ID=clientEventHandlersVBS LANGUAGE=vbscript>",
    "<!--",
    "Sub window_onload",
    "  Status = \"Пожалуйста, подождите! Идёт обработка информации.\"",
    "",
    "  p.Load",
    "",
    "'Начало заполнения сохраняемых полей",
    "",
    "'Конец заполнения сохраняемых полей",
    "",
    "'Начало заполнения вычисляемых полей",
    "",
    "'Конец заполнения вычисляемых полей",
    "",
    "  window.setTimeout \"registry\" , 1000",
    "End Sub",
    "",
    "Sub registry",
    "  If Not p.Registry Then",
    "    window.setTimeout \"registry\", 1000",
    "  Else",
    "    Status = \"Отчёт готов\"",
    "    MsgBox \"Отчёт готов\"",
    "  End If",
    "End Sub",
    "",
    "Sub window_onbeforeprint",
    "  document.bgColor =\"#FFFFFF\"",
    "End Sub",
    "",
    "Sub window_onafterprint",
    "  window.setTimeout \"AfterPrint\", 2000",
    "End Sub",
    "",
    "Sub AfterPrint",
    "  document.bgColor = \"#FFFACD\"",
    "End Sub",
    "",
    "Sub p_onstore",
    "",
    "'Начало сохранения сохраняемых полей",
    "",
    "'Конец сохранения сохраняемых полей",
    "",
    "  p.Store",
    "End Sub",
    "",
    "'Начало onchange-функций сохраняемых полей",
    "",
    "'Конец onchange-функций сохраняемых полей",
    "",
    "-->",
    "</SCRIPT>",
    "",
    "<STYLE>",
    "<!--",
    "",
    "-->",
    "</STYLE>",
    "</HEAD>",
    "",
    "<BODY bgcolor=lemonchiffon>",
    "",
    // One line of the page, split to keep the source narrow.
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
    "<OBJECT classid=clsid:FCFFBE00-F2AF-424D-997A-4BAEAAE88524 id=p width=0 height=0 tabindex=-1 "
    "VIEWASTEXT></OBJECT>",
    "",
    "</BODY><!--0-->",
    "</HTML>",
};

// 10 lines.
const char* const kJournalDescription[] = {
    "DOC", "ДОК", "4", "Комментарий", "5", "_Date", "_AbcDate", "_Sum", "_AbcSum1", "_AbcSum2",
};
template <size_t n> std::string Join(const char* const (&lines)[n], std::string_view name) {
    std::string text;
    for (const char* line : lines) {
        std::string_view l = line;
        size_t at = l.find("%N%");
        if (at == std::string_view::npos) {
            text += l;
        } else {
            text += l.substr(0, at);
            text += name;
            text += l.substr(at + 3);
        }
        text += "\r\n";
    }
    return text;
}

} // namespace

std::string PageTemplateText(PageTemplateKind kind, std::string_view name) {
    switch (kind) {
    case PageTemplateKind::DocumentPage:
        return Join(kDocumentPage, name);
    case PageTemplateKind::DataSetPage:
        return Join(kDataSetPage, name);
    case PageTemplateKind::ReportDialogPage:
        return Join(kReportDialogPage, name);
    case PageTemplateKind::ReportPage:
        return Join(kReportPage, name);
    case PageTemplateKind::JournalDescription:
        return Join(kJournalDescription, name);
    }
    return {};
}

bool WritePageTemplate(const std::string& path, PageTemplateKind kind, std::string_view name) {
    return WriteTextFile(path, PageTemplateText(kind, name));
}

std::optional<PageTemplateKind> PageTemplateKindOfText(std::string_view text) {
    if (text == "1")
        return PageTemplateKind::DocumentPage;
    if (text == "2")
        return PageTemplateKind::DataSetPage;
    if (text == "3")
        return PageTemplateKind::ReportDialogPage;
    if (text == "4")
        return PageTemplateKind::ReportPage;
    if (text == "txt")
        return PageTemplateKind::JournalDescription;
    return std::nullopt;
}
