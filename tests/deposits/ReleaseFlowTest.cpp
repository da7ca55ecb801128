// The release and re-intake flow from the deposit list's release command: which earlier contract
// fills the wizard, when the wizard opens at all, and the wizard runner's printouts.
#include "ReleaseFixture.h"

#include "grid/CJanus.h"
#include "platform/forms/KeyCodes.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/DBCombo.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

using namespace forms;
using namespace testsupport;

namespace {

// The text expected as the only message in the two cases where no earlier contract of the same
// model has been released; the wizard is then filled from contract B itself, with no items.
const QString NotFound = QStringLiteral("Nie znaleziono poprzedniego wpisu, \r\nprzepisuję tylko dane klienta/samochodu.");

// Each case adds its earlier contracts, releases B from the list with F6 and cancels whatever
// wizard opens. The end of each loop pass deletes contracts 10 and 15 and clears B's release, so
// every case starts from B alone and unreleased.
TEST_F(Release, TheFlowFillsTheWizardFromTheRightContractOrOpensNone) {
    // ConfirmF6 and ConfirmF4 store the release with F12 and then close with F6 or F4.
    // F6BeforeConfirming presses F6 while the release is still unsaved.
    enum Action { ConfirmF6, ConfirmF4, F6BeforeConfirming };
    struct Earlier {
        int Id;
        int Model;
        const char* Released;
    };
    const struct {
        const char* Name;
        std::vector<Earlier> Contracts;
        Action Do;
        const char* Wizard; // the wizard's earlier contract; none: no wizard
        // Whether the wizard takes the earlier contract's items, shown as four grid rows, or none.
        bool Items;
        // Whether the only message is NotFound.
        bool Message;
        // Whether B ends with "Jan Nowak" as its receiver.
        bool BReleased;
    } cases[] = {
        {"A released a year ago", {{10, 3, "2023-04-01"}}, ConfirmF6, "10", true, false, true},
        {"A and C on the same date", {{10, 3, "2023-04-01"}, {15, 3, "2023-04-01"}}, ConfirmF6, "15", true, false, true},
        {"only another model", {{10, 4, "2023-04-01"}}, ConfirmF6, "20", false, true, true},
        {"only an unreleased one", {{10, 3, nullptr}}, ConfirmF6, "20", false, true, true},
        {"confirmed, then F4", {{10, 3, "2023-04-01"}}, ConfirmF4, nullptr, false, false, true},
        {"F6 before confirming", {{10, 3, "2023-04-01"}}, F6BeforeConfirming, nullptr, false, false, false},
    };
    Open({2, 3});
    // Printouts go into `printed`, so the check after each case can prove that a cancelled wizard
    // prints nothing.
    RecordPrintouts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const Earlier& e : c.Contracts)
            Contract(e.Id, e.Model, e.Released);
        KeyUp(vbKeyF5);
        // Handlers are used in the order the dialogs show: this one for the release dialog, the
        // next for the wizard.
        OnReleaseDialog([&](dlgItem2& dialog) {
            // F6 must not close the dialog while the release is unconfirmed. Cancel then drops the
            // edit, and F4 closes with B still stored and no wizard.
            if (c.Do == F6BeforeConfirming) {
                Key(dialog.txtOUwagi, Qt::Key_F6);
                EXPECT_TRUE(dialog.isVisible());
                dialog.XNavi->Command(QStringLiteral("cancel"));
                Key(dialog.txtOUwagi, Qt::Key_F4);
                return;
            }
            Type(dialog.txtOKlient, QStringLiteral("Jan Nowak"));
            Key(dialog.txtOKlient, Qt::Key_F12);
            // F4 closes without a re-intake, so even a confirmed release opens no wizard.
            Key(dialog.txtOUwagi, c.Do == ConfirmF6 ? Qt::Key_F6 : Qt::Key_F4);
        });
        QString wizardFrom;
        QVariant items;
        // What the wizard shows when it opens: the client, the contract fields and the items.
        QStringList filled;
        // Records what the wizard opened with and rejects it, so nothing is saved or printed.
        OnWizard([&](dlgKreator& wizard) {
            wizardFrom = wizard.sIDStarejUmowy;
            items = wizard.bWszystkieDane;
            filled << QString::number(wizard.KlientID()) << QString::number(wizard.ModelID())
                   << wizard.dbRejestracja->currentText() << wizard.txtPKlient->text() << wizard.txtPUwagi->toPlainText()
                   << wizard.dbMiejsceP->BoundText() << QString::number(wizard.JanusPozycje()->Rows.Count());
            return int(QDialog::Rejected);
        });
        Select(B);
        KeyUp(vbKeyF6);

