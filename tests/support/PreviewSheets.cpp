/*
 * Repaints each top-level item of a preview's scene into a recording device and keeps the texts
 * that can be seen. The texts shown are then compared page by page with the printed texts,
 * ignoring whitespace.
 */
#include "support/PreviewSheets.h"

#include "support/RecordedPages.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionGraphicsItem>
#include <gtest/gtest.h>

namespace testsupport {

std::vector<QStringList> ShownPageTexts(QGraphicsView& view) {
    QList<QGraphicsItem*> sheets;
    for (QGraphicsItem* item : view.scene()->items())
        if (!item->parentItem())
            sheets.append(item);
    // Sheets are sorted by their top edge, so index 0 is the topmost sheet and lines up with the
    // first printed page.
    std::sort(sheets.begin(), sheets.end(),
              [](const QGraphicsItem* a, const QGraphicsItem* b) { return a->sceneBoundingRect().top() < b->sceneBoundingRect().top(); });
    std::vector<QStringList> pages;
    for (QGraphicsItem* sheet : sheets) {
        // A device of the screen's resolution, as the view's.
        RecordedPages device(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()), view.logicalDpiX());
        {
            QPainter painter(&device);
            QStyleOptionGraphicsItem option;
            option.exposedRect = sheet->boundingRect();
            sheet->paint(&painter, &option, nullptr);
        }
        const QRectF paper = sheet->boundingRect();
        QStringList shown;
        for (const RecordedPages::Text& t : device.Texts()) {
            QRectF seen = t.Box.intersected(paper);
            if (t.Clip)
                seen = seen.intersected(*t.Clip);
            // A text counts when part of its width and at least half its height lie inside both
            // the sheet and its clip. With a box 10 high, 6 visible counts and 4 does not.
            if (seen.width() > 0 && seen.height() >= t.Box.height() / 2)
                shown.append(t.String);
        }
        pages.push_back(shown);
    }
    return pages;
}

void ExpectShownAsPrinted(const std::vector<QStringList>& shown, const QStringList& printed) {
    const auto squeezed = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))).toStdString(); };
    // A page count that differs fails, yet pages up to the shorter count are still compared, so
    // each differing page is reported with its number.
    EXPECT_EQ(shown.size(), std::size_t(printed.size()));
    for (std::size_t page = 0; page < std::min(shown.size(), std::size_t(printed.size())); ++page)
        EXPECT_EQ(squeezed(shown[page].join(QString())), squeezed(printed[int(page)])) << "page " << page + 1;
}

} // namespace testsupport
