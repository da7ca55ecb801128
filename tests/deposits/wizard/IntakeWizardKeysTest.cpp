#include "deposits/IntakeWizardFixture.h"

#include "platform/forms/DateBox.h"
#include "platform/navigator/DBCombo.h"
#include "support/DateBoxParts.h"
#include "support/Keyboard.h"
#include "support/Mouse.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace forms;

namespace {

// F4 acts as "&Anuluj" on page 3 even with the focus in the car-model combo: the wizard takes the
// key before the combo, which would open its list with it.
TEST_F(IntakeWizard, F4InTheModelComboIsAnulujNotTheComboList) {
    const QString question = QStringLiteral("Czy jesteś pewien, że chcesz zamknąć okno kreatora bez zapisu ?");
    dlgKreator& w = Load();
    w.SetStep(2, 0);
    w.activateWindow();
    w.dbModel->setFocus();
    QTRY_VERIFY(w.dbModel->hasFocus());

    ui->MsgBoxAnswers = {vbNo};
    QTest::keyClick(w.dbModel, Qt::Key_F4);
    EXPECT_EQ(ui->Texts(), QStringList{question});
    EXPECT_FALSE(w.dbModel->view()->isVisible()) << "the combo's list stays closed";
    EXPECT_TRUE(w.isVisible());

    ui->MsgBoxAnswers = {vbYes};
    QTest::keyClick(w.dbModel, Qt::Key_F4);
    EXPECT_EQ(ui->Texts(), QStringList(2, question));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.NumerMerwastu.isEmpty());
}

// The wheel turned over the car-model combo while the focus is in the number box, as when scrolling
// the page, leaves the model chosen, whichever way it turns.
TEST_F(IntakeWizard, TheWheelOverTheModelComboWithoutTheFocusLeavesTheModel) {
    dlgKreator& w = Load();
    w.SetStep(2, 0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_GT(w.dbModel->count(), 2);
    w.dbModel->setCurrentIndex(1);
    const QString model = w.dbModel->currentText();
    w.txtNumer->setFocus();
    for (int notches : {-1, 1, 1})
        testsupport::mouse::Wheel(w.dbModel, w.dbModel->rect().center(), notches);
    EXPECT_EQ(w.dbModel->currentText().toStdString(), model.toStdString());
    EXPECT_EQ(QApplication::focusWidget(), w.txtNumer);
}

// Tab walks page 3 in the design's order, the two date pickers included, and Shift+Tab walks it
// back; a picker reached by Tab opens its calendar with Alt+Down and takes the day chosen there.
TEST_F(IntakeWizard, TabReachesEveryFieldOfTheContractPageDatesIncluded) {
    dlgKreator& w = Load();
    w.SetStep(2, 0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const QList<QWidget*> order = {w.txtNumer, w.dpData,    w.txtCena,   w.dbModel,    w.cmdModel,
                                   w.dbRejestracja, w.dtpPData, w.dbMiejsceP, w.txtPUwagi, w.txtPKlient,
                                   w.dbPPracownik};
    const auto focused = [] {
        QWidget* f = QApplication::focusWidget();
        return f && f->focusProxy() ? f->focusProxy() : f;
    };
    const auto owner = [&](QWidget* f) {
        for (QWidget* c : order)
            if (f == c || (f && c->isAncestorOf(f)))
                return c;
        return f;
    };
    w.txtNumer->setFocus();
    QTRY_VERIFY(w.txtNumer->hasFocus());
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(owner(focused()), order[i]) << "Tab " << i << ": " << order[i]->objectName().toStdString();
    }
    for (int i = order.size() - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(owner(focused()), order[i]) << "Shift+Tab to " << order[i]->objectName().toStdString();
    }
    EXPECT_FALSE(w.txtPUwagi->toPlainText().contains(u'\t'));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.dpData);
    const QDate day = w.dpData->date().addDays(-3);
    testsupport::keyboard::Chord({Qt::Key_Alt}, Qt::Key_Down);
    ASSERT_TRUE(w.dpData->IsCalendarOpen());
    auto* calendar = w.dpData->calendarWidget();
    ASSERT_TRUE(calendar);
    calendar->setSelectedDate(day);
    testsupport::keyboard::Press(Qt::Key_Return);
    EXPECT_FALSE(w.dpData->IsCalendarOpen());
    EXPECT_EQ(w.dpData->date(), day);
    EXPECT_EQ(w.dpData->text(), day.toString(QStringLiteral("yyyy-MM-dd")));
}

