#pragma once

#include "frame/WriteTransaction.h"

#include <QSet>
#include <QWidget>
#include <memory>

class CJanus;
class QLabel;
class QLineEdit;

namespace gridex {
class GridEX;
}
namespace navigator {
class Data;
class XForm;
} // namespace navigator

// The staff window: the employees (PRACOWNICY) through the record form xfrmPracownik, with their
// passwords stored as hashes and their rights (PRAWA) in the in-memory list jgPrawa. An employee's
// rights are written in one transaction with the record, and a deletion is done in one with its
// check; the last administrator keeps right 1.
class frmPracownik : public QWidget {
    Q_OBJECT
public:
    explicit frmPracownik(QWidget* parent = nullptr);
    ~frmPracownik() override;

    navigator::XForm* xfrmPracownik() const { return xfrmPracownik_; }
    CJanus* JanusPrawa() const { return JanusPrawa_.get(); }
    gridex::GridEX* jgPrawa() const { return jgPrawa_; }
    // True once an edit began on an employee holding right 1.
    bool Administrator() const { return administrator_; }
    // True while the rights rewritten by a confirmation wait for the record's write, or a deletion
    // checked under the write lock waits to be done.
    bool TransactionOpen() const { return transaction_.IsOpen(); }

    // A right's check box value: ticked for anything but 0; empty or missing counts as unticked.
    static bool Ticked(const QVariant& value);

    // Its design; a lower area gives it less, down to its rights list (the minimum size).
    QSize sizeHint() const override { return maximumSize(); }

    void Form_Load();
    void Form_KeyDown(int KeyCode, int Shift);
    void xfrmPracownik_FormLoad();
    void xfrmPracownik_EditStarted();
    void xfrmPracownik_BeforeEditOk(bool& Cancel);
    void xfrmPracownik_BeforeUpdate(bool& Cancel);
    void xfrmPracownik_AfterUpdate();
    void xfrmPracownik_BeforeDel(bool& Cancel, bool& Ask);
    void xfrmPracownik_BeforeDelWrite(bool& Cancel);
    void xfrmPracownik_LockControl(QWidget* control, bool locked);
    void xfrmPracownik_AfterModeChanged(int mode);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void BuildRightsGrid();
    void ConnectHandlers();
    // The current employee's key from the record form's recordset, 0 when none.
    int CurrentId() const;
    // The employee being confirmed; 0 when another workstation deleted it and its row was read again.
    int EditedId() const;
    // True when unticking right 1 would leave no administrator.
    bool LeavesNoAdministrator(int id);
    // True when deleting the employee would leave no administrator.
    static bool DeletesLastAdministrator(int id);
    // The kinds of right ticked in the list, and those stored for the employee now.
    QSet<int> TickedRights() const;
    static QSet<int> StoredRights(int id);
    void RewriteRights(int id);
    void SetRightsSelectable(bool selectable);
    bool IdentifierTaken();
    void ForgetTypedPassword();

    navigator::Data* adoPracownik_ = nullptr;
    navigator::XForm* xfrmPracownik_ = nullptr;
    QLabel* lblTytul_ = nullptr;
    QLineEdit* txtIdentyfikator_ = nullptr;
    QLineEdit* txtHaslo_ = nullptr;
    gridex::GridEX* jgPrawa_ = nullptr;
    std::unique_ptr<CJanus> JanusPrawa_;
    bool administrator_ = false;
    bool passwordTyped_ = false;
    WriteTransaction transaction_;
    QSet<int> rightsShown_;   // the rights ticked when the edit began
};
