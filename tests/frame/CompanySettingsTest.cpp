#include "StartPageFixture.h"

#include "frame/ProgramValues.h"
#include "frame/frmFirma.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "support/DateBoxParts.h"
#include "support/Keyboard.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTimeEdit>

namespace {

// The company-settings window opened by its action, over the fixture's FIRMA row.
class CompanySettings : public StartPage {
protected:
    void SetUp() override {
        StartPage::SetUp();
        AddEmployee(QStringLiteral("Admin"), QString(), {1, 2, 3, 4});
        Sql("UPDATE FIRMA SET nazwa = 'Serwis Opon', nip = '5210000000'");
        Start();
        LogOn(QString());
        modActions::DoAction(QStringLiteral("firma"));
        form = modActions::frmFirmaRef().Get();
        ASSERT_TRUE(form);
        xfrm = form->XfrmFirma();
    }

    template <typename T = QLineEdit> T* Box(const char* name) {
        T* box = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(box) << name;
        return box;
    }

    QVariant Stored(const char* column) {
        return Scalar(QStringLiteral("SELECT %1 FROM FIRMA").arg(QString::fromLatin1(column)));
    }

    frmFirma* form = nullptr;
    navigator::XForm* xfrm = nullptr;
};

TEST_F(CompanySettings, EditingStoresAndTakesEffectAtOnce) {
    EXPECT_TRUE(Box("txtNazwa")->isReadOnly() || !Box("txtNazwa")->isEnabled());
    EXPECT_FALSE(Box<QTimeEdit>("dtpGodzOd")->isEnabled());
    ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
    EXPECT_TRUE(Box<QTimeEdit>("dtpGodzOd")->isEnabled());
    EXPECT_TRUE(Box<QPushButton>("cmdDel")->isEnabled());

    Box("txtSzablonNumerowania")->setText(QStringLiteral("nnnn(r)/rrrr"));
    EXPECT_EQ(Box("txtSzablonNumerowania")->text(), QStringLiteral("NNNN(R)/RRRR"));
    Box("txtSzablonNumerowaniaK")->setText(QStringLiteral("k/rrrr/mm-nnnnnnnnnnnnnnn"));
    EXPECT_EQ(Box("txtSzablonNumerowaniaK")->text().size(), 20); // the column holds 20
    Box("txtDefCena")->setText(QStringLiteral("135,5"));
    Box<QTimeEdit>("dtpGodzOd")->setTime(QTime(7, 30));
    Box("Text3")->setText(QStringLiteral("45"));
    Box<QPushButton>("cmdDel")->click();
    ASSERT_TRUE(xfrm->Command(QStringLiteral("ok")));
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    EXPECT_EQ(xfrm->Mode(), navigator::xfBrowse);

    EXPECT_EQ(Stored("szablon_numerowania").toString(), QStringLiteral("NNNN(R)/RRRR"));
    EXPECT_DOUBLE_EQ(Stored("cena_standardowa").toDouble(), 135.5);
    EXPECT_EQ(Stored("def_etykieta").toInt(), 0);
    EXPECT_EQ(MainModule::FirmaCenaStandardowa, 135.5);
    EXPECT_EQ(MainModule::FirmaSzablonNumerowania, QStringLiteral("NNNN(R)/RRRR"));
    EXPECT_EQ(MainModule::FirmaGodzOd.time(), QTime(7, 30));
    EXPECT_EQ(MainModule::FirmaWizytaDlugosc, 45);
    EXPECT_FALSE(Box<QPushButton>("cmdDel")->isEnabled());
}

TEST_F(CompanySettings, EmptyPriceIsRefusedAndNothingCanBeAddedOrDeleted) {
    EXPECT_FALSE(xfrm->AllowAddNew());
    EXPECT_FALSE(xfrm->AllowDelete());
    EXPECT_FALSE(xfrm->Command(QStringLiteral("new")));
    EXPECT_FALSE(xfrm->Command(QStringLiteral("del")));

    const double before = Stored("cena_standardowa").toDouble();
    ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
    Box("txtDefCena")->clear();
    xfrm->Command(QStringLiteral("ok"));
    ASSERT_FALSE(ui->Messages.isEmpty());
    EXPECT_TRUE(ui->Messages.last().Text.contains(QStringLiteral("Standardowa cena"))) << ui->Messages.last().Text.toStdString();
    EXPECT_EQ(xfrm->Mode(), navigator::xfEdit);
    EXPECT_DOUBLE_EQ(Stored("cena_standardowa").toDouble(), before);
    xfrm->Command(QStringLiteral("cancel"));
}

// An empty visit length would be stored as Null, which no later start could read: it is refused as
// the NIP is, named by its label, and the stored length and the program's setting stay.
TEST_F(CompanySettings, AnEmptyVisitLengthIsRefused) {
    Sql("UPDATE FIRMA SET wizyta_dlugosc = 30");
    MainModule::FirmaWizytaDlugosc = 30;
    xfrm->Refresh();
    ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
    for (const char* typed : {"", "  "}) {
        SCOPED_TRACE(typed);
        ui->Messages.clear();
        Box("Text3")->setText(QString::fromLatin1(typed));
        xfrm->Command(QStringLiteral("ok"));
        EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Pole Domyślna dł. wizyty nie może być puste")});
        EXPECT_EQ(ui->Messages.value(0).Icon(), forms::vbExclamation);
        EXPECT_EQ(xfrm->Mode(), navigator::xfEdit);
        EXPECT_EQ(form->focusWidget(), Box("Text3"));
        EXPECT_EQ(Stored("wizyta_dlugosc").toInt(), 30);
    }
    Box("Text3")->setText(QStringLiteral("20"));
    ui->Messages.clear();
    ASSERT_TRUE(xfrm->Command(QStringLiteral("ok")));
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    EXPECT_EQ(Stored("wizyta_dlugosc").toInt(), 20);
    EXPECT_EQ(MainModule::FirmaWizytaDlugosc, 20);
}

// One Tab leaves each of the working hours in edit mode, one Shift+Tab likewise, whether the hour
// was entered by a click on its hours or its minutes or by Tab either way.
TEST_F(CompanySettings, OneTabLeavesEachWorkingHour) {
    form->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->window()));
    ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
    for (const char* name : {"dtpGodzOd", "dtpGodzDo"}) {
        QTimeEdit* box = Box<QTimeEdit>(name);
        const QTime shown = box->time();
        for (const testsupport::DateBoxMove& move : testsupport::DateBoxMoves()) {
            SCOPED_TRACE(std::string(name) + " entered by " + move.entry + ", left by " + (move.forward ? "Tab" : "Shift+Tab"));
            ASSERT_TRUE(testsupport::EnterDateBox(box, move));
            EXPECT_TRUE(testsupport::LeaveDateBox(box, move.forward));
        }
        EXPECT_EQ(box->time(), shown);
    }
    ASSERT_TRUE(xfrm->Command(QStringLiteral("cancel")));
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

