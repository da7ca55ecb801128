/*
 * Supplies the program's icons. Some are painted in code: Drawn runs a drawing function on a
 * 16-unit grid once per pixmap size and gathers the results in one QIcon, so each picture scales
 * with the painter. The rest come from the application's style as QStyle standard pixmaps, chosen
 * through tables keyed by toolbar key or start-page button name. A key with no picture gives a
 * null QIcon rather than an error.
 */
#include "resources/AppIcons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <functional>

namespace resources {

namespace {

// A picture drawn on a 16-unit grid at the sizes toolbars and windows use.
QIcon Drawn(const std::function<void(QPainter&)>& draw) {
    QIcon icon;
    // Each size gets its own pixmap, scaled so the 16 units fill it: at size 32 one unit is 2
    // pixels, and at 48 it is 3.
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        // A new pixmap's contents are undefined, so it is cleared first to keep the corners
        // see-through.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 16.0, size / 16.0);
        draw(painter);
        icon.addPixmap(pixmap);
    }
    return icon;
}

const QColor Outline(60, 60, 70);

// A grey printer body sits between the paper going in and the printed sheet. The sheet bears two
// navy text lines, and a small green light sits on the right.
QIcon PrinterIcon() {
    return Drawn([](QPainter& p) {
        p.setPen(QPen(Outline, 0.8));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));   // paper going in
        p.setBrush(QColor(150, 155, 165));
        p.drawRoundedRect(QRectF(1.5, 6, 13, 6), 1.2, 1.2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10, 7, 4.5));  // printed sheet
        p.setPen(QPen(QColor(0, 0, 128), 0.7));
        p.drawLine(QPointF(5.8, 11.8), QPointF(10.2, 11.8));
        p.drawLine(QPointF(5.8, 13.2), QPointF(9.2, 13.2));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 180, 75));
        p.drawEllipse(QPointF(12.3, 8), 0.8, 0.8);
    });
}

QIcon PencilIcon() {
    return Drawn([](QPainter& p) {
        // Moving the origin to the centre and turning 45 degrees lets the pencil be drawn upright
        // around (0, 0) and still show diagonally.
        p.translate(8, 8);
        p.rotate(45);
        p.setPen(QPen(Outline, 0.8));
        p.setBrush(QColor(240, 190, 60));
        p.drawRect(QRectF(-1.8, -7, 3.6, 10));
        p.setBrush(QColor(230, 120, 120));
        p.drawRect(QRectF(-1.8, -7.5, 3.6, 1.8));
        // The point runs from the body's lower edge at y 3 down to y 7.
        QPainterPath tip;
        tip.moveTo(-1.8, 3);
        tip.lineTo(1.8, 3);
        tip.lineTo(0, 7);
        tip.closeSubpath();
        p.setBrush(QColor(235, 215, 175));
        p.drawPath(tip);
    });
}

QIcon ExportIcon() {
    return Drawn([](QPainter& p) {
        p.setPen(QPen(Outline, 0.8));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 4.5, 9, 10));
        // Round caps and joins let the arrow's three strokes meet without notches at its head, the
        // corner at (14, 1.8).
        p.setPen(QPen(QColor(0, 120, 60), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(6, 9.5), QPointF(14, 1.8));
        p.drawLine(QPointF(9.5, 1.8), QPointF(14, 1.8));
        p.drawLine(QPointF(14, 1.8), QPointF(14, 6.3));
    });
}

} // namespace

QIcon HelpIcon() {
    return Drawn([](QPainter& p) {
        p.setPen(QPen(QColor(0, 0, 128), 0.8));
        p.setBrush(QColor(70, 110, 200));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        // The font's pixel size is in grid units, so the mark grows with the icon: 11 units are 22
        // pixels at size 32.
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        font.setPixelSize(11);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QIcon ProgramIcon() {
    return Drawn([](QPainter& painter) {
        // Three discs share one centre. The outer one is 14.4 units across, the next is inset 3.2
        // on each side to 8, and the innermost is inset 5.6 to 3.2.
        const QRectF outer(0.8, 0.8, 14.4, 14.4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(30, 30, 40));
        painter.drawEllipse(outer);
        painter.setBrush(QColor(0, 0, 128));
        painter.drawEllipse(outer.adjusted(3.2, 3.2, -3.2, -3.2));
        painter.setBrush(QColor(200, 200, 210));
        painter.drawEllipse(outer.adjusted(5.6, 5.6, -5.6, -5.6));
    });
}

QStringList ToolbarIconKeys() {
    // Every key here has a picture in ToolbarIcon. The style table there also holds newk and odb,
    // which this list leaves out.
    return {QStringLiteral("printer"), QStringLiteral("table"), QStringLiteral("customize"), QStringLiteral("open"),
            QStringLiteral("list_delete"), QStringLiteral("list_new"), QStringLiteral("list_edit"),
            QStringLiteral("edit"), QStringLiteral("export"), QStringLiteral("refresh"), QStringLiteral("lt")};
}

QIcon ToolbarIcon(const QString& key) {
    // Drawn where the style has no fitting picture (a printer, a pencil, an export arrow).
    if (key == QLatin1String("printer"))
        return PrinterIcon();
    if (key == QLatin1String("edit") || key == QLatin1String("list_edit"))
        return PencilIcon();
    if (key == QLatin1String("export"))
        return ExportIcon();
    static const QHash<QString, QStyle::StandardPixmap> pictures{
        {QStringLiteral("table"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("customize"), QStyle::SP_FileDialogListView},
        {QStringLiteral("open"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("list_delete"), QStyle::SP_TrashIcon},
        {QStringLiteral("list_new"), QStyle::SP_FileIcon},
        {QStringLiteral("refresh"), QStyle::SP_BrowserReload},
        {QStringLiteral("lt"), QStyle::SP_ArrowLeft},
        {QStringLiteral("newk"), QStyle::SP_FileLinkIcon},
        {QStringLiteral("odb"), QStyle::SP_DialogApplyButton},
    };
    const auto found = pictures.constFind(key);
    // An unknown key gives a null icon, which callers can test with isNull.
    if (found == pictures.constEnd())
        return QIcon();
    // The picture is looked up in the application's style on each call, so it follows the style in
    // use.
    return QApplication::style()->standardIcon(*found);
}

QIcon StartPageIcon(const QString& buttonName) {
    // Maps button names to style pictures. cmdKlient and cmdPracownicy share one picture, and a
    // name not listed gives a null icon.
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
