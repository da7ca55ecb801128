// The deposit list's commands ask the rights gate at the moment they run: without right 2 no
// contract is made, edited, released or deleted, whatever mode the list was left in; and the
// dialogs such commands open refuse the same.
#include "DepositListFixture.h"

#include "deposits/Odbior.h"
#include "deposits/dlgItem2.h"
#include "deposits/dlgKreator.h"
#include "platform/forms/KeyCodes.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"

#include <QAction>

using namespace forms;

namespace {

class DepositListRights : public DepositList {
protected:
    // What the contract looks like in the database: released or not, and its storage place.
    QString ContractState(int id) const {
        return Scalar(QStringLiteral("SELECT iif(isnull(odbior_data), 'stored', 'released') & '/' & "
                                     "miejsce_przechowywania FROM MERWASTY WHERE merwast_id = %1")
                          .arg(id))
            .toString();
    }
};

// The warehouse employee's list, left in normal mode (as the window menu reopened it before the
// gate): every command of the normal mode is refused, with no message or dialog and nothing
// stored; F2 still asks for the storage place, the one change the employee may make.
TEST_F(DepositListRights, WithoutRight2NoChangeCommandRunsWhateverModeTheListIsIn) {
    Open({4}, "magazyn");
    ASSERT_TRUE(list->OgraniczoneUprawnienia);
    list->OgraniczoneUprawnienia = false;
    Select(1);
    const QString before = ContractState(1);
    const int contracts = Count("1=1");
    QStringList dialogs;
    for (int i = 0; i < 8; ++i)
        ui->DialogHandlers.push_back([&dialogs](QDialog& d) {
            dialogs << d.objectName();
            return int(QDialog::Rejected);
        });
    ui->MsgBoxAnswers = {vbYes, vbYes, vbYes};

    for (int key : {vbKeyF3, vbKeyF6, vbKeyF7, vbKeyF8})
        KeyUp(key);
    for (const char* key : {"new", "new2", "odbior", "del"})
        if (QAction* button = Button(key))
            button->trigger();
    for (const char* command : {"new", "del"})
        list->Janus()->Command(QString::fromLatin1(command), false, false);
    list->cmdOdbior_Click();
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(u',').toStdString();
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    EXPECT_EQ(ContractState(1), before);
    EXPECT_EQ(Count("1=1"), contracts);

    // The release and the intake wizard, asked for from anywhere, open nothing either.
    int id = 1;
    MainModule::Odbior(id);
    dlgKreator::Instance().ShowWizard();
    MainModule::NewContractWizard();
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(u',').toStdString();

    // F2 is the storage place, as in warehouse mode.
    ui->InputAnswers = {QStringLiteral("Regał 9")};
    KeyUp(vbKeyF2);
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(u',').toStdString();
    EXPECT_EQ(ContractState(1), QStringLiteral("stored/Regał 9"));
    EXPECT_EQ(Count("1=1"), contracts);
    ui->DialogHandlers.clear();
}

// A record dialog opened for an employee without right 2 shows its record but does not start
// editing it, even when its caller asks for it at once (the release dialog).
TEST_F(DepositListRights, ARecordDialogDoesNotEditWithoutRight2) {
    Open({4}, "magazyn");
    auto release = std::make_unique<dlgItem2>();
    release->cDlg.DialogAutoEdit = true;
    int mode = -1;
    bool editable = true;
    ui->DialogHandlers.push_back([&](QDialog&) {
        mode = release->xfrmDane->Mode();
        editable = release->xfrmDane->CommandEnabled(QStringLiteral("edit"));
        return int(QDialog::Rejected);
    });
    release->ShowDialog(0, QString(), -1, QStringLiteral("merwast_id"), 1, QString(), false);
    EXPECT_EQ(mode, navigator::xfBrowse);
    EXPECT_FALSE(editable);
    EXPECT_EQ(ContractState(1).left(6), QStringLiteral("stored"));
}

} // namespace