// Typing into "Od" stores what the hour shows: a click on a part and digits replace that part, an
// hour typed whole with or without its colon is that hour, an arrow then digits replace the part
// reached. Each saved by F12 and read back.
TEST_F(CompanySettings, TheWorkingHourTakesTypingPartByPart) {
    form->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->window()));
    QTimeEdit* box = Box<QTimeEdit>("dtpGodzOd");
    for (const testsupport::PartTyping& typing : testsupport::TimePartTypings()) {
        SCOPED_TRACE(typing.name);
        ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
        box->setTime(QTime(7, 30));
        testsupport::TypeAndSave(box, typing, [this] {
            return Stored("godz_od").toDateTime().time().toString(QStringLiteral("HH:mm"));
        }, [this] { return ui->Beeps; });
        EXPECT_EQ(xfrm->Mode(), navigator::xfBrowse);
    }
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

// The context menu's "Wytnij" and "Usuń" on the minutes of "Do" leave them as the keys do: F12
// stores the hour shown, minutes and all.
TEST_F(CompanySettings, TheMenuOnTheMinutesOfTheClosingHourKeepsThem) {
    form->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->window()));
    QTimeEdit* box = Box<QTimeEdit>("dtpGodzDo");
    for (const char* action : {"Cu&t", "Delete"}) {
        SCOPED_TRACE(action);
        ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
        box->setTime(QTime(17, 45));
        testsupport::ClickOnPart(box, 1);
        ASSERT_TRUE(testsupport::ChooseFromContextMenu(box, action));
        EXPECT_EQ(box->text().toStdString(), "17:45");
        testsupport::keyboard::Press(Qt::Key_F12);
        EXPECT_EQ(xfrm->Mode(), navigator::xfBrowse);
        EXPECT_EQ(Stored("godz_do").toDateTime().time().toString(QStringLiteral("HH:mm")).toStdString(), "17:45");
    }
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

} // namespace
