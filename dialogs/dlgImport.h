#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class CJanus;
class CRow;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace gridex {
class GridEX;
}

// "Import": item types (TYPY_PRZEDMIOTOW) read from a ";"-separated text file into an in-memory
// list with a status per line, written inside one open transaction that the employee confirms or
// withdraws; also deletes the item types no stored item uses.
class dlgImport : public QDialog {
    Q_OBJECT
public:
    explicit dlgImport(QWidget* parent = nullptr);
    ~dlgImport() override;

    // n quoted for SQL with its apostrophes doubled; ValueIfEmpty in place of an empty n when given.
    static QString SQLText(const QString& n, const QString& ValueIfEmpty = QString());
    // The field after position Pos (1-based; 0 starts at the first character): true when a ";"
    // ends it (Pos then at that ";"), else the rest of the line with Pos 0.
    static bool NextField(const QString& Line, int& Pos, QString& Field);
    static void CheckEmpty(const QString& Field, QString& Status);
    // Withdraws a pending write and puts the buttons back to their idle state.
    void CancelPending();

    CJanus* ClassJanus() const { return ClassJanus_.get(); }
    bool WritePending() const { return pending_; }

    void Form_Load();
    void cmdFile_Click();
    void cmdPobierz_Click();
    void cmdSave_Click();
    void cmdZatwierdz_Click();
    void cmdAnuluj_Click();
    void cmdUsun_Click();
    void cmdExit_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    // The lines of the file, decoded from Windows-1250, ended by CR, CR LF or LF.
    static QStringList ReadLines(const QString& path);
    void ReadLine(const QString& line);
    void WriteRows();
    void ShowPendingButtons(bool pending);
    // After a commit the engine rolled back: nothing pending, the rows written offered again.
    void NothingStored();
    // A failure while reading or writing: "dlgImport", a line break and the description.
    static void ReportImportError();

    std::unique_ptr<CJanus> ClassJanus_;
    gridex::GridEX* jgImport_ = nullptr;
    QLineEdit* txtFile_ = nullptr;
    QCheckBox* chkNaglowek_ = nullptr;
    QPushButton* cmdZatwierdz_ = nullptr;
    QPushButton* cmdAnuluj_ = nullptr;
    QPushButton* cmdUsun_ = nullptr;
    qint32 rowCount_ = 0;
    bool pending_ = false;
};
