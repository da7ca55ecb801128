/*
 * Small helpers for paths, file names and lookups by name. FileExists normalises a path through
 * StripQuotes, drops one trailing separator and changes the separators, then tries to open the
 * file. AddTrailingBackslash and SetExtension rewrite names, and ItemExists searches an object's
 * child tree by object name.
 */
#include "frame/basCommonFiles.h"

#include "platform/vb/VbText.h"

#include <QFile>
#include <QFileInfo>

namespace basCommon {

namespace {

// Only spaces are removed, and only from the end, so a name ending in a tab keeps it.
QString BlanksTrimmedRight(const QString& text) {
    qsizetype last = text.size();
    while (last > 0 && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.left(last);
}

bool IsSeparator(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

} // namespace

bool FileExists(const QString& path) {
    QString name = StripQuotes(path);
    // One trailing separator is dropped so that "C:\f.txt\" names the file; the folder test then
    // turns any directory into false.
    if (!name.isEmpty() && IsSeparator(name.back())) name.chop(1);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || QFileInfo(name).isDir()) return false;
    QFile file(name);
    const bool opened = file.open(QIODevice::ReadOnly);
    file.close();
    return opened;
}

QString SetExtension(const QString& name, const QString& extension) {
    if (name.isEmpty()) return QString();
    const qsizetype length = extension.size();
    // An empty extension equals name.right(0), so the name comes back unchanged.
    if (name.right(length) == extension) return name;
    // The ending replaced is one of the extension's own length or, for a longer extension
    // such as ".xlsx", a four-character one (".xls" becomes ".xlsx").
    for (const qsizetype ending : {length, qsizetype(4)})
        if (ending <= length && name.size() >= ending && name[name.size() - ending] == QLatin1Char('.'))
            return name.left(name.size() - ending) + extension;
    return name + extension;
}

QString StripQuotes(const QString& text) {
    QString result = vb::Trim(text);
    if (result.size() >= 2 && result.front() == QLatin1Char('"') && result.back() == QLatin1Char('"'))
        return result.mid(1, result.size() - 2);
    return result;
}

void AddTrailingBackslash(QString& path) {
    path = BlanksTrimmedRight(path);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
}

bool ItemExists(const QObject* container, const QString& key) {
    if (!container || key.isEmpty()) return false;
    // findChildren searches recursively, so controls nested inside frames or panels are found as
    // well.
    const QList<QObject*> children = container->findChildren<QObject*>();
    for (const QObject* child : children)
        if (child->objectName().compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace basCommon
