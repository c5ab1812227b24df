#include "widgets/command_router.h"

#include "widgets/command_ids.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

bool RunIfEnabled(ICommandTarget& target, int id) {
    CCmdUI ui(id);
    if (!target.OnUpdateCommand(ui) || !ui.enabled())
        return false;
    return target.OnCommand(id);
}

CCommandRouter::CCommandRouter(QObject* parent) : QObject(parent) {
    connect(&m_timer, &QTimer::timeout, this, &CCommandRouter::UpdateAll);
    // What a command may do often depends on where the focus is (a text or a
    // tree of the same view): its key must work at once after a click.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (!m_focusUpdatePending) {
            m_focusUpdatePending = true;
            QTimer::singleShot(0, this, [this] {
                m_focusUpdatePending = false;
                UpdateAll();
            });
        }
    });
}

QAction* CCommandRouter::Action(int id) {
    auto it = m_actions.find(id);
    if (it != m_actions.end())
        return it->second;
    auto* action = new QAction(this);
    action->setData(id);
    action->setObjectName(QString::fromStdString(CommandName(id)));
    // A shortcut belongs to the window, whichever child has the focus.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    m_actions[id] = action;
    return action;
}

QAction* CCommandRouter::AddAction(int id, const QString& text, bool checkable) {
    QAction* action = Action(id);
    action->setText(text);
    action->setCheckable(checkable);
    return action;
}

void CCommandRouter::RemoveAction(int id) {
    auto it = m_actions.find(id);
    if (it == m_actions.end())
        return;
    it->second->deleteLater();
    m_actions.erase(it);
}

CCmdUI CCommandRouter::Query(int id) const {
    CCmdUI ui(id);
    if (m_view && m_view->OnUpdateCommand(ui))
        return ui;
    CCmdUI frameUi(id);
    if (m_frame && m_frame->OnUpdateCommand(frameUi))
        return frameUi;
    CCmdUI none(id);
    none.Enable(false);
    return none;
}

bool CCommandRouter::Execute(int id) {
    // A command runs only when its owner allows it now: an accelerator of a
    // disabled item must not slip through.
    if (!Query(id).enabled())
        return false;
    bool done = false;
    CCmdUI ui(id);
    if (m_view && m_view->OnUpdateCommand(ui))
        done = m_view->OnCommand(id);
    if (!done && m_frame)
        done = m_frame->OnCommand(id);
    UpdateAll();
    return done;
}

void CCommandRouter::UpdateAll() {
    for (auto& [id, action] : m_actions) {
        CCmdUI ui = Query(id);
        action->setEnabled(ui.enabled());
        if (action->isCheckable())
            action->setChecked(ui.checked());
    }
}

void CCommandRouter::WatchMenu(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, &CCommandRouter::UpdateAll);
}

void CCommandRouter::StartPeriodicUpdate(int ms) {
    m_timer.start(ms);
}
