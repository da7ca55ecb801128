#pragma once

#include <QObject>

class CJanus;
class QKeyEvent;
class QLineEdit;
namespace gridex {
class GridEX;
}

// The filter row as the grid's own top row, for the keyboard, while it shows and the list browses:
// Up from the first row and Shift+Tab go to the filter box of the current column, Down from a box
// comes back to the rows, Tab leaves the grid, and the boxes come just before the grid in the Tab
// order. In a pick list what is typed in the grid goes into that box, taking the place of what it
// held, as in a box entered by Tab. While rows take input the grid keeps Tab for its cells
// (GridEX::RowsTakeInput).
class FilterRowKeys : public QObject {
    Q_OBJECT
public:
    // Watches the grid and the boxes of the grid manager's filter row as it is now loaded.
    static void Watch(CJanus& janus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FilterRowKeys(CJanus& janus);
    bool GridKey(gridex::GridEX& grid, const QKeyEvent& key);
    bool ToBox(gridex::GridEX& grid, const QKeyEvent* typed);
    // The box over the current column; else the leftmost box shown; nullptr when none shows.
    QLineEdit* BoxOfCurrentColumn(gridex::GridEX& grid) const;
    void OrderBoxes(gridex::GridEX& grid);

    CJanus& janus_;
};
