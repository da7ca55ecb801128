// The release dialog on contract B: its defaults, the typical remarks, what cannot be changed,
// printing, and the keys that close it or do not.
#include "ReleaseFixture.h"

#include "frame/ProgramClock.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "platform/navigator/XNavigator.h"
#include "support/DateBoxParts.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

class ReleaseDialog : public Release {
protected:
    // Runs the release flow on the contract with body while its dialog is open; body leaves the
    // dialog in browse mode or closed.
    void Run(int id, std::function<void(dlgItem2&)> body) {
        OnReleaseDialog([body](dlgItem2& dialog) {
            body(dialog);
            if (dialog.isVisible()) {
                if (dialog.xfrmDane->Mode() != navigator::xfBrowse)
                    dialog.XNavi->Command(QStringLiteral("cancel"));
                Key(dialog.txtOUwagi, Qt::Key_F4);
            }
        });
        int merwast = id;
        MainModule::Odbior(merwast);
        EXPECT_TRUE(ui->DialogHandlers.empty());
    }

    // The caret is drawn where the cursor stands (it blinks: at some moment).
    static bool CaretShown(QPlainTextEdit* box) {
        const QRect at = box->cursorRect();
        const QImage shot = box->viewport()->grab().toImage();
        int dark = 0;
        for (int y = at.top(); y <= at.bottom(); ++y)
            for (int x = at.left(); x <= at.right() + 1; ++x)
                dark += shot.rect().contains(x, y) && qGray(shot.pixel(x, y)) < 100;
        return dark > 3;
    }

    static void Confirm(dlgItem2& dialog) {
        Type(dialog.txtOKlient, QStringLiteral("Jan Nowak"));
        Key(dialog.txtOKlient, Qt::Key_F12);
    }
};

TEST_F(ReleaseDialog, OpensInEditWithTodayAndTheDefaultEmployeeThatTheConfirmationStores) {
    StartLoggedOn();
    ASSERT_FALSE(MainModule::FirmaDomyslnyPracownik.isEmpty());
    const QString model = Scalar(QStringLiteral("SELECT nazwa FROM SAMOCHODY_MODELE WHERE samochod_model_id = 3")).toString();
    const QString client = Scalar(QStringLiteral("SELECT NIP & ' / ' & nazwa FROM KLIENCI WHERE klient_id = 5")).toString();
    Run(B, [&](dlgItem2& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Wydawanie "));
        EXPECT_EQ(dialog.XNavi->WorkspaceName(), QStringLiteral("XDialogWorkspaceItem2"));
        EXPECT_EQ(dialog.XNavi->Keys().Code(1), 13); // Enter in place of F10
        EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfEdit);
        EXPECT_EQ(dialog.dpDataO->date(), ProgramClock::Today());
        EXPECT_FALSE(dialog.dpDataO->property("null").toBool());
        EXPECT_EQ(dialog.dbOPracownik->BoundText(), MainModule::FirmaDomyslnyPracownik);
        EXPECT_EQ(dialog.txtNumer->text(), QStringLiteral("R/20"));
        EXPECT_EQ(dialog.txtKlient->text(), client);
        EXPECT_EQ(dialog.txtModel->text(), model);
        EXPECT_EQ(dialog.jgPozycje->RowCount(), 4);
        EXPECT_TRUE(dialog.picDataO->isEnabled());
        EXPECT_EQ(dialog.focusWidget(), dialog.txtOUwagi);
        EXPECT_FALSE(dialog.cmdWydruk->isEnabled());
        EXPECT_FALSE(dialog.cmdClose->isEnabled());
        EXPECT_FALSE(dialog.cmdClose2->isEnabled());
        Confirm(dialog);
        EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfBrowse);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.picDataO->isEnabled());
        EXPECT_TRUE(dialog.cmdWydruk->isEnabled());
        EXPECT_TRUE(dialog.cmdClose->isEnabled());
        EXPECT_TRUE(dialog.cmdClose2->isEnabled());
    });
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT odbior_data FROM MERWASTY WHERE merwast_id = 20")).toDate(), ProgramClock::Today());
    EXPECT_EQ(Released(B, "odbior_pracownik"), MainModule::FirmaDomyslnyPracownik);
    EXPECT_EQ(Released(B), QStringLiteral("Jan Nowak"));
}