        // Stays empty when no wizard opened, because the handler above then never ran.
        EXPECT_EQ(wizardFrom, c.Wizard ? QString::fromLatin1(c.Wizard) : QString());
        if (c.Wizard) {
            EXPECT_EQ(items.toBool(), c.Items);
            const QString from = QString::fromLatin1(c.Wizard);
            // For "A released a year ago", from is "10", giving "uwagi 10", "M-10" and "4", the
            // four POZYCJE rows Contract inserts. When items are not taken, the count is "0".
            EXPECT_EQ(filled, (QStringList{"5", "3", "WX123", "Jan Nowak", "uwagi " + from, "M-" + from,
                                           c.Items ? "4" : "0"}));
        }
        EXPECT_EQ(ui->Texts(), c.Message ? QStringList{NotFound} : QStringList());
        EXPECT_EQ(Released(B), c.BReleased ? QStringLiteral("Jan Nowak") : QString());
        // A released contract no longer appears once the list is read again, so this also proves
        // the refresh.
        EXPECT_EQ(Listed(B), !c.BReleased); // the list refreshed
        EXPECT_TRUE(printed.isEmpty());      // the wizard was cancelled
        EXPECT_FALSE(dlgKreator::Existing());

        // Leftover handlers or messages would otherwise be taken by the next case.
        ui->DialogHandlers.clear();
        ui->Messages.clear();
        Sql("DELETE FROM POZYCJE WHERE merwast_id IN (10, 15)");
        Sql("DELETE FROM MERWASTY WHERE merwast_id IN (10, 15)");
        Sql("UPDATE MERWASTY SET odbior_data = Null, odbior_klient = Null, odbior_pracownik = Null WHERE merwast_id = 20");
    }
}

// In each case the confirm is refused with a message. The form stays in edit mode with cmdClose2
// disabled, so F6 leaves the dialog open, and only cancel plus F4 close it.
TEST_F(Release, AnEmptyReceiverOrAFailedWriteLeavesF6DisabledAndOpensNoWizard) {
    const struct {
        const char* Name;
        const char* Receiver;
        bool FailingWrite;
        const char* Message;
    } cases[] = {
        {"empty receiver", "", false, "Klient odbierający"},
        {"write failure", "Jan Nowak", true, "Zapis odbioru nie powiódł się."},
    };
    StartLoggedOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The trigger aborts every UPDATE of MERWASTY, so storing the release fails with the text
        // after the "|".
        if (c.FailingWrite)
            Sql("CREATE TRIGGER odbior_fail BEFORE UPDATE ON MERWASTY "
                "BEGIN SELECT RAISE(ABORT, '3000|Zapis odbioru nie powiódł się.'); END");
        OnReleaseDialog([&](dlgItem2& dialog) {
            Type(dialog.txtOKlient, QString::fromUtf8(c.Receiver));
            // The navigator's confirm command (F12 reaches both the navigator and the wrapper).
            dialog.XNavi->Command(QStringLiteral("ok"));
            ASSERT_EQ(ui->Messages.size(), 1) << ui->Texts().join(u'|').toStdString();
            EXPECT_TRUE(ui->Messages[0].Text.contains(QString::fromUtf8(c.Message))) << ui->Messages[0].Text.toStdString();
            EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfEdit);
            EXPECT_FALSE(dialog.cmdClose2->isEnabled());
            Key(dialog.txtOUwagi, Qt::Key_F6);
            EXPECT_TRUE(dialog.isVisible());
            dialog.XNavi->Command(QStringLiteral("cancel"));
            Key(dialog.txtOUwagi, Qt::Key_F4);
        });
        int merwast = B;
        MainModule::Odbior(merwast);
        // An empty queue shows that the release dialog's handler was used, and no wizard followed.
        EXPECT_TRUE(ui->DialogHandlers.empty());
        EXPECT_FALSE(dlgKreator::Existing());
        EXPECT_EQ(Released(B), QString());
        ui->Messages.clear();
    }
}

