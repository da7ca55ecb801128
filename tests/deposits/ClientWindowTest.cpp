#include "frame/StartPageFixture.h"

#include "deposits/frmKlient.h"
#include "dialogs/XJanus.h"
#include "grid/modJanus.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Twips.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/ControlValue.h"
#include "platform/navigator/XFormMode.h"
#include "support/CloseBox.h"
#include "support/Keyboard.h"
#include "support/LimitPastes.h"
#include "support/LongTextsMadeBefore.h"
#include "support/RawSqlite.h"

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>
#include <QTextCursor>

using namespace testsupport;

namespace {

// The client window opened by its action; the company's client template is `Template` (none when empty),
// the logged-on employee "Jan Nowak" holds the rights `Rights`.
class ClientWindow : public StartPage {
protected:
    QString Template = QStringLiteral("K/NNNN");
    QList<int> Rights = {1, 2, 3};
    // The database made before long texts were declared as texts: K/1's note "0012" stored as 12.
    bool MadeBefore = false;

    void SetUp() override {
        StartPage::SetUp();
        if (MadeBefore) {
            ASSERT_TRUE(DeclareLongTextsAsBefore(database));
            Sql("UPDATE KLIENCI SET uwagi = '0012' WHERE numer = 'K/1'");
            ASSERT_EQ(RawText(database, "SELECT typeof(uwagi) || ':' || uwagi FROM KLIENCI ORDER BY klient_id LIMIT 1"),
                      QStringLiteral("integer:12"));
        }
        // The fixture's clients: K/1 and K/2.
        Sql(Template.isEmpty() ? QStringLiteral("UPDATE FIRMA SET szablon_numerowania_k = Null")
                               : QStringLiteral("UPDATE FIRMA SET szablon_numerowania_k = '%1'").arg(Template));
        employee = AddEmployee(QStringLiteral("Jan Nowak"), QString(), Rights);
        Start();
        LogOn(QString());
        ui->Messages.clear();
        modActions::DoAction(QStringLiteral("klienci"));
        form = modActions::frmKlientRef().Get();
        ASSERT_TRUE(form);
        xfrm = form->XfrmKlient();
    }

    void TearDown() override {
        if (modActions::frmKlientRef().Get())
            navi->CloseChildForm(modActions::frmKlientRef().Get());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartPage::TearDown();
        modJanus::Reset();
    }

    template <typename T = QLineEdit> T* Box(const char* name) {
        T* box = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(box) << name;
        return box;
    }

    // The release of a key in the window (the key's press left aside).
    void KeyUp(QWidget* target, int key) {
        target->setFocus();
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
    }

    void Show(const QString& numer) {
        xfrm->FindText(QStringLiteral("klient_id=") + Column("klient_id", numer).toString());
        ASSERT_EQ(Box("txtNumer")->text(), numer);
    }

    QVariant Column(const char* column, const QString& numer) {
        return Scalar(QStringLiteral("SELECT %1 FROM KLIENCI WHERE numer = '%2'").arg(QLatin1String(column), numer));
    }

    // Client K/1 in its window, the window active for the keys.
    void ShowForPasting() {
        QWidget* main = form->window();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        Show(QStringLiteral("K/1"));
    }

    struct Pasted {
        QString shown;  // what the box shows after the paste
        QString stored; // what the column holds after F12
    };
    // In an edit of K/1, the box holding `start` with the caret at its end: `pasted` comes in by
    // Ctrl+V, and F12 stores the record, the form back in browsing and no message shown.
    Pasted PasteAndStore(const char* name, const char* column, const QString& start, const QString& pasted) {
        EXPECT_TRUE(xfrm->Command(QStringLiteral("edit")));
        QWidget* box = Box<QWidget>(name);
        if (!box)
            return {};
        auto* line = qobject_cast<QLineEdit*>(box);
        auto* memo = qobject_cast<QPlainTextEdit*>(box);
        const auto text = [&] { return line ? line->text() : memo->toPlainText(); };
        if (line) {
            line->setText(start);
            line->end(false);
        } else {
            memo->setPlainText(start);
            memo->moveCursor(QTextCursor::End);
        }
        box->setFocus(Qt::MouseFocusReason);
        QGuiApplication::clipboard()->setText(pasted);
        keyboard::Chord({Qt::Key_Control}, Qt::Key_V, QStringLiteral("\x16"));
        const QString shown = text();
        keyboard::Press(Qt::Key_F12);
        EXPECT_EQ(xfrm->Mode(), navigator::xfBrowse);
        EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
        EXPECT_EQ(text(), shown) << "the box shows what it stored";
        return {shown, Column(column, QStringLiteral("K/1")).toString()};
    }

