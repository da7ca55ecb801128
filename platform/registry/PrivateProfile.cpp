/*
 * Reads settings from an INI file line by line. ProfileLines decodes and trims the whole file, and
 * SectionName recognises header lines. ReadProfileValue walks the lines once, enters only the
 * first section of the wanted name and stops at the next header. ProfileHasSection and
 * GetPrivateProfileString use the same reader, and each call reads the file again.
 */
#include "platform/registry/PrivateProfile.h"

#include "platform/vb/WindowsText.h"

#include <QFile>
#include <QStringList>

namespace registry {

namespace {

// Strips one matching pair of quotes only: "a b" with its quotes gives a b, while 'x" with unlike
// quotes, or a lone quote, is kept whole.
QString Unquoted(const QString& value) {
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

// The file's lines, trimmed; none when it cannot be read.
std::optional<QStringList> ProfileLines(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A file that cannot be decoded counts the same as one that cannot be opened.
    const std::optional<QString> text = vb::WindowsText(file.readAll());
    if (!text)
        return std::nullopt;
    // Trimming each line also drops the carriage return left by Windows line endings.
    QStringList lines = text->split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

// The name of the section a line opens; none for any other line.
std::optional<QString> SectionName(const QString& line) {
    if (!line.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // A header without "]" takes the rest of the line: "[ Main" gives Main, and so does "[ Main
    // ]x".
    const qsizetype close = line.indexOf(QLatin1Char(']'));
    return line.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

} // namespace

std::optional<QString> ReadProfileValue(const QString& fileName, const QString& section, const QString& key) {
    const std::optional<QStringList> lines = ProfileLines(fileName);
    if (!lines)
        return std::nullopt;
    bool seenSection = false;
    bool inSection = false;
    for (const QString& line : *lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (const std::optional<QString> name = SectionName(line)) {
            if (inSection)
                return std::nullopt; // only the first section of the name is searched
            inSection = !seenSection && name->compare(section, Qt::CaseInsensitive) == 0;
            seenSection = seenSection || inSection;
            continue;
        }
        if (!inSection)
            continue;
        // Lines without "=" are skipped. The value starts after the first "=", so a=b=c gives b=c,
        // and the first matching key wins.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        if (line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return Unquoted(line.mid(equals + 1).trimmed());
    }
    return std::nullopt;
}

bool ProfileHasSection(const QString& fileName, const QString& section) {
    const std::optional<QStringList> lines = ProfileLines(fileName);
    if (!lines)
        return false;
    for (const QString& line : *lines) {
        const std::optional<QString> name = SectionName(line);
        if (name && name->compare(section, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

DWORD GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                              QString& returned, DWORD size, const QString& fileName) {
    // DWORD is unsigned, so size - 1 would wrap for zero; this case returns an empty string
    // instead. With size 4 and the value hello, the result is hel and 3 is returned.
    if (size == 0) {
        returned.clear();
        return 0;
    }
    returned = ReadProfileValue(fileName, section, key).value_or(defaultValue).left(size - 1);
    return static_cast<DWORD>(returned.size());
}

} // namespace registry
