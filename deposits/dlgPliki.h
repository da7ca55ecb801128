#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class CJanus;
class QPushButton;

namespace gridex {
class GridEX;
}
namespace navigator {
class XForm;
}

// The files linked to one contract: only their paths are stored, the files themselves are never
// copied, moved or deleted. The caller sets merwastID and merwastNr and calls ShowModal.
class dlgPliki : public QDialog {
    Q_OBJECT
public:
    explicit dlgPliki(QWidget* parent = nullptr);
    ~dlgPliki() override;

    // The contract whose links are listed, and its number (the hidden record form's caption).
    int merwastID = 0;
    QString merwastNr;
    // Asked before a link is added: the contract is still stored, said when it is not. The intake-edit
    // dialog, which opens this one, answers through its record form, which then leaves the contract
    // as it leaves any record another workstation deleted.
    std::function<bool()> ContractStored;

    gridex::GridEX* jgPliki = nullptr;
    navigator::XForm* xfrmNull = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExit = nullptr;

    CJanus* Janus() const { return Janus_.get(); }

    // Loads the dialog for the members set and shows it modally; returns when it has closed.
    void ShowModal();

    void Form_Load();
    void OdswiezGrida();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdOpen_Click();
    void cmdExit_Click();

private:
    void BuildControls();
    // ContractStored's answer; the dialog closes when the contract is gone.
    bool StillStored();
    // Refuses a value longer than its column holds, with the message; true when it fits.
    static bool Fits(const QString& value, int length, const QString& refusal);

    std::unique_ptr<CJanus> Janus_;
};
