#pragma once

#include <QDialog>

class QLabel;
class QTextEdit;
class QPushButton;

// The about box: product, version, the database in use and where remarks go.
class dlgAbout : public QDialog {
    Q_OBJECT
public:
    explicit dlgAbout(QWidget* parent = nullptr);

    QLabel* lblVersion;
    QLabel* lblBD;
    QLabel* lblPlatform;
    QTextEdit* Text1;
    QPushButton* cmdOK;

    void Form_Load();
    void cmdOK_Click();

    // The remarks note, line by line, for the given address; without one the address sentence is left out.
    static QString RemarksNote(const QString& email);
    // The address remarks go to: a setting of the installation.
    static QString RemarksEmail();
};