// The dialog opens with the focus and a blinking caret in "Uwagi"; Tab (or Ctrl+Tab) goes on to
// "Odbierający" and "Pracownik wydający" without a tab character in the remark, Shift+Tab comes back.
TEST_F(ReleaseDialog, TabLeavesTheRemarkForTheCollectorAndTheRemarkShowsItsCaret) {
    StartLoggedOn();
    Run(B, [&](dlgItem2& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_EQ(QApplication::focusWidget(), dialog.txtOUwagi);
        EXPECT_TRUE(QTest::qWaitFor([&] { return CaretShown(dialog.txtOUwagi); }, 2000)) << "no caret";
        Type(dialog.txtOUwagi, QStringLiteral("bez felg"));
        // Ctrl+Tab leaves the remark as Tab does; the other controls go on by Tab.
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
            SCOPED_TRACE(modifiers == Qt::NoModifier ? "Tab" : "Ctrl+Tab");
            QTest::keyClick(dialog.txtOUwagi, Qt::Key_Tab, modifiers);
            QStringList passed{QApplication::focusWidget()->objectName()};
            for (int i = 0; i < 4 && QApplication::focusWidget() != dialog.txtOKlient; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                passed << QApplication::focusWidget()->objectName();
            }
            ASSERT_EQ(QApplication::focusWidget(), dialog.txtOKlient) << passed.join(u',').toStdString();
            EXPECT_EQ(dialog.txtOUwagi->toPlainText(), QStringLiteral("bez felg"));
            QTest::keyClick(dialog.txtOKlient, Qt::Key_Tab);
            QWidget* employee = QApplication::focusWidget();
            EXPECT_TRUE(employee == dialog.dbOPracownik || dialog.dbOPracownik->isAncestorOf(employee));
            for (int i = 0; i < 6 && QApplication::focusWidget() != dialog.txtOUwagi; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), dialog.txtOUwagi);
        }
        Type(dialog.txtOKlient, QStringLiteral("Jan Nowak"));
        Key(dialog.txtOKlient, Qt::Key_F12);
    });
    EXPECT_EQ(Released(B, "odbior_uwagi"), QStringLiteral("bez felg"));
    EXPECT_EQ(Released(B), QStringLiteral("Jan Nowak"));
}

TEST_F(ReleaseDialog, AContractReleasedEarlierKeepsItsDateAndEmployee) {
    Contract(10, 3, "2023-04-01");
    StartLoggedOn();
    Run(10, [&](dlgItem2& dialog) {
        EXPECT_EQ(dialog.dpDataO->date(), QDate(2023, 4, 1));
        EXPECT_EQ(dialog.dbOPracownik->BoundText(), QStringLiteral("Anna"));
        Key(dialog.txtOKlient, Qt::Key_F12);
    });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT odbior_data FROM MERWASTY WHERE merwast_id = 10")).toDate(), QDate(2023, 4, 1));
    EXPECT_EQ(Released(10, "odbior_pracownik"), QStringLiteral("Anna"));
}

TEST_F(ReleaseDialog, ATypicalRemarkIsAddedOnlyWhileEditing) {
    StartLoggedOn();
    Run(B, [&](dlgItem2& dialog) {
        QListWidget* list = dialog.lstTypoweUwagi1;
        ASSERT_GE(list->count(), 2);
        dialog.XNavi->Command(QStringLiteral("cancel"));
        list->setCurrentRow(1);
        dialog.cmdUwagiAdd->click();
        EXPECT_EQ(dialog.txtOUwagi->toPlainText(), QString());

        dialog.XNavi->Command(QStringLiteral("edit"));
        list->setCurrentRow(0);
        const QString first = list->item(0)->text();
        const QString second = list->item(1)->text();
        EXPECT_EQ(dialog.txtOUwagi->toPlainText(), QLatin1Char(' ') + first);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(dialog.txtOUwagi->toPlainText(), QLatin1Char(' ') + first + QLatin1Char(' ') + second);
        dialog.cmdUwagiAdd->click();
        EXPECT_EQ(dialog.txtOUwagi->toPlainText(),
                  QLatin1Char(' ') + first + QLatin1Char(' ') + second + QLatin1Char(' ') + second);
    });
}