    // K/1's note as the box shows it and as its row, the first, holds it (type and text; raw SQLite
    // lacks the collation JETTEXT of "numer").
    QString NoteShown() { return Box<QPlainTextEdit>("txtNotatka")->toPlainText(); }
    QString NoteStored() const {
        return RawText(database, "SELECT typeof(uwagi) || ':' || uwagi FROM KLIENCI ORDER BY klient_id LIMIT 1");
    }

    // "Notatka" of K/1: F10, the whole note replaced by `note` typed, F12.
    void TypeNote(const QString& note) {
        ASSERT_NO_FATAL_FAILURE(ShowForPasting());
        QTest::mouseClick(Box<QPlainTextEdit>("txtNotatka"), Qt::LeftButton);
        keyboard::Press(Qt::Key_F10);
        ASSERT_EQ(xfrm->Mode(), navigator::xfEdit);
        keyboard::Chord({Qt::Key_Control}, Qt::Key_A);
        keyboard::Type(note);
        keyboard::Press(Qt::Key_F12);
        EXPECT_EQ(xfrm->Mode(), navigator::xfBrowse);
        EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    }

    int employee = 0;
    frmKlient* form = nullptr;
    navigator::XForm* xfrm = nullptr;
};

TEST_F(ClientWindow, ANewClientTakesTheNextNumberAndTheEmployeeWhoAddedIt) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Klient"));
    QPushButton* cmdNumer = Box<QPushButton>("cmdNumer");
    EXPECT_FALSE(cmdNumer->isHidden());
    EXPECT_FALSE(cmdNumer->isEnabled());
    EXPECT_EQ(cmdNumer->text(), QStringLiteral("<-  Przepisz numer (F3)"));

    ASSERT_TRUE(xfrm->Command(QStringLiteral("new")));
    EXPECT_EQ(Box("txtNumer")->text(), QStringLiteral("K/0003"));
    EXPECT_TRUE(cmdNumer->isEnabled());
    Box("txtNIP")->setFocus();
    QTest::keyClick(Box("txtNIP"), Qt::Key_F3);
    EXPECT_EQ(Box("txtNIP")->text(), QStringLiteral("K/0003"));
    EXPECT_EQ(QApplication::focusWidget(), Box("txtNazwa"));
    Box("txtNIP")->clear();
    cmdNumer->click();
    EXPECT_EQ(Box("txtNIP")->text(), QStringLiteral("K/0003"));
    Box("txtNazwa")->setText(QStringLiteral("Nowy Klient"));
    ASSERT_TRUE(xfrm->Command(QStringLiteral("ok")));
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    EXPECT_EQ(xfrm->Mode(), navigator::xfBrowse);
    EXPECT_FALSE(cmdNumer->isEnabled());
    EXPECT_EQ(Column("pracownik_id", QStringLiteral("K/0003")).toInt(), employee);
    EXPECT_EQ(Column("NIP", QStringLiteral("K/0003")).toString(), QStringLiteral("K/0003"));
    // Shown as stored: the data origin names the employee who added it, as after a refresh.
    Box<QPushButton>("cmdGIODO")->click();
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Dane zostały dodane: ") +
                                       navigator::ControlValue::Display(Column("data", QStringLiteral("K/0003")), dao::dbDate) +
                                       QStringLiteral("\r\nprzez pracownika: Jan Nowak")});
    ui->Messages.clear();

    // Editing keeps who added the client (here nobody).
    Show(QStringLiteral("K/1"));
    ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
    EXPECT_TRUE(cmdNumer->isEnabled());
    Box("txtNazwa")->setText(QStringLiteral("Adamski i Syn"));
    ASSERT_TRUE(xfrm->Command(QStringLiteral("ok")));
    EXPECT_EQ(Column("nazwa", QStringLiteral("K/1")).toString(), QStringLiteral("Adamski i Syn"));
    EXPECT_TRUE(Column("pracownik_id", QStringLiteral("K/1")).isNull());
    EXPECT_FALSE(cmdNumer->isEnabled());

    // Cancelling leaves the button disabled too.
    ASSERT_TRUE(xfrm->Command(QStringLiteral("new")));
    ASSERT_TRUE(xfrm->Command(QStringLiteral("cancel")));
    EXPECT_FALSE(cmdNumer->isEnabled());
}

