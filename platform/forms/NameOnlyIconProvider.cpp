#include "platform/forms/NameOnlyIconProvider.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

namespace forms {
namespace {

QMimeType TypeByName(const QFileInfo& info) {
    const QMimeDatabase types;
    const QList<QMimeType> byName = types.mimeTypesForFileName(info.fileName());
    return byName.isEmpty() ? types.mimeTypeForName(QStringLiteral("application/octet-stream")) : byName.first();
}

} // namespace

NameOnlyIconProvider* NameOnlyIconProvider::Instance() {
    static NameOnlyIconProvider provider;
    return &provider;
}

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
    if (info.isRoot())
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    const QMimeType type = TypeByName(info);
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), icon(File)));
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
    // Qt's translation has the drive's type under its file dialog only.
    if (info.isRoot())
        return QCoreApplication::translate("QFileDialog", "Drive");
    // Folders and links are told by the file system's own data, which opens nothing.
    if (!info.isFile())
        return QFileIconProvider::type(info);
    const QMimeType type = TypeByName(info);
    return type.comment().isEmpty() ? type.name() : type.comment();
}

} // namespace forms
