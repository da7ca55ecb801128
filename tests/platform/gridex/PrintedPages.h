#pragma once

#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXPageDrawer.h"
#include "support/RecordedPages.h"

#include <QPageLayout>
#include <QPainter>
#include <cmath>
#include <vector>

// A4 with the margins the lists print with.
inline QPageLayout A4(QPageLayout::Orientation orientation) {
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

// The grid printed onto recorded pages of its page layout.
inline int Print(const gridex::GridEX& grid, RecordedPages& pages) {
    QPainter painter(&pages);
    return gridex::GridEXPageDrawer(grid).Draw(painter, pages.Size(), [&] { pages.NewPage(); });
}

// The texts of a page that stand at the height of the given text.
inline std::vector<RecordedPages::Text> Beside(const RecordedPages& pages, const RecordedPages::Text& text) {
    std::vector<RecordedPages::Text> row;
    for (const RecordedPages::Text& t : pages.OnPage(text.Page))
        if (std::abs(t.Box.center().y() - text.Box.center().y()) < 1)
            row.push_back(t);
    return row;
}
