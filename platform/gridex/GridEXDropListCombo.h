#pragma once

#include <QComboBox>
#include <functional>

namespace gridex {

// The cell editor of a value-list or drop-down column; tells the grid when its list opens.
class GridEXDropListCombo : public QComboBox {
    Q_OBJECT
public:
    explicit GridEXDropListCombo(QWidget* parent) : QComboBox(parent) {}
    std::function<void()> OnDropList;

    void showPopup() override {
        if (OnDropList)
            OnDropList();
        QComboBox::showPopup();
    }
};

} // namespace gridex