TEST_F(ReleaseDialog, NothingInTheContractDataCanBeChanged) {
    Sql("UPDATE MERWASTY SET cena = 1234.5 WHERE merwast_id = 20");
    StartLoggedOn();
    Run(B, [&](dlgItem2& dialog) {
        EXPECT_EQ(dialog.txtCena->text(), QStringLiteral("1234,50")); // two decimals, read back as the same price
        EXPECT_FALSE(dialog.fraDane->isEnabled());
        for (QWidget* control : dialog.fraDane->findChildren<QWidget*>())
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        Type(dialog.txtNumer, QStringLiteral("X"));
        Type(dialog.txtPKlient, QStringLiteral("X"));
        EXPECT_EQ(dialog.txtNumer->text(), QStringLiteral("R/20"));
        EXPECT_EQ(dialog.txtPKlient->text(), QStringLiteral("Jan Nowak"));
        Confirm(dialog);
    });
    EXPECT_EQ(Released(B, "numer"), QStringLiteral("R/20"));
    EXPECT_EQ(Released(B, "przyjecie_klient"), QStringLiteral("Jan Nowak"));
    EXPECT_EQ(Released(B, "cena"), QStringLiteral("1234.5"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM POZYCJE WHERE merwast_id = 20")).toInt(), 4);
}

TEST_F(ReleaseDialog, F9PrintsTheContractWithSixArgumentsOnlyInBrowseAndWithPositions) {
    StartLoggedOn();
    RecordPrintouts();
    Run(B, [&](dlgItem2& dialog) {
        Key(dialog.txtOUwagi, Qt::Key_F9);
        EXPECT_TRUE(printed.isEmpty());
        dialog.XNavi->Command(QStringLiteral("cancel"));
        Key(dialog.txtOUwagi, Qt::Key_F9);
    });
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].ArgumentCount, 6);
    EXPECT_EQ(printed[0].Report, 1);
    EXPECT_EQ(printed[0].Selection, QStringLiteral("R/20"));
    EXPECT_EQ(printed[0].Printout, 1);
    EXPECT_FALSE(printed[0].ShowChooser);

    Sql("DELETE FROM POZYCJE WHERE merwast_id = 20");
    Run(B, [&](dlgItem2& dialog) {
        dialog.XNavi->Command(QStringLiteral("cancel"));
        Key(dialog.txtOUwagi, Qt::Key_F9);
    });
    EXPECT_EQ(printed.size(), 1);
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Brak numeru lub pozycji na merwaście")});
}

// F9, F6 and F4 with Ctrl, Ctrl let go first, are not the keys alone: the dialog neither prints nor
// closes; F9 alone prints once.
TEST_F(ReleaseDialog, AKeyWithCtrlLetGoFirstIsNotTheKeyAlone) {
    StartLoggedOn();
    RecordPrintouts();
    Run(B, [&](dlgItem2& dialog) {
        Confirm(dialog);
        ASSERT_EQ(dialog.xfrmDane->Mode(), navigator::xfBrowse);
        ASSERT_TRUE(dialog.cmdClose2->isEnabled());
        for (const Qt::Key key : {Qt::Key_F9, Qt::Key_F6, Qt::Key_F4}) {
            QTest::keyPress(dialog.txtOUwagi, key, Qt::ControlModifier);
            QTest::keyRelease(dialog.txtOUwagi, Qt::Key_Control);
            QTest::keyRelease(dialog.txtOUwagi, key);
            EXPECT_TRUE(dialog.isVisible()) << QKeySequence(key).toString().toStdString();
        }
        EXPECT_TRUE(printed.isEmpty());
        Key(dialog.txtOUwagi, Qt::Key_F9);
        EXPECT_EQ(printed.size(), 1);
    });
    EXPECT_EQ(printed.size(), 1);
}

TEST_F(ReleaseDialog, EscAndF4WhileEditingLeaveItOpenF4InBrowseClosesIt) {
    StartLoggedOn();
    bool closedByF4 = false;
    Run(B, [&](dlgItem2& dialog) {
        Key(dialog.txtOUwagi, Qt::Key_F4);
        EXPECT_TRUE(dialog.isVisible());
        Key(dialog.txtOUwagi, Qt::Key_Escape); // cancels the edit
        EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfBrowse);
        Key(dialog.txtOUwagi, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        Key(dialog.txtOUwagi, Qt::Key_F4);
        closedByF4 = !dialog.isVisible();
        EXPECT_FALSE(dialog.bPrzyjecie);
    });
    EXPECT_TRUE(closedByF4);
    EXPECT_EQ(Released(B), QString());
}

