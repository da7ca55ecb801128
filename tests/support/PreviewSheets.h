#pragma once

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QAbstractButton>
#include <QStringList>
#include <algorithm>

namespace testsupport {

// The button with this text on a preview's tool bar, or on the window that holds the preview.
inline QAbstractButton* PreviewButton(QWidget& window, const QString& text) {
    for (auto* button : window.findChildren<QAbstractButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Where the top edge of the first sheet stands in a preview's view (0: at the view's top).
inline int FirstSheetTop(QGraphicsView& view) {
    double top = 1e9;
    for (QGraphicsItem* item : view.scene()->items())
        if (!item->parentItem())
            top = std::min(top, item->sceneBoundingRect().top());
    return view.mapFromScene(QPointF(0, top)).y();
}

// The texts each sheet of a preview's view shows, a page's in the order drawn: every sheet is
// painted as the view paints it, and a text counts only where it can be seen, on its sheet and
// inside its clip.
std::vector<QStringList> ShownPageTexts(QGraphicsView& view);

// The pages shown read as the pages printed (pdftotext's texts of them), page by page; blanks do
// not count, as the two space and break the words of a line differently.
void ExpectShownAsPrinted(const std::vector<QStringList>& shown, const QStringList& printed);

} // namespace testsupport
