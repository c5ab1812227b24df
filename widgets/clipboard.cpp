/*
 * Puts blocks of bytes under private MIME types built from format names and reads them back, using
 * a single QMimeData for each copy. Put confirms the copy by reading each block back through Has.
 * A global count of live COutage objects makes every Put fail until they are destroyed.
 */
#include "widgets/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// The number of live COutage objects; outages can nest, and Put fails while any one is alive.
int g_outages = 0;

} // namespace

CClipboard::COutage::COutage() {
    ++g_outages;
}

CClipboard::COutage::~COutage() {
    --g_outages;
}

std::string CClipboard::MimeType(const std::string& format) {
    return "application/x-vek-" + format;
}

bool CClipboard::Put(const std::vector<std::pair<std::string, std::string>>& blocks,
                     const std::string& text) {
    // During an outage the clipboard keeps its old contents.
    if (g_outages > 0)
        return false;
    // setMimeData hands this object over to the clipboard, which takes ownership of it.
    auto* data = new QMimeData;
    for (const auto& [format, bytes] : blocks)
        data->setData(QString::fromStdString(MimeType(format)),
                      QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // An empty text adds no plain-text form.
    if (!text.empty())
        data->setText(QString::fromStdString(text));
    QGuiApplication::clipboard()->setMimeData(data);
    // The system may refuse the new contents (another program holding the
    // clipboard): only what can be read back was copied.
    for (const auto& block : blocks)
        if (!Has(block.first))
            return false;
    return true;
}

bool CClipboard::Has(const std::string& format) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(QString::fromStdString(MimeType(format)));
}

bool CClipboard::Get(const std::string& format, std::string& bytes) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString mime = QString::fromStdString(MimeType(format));
    // Leaves `bytes` untouched when the format is missing.
    if (!data || !data->hasFormat(mime))
        return false;
    const QByteArray block = data->data(mime);
    bytes.assign(block.constData(), static_cast<size_t>(block.size()));
    return true;
}
