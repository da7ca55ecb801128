#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class CJanus;
namespace gridex {
class GridEX;
}
class QWidget;

// One criterion of a list's filter: a live filter box of the filter row (TypeId 0) or a stored
// criterion. Its MakeWhere turns the criterion text into one condition on its column.
class CJanusFilterControl : public QObject {
    Q_OBJECT
public:
    CJanusFilterControl() = default;
    // A criterion that may be released from inside its own controls' handlers (a rebuild of the
    // row started by Enter): released, it lets go of its controls at once and is deleted later.
    static std::shared_ptr<CJanusFilterControl> Create();

    qint16 Index = 0;
    qint16 ColIndex = 0;
    // The key of the grid column a criterion of the filter row was made for.
    QString ColumnKey;
    ::CJanus* CJanus = nullptr;
    QString DataField;
    QString SourceDataField;
    qint32 TypeId = 0;
    QString TempValue;

    QLineEdit* txtFilter() const { return txtFilter_; }
    QPushButton* cmdFilter() const { return cmdFilter_; }
    QComboBox* cbFilter() const { return cbFilter_; }
    QCheckBox* chkFilter() const { return chkFilter_; }
    QWidget* picFilter() const { return picFilter_; }
    // Setting a control binds the criterion to its events (Enter, keys, click, choice).
    void SetTxtFilter(QLineEdit* box);
    void SetCmdFilter(QPushButton* button);
    void SetCbFilter(QComboBox* combo);
    void SetChkFilter(QCheckBox* check) { chkFilter_ = check; }
    void SetPicFilter(QWidget* picture) { picFilter_ = picture; }

    // The criterion text: a live box's trimmed text, else the stored text.
    QVariant Value() const;
    void SetValue(const QVariant& vNewValue);
    // Shows the stored text in the control of its kind (2 box, 3 combo, 4 check box).
    void SetControlValue();

    // The condition of this criterion on its column; empty when it adds none.
    QString MakeWhere();

    // Handlers of the bound controls.
    void txtFilter_KeyUp(qint16& KeyCode, qint16& Shift);
    void cmdFilter_Click();
    void cbFilter_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The column holds dates (and is not shown as a time of day): the date picker serves it.
    bool IsDateColumn(gridex::GridEX& grid) const;

    QString BuildCondition();
    std::optional<int> FieldType() const;

    QString value_;
    QPointer<QLineEdit> txtFilter_;
    QPointer<QPushButton> cmdFilter_;
    QPointer<QComboBox> cbFilter_;
    QPointer<QCheckBox> chkFilter_;
    QPointer<QWidget> picFilter_;
};
