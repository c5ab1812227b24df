#include "widgets/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

std::string CClipboard::MimeType(const std::string& format) {
    return "application/x-vek-" + format;
}

void CClipboard::Put(const std::vector<std::pair<std::string, std::string>>& blocks,
                     const std::string& text) {
    auto* data = new QMimeData;
    for (const auto& [format, bytes] : blocks)
        data->setData(QString::fromStdString(MimeType(format)),
                      QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!text.empty())
        data->setText(QString::fromStdString(text));
    QGuiApplication::clipboard()->setMimeData(data);
}

bool CClipboard::Has(const std::string& format) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(QString::fromStdString(MimeType(format)));
}

bool CClipboard::Get(const std::string& format, std::string& bytes) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString mime = QString::fromStdString(MimeType(format));
    if (!data || !data->hasFormat(mime))
        return false;
    const QByteArray block = data->data(mime);
    bytes.assign(block.constData(), static_cast<size_t>(block.size()));
    return true;
}
