#include "browser/browser_dialog.h"

#include "browser/web_browser.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

CBrowserDialog::CBrowserDialog(IPrompt& prompt, const QString& title, QWidget* parent)
    : QDialog(parent), m_browser(new CWebBrowser2(prompt, this)) {
    setWindowTitle(title);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setText("OK");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser, 1);
    layout->addWidget(buttons);
    resize(640, 480);
}

int CBrowserDialog::ShowPage(const QString& file) {
    m_closing = false;
    m_browser->Navigate(file);
    return exec();
}

void CBrowserDialog::done(int result) {
    // The unload procedure may take its time (and let the user click again).
    if (m_closing)
        return;
    m_closing = true;
    m_browser->UnloadPage();
    QDialog::done(result);
    m_closing = false;
}
