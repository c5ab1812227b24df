// The menu entries made from the lists of the books and of the catalogue:
// operation journals, document journals, data sets and reports (with their
// folders and separators).
#include "app/main_frame.h"

#include "html/page_catalogue.h"
#include "widgets/command_ids.h"
#include "widgets/qt_text.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <functional>

namespace {

// A name as a menu shows it: an "&" is a letter of the name, not the mark of
// a mnemonic.
QString MenuText(const std::string& name) {
    return Q(name).replace('&', "&&");
}

} // namespace

void CMainFrame::RebuildDynamicMenus() {
    for (int id : m_dynamicIds)
        m_router.RemoveAction(id);
    m_dynamicIds.clear();
    m_dynamicMenus.clear();
    // The groups that draw the marks of the entries as radio marks.
    for (QMenu* menu : {m_sourceMenu, m_reportsMenu, m_docJournalsMenu}) {
        if (!menu)
            continue;
        for (auto* group : menu->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly)) {
            for (QAction* a : group->actions())
                group->removeAction(a);
            delete group;
        }
    }
    // One group for the entries of one list in one menu: one of them at
    // most carries the mark.
    auto group = [](QMenu* menu) {
        auto* g = new QActionGroup(menu);
        g->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        return g;
    };

    // Everything after the fixed items goes; the fixed items stay.
    auto drop = [](QMenu* menu, QAction* a) {
        menu->removeAction(a);
        if (a->menu())
            a->menu()->deleteLater(); // a report folder
        else if (a->isSeparator())
            a->deleteLater();
    };
    auto clearFrom = [&](QMenu* menu, int keep) {
        QList<QAction*> actions = menu->actions();
        for (int i = keep; i < actions.size(); ++i)
            drop(menu, actions[i]);
    };
    auto clearBefore = [&](QMenu* menu, int keepFromEnd) {
        QList<QAction*> actions = menu->actions();
        for (int i = 0; i + keepFromEnd < actions.size(); ++i)
            drop(menu, actions[i]);
    };
    auto item = [this](QMenu* menu, QAction* before, QActionGroup* marks, int id,
                       const std::string& name, bool current) {
        QAction* a = m_router.AddAction(id, MenuText(name), true);
        marks->addAction(a);
        a->setChecked(current);
        m_dynamicIds.push_back(id);
        menu->insertAction(before, a);
    };
    auto separator = [](QMenu* menu, QAction* before) { menu->insertSeparator(before); };

    const CVariantTree& books = m_doc.Books();
    const CVariantTree& pages = m_doc.Catalogue();
    const int journals = std::min(books.GetCount(schema::kJournalList), kRangeSize);
    const int docJournals = std::min(pages.GetCount(schema::kDocList), kRangeSize);
    const int dataSets = std::min(pages.GetCount(schema::kDataList), kRangeSize);
    const int reports = std::min(pages.GetCount(schema::kAccList), kRangeSize);

    auto addJournalsAndSets = [&](QMenu* menu, QAction* before, bool withJournals) {
        if (withJournals) {
            QActionGroup* marks = group(menu);
            for (int i = 0; i < journals; ++i)
                item(menu, before, marks, kJournalFirst + i,
                     VarToString(books.GetField(schema::kJournalList, i, schema::kJournal)),
                     i == m_app.currentJournal);
            separator(menu, before);
        }
        QActionGroup* docMarks = group(menu);
        for (int i = 0; i < docJournals; ++i)
            item(menu, before, docMarks, kDocJournalFirst + i,
                 VarToString(pages.GetField(schema::kDocList, i, schema::kDoc)),
                 i == m_app.currentDocJournal);
        separator(menu, before);
        QActionGroup* setMarks = group(menu);
        for (int i = 0; i < dataSets; ++i)
            item(menu, before, setMarks, kDataSetFirst + i,
                 VarToString(pages.GetField(schema::kDataList, i, schema::kData)),
                 i == m_app.currentDataSet);
        if (withJournals)
            separator(menu, before);
    };

    if (m_sourceMenu) {
        // Journals, document journals and data sets above the three fixed items.
        clearBefore(m_sourceMenu, 3);
        addJournalsAndSets(m_sourceMenu, m_sourceMenu->actions().value(0), true);
    }
    if (m_docJournalsMenu) {
        clearFrom(m_docJournalsMenu, 0);
        addJournalsAndSets(m_docJournalsMenu, nullptr, false);
    }
    if (m_reportsMenu) {
        const int fixed = m_app.firstEdition ? 3 : 2;
        clearFrom(m_reportsMenu, fixed);
        if (reports > 0)
            m_reportsMenu->addSeparator();
        const CPageCatalogue list(PageListKind::Reports, pages, m_app.programDir);
        auto name = [&](int i) { return list.NameAt(i); };
        auto count = [&](int i) {
            return list.KindAt(i) == PageEntryKind::Folder ? list.MenuAt(i) : 0;
        };
        // The entries [from, to) into `menu`: a folder becomes a submenu of the
        // entries it holds (a folder in a folder, a submenu in it), marked
        // when it holds the current report. Returns whether one of them is
        // the current report.
        std::function<bool(QMenu*, int, int)> fill = [&](QMenu* menu, int from, int to) {
            bool holdsCurrent = false;
            QActionGroup* marks = group(menu);
            for (int i = from; i < to;) {
                const int k = count(i);
                if (k > 0 && !m_app.firstEdition) {
                    ++i; // a flat list has no folders
                    continue;
                }
                if (k > 0) {
                    QMenu* folder = menu->addMenu(MenuText(name(i)));
                    m_dynamicMenus.push_back(folder);
                    const int end = i + 1 + std::min(k, to - i - 1);
                    const bool current = fill(folder, i + 1, end);
                    folder->menuAction()->setCheckable(current);
                    folder->menuAction()->setChecked(current);
                    if (current)
                        marks->addAction(folder->menuAction());
                    holdsCurrent = holdsCurrent || current;
                    i = end;
                    continue;
                }
                if (name(i).empty())
                    menu->addSeparator();
                else
                    item(menu, nullptr, marks, kReportFirst + i, name(i), i == m_app.currentReport);
                holdsCurrent = holdsCurrent || i == m_app.currentReport;
                ++i;
            }
            return holdsCurrent;
        };
        fill(m_reportsMenu, 0, reports);
    }
    m_router.UpdateAll();
}
