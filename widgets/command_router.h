// Command routing: every menu item, toolbar button and accelerator carries a
// numeric command id. The active view is asked first, then the main frame;
// whoever claims a command decides whether it is enabled (and checked) and
// carries it out. A command nobody claims is disabled, so the commands of a
// view that does not exist yet simply stay grey.
#pragma once

#include <QObject>
#include <QTimer>

#include <map>

class QAction;
class QMenu;
class QKeySequence;

// The state of one command as its owner decides it.
class CCmdUI {
public:
    explicit CCmdUI(int id) : m_id(id) {}
    int id() const { return m_id; }
    void Enable(bool on = true) { m_enabled = on; }
    void SetCheck(bool on = true) { m_checked = on; }
    bool enabled() const { return m_enabled; }
    bool checked() const { return m_checked; }

private:
    int m_id;
    bool m_enabled = true;
    bool m_checked = false;
};

class ICommandTarget {
public:
    virtual ~ICommandTarget() = default;
    // Returns true when the target owns the command; it may then disable or
    // check it through `ui` (enabled and unchecked by default).
    virtual bool OnUpdateCommand(CCmdUI& ui) = 0;
    // Returns true when the target carried the command out.
    virtual bool OnCommand(int id) = 0;
};

// Carries a command out if `target` claims it and it is enabled now, as a
// menu pick or a key does; false otherwise.
bool RunIfEnabled(ICommandTarget& target, int id);

class CCommandRouter : public QObject {
    Q_OBJECT
public:
    explicit CCommandRouter(QObject* parent = nullptr);

    // The action of a command, made on first request. Triggering it routes
    // the command. Several menus and the toolbar share one action per id.
    QAction* Action(int id);
    QAction* AddAction(int id, const QString& text, bool checkable = false);
    // Forgets an action (for the items of the dynamic menus).
    void RemoveAction(int id);
    bool HasAction(int id) const { return m_actions.count(id) != 0; }

    // The active view (may be null) and the frame.
    void SetView(ICommandTarget* view) { m_view = view; }
    void SetFrame(ICommandTarget* frame) { m_frame = frame; }

    // The state a command has now.
    CCmdUI Query(int id) const;
    // Runs a command if it is enabled; false when nobody carried it out.
    bool Execute(int id);
    // Brings every action up to date; also done whenever a watched menu
    // shows and on a periodic timer.
    void UpdateAll();
    void WatchMenu(QMenu* menu);
    void StartPeriodicUpdate(int ms);

private:
    std::map<int, QAction*> m_actions;
    ICommandTarget* m_view = nullptr;
    ICommandTarget* m_frame = nullptr;
    QTimer m_timer;
    bool m_focusUpdatePending = false;
};