TEST_F(ClientWindow, F3InBrowseCopiesNothing) {
    Show(QStringLiteral("K/1"));
    ASSERT_EQ(Box("txtNIP")->text(), QStringLiteral("111"));
    KeyUp(Box("txtNIP"), Qt::Key_F3);
    EXPECT_EQ(Box("txtNIP")->text(), QStringLiteral("111"));
    // The navigator's own F3 opens the filter entry; the copy button stays off there too.
    QTest::keyClick(Box("txtNIP"), Qt::Key_F3);
    EXPECT_FALSE(Box<QPushButton>("cmdNumer")->isEnabled());
    xfrm->Command(QStringLiteral("cancel"));
}

class ClientWindowWithoutTemplate : public ClientWindow {
protected:
    void SetUp() override {
        Template.clear();
        ClientWindow::SetUp();
    }
};

TEST_F(ClientWindowWithoutTemplate, TheNumberIsTypedByHand) {
    EXPECT_TRUE(Box<QPushButton>("cmdNumer")->isHidden());
    ASSERT_TRUE(xfrm->Command(QStringLiteral("new")));
    EXPECT_EQ(Box("txtNumer")->text(), QString());
    Box("txtNumer")->setText(QStringLiteral("R-17"));
    KeyUp(Box("txtNIP"), Qt::Key_F3);
    EXPECT_EQ(Box("txtNIP")->text(), QString());
    xfrm->Command(QStringLiteral("cancel"));
}

TEST_F(ClientWindow, TheDataOriginNamesTheEmployeeOrTheVersionWithoutLogOn) {
    Sql(QStringLiteral("UPDATE KLIENCI SET data = #2026-12-14 10:30:00#, pracownik_id = %1 WHERE numer = 'K/1'").arg(employee));
    Sql("UPDATE KLIENCI SET data = #2026-11-02 08:05:09# WHERE numer = 'K/2'");
    xfrm->Refresh();
    QPushButton* cmdGIODO = Box<QPushButton>("cmdGIODO");
    const QStringList expected = {
        QStringLiteral("Dane zostały dodane: 14.12.2026 10:30:00\r\nprzez pracownika: Jan Nowak"),
        QStringLiteral("Dane zostały dodane: 02.11.2026 08:05:09\r\nprzez pracownika: Dane wprowadzone w wersji bez "
                       "logowania pracowników")};
    Show(QStringLiteral("K/1"));
    ASSERT_TRUE(cmdGIODO->isEnabled());
    cmdGIODO->click();
    Show(QStringLiteral("K/2"));
    cmdGIODO->click();
    EXPECT_EQ(ui->Texts(), expected);
    EXPECT_EQ(ui->Messages[0].Style, forms::vbOKOnly);

    // Offered only while browsing.
    ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
    EXPECT_FALSE(cmdGIODO->isEnabled());
    xfrm->Command(QStringLiteral("cancel"));
    EXPECT_TRUE(cmdGIODO->isEnabled());
}