TEST_F(Release, AReIntakeSavedInTheWizardStoresTheNewContractAndPrintsIt) {
    Contract(10, 3, "2023-04-01");
    StartLoggedOn();
    RecordPrintouts();
    QString number;
    // OnReleaseWithReIntake confirms, presses F6, takes the wizard two steps on to its last step,
    // and saves there after this setup.
    OnReleaseWithReIntake(number, [](dlgKreator& wizard) {
        wizard.chkKopiaUmowy->setChecked(true);
        wizard.chkDrukarka->setChecked(false);
        wizard.chkEtykieta->setChecked(true);
        wizard.dbDefEtykieta->SetBoundText(QStringLiteral("6"));
    });
    // The save must add exactly one row to what Count counts.
    const int before = Count("1=1");
    int merwast = B;
    MainModule::Odbior(merwast);

    ASSERT_FALSE(number.isEmpty()) << ui->Texts().join(u'|').toStdString();
    EXPECT_EQ(Released(B), QStringLiteral("Jan Nowak"));
    EXPECT_EQ(Count("1=1"), before + 1);
    // A shared suffix, so every query below reads the contract that has the wizard's new number.
    const QString added = QStringLiteral(" FROM MERWASTY WHERE numer = '%1'").arg(number);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT klient_id") + added).toInt(), 5);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT samochod_model_id") + added).toInt(), 3);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT samochod_rejestracja") + added).toString(), QStringLiteral("WX123"));
    // The new contract is stored unreleased, although B's release was stored.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT odbior_data") + added).isNull());
    // Four items, as many as earlier contract 10 has.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM POZYCJE WHERE merwast_id = (SELECT merwast_id") + added +
                     QStringLiteral(")"))
                  .toInt(),
              4);
    // The contract copy box gives two printouts of 1, and the label choice "6" adds printout 6.
    // All three go through the report method, none as a label, each for the new number.
    ASSERT_EQ(printed.size(), 3);
    const int printouts[] = {1, 1, 6};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(printed[i].Label);
        EXPECT_EQ(printed[i].Selection, number);
        EXPECT_EQ(printed[i].Printout, printouts[i]);
    }
    EXPECT_FALSE(dlgKreator::Existing());
}

// With the reports disconnected, printing fails after the accepted wizard. The error names the
// release flow, and B's release, stored before the wizard, is kept.
TEST_F(Release, AFailureAfterTheReleaseIsReportedAsTheFlowsAndKeepsTheRelease) {
    Contract(10, 3, "2023-04-01");
    StartLoggedOn();
    modActions::frmMainRef()->QZVReports1().Disconnect();
    OnReleaseDialog([](dlgItem2& dialog) {
        Type(dialog.txtOKlient, QStringLiteral("Jan Nowak"));
        Key(dialog.txtOKlient, Qt::Key_F12);
        Key(dialog.txtOUwagi, Qt::Key_F6);
    });
    // Accepted without being shown; the number alone is enough for the runner to print.
    OnWizard([](dlgKreator& wizard) {
        wizard.NumerMerwastu = QStringLiteral("R/99");
        return int(QDialog::Accepted);
    });
    int merwast = B;
    MainModule::Odbior(merwast);
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_TRUE(ui->Messages[0].Text.contains(QStringLiteral("MainModule.Odbior"))) << ui->Messages[0].Text.toStdString();
    EXPECT_EQ(Released(B), QStringLiteral("Jan Nowak"));
    EXPECT_FALSE(dlgKreator::Existing());
}

