/*
 * Shows long work in a modal progress window that appears only after kDelayMs have passed since
 * construction. The work calls Step with its count done and its total. Step creates the window on
 * first need, redraws it at most every kRefreshMs, and returns false once the user has cancelled.
 * The destructor deletes the window.
 */
#include "widgets/progress_indicator.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>

namespace {

// The window's scale. For example, done 3 of total 8 gives 3 * 1000 / 8 = 375.
constexpr int kRange = 1000;
// The window is brought up to date this often, not at every step.
constexpr qint64 kRefreshMs = 100;

} // namespace

CProgressIndicator::CProgressIndicator(QWidget* parent, const std::string& caption,
                                       bool cancellable)
    : m_parent(parent ? parent->window() : nullptr), m_caption(QString::fromStdString(caption)),
      m_cancellable(cancellable) {
    m_timer.start();
}

CProgressIndicator::~CProgressIndicator() {
    delete m_dialog;
}

bool CProgressIndicator::Step(int64_t done, int64_t total) {
    // A cancel sticks: once seen, every later Step returns false without looking at the window
    // again.
    if (m_cancelled || (m_cancellable && m_dialog && m_dialog->wasCanceled())) {
        m_cancelled = true;
        return false;
    }
    const qint64 now = m_timer.elapsed();
    // Before the delay nothing shows. After it, calls closer than kRefreshMs to the last redraw
    // only return, so frequent steps stay cheap.
    if (now < kDelayMs || (m_dialog && now - m_lastShown < kRefreshMs))
        return true;
    m_lastShown = now;
    if (!m_dialog) {
        m_dialog = new QProgressDialog(m_caption, QString::fromUtf8("Отмена"), 0, kRange, m_parent);
        m_dialog->setObjectName("progress");
        m_dialog->setWindowTitle(QApplication::applicationDisplayName());
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(0);
        // The window is neither hidden nor reset when the value reaches the maximum; it goes only
        // when the destructor deletes it.
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        if (!m_cancellable)
            m_dialog->setCancelButton(nullptr);
        m_dialog->setMinimumWidth(360);
        m_dialog->show();
    }
    m_dialog->setValue(total > 0 ? static_cast<int>(std::min<int64_t>(done, total) * kRange / total)
                                 : 0);
    // The modal window lets nothing else in; the events let it paint and
    // take a click on "Отмена".
    QCoreApplication::processEvents();
    m_cancelled = m_cancellable && m_dialog && m_dialog->wasCanceled();
    return !m_cancelled;
}
