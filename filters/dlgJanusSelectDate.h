#pragma once

#include <QDialog>
#include <QList>

class CDateField;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace forms {
class DatePicker;
}

// "Wybierz zakres dni": builds a date criterion — a quick choice, one day or a range — in the
// words the filter row understands. Value in: the criterion now; out: the new one, "ALL" to remove
// it, empty for no change.
class dlgJanusSelectDate : public QDialog {
    Q_OBJECT
public:
    explicit dlgJanusSelectDate(QWidget* parent = nullptr);

    QString strField;
    // The caption of the list's column, which names the date boxes in a refusal; without one the
    // boxes go by their own labels.
    QString strCaption;
    QString Value;

    void Form_Load();
    void OKButton_Click();
    void CancelButton_Click();
    void optSelectDays_Click(int Index);
    void Form_KeyDown(int KeyCode, int Shift);

    QRadioButton* Option(int index) const { return optSelectDays_[index]; }
    int ChosenOption() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Choose(int index);
    // A box of the chosen option holding no date: refused, by its field's question, with the focus
    // left in it.
    bool RefusesDate(int field);
    // A warning of the chosen option, the focus then in the box to fill.
    void Warn(const QString& text, QLineEdit* box);

    QList<QRadioButton*> optSelectDays_;
    QComboBox* cbSelectDays_ = nullptr;
    QLineEdit* txtDateOne_ = nullptr;
    QLineEdit* txtDataOd_ = nullptr;
    QLineEdit* txtDataDo_ = nullptr;
    forms::DatePicker* dtpDateOne_ = nullptr;
    forms::DatePicker* dtpDataOd_ = nullptr;
    forms::DatePicker* dtpDataDo_ = nullptr;
    QLabel* lblOd_ = nullptr;
    QLabel* lblDo_ = nullptr;
    QList<CDateField*> dateFields_;
    bool loaded_ = false;
};
