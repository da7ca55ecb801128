#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QItemSelectionModel>
#include <cmath>
#include <utility>

namespace testsupport {

// The contrast ratio of two colours (1 for the same, 21 for black on white), by relative luminance.
inline double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    double x = luminance(a);
    double y = luminance(b);
    if (x < y) std::swap(x, y);
    return (x + 0.05) / (y + 0.05);
}

// How the highlighted entry of a drop-down list reads: its background (the colour most of the
// entry has) and the contrast of its text on it (the colour inside the entry that stands out most),
// as drawn with the list open and its first entry highlighted.
struct Highlight {
    QColor Background;
    double TextContrast = 1;
};

inline Highlight HighlightOf(QComboBox& box) {
    box.showPopup();
    QApplication::processEvents();
    QAbstractItemView* list = box.view();
    const QModelIndex first = list->model()->index(0, box.modelColumn(), list->rootIndex());
    list->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
    QApplication::processEvents();
    // Inside the entry's edges, which a focus frame may draw.
    const QImage entry = list->viewport()->grab(list->visualRect(first).adjusted(3, 3, -3, -3)).toImage();
    box.hidePopup();
    QApplication::processEvents();
    QHash<QRgb, int> counts;
    for (int y = 0; y < entry.height(); ++y)
        for (int x = 0; x < entry.width(); ++x)
            ++counts[entry.pixel(x, y)];
    Highlight seen;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            seen.Background = QColor(it.key());
        }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        seen.TextContrast = std::max(seen.TextContrast, Contrast(seen.Background, QColor(it.key())));
    return seen;
}

} // namespace testsupport
