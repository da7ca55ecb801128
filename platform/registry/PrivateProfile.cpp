#include "platform/registry/PrivateProfile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

namespace registry {

namespace {

QString Unquoted(const QString& value) {
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

std::optional<QString> ReadProfileValue(const QString& fileName, const QString& section, const QString& key) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    bool seenSection = false;
    bool inSection = false;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            if (inSection)
                return std::nullopt; // only the first section of the name is searched
            inSection = !seenSection && name.compare(section, Qt::CaseInsensitive) == 0;
            seenSection = seenSection || inSection;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        if (line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return Unquoted(line.mid(equals + 1).trimmed());
    }
    return std::nullopt;
}

bool ProfileHasSection(const QString& fileName, const QString& section) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(file.readAll());
    if (decoder.hasError())
        return false;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        QString line = raw.trimmed();
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (!line.startsWith(QLatin1Char('[')))
            continue;
        const qsizetype close = line.indexOf(QLatin1Char(']'));
        if (line.mid(1, close < 0 ? -1 : close - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

DWORD GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                              QString& returned, DWORD size, const QString& fileName) {
    if (size == 0) {
        returned.clear();
        return 0;
    }
    returned = ReadProfileValue(fileName, section, key).value_or(defaultValue).left(size - 1);
    return static_cast<DWORD>(returned.size());
}

} // namespace registry
