#pragma once

#include <QListView>

namespace gridex {

class GridEX;
class GridEXCardModel;

// The grid's card view (view 1): the rows as cards side by side.
class GridEXCardView : public QListView {
    Q_OBJECT
public:
    explicit GridEXCardView(GridEX& grid);
    void Reset();
    void ShowRow(int row);

private:
    GridEX& grid_;
    GridEXCardModel* model_;
    bool moving_ = false;
};

} // namespace gridex