TEST_F(ReleaseDialog, DeletingAskedYesRemovesTheContractAndClosesTheDialog) {
    SetRight(1, 3, 1);
    StartLoggedOn();
    ui->MsgBoxAnswers = {forms::vbNo, forms::vbYes};
    Run(B, [&](dlgItem2& dialog) {
        dialog.XNavi->Command(QStringLiteral("cancel"));
        ASSERT_TRUE(dialog.XNavi->Command(QStringLiteral("del")));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Count("merwast_id = 20"), 1);
        dialog.XNavi->Command(QStringLiteral("del"));
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(ui->Texts(), QStringList(2, QStringLiteral("Czy jesteś pewien, że chcesz usunąć dane o wybranym merwaście ?")));
    EXPECT_EQ(Count("merwast_id = 20"), 0);
}

// Enter typed into a box of the release dialog presses no button: "<" adds a typical remark only by a
// click or a choice in the list, so the remark chosen once is stored once. The keys go as a keyboard
// sends them.
TEST_F(ReleaseDialog, EnterInABoxAddsNoRemark) {
    StartLoggedOn();
    QString first;
    Run(B, [&](dlgItem2& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_EQ(dialog.xfrmDane->Mode(), navigator::xfEdit);
        QListWidget* list = dialog.lstTypoweUwagi1;
        ASSERT_GE(list->count(), 1);
        first = list->item(0)->text();
        list->setCurrentRow(0);
        ASSERT_EQ(dialog.txtOUwagi->toPlainText(), QLatin1Char(' ') + first);
        dialog.txtOKlient->setFocus();
        testsupport::keyboard::Type(QStringLiteral("Jan Nowak"));
        for (QWidget* box : {static_cast<QWidget*>(dialog.txtOKlient), static_cast<QWidget*>(dialog.txtOKlient),
                             static_cast<QWidget*>(dialog.dpDataO), static_cast<QWidget*>(dialog.dbOPracownik)}) {
            SCOPED_TRACE(box->objectName().toStdString());
            box->setFocus();
            ASSERT_TRUE(box->hasFocus());
            testsupport::keyboard::Press(Qt::Key_Return);
            EXPECT_EQ(dialog.txtOUwagi->toPlainText(), QLatin1Char(' ') + first);
            EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfEdit);
            EXPECT_TRUE(dialog.isVisible());
        }
        EXPECT_FALSE(dialog.cmdUwagiAdd->isDefault());
        dialog.txtOKlient->setFocus();
        testsupport::keyboard::Press(Qt::Key_F12);
        EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfBrowse);
    });
    EXPECT_EQ(Released(B, "odbior_uwagi"), QLatin1Char(' ') + first);
    EXPECT_EQ(Released(B), QStringLiteral("Jan Nowak"));
}

// F12 and Esc with the focus in the typical remarks list act as from a box, once: F12 stores the
// release, Esc cancels the edit; the dialog stays open. The keys go as a keyboard sends them.
TEST_F(ReleaseDialog, F12AndEscInTheTypicalRemarksActAsFromABox) {
    StartLoggedOn();
    const struct {
        Qt::Key key;
        const char* stored; // odbior_klient afterwards
    } rows[] = {{Qt::Key_Escape, ""}, {Qt::Key_F12, "Jan Nowak"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(QKeySequence(row.key).toString().toStdString());
        Run(B, [&](dlgItem2& dialog) {
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            ASSERT_EQ(dialog.xfrmDane->Mode(), navigator::xfEdit);
            dialog.txtOKlient->setFocus();
            testsupport::keyboard::Type(QStringLiteral("Jan Nowak"));
            dialog.lstTypoweUwagi1->setFocus();
            ASSERT_TRUE(dialog.lstTypoweUwagi1->hasFocus());
            testsupport::keyboard::Press(row.key);
            EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfBrowse);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.txtOKlient->text(), QString::fromLatin1(row.stored));
        });
        EXPECT_EQ(Released(B), QString::fromLatin1(row.stored));
        EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    }
}

} // namespace

// Entering the typical remarks (the Tab key) makes an entry current without anybody choosing it: that
// adds no remark, in the release dialog as on both pages of the wizard; an arrow key does.
TEST_F(ReleaseDialog, EnteringATypicalRemarksListAddsNoRemark) {
    StartLoggedOn();
    QString second;
    Run(B, [&](dlgItem2& dialog) {
        QListWidget* list = dialog.lstTypoweUwagi1;
        ASSERT_GE(list->count(), 2);
        second = list->item(1)->text();
        QApplication::setActiveWindow(&dialog);
        dialog.txtOUwagi->setFocus();
        list->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(list->hasFocus());
        EXPECT_EQ(dialog.txtOUwagi->toPlainText(), QString());
        dialog.cmdUwagiAdd->click();
        EXPECT_EQ(dialog.txtOUwagi->toPlainText(), QString());
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(dialog.txtOUwagi->toPlainText(), QLatin1Char(' ') + second);
        Confirm(dialog);
    });
    EXPECT_EQ(Released(B, "odbior_uwagi"), QLatin1Char(' ') + second);

    MainModule::dtStart = ProgramClock::Today();
    dlgKreator& w = dlgKreator::Instance();
    w.Form_Load();
    w.show();
    QApplication::setActiveWindow(&w);
    for (int step : {1, 2}) {
        SCOPED_TRACE(step);
        QListWidget* list = step == 1 ? w.lstTypoweUwagi1 : w.lstTypoweUwagi2;
        QPlainTextEdit* remarks = step == 1 ? w.txtUwagiPOzycji : w.txtPUwagi;
        w.SetStep(step, 0);
        list->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(list->hasFocus());
        (step == 1 ? w.cmdUwagiAdd : w.cmdUwagiPrzyjeciaAdd)->click();
        EXPECT_EQ(remarks->toPlainText(), QString());
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(remarks->toPlainText(), QLatin1Char(' ') + list->item(0)->text());
    }
}

