#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace gridex {
class GridEX;
}

// "Eksport danych": exports the rows and visible columns of one grid to a delimited text file
// (Windows-1250, CR LF) or to an .xlsx workbook. Stays open after an export, until closed.
class dlgExport : public QDialog {
    Q_OBJECT
public:
    explicit dlgExport(QWidget* parent = nullptr);

    QRadioButton* optTyp[3];   // 0 text, 1 workbook, 2 XML (never available)
    QLineEdit* txtSep;
    QLabel* lblExcel;
    QFrame* Line1;
    QCheckBox* chkNaglowki;
    QCheckBox* chkGrupy;
    QCheckBox* chkGrupySumy;
    QFrame* Line2;
    QCheckBox* chkShow;
    QCheckBox* chkSave;
    QLabel* lblFileOnly;
    QLineEdit* txtFileName;
    QPushButton* cmdFileName;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

    // Keeps the grid and shows the dialog modally; returns when it has been closed.
    void ShowFor(gridex::GridEX& g);

    // The workbook export of the kept grid with the dialog's options.
    void ExportDoExcela();
    // The sheet number format for a grid column's format text.
    static QString ExcelNumberFormat(const QString& format);
    // Rows read together, in one statement, by both exports: a list query may cost most before its
    // first row.
    static constexpr int ReadAheadRows = 10000;
    // A value as the text export writes it: as the Polish regional settings write it.
    static QString ValueText(const QVariant& value);

    void Form_Load();
    void Form_KeyDown(int keyCode, int shift);
    void optTyp_Click(int index);
    void chkGrupy_Click();
    // False (after the message) when the separator is blank; the focus then stays in the box.
    bool txtSep_Validate();
    void cmdFileName_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool TestExcela();
    void SprawdzNazwy();
    void ExportDoTekstu();
    bool TextFormat() const;

    gridex::GridEX* grid_ = nullptr;
};
