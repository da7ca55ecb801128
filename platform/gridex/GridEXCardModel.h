#pragma once

#include <QAbstractListModel>

namespace gridex {

class GridEX;

// The card view's items: one card per shown row, a line "Caption: text" per visible column.
class GridEXCardModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit GridEXCardModel(GridEX& grid);
    void Reset();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    GridEX& grid_;
};

} // namespace gridex
