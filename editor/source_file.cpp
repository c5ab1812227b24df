/*
 * Maps each of the five source modes to its list, file suffix, caption and partner file, and
 * remembers carets for the entry opened last. Each switch falls through to the description's
 * value, which any mode outside the listed cases also gets. CCaretMemory is fed by Opened when a
 * file is shown and by Leaving when it is left.
 */
#include "editor/source_file.h"

bool IsSourceMode(int mode) {
    return mode >= 1 && mode <= 5;
}

PageListKind ListOfMode(SourceMode mode) {
    switch (mode) {
    case SourceMode::DataSetPage:
        return PageListKind::DataSets;
    case SourceMode::DialogPage:
    case SourceMode::ReportPage:
        return PageListKind::Reports;
    case SourceMode::DocumentPage:
    case SourceMode::Description:
        break;
    }
    return PageListKind::DocJournals;
}

const char* SuffixOfMode(SourceMode mode) {
    switch (mode) {
    case SourceMode::DocumentPage:
        return ".1.htm";
    case SourceMode::DataSetPage:
        return ".2.htm";
    case SourceMode::DialogPage:
        return ".3.htm";
    case SourceMode::ReportPage:
        return ".4.htm";
    case SourceMode::Description:
        break;
    }
    return ".1.txt";
}

std::string SourceCaption(SourceMode mode, const std::string& name) {
    switch (mode) {
    case SourceMode::DocumentPage:
        return name + " - исходный код документа";
    case SourceMode::DataSetPage:
        return name + " - исходный код реквизитов";
    case SourceMode::DialogPage:
        return name + " - исходный код диалога отчёта";
    case SourceMode::ReportPage:
        return name + " - исходный код отчёта";
    case SourceMode::Description:
        break;
    }
    return name + " - параметры документа";
}

// F7 and F8 are inverse: ReportPage with f7 gives DialogPage, and DialogPage without it gives
// ReportPage back; on false `other` is left untouched.
bool OtherFileOfPair(SourceMode mode, bool f7, SourceMode& other) {
    if (f7 && mode == SourceMode::DocumentPage)
        other = SourceMode::Description;
    else if (f7 && mode == SourceMode::ReportPage)
        other = SourceMode::DialogPage;
    else if (!f7 && mode == SourceMode::DialogPage)
        other = SourceMode::ReportPage;
    else if (!f7 && mode == SourceMode::Description)
        other = SourceMode::DocumentPage;
    else
        return false;
    return true;
}

// The two files of each pair land in different slots (document page 0 and description 1; report
// page 0 and dialog 1), so switching between them keeps both carets.
int CCaretMemory::Slot(SourceMode mode) {
    return mode == SourceMode::DialogPage || mode == SourceMode::Description ? 1 : 0;
}

size_t CCaretMemory::Opened(PageListKind list, const std::string& name, SourceMode mode) {
    // A first call, or another list or name, forgets both carets; the mode only chooses the slot.
    if (!m_any || list != m_list || name != m_name) {
        m_any = true;
        m_list = list;
        m_name = name;
        m_caret[0] = m_caret[1] = 0;
    }
    return m_caret[Slot(mode)];
}

// Ignored before the first Opened, as no entry is known yet.
void CCaretMemory::Leaving(SourceMode mode, size_t caret) {
    if (m_any)
        m_caret[Slot(mode)] = caret;
}
