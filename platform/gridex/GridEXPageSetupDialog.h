#pragma once

#include <QDialog>
#include <QPageLayout>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace gridex {

// The page setup where the system's own dialog cannot be used (no printer installed, printouts go to
// PDF files): paper size, orientation and margins in millimetres.
class GridEXPageSetupDialog : public QDialog {
    Q_OBJECT
public:
    GridEXPageSetupDialog(const QPageLayout& layout, QWidget* parent = nullptr);
    QPageLayout PageLayout() const;

private:
    QComboBox* size_;
    QRadioButton* portrait_;
    QRadioButton* landscape_;
    QDoubleSpinBox* margins_[4];
};

} // namespace gridex
