/*
 * Each wait of the page exchange runs a nested Qt event loop for the time asked. The waited
 * milliseconds add up across calls until Finished, and once they reach kShowAfterMs a modal
 * progress window appears. Cancelling that window quits the running loop at once and makes every
 * later Wait return immediately. Finished drops the window and resets the total and the flag.
 */
#include "app/event_loop_wait.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

CEventLoopWait::CEventLoopWait() = default;
CEventLoopWait::~CEventLoopWait() = default;

void CEventLoopWait::Wait(int milliseconds) {
    if (m_cancelled)
        return;
    // Only a page that has kept the program waiting a while gets the window.
    if (!m_dialog && m_waited >= kShowAfterMs) {
        // With a range of 0 to 0 the progress bar is a busy indicator, and with auto close and
        // reset off it stays up until Finished.
        m_dialog = std::make_unique<QProgressDialog>(
            QString::fromUtf8("HTML-документ не отвечает. Ожидание ответа..."),
            QString::fromUtf8("Отмена"), 0, 0, m_window);
        m_dialog->setObjectName("pageWait");
        m_dialog->setWindowTitle(QString::fromUtf8("Ожидание"));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        // Escape and the window's close button give up as "Отмена" does.
        QObject::connect(m_dialog.get(), &QProgressDialog::canceled,
                         [this] { m_cancelled = true; });
        QObject::connect(m_dialog.get(), &QDialog::rejected, [this] { m_cancelled = true; });
        m_dialog->show();
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    if (m_dialog) {
        QObject::connect(m_dialog.get(), &QProgressDialog::canceled, &loop, &QEventLoop::quit);
        QObject::connect(m_dialog.get(), &QDialog::rejected, &loop, &QEventLoop::quit);
    }
    loop.exec();
    // Adds the asked time, not the elapsed one, so a loop quit early by a cancel still counts in
    // full.
    m_waited += milliseconds;
}

void CEventLoopWait::Finished() {
    m_dialog.reset();
    m_waited = 0;
    m_cancelled = false;
}