// One Tab leaves the release date under "Oddanie", one Shift+Tab likewise, whether it was entered by
// a click on its first or last part or by Tab either way; the release date stored is the one shown.
TEST_F(ReleaseDialog, OneTabLeavesTheReleaseDate) {
    StartLoggedOn();
    Run(B, [&](dlgItem2& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_EQ(dialog.xfrmDane->Mode(), navigator::xfEdit);
        QDateTimeEdit* box = dialog.dpDataO;
        ASSERT_TRUE(box->isEnabled());
        for (const testsupport::DateBoxMove& move : testsupport::DateBoxMoves()) {
            SCOPED_TRACE("entered by " + move.entry + ", left by " + (move.forward ? "Tab" : "Shift+Tab"));
            ASSERT_TRUE(testsupport::EnterDateBox(box, move));
            EXPECT_TRUE(testsupport::LeaveDateBox(box, move.forward));
        }
        EXPECT_EQ(box->date(), ProgramClock::Today());
    });
}

// An edit of the release date cancelled by Esc shows what is stored: the stored date, or "brak
// danych" in the date's place when there is none.
TEST_F(ReleaseDialog, ACancelledEditShowsTheStoredReleaseDate) {
    StartLoggedOn();
    for (const char* stored : {"", "2026-01-20"}) {
        SCOPED_TRACE(*stored ? stored : "no release date");
        if (*stored)
            Sql(QStringLiteral("UPDATE MERWASTY SET odbior_data = #%1# WHERE merwast_id = %2").arg(QString::fromLatin1(stored)).arg(B));
        Run(B, [&](dlgItem2& dialog) {
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            ASSERT_EQ(dialog.xfrmDane->Mode(), navigator::xfEdit);
            testsupport::ClickOnPart(dialog.dpDataO, 0);
            testsupport::keyboard::Type(QStringLiteral("2025"));
            ASSERT_TRUE(dialog.dpDataO->text().startsWith(QStringLiteral("2025-")));
            testsupport::keyboard::Press(Qt::Key_Escape);
            ASSERT_EQ(dialog.xfrmDane->Mode(), navigator::xfBrowse);
            EXPECT_EQ(dialog.dpDataO->isVisible(), *stored != 0);
            EXPECT_EQ(dialog.lblDataO->isVisible(), *stored == 0);
            EXPECT_EQ(dialog.lblDataO->text(), QStringLiteral("brak danych"));
            if (*stored) {
                EXPECT_EQ(dialog.dpDataO->text(), QString::fromLatin1(stored));
            }
        });
        EXPECT_EQ(Released(B, "odbior_data").left(10), QString::fromLatin1(stored));
    }
    EXPECT_TRUE(ui->Texts().isEmpty()) << ui->Texts().join(u'|').toStdString();
}

// Typing into the release date stores what the date shows: a click on a part and digits replace
// that part, a date typed whole with or without its separators is that date, an arrow then digits
// replace the part reached. Each saved by F12 and read back.
TEST_F(ReleaseDialog, TheReleaseDateTakesTypingPartByPart) {
    StartLoggedOn();
    Run(B, [&](dlgItem2& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QDateTimeEdit* box = dialog.dpDataO;
        for (const testsupport::PartTyping& typing : testsupport::DatePartTypings()) {
            SCOPED_TRACE(typing.name);
            if (dialog.xfrmDane->Mode() != navigator::xfEdit)
                dialog.XNavi->Command(QStringLiteral("edit"));
            ASSERT_EQ(dialog.xfrmDane->Mode(), navigator::xfEdit);
            dialog.txtOKlient->setText(QStringLiteral("Jan Nowak"));
            box->setDate(QDate(2026, 12, 16));
            testsupport::TypeAndSave(
                box, typing, [this] { return Released(B, "odbior_data").left(10); }, [this] { return ui->Beeps; });
            EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfBrowse);
        }
    });
    EXPECT_TRUE(ui->Texts().isEmpty()) << ui->Texts().join(u'|').toStdString();
}
