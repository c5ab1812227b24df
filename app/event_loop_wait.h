// The pause of the page exchange in the desktop program: the page runs in the
// program's own event loop, so waiting means running that loop for a while.
// A wait that lasts beyond a second shows a window with "Отмена": it keeps the
// user's clicks and keys from the rest of the program while the page has its
// say, and lets the user give the page up.
#pragma once

#include "document/page_exchange.h"

#include <memory>

class QProgressDialog;
class QWidget;

class CEventLoopWait : public IExchangeWait {
public:
    static constexpr int kShowAfterMs = 1000;

    CEventLoopWait();
    ~CEventLoopWait() override;
    // The window the wait's own window belongs to.
    void SetWindow(QWidget* window) { m_window = window; }

    void Wait(int milliseconds) override;
    bool Cancelled() override { return m_cancelled; }
    void Finished() override;

private:
    QWidget* m_window = nullptr;
    std::unique_ptr<QProgressDialog> m_dialog;
    int m_waited = 0;
    bool m_cancelled = false;
};
