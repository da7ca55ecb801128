#pragma once

#include <QDialog>
#include <QPointer>

class CJanus;
class QComboBox;
class QLineEdit;

// "Wybierz zakres": builds a text criterion — contains, starts with, equals, ends with — with
// the wildcards the filter row understands. Value in: the criterion now; out: the new one, empty
// for no change.
class dlgJanusSelect : public QDialog {
    Q_OBJECT
public:
    explicit dlgJanusSelect(QWidget* parent = nullptr);

    QString strField;
    QString Value;
    QPointer<::CJanus> CJanus;

    void Form_Load();
    void OKButton_Click();
    void CancelButton_Click();
    void Form_KeyDown(int KeyCode, int Shift);

    // The choice shown (0 "zawiera", 1 "zaczyna się od", 2 "równa się", 3 "kończy się na"; -1 none).
    int Choice() const;
    QString Text() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* cbSelector_ = nullptr;
    QLineEdit* txtValue_ = nullptr;
    bool loaded_ = false;
};
