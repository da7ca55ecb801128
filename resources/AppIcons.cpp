#include "resources/AppIcons.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace resources {

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF outer(size * 0.05, size * 0.05, size * 0.9, size * 0.9);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(30, 30, 40));
        painter.drawEllipse(outer);
        painter.setBrush(QColor(0, 0, 128));
        painter.drawEllipse(outer.adjusted(size * 0.2, size * 0.2, -size * 0.2, -size * 0.2));
        painter.setBrush(QColor(200, 200, 210));
        painter.drawEllipse(outer.adjusted(size * 0.35, size * 0.35, -size * 0.35, -size * 0.35));
        icon.addPixmap(pixmap);
    }
    return icon;
}

QStringList ToolbarIconKeys() {
    return {QStringLiteral("printer"), QStringLiteral("table"), QStringLiteral("customize"), QStringLiteral("open"),
            QStringLiteral("list_delete"), QStringLiteral("list_new"), QStringLiteral("list_edit"),
            QStringLiteral("edit"), QStringLiteral("export"), QStringLiteral("refresh"), QStringLiteral("lt")};
}

QIcon ToolbarIcon(const QString& key) {
    static const QHash<QString, QStyle::StandardPixmap> pictures{
        {QStringLiteral("printer"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("table"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("customize"), QStyle::SP_FileDialogListView},
        {QStringLiteral("open"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("list_delete"), QStyle::SP_TrashIcon},
        {QStringLiteral("list_new"), QStyle::SP_FileIcon},
        {QStringLiteral("list_edit"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("edit"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("export"), QStyle::SP_DriveFDIcon},
        {QStringLiteral("refresh"), QStyle::SP_BrowserReload},
        {QStringLiteral("lt"), QStyle::SP_ArrowLeft},
    };
    const auto found = pictures.constFind(key);
    if (found == pictures.constEnd())
        return QIcon();
    return QApplication::style()->standardIcon(*found);
}

QIcon StartPageIcon(const QString& buttonName) {
    static const QHash<QString, QStyle::StandardPixmap> pictures{
        {QStringLiteral("cmdKlient"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("cmdTerminy"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("cmdLista"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("cmdPrzedmioty"), QStyle::SP_FileDialogListView},
        {QStringLiteral("cmdReports"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("cmdSerwis"), QStyle::SP_ComputerIcon},
        {QStringLiteral("cmdPracownicy"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("cmdSlowniki"), QStyle::SP_DirIcon},
        {QStringLiteral("cmdImport"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("cmdKopia"), QStyle::SP_DriveHDIcon},
        {QStringLiteral("cmdZabezpiecz"), QStyle::SP_MessageBoxWarning},
        {QStringLiteral("cmdLista2"), QStyle::SP_ArrowRight},
        {QStringLiteral("cmdExit"), QStyle::SP_DialogCloseButton},
        {QStringLiteral("cmdZaloguj"), QStyle::SP_DialogApplyButton},
    };
    const auto found = pictures.constFind(buttonName);
    if (found == pictures.constEnd())
        return QIcon();
    return QApplication::style()->standardIcon(*found);
}

} // namespace resources
