// The keys the menus show, and a text box's own keys, in the record windows opened as the program
// opens them; every key sent as a keyboard sends it.
#include "DemoProgram.h"
#include "deposits/frmPrzedmioty.h"
#include "filters/CJanusFilterControl.h"
#include "support/Keyboard.h"

#include "platform/dao/Recordset.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "platform/navigator/XNavigator.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <optional>

namespace {

// A menu item that shows a key, with the menu it is in. The navigator fills some menus anew as
// windows come and go: an item is found again by its menu's and its own caption.
struct ShownKey {
    QMenu* menu;
    QAction* item;
    QKeyCombination key;
    QString Name() const {
        return menu->title() + QStringLiteral(" › ") + item->text().section(u'\t', 0, 0) + QStringLiteral(" (") +
               QKeySequence(key).toString() + u')';
    }
};

class MenuKeys : public DemoProgram {
protected:
    void SetUp() override {
        DemoProgram::SetUp();
        for (int right : {1, 3, 4})
            SetRight(1, right, 1);
        StartLoggedOn();
    }

    // The window of the action, alone beside the start page, active, on its first record, in edit
    // mode when asked; its first text box has the focus. Every dialog an action opens is recorded and
    // closed, every question answered No.
    QWidget* Open(const char* action, bool edit) {
        for (QMdiSubWindow* sub : area->subWindowList()) {
            QWidget* form = sub->widget();
            if (!form || form->objectName() == QLatin1String("frmMain"))
                continue;
            for (navigator::XForm* xf : form->findChildren<navigator::XForm*>())
                xf->Command(xf->Mode() == navigator::xfShort ? QStringLiteral("short") : QStringLiteral("cancel"));
            navi->CloseChildForm(form);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modActions::DoAction(QString::fromLatin1(action));
        QWidget* form = area->activeSubWindow()->widget();
        navi->Command(QStringLiteral("first"));
        if (edit) {
            EXPECT_TRUE(navi->Command(QStringLiteral("edit"))) << action;
        }
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        for (QLineEdit* box : form->findChildren<QLineEdit*>())
            if (box->isVisible() && box->isEnabled()) {
                box->setFocus();
                break;
            }
        ui->Messages.clear();
        ui->StartedProcesses.clear();
        dialogs.clear();
        ui->DialogHandlers.clear();
        for (int i = 0; i < 4; ++i)
            ui->DialogHandlers.push_back([this](QDialog& dialog) {
                dialogs << dialog.objectName();
                return int(QDialog::Rejected);
            });
        ui->MsgBoxAnswers = {forms::vbNo, forms::vbNo};
        return form;
    }

    // What a key or a menu item did, as a person sees it.
    std::string Seen() {
        QStringList seen;
        QMdiSubWindow* active = area->activeSubWindow();
        QWidget* form = active ? active->widget() : nullptr;
        seen << (form ? form->objectName() : QStringLiteral("-")) << QString::number(navi->Mode())
             << QString::number(area->subWindowList().size());
        if (form)
            for (const QLineEdit* box : form->findChildren<QLineEdit*>())
                seen << box->text();
        seen << dialogs << ui->Texts() << QString::number(ui->StartedProcesses.size());
        return seen.join(u'|').toStdString();
    }

    // Every item of the main window's menus that shows a key, by its shortcut or after its caption.
    QList<ShownKey> ItemsShowingKeys() const {
        QList<ShownKey> items;
        for (QAction* entry : window->menuBar()->actions()) {
            QMenu* menu = entry->menu();
            if (!menu)
                continue;
            for (QAction* item : menu->actions()) {
                QKeySequence key = item->shortcut();
                const qsizetype tab = item->text().indexOf(u'\t');
                if (key.isEmpty() && tab >= 0)
                    key = QKeySequence::fromString(item->text().mid(tab + 1));
                if (!key.isEmpty())
                    items << ShownKey{menu, item, key[0]};
            }
        }
        return items;
    }

    static bool Usable(const ShownKey& shown) {
        return shown.menu->menuAction()->isVisible() && shown.menu->menuAction()->isEnabled() &&
               shown.item->isVisible() && shown.item->isEnabled();
    }

    static void Press(QKeyCombination key) {
        QList<Qt::Key> held;
        if (key.keyboardModifiers() & Qt::ControlModifier)
            held << Qt::Key_Control;
        if (key.keyboardModifiers() & Qt::ShiftModifier)
            held << Qt::Key_Shift;
        if (key.keyboardModifiers() & Qt::AltModifier)
            held << Qt::Key_Alt;
        const auto chord = [&](auto... modifiers) { testsupport::keyboard::Chord({modifiers...}, key.key()); };
        switch (held.size()) {
        case 0: chord(); break;
        case 1: chord(held[0]); break;
        case 2: chord(held[0], held[1]); break;
        default: chord(held[0], held[1], held[2]); break;
        }
    }

    QStringList dialogs;
};

} // namespace

// In the record windows, browsing and editing, and in the lists, with the focus in the window's first
// text box: each key a menu item shows, while the item can be chosen, does what choosing the item
// does, once. The text keys are the box's own (below).
TEST_F(MenuKeys, AKeyAMenuItemShowsDoesWhatChoosingTheItemDoes) {
    const QList<QKeyCombination> textKeys = {Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_V,
                                             Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_Y};
    const auto find = [this](const QString& name) -> std::optional<ShownKey> {
        for (const ShownKey& shown : ItemsShowingKeys())
            if (shown.Name() == name)
                return shown;
        return std::nullopt;
    };
    int compared = 0;
    const struct {
        const char* action;
        bool records; // a record window, browsed and edited; else a list, browsed
    } windows[] = {{"klienci", true}, {"pracownicy", true}, {"firma", true},
                   {"lista", false},  {"przedmioty", false}, {"terminy", false}};
    for (const auto& [action, records] : windows) {
        for (bool edit : {false, true}) {
            if (edit && !records)
                continue;
            Open(action, edit);
            QStringList names;
            for (const ShownKey& shown : ItemsShowingKeys())
                names << shown.Name();
            for (const QString& name : std::as_const(names)) {
                const std::string trace = std::string(action) + (edit ? " edit: " : " browse: ") + name.toStdString();
                Open(action, edit);
                std::optional<ShownKey> shown = find(name);
                ASSERT_TRUE(shown) << trace;
                if (!Usable(*shown) || textKeys.contains(shown->key))
                    continue;
                Press(shown->key);
                const std::string byKey = Seen();
                Open(action, edit);
                shown = find(name);
                ASSERT_TRUE(shown) << trace;
                shown->item->trigger();
                EXPECT_EQ(byKey, Seen()) << trace;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 20);
}

// A text box keeps its text keys when it is locked (browsing) as while it is edited: Ctrl+A selects
// its text and starts no archiving, Ctrl+C copies, and what would change the text changes nothing;
// neither the archiver nor the short list answers, and nothing is stored.
TEST_F(MenuKeys, ALockedTextBoxKeepsItsTextKeys) {
    const struct {
        const char* action;
        const char* box;
        const char* table;
        const char* key;
        const char* column;
    } boxes[] = {
        {"pracownicy", "txtIdentyfikator", "PRACOWNICY", "pracownik_id", "dane"},
        {"klienci", "txtNazwa", "KLIENCI", "klient_id", "nazwa"},
        {"klienci", "txtNotatka", "KLIENCI", "klient_id", "uwagi"},
    };
    for (const auto& row : boxes) {
        SCOPED_TRACE(row.box);
        QWidget* form = Open(row.action, false);
        auto* box = form->findChild<QWidget*>(QString::fromLatin1(row.box));
        ASSERT_TRUE(box);
        auto* line = qobject_cast<QLineEdit*>(box);
        auto* plain = qobject_cast<QPlainTextEdit*>(box);
        ASSERT_TRUE(line || plain);
        const auto text = [&] { return line ? line->text() : plain->toPlainText(); };
        const auto selected = [&] { return line ? line->selectedText() : plain->textCursor().selectedText(); };
        if (plain)
            plain->setPlainText(QStringLiteral("Uwagi o kliencie"));
        const QString shown = text();
        ASSERT_FALSE(shown.isEmpty());
        const QVariant id = form->findChild<navigator::XForm*>()
                                ->Recordset()
                                ->Fields(QString::fromLatin1(row.key))
                                .Value();
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                .arg(QLatin1String(row.column), QLatin1String(row.table), QLatin1String(row.key))
                                .arg(id.toInt());
        const QString stored = Scalar(sql).toString();
        QTest::mouseClick(plain ? plain->viewport() : box, Qt::LeftButton);
        ASSERT_TRUE(box->hasFocus());

        testsupport::keyboard::Chord({Qt::Key_Control}, Qt::Key_A, QStringLiteral("\x01"));
        EXPECT_EQ(selected(), shown);
        QGuiApplication::clipboard()->clear();
        testsupport::keyboard::Chord({Qt::Key_Control}, Qt::Key_C, QStringLiteral("\x03"));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), shown);
        QGuiApplication::clipboard()->setText(QStringLiteral("wklejone"));
        for (Qt::Key key : {Qt::Key_X, Qt::Key_V, Qt::Key_Z, Qt::Key_Y}) {
            testsupport::keyboard::Chord({Qt::Key_Control}, key, QString(QChar(char16_t(key - Qt::Key_A + 1))));
            EXPECT_EQ(text(), shown) << QKeySequence(key).toString().toStdString();
        }
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("wklejone"));
        EXPECT_EQ(navi->Mode(), navigator::xfBrowse);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_TRUE(ui->StartedProcesses.isEmpty()) << "no archive copy";
        EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
        EXPECT_EQ(Scalar(sql).toString(), stored);
    }
}

