// CProgressIndicator: long work shown to the user. Work that ends within a
// short delay shows nothing; after it a small window names the work and how
// far it has come, with "Отмена" where the work may stop halfway (reading
// books, printing). While it shows, the rest of the program takes no input.
#pragma once

#include "store/progress.h"

#include <QElapsedTimer>
#include <QString>

#include <string>

class QProgressDialog;
class QWidget;

class CProgressIndicator : public IProgress {
public:
    // The work runs this long before the indicator shows.
    static constexpr int kDelayMs = 500;

    CProgressIndicator(QWidget* parent, const std::string& caption, bool cancellable);
    ~CProgressIndicator() override;
    CProgressIndicator(const CProgressIndicator&) = delete;
    CProgressIndicator& operator=(const CProgressIndicator&) = delete;

    bool Step(int64_t done, int64_t total) override;
    bool Cancelled() const { return m_cancelled; }
    // The window, once the delay has passed (null before).
    QProgressDialog* Dialog() const { return m_dialog; }

private:
    QWidget* m_parent;
    QString m_caption;
    bool m_cancellable;
    bool m_cancelled = false;
    QElapsedTimer m_timer;
    qint64 m_lastShown = 0;
    QProgressDialog* m_dialog = nullptr;
};
