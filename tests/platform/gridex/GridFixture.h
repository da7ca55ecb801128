/*
 * Builds the in-memory recordsets and small helpers the grid tests share. It covers fixed or
 * counted rows of a FakeRecordset, and the shown text of a cell addressed by grid row and
 * one-based column. It also sizes and shows a grid, then processes pending events so it is laid
 * out before it is read.
 */
#pragma once

#include "FakeRecordset.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXTableView.h"

#include <QApplication>
#include <memory>

// A small list of tyre kinds: id, name, price.
inline std::shared_ptr<FakeRecordset> SmallRecordset() {
    // The third row has a null price, so a grid bound to it holds one empty currency cell.
    return std::make_shared<FakeRecordset>(
        QStringList{QStringLiteral("id"), QStringLiteral("nazwa"), QStringLiteral("cena")},
        QList<QVector<QVariant>>{{1, QStringLiteral("Opony zimowe"), 120.5},
                                 {2, QStringLiteral("Opony letnie"), 99.0},
                                 {3, QStringLiteral("Felgi"), QVariant()}},
        QVector<int>{dao::dbLong, dao::dbText, dao::dbCurrency});
}

inline std::shared_ptr<FakeRecordset> LongRecordset(int count) {
    QList<QVector<QVariant>> rows;
    rows.reserve(count);
    for (int i = 1; i <= count; ++i)
        rows.append({i, QStringLiteral("Klient %1").arg(i)});
    return std::make_shared<FakeRecordset>(QStringList{QStringLiteral("id"), QStringLiteral("nazwa")}, rows,
                                           QVector<int>{dao::dbLong, dao::dbText});
}

// The text a grid shows in a cell of a grid row.
inline QString CellText(gridex::GridEX& grid, int row, int colIndex) {
    auto& model = grid.Model();
    // Grid rows and model rows differ once groups add header and footer rows, so the row goes
    // through ModelRow; colIndex is one-based, the model's column zero-based.
    return model.data(model.index(model.ModelRow(row), colIndex - 1), Qt::DisplayRole).toString();
}

inline void ShowGrid(gridex::GridEX& grid) {
    grid.resize(400, 300);
    grid.show();
    QApplication::processEvents();
}