// A key press that names no key (a character the keyboard layout lacks, typed through a key remapped
// for it, or a key without any symbol) is no menu item's key, though many items show none: no window
// opens, and what it types goes into the box with the focus, a list's filter box or a record's box.
TEST_F(MenuKeys, AKeyNamingNoKeyChoosesNoMenuItemAndTypesIntoTheBox) {
    const struct {
        const char* name;
        const char* action;
        bool edit;
        const char* typed;   // the press's text: the character, or none
        const char* arrives; // in the box
    } presses[] = {
        {"a character off the layout, the list's filter box", "przedmioty", false, "ř", "ř"},
        {"a key without a symbol, the list's filter box", "przedmioty", false, "", ""},
        {"a character off the layout, a client being edited", "klienci", true, "ř", "ř"},
        {"a key without a symbol, a client being edited", "klienci", true, "", ""},
        {"a character off the layout, a client browsed (its box locked)", "klienci", false, "ř", ""},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        QWidget* form = Open(p.action, p.edit);
        QLineEdit* box = nullptr;
        if (auto* list = qobject_cast<frmPrzedmioty*>(form))
            box = list->Janus()->colFilterControls.Item(QStringLiteral("nazwa"))->txtFilter();
        else
            box = form->findChild<QLineEdit*>(QStringLiteral("txtNazwa"));
        ASSERT_TRUE(box);
        box->setFocus();
        box->end(false);
        const QString before = box->text();
        testsupport::keyboard::Press(Qt::Key(0), QString::fromUtf8(p.typed));
        EXPECT_EQ(area->subWindowList().size(), 2);
        EXPECT_EQ(area->activeSubWindow()->widget(), form);
        EXPECT_EQ(box->text(), before + QString::fromUtf8(p.arrives));
        EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(u'|').toStdString();
        EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    }
}