// Enter typed into any box of any page presses no button: the identifier typed for a new client
// stays (it is not replaced by the client number), the page stays and nothing is asked. The wizard
// has no default button; its Esc is "&Anuluj".
TEST_F(IntakeWizard, EnterInABoxOfAnyPagePressesNoButton) {
    dlgKreator& w = Load();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ui->DialogHandlers.push_back([](QDialog&) { return int(QDialog::Rejected); });
    w.cmdKlient->click(); // the pick cancelled: a new client
    ASSERT_TRUE(w.optKlient[1]->isChecked());
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.txtNIP->setFocus();
    testsupport::keyboard::Type(QStringLiteral("1234563218"));
    ASSERT_EQ(w.txtNIP->text(), QStringLiteral("1234563218"));
    const QString number = w.txtNR->text();
    ASSERT_FALSE(number.isEmpty());
    AddItem(w);
    const QList<QList<QWidget*>> pages = {
        {w.txtNR, w.txtNIP, w.txtNazwa, w.txtUlica, w.txtKod, w.txtMiasto, w.txtTelefon1, w.txtTelefon2, w.txtFax},
        {w.txtPrzedmiot, w.txtIlosc, w.txtNumerPozycji, w.txtStan, w.txtRok},
        {w.txtNumer, w.dpData, w.txtCena, w.dbModel, w.dbRejestracja, w.dtpPData, w.dbMiejsceP, w.txtPKlient,
         w.dbPPracownik}};
    for (int page = 0; page < pages.size(); ++page) {
        w.SetStep(page, 0);
        const int rows = w.jgPozycje->RowCount();
        for (QWidget* box : pages[page]) {
            SCOPED_TRACE(box->objectName().toStdString());
            box->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }));
            testsupport::keyboard::Press(Qt::Key_Return);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.CurrentStep(), page);
            EXPECT_EQ(w.jgPozycje->RowCount(), rows);
            EXPECT_EQ(w.txtNIP->text(), QStringLiteral("1234563218"));
            EXPECT_EQ(w.txtNR->text(), number);
            EXPECT_TRUE(ui->Texts().isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
        }
    }
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(w.cmdNav[i]->isDefault()) << i;
    EXPECT_FALSE(w.cmdNumer->isDefault());
}

// "Data wystawienia" and the intake "Data" reached by Tab take a date typed whole, with or without
// its separators: the box shows it, and F12 stores what each box shows last. Digits that make no
// date are refused with a beep, and the box shows the rest.
TEST_F(IntakeWizard, TheContractPageDatesTakeADateTypedAfterTab) {
    const struct {
        const char* name;
        DateBox* dlgKreator::*box;
        const char* typed;
        QDate shown;
        bool refused = false; // a beep: some digits made no date, the box shows the rest
    } rows[] = {
        {"Data wystawienia, 2026-12-10", &dlgKreator::dpData, "2026-12-10", QDate(2026, 12, 10)},
        {"Data wystawienia, 2026-02-29: no 29th of February in 2026", &dlgKreator::dpData, "2026-02-29",
         QDate(2026, 2, 10), true},
        {"Data wystawienia, 2026-13-40: no month 13, no day 40", &dlgKreator::dpData, "2026-13-40",
         QDate(2026, 2, 10), true},
        {"Data wystawienia, 20261211", &dlgKreator::dpData, "20261211", QDate(2026, 12, 11)},
        {"Data, 2027-01-05", &dlgKreator::dtpPData, "2027-01-05", QDate(2027, 1, 5)},
        {"Data, 20270106", &dlgKreator::dtpPData, "20270106", QDate(2027, 1, 6)},
    };
    dlgKreator& w = Load();
    ToTheContractPage(w);
    ASSERT_EQ(w.CurrentStep(), 2);
    w.dbPPracownik->SetText(QStringLiteral("Admin"));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DateBox* box = w.*row.box;
        ASSERT_TRUE(testsupport::EnterDateBox(box, {"Tab", true}));
        const int beeps = ui->Beeps;
        testsupport::keyboard::Type(QString::fromLatin1(row.typed));
        EXPECT_EQ(box->text().toStdString(), row.shown.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        EXPECT_EQ(ui->Beeps > beeps, row.refused);
    }
    ui->Messages.clear();
    testsupport::keyboard::Press(Qt::Key_F12);
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Operacja zapisu danych do bazy została zakończona pomyślnie")});
    const QString contract = QStringLiteral(" FROM MERWASTY WHERE numer = 'F/12'");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT wystawienie_data") + contract).toDateTime(), QDate(2026, 12, 11).startOfDay());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT przyjecie_data") + contract).toDateTime(), QDate(2027, 1, 6).startOfDay());
}

} // namespace