// A client added under a filter of the window, whether the filter holds it or not: the data origin
// names the employee who added it and when, as stored.
TEST_F(ClientWindow, TheDataOriginOfAClientAddedUnderAFilterIsWhatIsStored) {
    Sql("UPDATE KLIENCI SET telefon1 = '601 200 300' WHERE numer = 'K/1'");
    xfrm->Refresh();
    const struct {
        const char* name;
        const char* phone;
    } cases[] = {{"held by the filter", "612 000 000"}, {"not held by it", ""}};
    ShowForPasting();
    ASSERT_TRUE(xfrm->Command(QStringLiteral("filter")));
    Box("txtTelefon1")->setText(QStringLiteral("*6*"));
    ASSERT_TRUE(xfrm->Command(QStringLiteral("ok")));
    ASSERT_EQ(Box("txtNumer")->text(), QStringLiteral("K/1"));
    int added = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(xfrm->Command(QStringLiteral("new")));
        const QString numer = QStringLiteral("K/%1").arg(added++, 4, 10, QLatin1Char('0'));
        ASSERT_EQ(Box("txtNumer")->text(), numer);
        Box("txtNazwa")->setText(QStringLiteral("Nowy Klient"));
        Box("txtTelefon1")->setText(QString::fromUtf8(c.phone));
        Box("txtNazwa")->setFocus();
        keyboard::Press(Qt::Key_F12);
        ASSERT_EQ(xfrm->Mode(), navigator::xfBrowse);
        EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
        EXPECT_EQ(Box("txtNumer")->text(), numer);
        EXPECT_EQ(Column("pracownik_id", numer).toInt(), employee);
        Box<QPushButton>("cmdGIODO")->click();
        EXPECT_EQ(ui->Texts().join(u'|').toStdString(),
                  (QStringLiteral("Dane zostały dodane: ") +
                   navigator::ControlValue::Display(Column("data", numer), dao::dbDate) +
                   QStringLiteral("\r\nprzez pracownika: Jan Nowak"))
                      .toStdString());
        ui->Messages.clear();
        // The filter's own record is still told as stored.
        Show(QStringLiteral("K/1"));
        Box<QPushButton>("cmdGIODO")->click();
        EXPECT_TRUE(ui->Texts().value(0).endsWith(QStringLiteral("Dane wprowadzone w wersji bez logowania pracowników")));
        ui->Messages.clear();
    }
}

TEST_F(ClientWindow, ADuplicateNumberGetsTheMainWindowsMessage) {
    ASSERT_TRUE(xfrm->Command(QStringLiteral("new")));
    Box("txtNumer")->setText(QStringLiteral("K/1"));
    Box("txtNazwa")->setText(QStringLiteral("Drugi Adamski"));
    xfrm->Command(QStringLiteral("ok"));
    EXPECT_EQ(ui->Texts(), QStringList{XMDIForm::DuplicateValueMessage(1, QStringLiteral("Numer klienta"))});
    EXPECT_EQ(xfrm->Mode(), navigator::xfNew);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM KLIENCI")).toInt(), 2);
    xfrm->Command(QStringLiteral("cancel"));
}

TEST_F(ClientWindow, TheShortListListsTheClientsAndTakesOneBack) {
    XJanus* list = form->XJanusShort();
    gridex::GridEX* grid = list->Janus();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->objectName(), QStringLiteral("jgShort"));
    ASSERT_TRUE(xfrm->Command(QStringLiteral("short")));
    EXPECT_TRUE(xfrm->isHidden());
    EXPECT_EQ(grid->RowCount(), 2);
    // The list moved down when it took the focus.
    EXPECT_EQ(list->y(), forms::TwipsToPixels(120));
    grid->SetRow(2);
    const QString chosen = grid->Value(QStringLiteral("numer")).toString();
    Q_EMIT grid->DblClick();
    EXPECT_EQ(xfrm->Mode(), navigator::xfBrowse);
    EXPECT_EQ(Box("txtNumer")->text(), chosen);
}

class ClientWindowWithoutDeleting : public ClientWindow {
protected:
    void SetUp() override {
        Rights = {1, 2};
        ClientWindow::SetUp();
    }
};

class ClientWindowOnADatabaseMadeBefore : public ClientWindow {
protected:
    void SetUp() override {
        MadeBefore = true;
        ClientWindow::SetUp();
    }
};