// The runner alone prints what the wizard's fields ask for: DwieKopieUmowy 1 gives printout 1
// twice, NumerEtykiet 6 adds printout 6, and BezposrednioDrukarka 1 sets ToPrinter on each call.
TEST_F(Release, TheRunnerPrintsTheContractTwiceThenTheLabelsThroughTheReportMethod) {
    StartLoggedOn();
    RecordPrintouts();
    OnWizard([](dlgKreator& wizard) {
        wizard.NumerMerwastu = QStringLiteral("R/99");
        wizard.DwieKopieUmowy = 1;
        wizard.NumerEtykiet = 6;
        wizard.BezposrednioDrukarka = 1;
        return int(QDialog::Accepted);
    });
    MainModule::NewContractWizard();
    ASSERT_EQ(printed.size(), 3);
    const int printouts[] = {1, 1, 6};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(printed[i].Label);
        EXPECT_EQ(printed[i].ArgumentCount, 8);
        EXPECT_EQ(printed[i].Report, 1);
        EXPECT_EQ(printed[i].Selection, QStringLiteral("R/99"));
        EXPECT_EQ(printed[i].Printout, printouts[i]);
        EXPECT_EQ(printed[i].ToPrinter, 1);
    }
    EXPECT_FALSE(dlgKreator::Existing());
}

} // namespace

// After the whole chain a person runs with the keyboard and the mouse (F6 in the list, the receiver
// typed, F12, F6 for the other season's set, the wizard's steps and "Zapisz", the contract printed)
// the focus is back in the list's grid, never on the grey sums bar, and each of the list's keys acts
// at once.
TEST_F(Release, AfterAReleaseWithTheOtherSeasonsSetTheListsKeysActAtOnce) {
    QStringList events;
    ASSERT_NO_FATAL_FAILURE(OpenActive({2, 3}, events));
    RecordPrintouts();
    for (const ListKey& key : ListKeys()) {
        SCOPED_TRACE(key.name);
        // Recreated on every pass, because the cleanup at the end of each pass deletes it.
        Contract(10, 3, "2023-04-01"); // the earlier contract of the other season's set
        KeyUp(vbKeyF5);
        Select(B);
        grid->Table().setFocus();
        // Keys go to the focused widget, so F6 must find the grid focused before the chain starts.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &grid->Table(); }));
        // The two workers serve the release dialog and then the wizard, each from inside its own
        // exec loop.
        WorkModally(ReleaseAndTakeIn);
        // Two clicks on cmdNav[3] reach the last step, and cmdNav[4] saves there.
        WorkModally([](QDialog& d) {
            auto& wizard = dynamic_cast<dlgKreator&>(d);
            QTest::mouseClick(wizard.cmdNav[3], Qt::LeftButton);
            QTest::mouseClick(wizard.cmdNav[3], Qt::LeftButton);
            QTest::mouseClick(wizard.cmdNav[4], Qt::LeftButton);
        });
        // Returns only after both modal dialogs have closed.
        keyboard::Press(Qt::Key_F6);
        ASSERT_TRUE(ui->DialogHandlers.empty());
        ASSERT_EQ(Released(B), QStringLiteral("Jan Nowak"));
        ASSERT_FALSE(printed.isEmpty()) << ui->Texts().join(u'|').toStdString(); // the new contract
        // Lets queued activation and focus events arrive before the focus is checked.
        QTest::qWait(50);

        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, &grid->Table()) << (focus ? focus->objectName().toStdString() : "none");
        AwaitAction(events, key.answers);
        keyboard::Press(key.key);
        // Drops any wizard instance the key under test left behind.
        dlgKreator::DropInstance();
        EXPECT_EQ((ui->Texts() + events).join(u' ').toStdString(), key.events);

        ui->DialogHandlers.clear();
        ui->Messages.clear();
        printed.clear();
        // Finds the contract the wizard saved: registration "WX123", neither 10 nor B. It is
        // deleted together with 10, and B's release is cleared, before the next key.
        const QString added = QStringLiteral("(SELECT merwast_id FROM MERWASTY WHERE merwast_id NOT IN (10, %1) AND "
                                             "samochod_rejestracja = 'WX123')")
                                  .arg(B);
        Sql(QStringLiteral("DELETE FROM POZYCJE WHERE merwast_id = 10 OR merwast_id IN ") + added);
        Sql(QStringLiteral("DELETE FROM MERWASTY WHERE merwast_id = 10 OR merwast_id IN ") + added);
        Sql(QStringLiteral("UPDATE MERWASTY SET odbior_data = Null, odbior_klient = Null, odbior_pracownik = Null "
                           "WHERE merwast_id = %1")
                .arg(B));
    }
}
