#pragma once

#include "DepositListFixture.h"

#include "deposits/Odbior.h"
#include "deposits/dlgItem2.h"
#include "deposits/dlgKreator.h"
#include "frame/frmMain.h"
#include "platform/reports/QZVReports.h"

#include "support/Keyboard.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

// The demo program with client 5's car (model 3, registration "WX123") on contract B (id 20), not
// yet released; tests add the client's earlier contracts. Printouts are recorded, not printed.
class Release : public DepositList {
protected:
    static constexpr int B = 20;

    void SetUp() override {
        DepositList::SetUp();
        Contract(B, 3, nullptr);
    }

    void TearDown() override {
        if (frmMain* page = modActions::frmMainRef().Get())
            page->QZVReports1().SetRecorder({});
        DepositList::TearDown();
    }

    // A contract of client 5 for registration "WX123" with four items; released on that Jet date
    // by "Anna" (none: still stored).
    void Contract(int id, int model, const char* released) const {
        const QString release = released ? QStringLiteral("#%1#, 'Jan Nowak', 'Anna'").arg(QString::fromLatin1(released))
                                         : QStringLiteral("Null, Null, Null");
        Sql(QStringLiteral("INSERT INTO MERWASTY (merwast_id, klient_id, samochod_model_id, numer, wystawienie_data, "
                           "przyjecie_data, samochod_rejestracja, cena, przyjecie_klient, przyjecie_pracownik, "
                           "przyjecie_uwagi, miejsce_przechowywania, odbior_data, odbior_klient, odbior_pracownik) "
                           "VALUES (%1, 5, %2, 'R/%1', #2022-10-01#, #2022-10-01#, 'WX123', 150, 'Jan Nowak', "
                           "'Admin', 'uwagi %1', 'M-%1', %3)")
                .arg(id)
                .arg(model)
                .arg(release));
        for (int item = 1; item <= 4; ++item)
            Sql(QStringLiteral("INSERT INTO POZYCJE (merwast_id, typ_przedmiotu_id, ilosc, numer, stan_bieznika, "
                               "uwagi, rok_produkcji) VALUES (%1, 1, 1, '%2', 6.5, '', '2022')")
                    .arg(id)
                    .arg(item));
    }

    // The next release dialog shown runs body while it is open.
    void OnReleaseDialog(std::function<void(dlgItem2&)> body) {
        ui->DialogHandlers.push_back([body](QDialog& shown) {
            auto& dialog = dynamic_cast<dlgItem2&>(shown);
            shown.show();
            body(dialog);
            return shown.result();
        });
    }

    // The next wizard shown runs body and is cancelled, unless body returns Accepted.
    void OnWizard(std::function<int(dlgKreator&)> body) {
        ui->DialogHandlers.push_back([body](QDialog& shown) { return body(dynamic_cast<dlgKreator&>(shown)); });
    }

    // The next release: "Jan Nowak" receives, F12, then F6 takes the car in again; the wizard goes to
    // its last step, where `lastStep` sets it up, and saves. The new contract's number, empty when
    // none was saved.
    void OnReleaseWithReIntake(QString& number, std::function<void(dlgKreator&)> lastStep) {
        OnReleaseDialog([](dlgItem2& dialog) {
            Type(dialog.txtOKlient, QStringLiteral("Jan Nowak"));
            Key(dialog.txtOKlient, Qt::Key_F12);
            Key(dialog.txtOUwagi, Qt::Key_F6);
        });
        OnWizard([&number, lastStep](dlgKreator& wizard) {
            wizard.show();
            wizard.cmdNav[3]->click();
            wizard.cmdNav[3]->click();
            EXPECT_EQ(wizard.CurrentStep(), 2);
            lastStep(wizard);
            wizard.cmdNav[4]->click();
            number = wizard.NumerMerwastu;
            return wizard.result();
        });
    }

    // The next dialog runs modally and is worked from inside its own event loop. A window manager
    // gives the activation back to the main window only after the next dialog has shown: no window
    // is active and no control has the focus in between.
    void WorkModally(std::function<void(QDialog&)> steps) {
        ui->DialogHandlers.push_back([steps](QDialog& d) {
            QApplication::setActiveWindow(nullptr);
            QTimer::singleShot(0, &d, [&d, steps] {
                if (!QTest::qWaitForWindowActive(&d))
                    ADD_FAILURE() << "the dialog never became active";
                steps(d);
            });
            return d.exec();
        });
    }

    // In the release dialog, as a keyboard does: the receiver typed, F12 stores the release, and
    // F6 closes the dialog to take the other season's set in.
    static void ReleaseAndTakeIn(QDialog& d) {
        auto& release = dynamic_cast<dlgItem2&>(d);
        QTest::mouseClick(release.txtOKlient, Qt::LeftButton);
        testsupport::keyboard::Type(QStringLiteral("Jan Nowak"));
        testsupport::keyboard::Press(Qt::Key_F12);
        testsupport::keyboard::Press(Qt::Key_F6);
    }

    void RecordPrintouts() {
        modActions::frmMainRef()->QZVReports1().SetRecorder([this](const ReportMethodCall& call) { printed << call; });
    }

    static void Type(QWidget* box, const QString& text) { QTest::keyClicks(box, text); }
    static void Key(QWidget* focus, Qt::Key key) { QTest::keyClick(focus, key); }

    QString Released(int id, const char* column = "odbior_klient") const {
        return Scalar(QStringLiteral("SELECT %1 FROM MERWASTY WHERE merwast_id = %2").arg(QString::fromLatin1(column)).arg(id))
            .toString();
    }

    QList<ReportMethodCall> printed;
};