// A note of digits is shown and stored as typed, leading zeros kept.
TEST_F(ClientWindow, ANoteOfDigitsIsStoredAsTyped) {
    ASSERT_NO_FATAL_FAILURE(TypeNote(QStringLiteral("00077")));
    EXPECT_EQ(NoteShown(), QStringLiteral("00077"));
    EXPECT_EQ(NoteStored(), QStringLiteral("text:00077"));
}

// The start converted the database made before: the note held as a number is the text it showed
// (its leading zeros were lost then), and a note of digits typed now is kept whole.
TEST_F(ClientWindowOnADatabaseMadeBefore, ANoteOfDigitsIsStoredAsTyped) {
    EXPECT_EQ(NoteStored(), QStringLiteral("text:12"));
    ASSERT_NO_FATAL_FAILURE(TypeNote(QStringLiteral("00077")));
    EXPECT_EQ(NoteShown(), QStringLiteral("00077"));
    EXPECT_EQ(NoteStored(), QStringLiteral("text:00077"));
}

TEST_F(ClientWindowWithoutDeleting, NoClientCanBeDeleted) {
    EXPECT_FALSE(xfrm->AllowDelete());
    EXPECT_FALSE(xfrm->Command(QStringLiteral("del")));
    EXPECT_FALSE(navi->Command(QStringLiteral("del")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM KLIENCI")).toInt(), 2);
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

} // namespace

// The data-origin box holds 50 characters: what is typed past them is refused where it is typed,
// the cursor stays, and the stored text is what the box shows.
TEST_F(ClientWindow, TheDataOriginRefusesWhatIsTypedPastItsLimit) {
    Show(QStringLiteral("K/1"));
    ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
    auto* origin = Box<QPlainTextEdit>("Text1");
    const QString full = QStringLiteral("0123456789").repeated(4) + QStringLiteral("012345678X");
    origin->clear();
    origin->setFocus();
    QTest::keyClicks(origin, full + QStringLiteral("ABC"));
    EXPECT_EQ(origin->toPlainText(), full);
    EXPECT_EQ(origin->textCursor().position(), 50);

    origin->moveCursor(QTextCursor::Start);
    origin->moveCursor(QTextCursor::Right);
    QTest::keyClicks(origin, QStringLiteral("YZ"));
    EXPECT_EQ(origin->toPlainText(), full);
    EXPECT_EQ(origin->textCursor().position(), 1);
    QTest::keyClick(origin, Qt::Key_Delete);
    QTest::keyClicks(origin, QStringLiteral("YZ"));
    EXPECT_EQ(origin->toPlainText(), QStringLiteral("0Y") + full.mid(2));
    EXPECT_EQ(origin->textCursor().position(), 2);

    // Pasted text keeps its beginning, as far as the box has room.
    origin->moveCursor(QTextCursor::End);
    QTest::keyClick(origin, Qt::Key_Backspace);
    QTest::keyClick(origin, Qt::Key_Backspace);
    origin->insertPlainText(QStringLiteral("PQRS"));
    const QString kept = QStringLiteral("0Y") + full.mid(2, 46) + QStringLiteral("PQ");
    EXPECT_EQ(origin->toPlainText(), kept);
    EXPECT_EQ(origin->textCursor().position(), 50);

    ASSERT_TRUE(xfrm->Command(QStringLiteral("ok")));
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    EXPECT_EQ(Column("zrodlo", QStringLiteral("K/1")).toString(), kept);
}

// A refused character leaves the box's undo history as it was: undo then gives back a text the box
// has shown, never one with a refused character in it.
TEST_F(ClientWindow, UndoAfterARefusedCharacterGivesAnEarlierText) {
    Show(QStringLiteral("K/1"));
    ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
    auto* origin = Box<QPlainTextEdit>("Text1");
    origin->clear();
    origin->setFocus();
    QSet<QString> shown{origin->toPlainText()};
    const QMetaObject::Connection watch =
        QObject::connect(origin, &QPlainTextEdit::textChanged, [&] { shown << origin->toPlainText(); });
    const QString full = QStringLiteral("0123456789 ").repeated(4) + QStringLiteral("012345");
    QTest::keyClicks(origin, full);
    ASSERT_EQ(origin->toPlainText(), full);
    QObject::disconnect(watch);

    QTextCursor middle = origin->textCursor();
    middle.setPosition(10);
    origin->setTextCursor(middle);
    QTest::keyClicks(origin, QStringLiteral("abc"));
    EXPECT_EQ(origin->toPlainText(), full);
    QTest::keyClick(origin, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(shown.contains(origin->toPlainText())) << origin->toPlainText().toStdString();
}

// Every way of pasting into the data-origin box (the keys, the context menu's "Wklej", a drop)
// brings in only what fits, in one step: into the full box nothing, and undo then gives back only
// texts the box has shown, the older ones too; with room for two characters, the first two, which
// one undo takes out and Ctrl+Y brings back.
TEST_F(ClientWindow, EveryPasteIntoTheDataOriginKeepsItsLimitAndItsHistory) {
    Show(QStringLiteral("K/1"));
    ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
    auto* origin = Box<QPlainTextEdit>("Text1");
    const auto contextPaste = [origin] {
        std::unique_ptr<QMenu> menu(origin->createStandardContextMenu());
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        ASSERT_TRUE(paste);
        ASSERT_TRUE(paste->isEnabled());
        paste->trigger();
    };
    const auto drop = [origin] {
        auto mime = std::make_unique<QMimeData>();
        mime->setText(QGuiApplication::clipboard()->text());
        const QPoint at = origin->cursorRect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(origin->viewport(), &enter);
        QDropEvent event(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(origin->viewport(), &event);
    };
    const auto keys = [origin] { QTest::keyClick(origin, Qt::Key_V, Qt::ControlModifier); };
    const struct {
        const char* name;
        std::function<void()> paste;
    } ways[] = {{"keys", keys}, {"context menu", contextPaste}, {"drop", drop}};
    const QString full = QStringLiteral("0123456789 ").repeated(4) + QStringLiteral("012345");
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        origin->clear();
        origin->setFocus();
        QSet<QString> shown{origin->toPlainText()};
        const QMetaObject::Connection watch =
            QObject::connect(origin, &QPlainTextEdit::textChanged, [&] { shown << origin->toPlainText(); });
        QTest::keyClicks(origin, full);
        ASSERT_EQ(origin->toPlainText(), full);

        QGuiApplication::clipboard()->setText(QStringLiteral("012"));
        QTextCursor at20 = origin->textCursor();
        at20.setPosition(20);
        origin->setTextCursor(at20);
        way.paste();
        EXPECT_EQ(origin->toPlainText(), full);
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(origin, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_TRUE(shown.contains(origin->toPlainText())) << origin->toPlainText().toStdString();
        }
        EXPECT_NE(origin->toPlainText(), full) << "older history is reached";
        QObject::disconnect(watch);

        origin->setPlainText(full.left(48));
        origin->moveCursor(QTextCursor::End);
        QGuiApplication::clipboard()->setText(QStringLiteral("PQRS"));
        way.paste();
        EXPECT_EQ(origin->toPlainText(), full.left(48) + QStringLiteral("PQ"));
        QTest::keyClick(origin, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(origin->toPlainText(), full.left(48));
        QTest::keyClick(origin, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(origin->toPlainText(), full.left(48) + QStringLiteral("PQ"));
    }
}

// A paste whose last character falls on a box's limit ("Nazwa", "Kod", "Miejscowość", the data
// origin) keeps whole characters: a flag, a skin tone, a family, an accent or an emoji that does not
// fit whole is left out whole, and F12 stores what the box shows.
TEST_F(ClientWindow, APasteAtTheLimitKeepsWholeCharacters) {
    ASSERT_NO_FATAL_FAILURE(ShowForPasting());
    const struct {
        const char* box;
        const char* column;
        int limit;
    } boxes[] = {{"txtKod", "adres_kod", 6}, {"txtMiasto", "adres_miasto", 255}, {"txtNazwa", "nazwa", 32767},
                 {"Text1", "zrodlo", 50}};
    // The end of a text, and its length: what differs in a long text.
    const auto end = [](const QString& t) { return t.right(4).toStdString() + " / " + std::to_string(t.size()); };
    for (const auto& b : boxes)
        for (const testsupport::LimitPaste& p : testsupport::LimitPastes()) {
            SCOPED_TRACE(std::string(b.box) + ": " + p.name);
            const QString start = QString(b.limit - p.room, u'a');
            const Pasted pasted = PasteAndStore(b.box, b.column, start, p.pasted);
            EXPECT_EQ(end(pasted.shown), end(start + p.kept));
            EXPECT_EQ(end(pasted.stored), end(start + p.kept));
        }
}

// A text pasted with line breaks or tabs: a box of one line ("Kod", "Miejscowość") keeps its first
// line, its tabs as blanks, and stores no line break; the data origin, a box of several lines,
// counts Windows' line end as the one line break it stores, so at its limit it keeps what fits.
TEST_F(ClientWindow, APastedTextWithLineBreaksIsStoredAsItShows) {
    ASSERT_NO_FATAL_FAILURE(ShowForPasting());
    const struct {
        const char* name;
        const char* box;
        const char* column;
        QString start;
        QString pasted;
        QString kept;
    } rows[] = {
        {"Kod, a line break", "txtKod", "adres_kod", QString(), QStringLiteral("12\n3"), QStringLiteral("12")},
        {"Kod, Windows' line end", "txtKod", "adres_kod", QStringLiteral("0"), QStringLiteral("12\r\n3"),
         QStringLiteral("012")},
        {"Kod, a tab", "txtKod", "adres_kod", QString(), QStringLiteral("12\t3"), QStringLiteral("12 3")},
        {"Miejscowość, lines of an address", "txtMiasto", "adres_miasto", QStringLiteral("Gdańsk "),
         QStringLiteral("Oliwa\r\nul. Polna 1\r\n"), QStringLiteral("Gdańsk Oliwa")},
        {"data origin at its limit, Windows' line ends", "Text1", "zrodlo", QString(46, u'a'),
         QStringLiteral("b\r\nc\r\nd"), QString(46, u'a') + QStringLiteral("b\nc\n")},
    };
    // Each character's code, so a line break or a tab shows.
    const auto codes = [](const QString& t) { return t.toUtf8().toHex(' ').toStdString(); };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Pasted pasted = PasteAndStore(row.box, row.column, row.start, row.pasted);
        EXPECT_EQ(codes(pasted.shown), codes(row.kept));
        EXPECT_EQ(codes(pasted.stored), codes(row.kept));
    }
}

// While a record is edited in the client window, Qt's own ways to another window (Ctrl+Tab and
// Ctrl+Shift+Tab of the MDI area, a click into the start page) leave it where it is, as Ctrl+F6 does;
// in "Notatka" Ctrl+Tab moves the focus on as Tab does and types no tab; neither the window's close
// box nor the toolbar's "Zamknij" closes it. F12 then stores what was typed.
TEST_F(ClientWindow, WhileARecordIsEditedNoWayToAnotherWindowLeavesItOrLosesTheInput) {
    const struct {
        const char* name;
        const char* box;
        bool shift;
        const char* column;
    } rows[] = {
        {"Nazwa, Ctrl+Tab", "txtNazwa", false, "nazwa"},
        {"Fax, Ctrl+Shift+Tab", "txtFax", true, "fax"},
        {"Notatka, Ctrl+Tab", "txtNotatka", false, "uwagi"},
        {"Notatka, Ctrl+Shift+Tab", "txtNotatka", true, "uwagi"},
    };
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QMdiSubWindow* own = area->activeSubWindow();
    ASSERT_TRUE(own && own->widget() == form);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Show(QStringLiteral("K/1"));
        QWidget* box = form->findChild<QWidget*>(QString::fromLatin1(row.box));
        ASSERT_TRUE(box);
        QTest::mouseClick(box, Qt::LeftButton);
        keyboard::Press(Qt::Key_F10);
        ASSERT_EQ(xfrm->Mode(), navigator::xfEdit);
        EXPECT_FALSE(window->cmdClose->isEnabled());
        keyboard::Chord({Qt::Key_Control}, Qt::Key_A);
        keyboard::Type(QStringLiteral("xyz"));

        if (row.shift)
            keyboard::Chord({Qt::Key_Control, Qt::Key_Shift}, Qt::Key_Backtab);
        else
            keyboard::Chord({Qt::Key_Control}, Qt::Key_Tab);
        QTest::qWait(20);
        EXPECT_EQ(area->activeSubWindow(), own);
        EXPECT_EQ(navi->ActiveForm(), form);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && form->isAncestorOf(focus));
        if (qobject_cast<QPlainTextEdit*>(box))
            EXPECT_NE(focus, box) << "the focus moves on from a box of several lines";
        else
            EXPECT_EQ(focus, box);

        QTest::mouseClick(modActions::frmMainRef()->findChild<QPushButton*>(QStringLiteral("cmdTerminy")), Qt::LeftButton);
        ClickCloseBox(own);
        QTest::mouseClick(window->cmdClose, Qt::LeftButton);
        QTest::qWait(20);
        EXPECT_EQ(OpenWindows().join(u',').toStdString(), "frmKlient");
        EXPECT_EQ(area->activeSubWindow(), own);
        EXPECT_EQ(xfrm->Mode(), navigator::xfEdit);
        EXPECT_FALSE(window->cmdClose->isEnabled());

        keyboard::Press(Qt::Key_F12);
        EXPECT_EQ(xfrm->Mode(), navigator::xfBrowse);
        EXPECT_TRUE(window->cmdClose->isEnabled());
        EXPECT_EQ(Column(row.column, QStringLiteral("K/1")).toString().toStdString(), "xyz");
        EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    }
}

// Browsing, Ctrl+Tab goes to the other window as Qt's MDI area does; whatever makes a window the
// active one, the toolbar's "Zamknij" shows that window's state: usable for a record form that
// browses, grey for the start page and for a record being edited.
TEST_F(ClientWindow, TheToolbarShowsTheStateOfTheWindowMadeActive) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QMdiSubWindow* own = area->activeSubWindow();
    QMdiSubWindow* start = nullptr;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->widget() == modActions::frmMainRef().Get())
            start = sub;
    ASSERT_TRUE(own && start && own != start);
    QTest::mouseClick(Box("txtNazwa"), Qt::LeftButton);
    EXPECT_TRUE(window->cmdClose->isEnabled());

    keyboard::Chord({Qt::Key_Control}, Qt::Key_Tab);
    EXPECT_EQ(area->activeSubWindow(), start);
    EXPECT_EQ(navi->ActiveForm(), modActions::frmMainRef().Get());
    EXPECT_FALSE(window->cmdClose->isEnabled());
    keyboard::Chord({Qt::Key_Control, Qt::Key_Shift}, Qt::Key_Backtab);
    EXPECT_EQ(area->activeSubWindow(), own);
    EXPECT_EQ(navi->ActiveForm(), form);
    EXPECT_TRUE(window->cmdClose->isEnabled());

    keyboard::Press(Qt::Key_F10);
    ASSERT_EQ(xfrm->Mode(), navigator::xfEdit);
    // Any other way of activating the start page: the window with the record comes back, "Zamknij" grey.
    area->setActiveSubWindow(start);
    QTest::qWait(20);
    EXPECT_EQ(area->activeSubWindow(), own);
    EXPECT_EQ(navi->ActiveForm(), form);
    EXPECT_EQ(xfrm->Mode(), navigator::xfEdit);
    EXPECT_FALSE(window->cmdClose->isEnabled());
    keyboard::Press(Qt::Key_Escape);
    EXPECT_EQ(xfrm->Mode(), navigator::xfBrowse);
    EXPECT_TRUE(window->cmdClose->isEnabled());
}
