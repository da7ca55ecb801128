#pragma once

#include <QFrame>
#include <QRect>
#include <QVector>

namespace gridex {

class GridEX;

// The box above the grid's columns: the info text while nothing is grouped, else one button per
// group, outermost first. A column header dropped on it groups by that column (the grid sees the
// drop); a button dragged out of it gives the column back; a click on a button reverses its order.
class GridEXGroupByBox : public QFrame {
    Q_OBJECT
public:
    explicit GridEXGroupByBox(GridEX& grid);

    void Refresh();
    // Where a header dropped at this point (the box's coordinates) goes among the groups, from 1.
    int DropPosition(const QPoint& at) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QVector<QRect> ButtonRects() const;
    QString ButtonText(int group) const;

    GridEX& grid_;
    int pressed_ = -1;
    QPoint pressedAt_;
};

} // namespace gridex
