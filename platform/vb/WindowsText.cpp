/*
 * Decodes file bytes by trying, in order, a UTF-8 byte-order mark, a strict UTF-8 decode, and then
 * Windows-1250.
 */
#include "platform/vb/WindowsText.h"

#include <QStringDecoder>

namespace vb {

std::optional<QString> WindowsText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // Any invalid UTF-8 sequence sets the error flag, which sends the bytes on to Windows-1250.
    if (!utf8.hasError())
        return text;
    QStringDecoder windows1250("windows-1250");
    if (!windows1250.isValid())
        return std::nullopt;
    return QString(windows1250(bytes));
}

} // namespace vb
