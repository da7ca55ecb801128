/*
 * Drives real key presses through a navigator main window with MDI child windows and checks which
 * handler takes each key: the focused control, the window's key preview, a grid's KeyDown handler,
 * or the navigator's key table. One table-driven test opens a fresh record window and list window
 * for each row, focuses a target, clicks the key and reads the effect. The other tests cover a
 * record dialog's own table, key releases reaching observers, undo and redo staying in a text box,
 * and KeyRouter::IsPlainControl.
 */
#include "NavigatorFixture.h"

#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/KeyRouter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTest>

using navigator::XForm;
using navigator::XNavigator;

namespace {

// A list window as the deposit list is built: a grid whose manager takes its own keys (F2 edit,
// Ctrl+F6 columns and views) in the grid's KeyDown, a hidden record form bound to no data, and a
// key preview that takes F4 in warehouse mode.
class ListWindow : public QWidget {
public:
    // The application-wide filter installed last lets this window's key preview see presses meant
    // for any of its children before the child does.
    ListWindow() {
        setObjectName(QStringLiteral("frmLista"));
        setFocusPolicy(Qt::StrongFocus);
        auto* layout = new QVBoxLayout(this);
        txtFiltr = new QLineEdit(this);
        txtFiltr->setObjectName(QStringLiteral("txtFiltr"));
        layout->addWidget(txtFiltr);
        jgLista = new gridex::GridEX(this);
        jgLista->setObjectName(QStringLiteral("jgLista"));
        layout->addWidget(jgLista);
        xfrmNull = new XForm(this);
        xfrmNull->setObjectName(QStringLiteral("xfrmNull"));
        xfrmNull->hide();
        // Consumes F2 and Ctrl+F6 by zeroing KeyCode. The rows expect grid:113 and grid:117 only
        // when the grid has focus, and Ctrl+Shift+F6 (Shift not 2) still switches windows.
        connect(jgLista, &gridex::GridEX::KeyDown, this, [this](int& KeyCode, int& Shift) {
            if (KeyCode == 113 || (KeyCode == 117 && Shift == 2)) {
                Log << QStringLiteral("grid:%1").arg(KeyCode);
                KeyCode = 0;
            }
        });
        qApp->installEventFilter(this);
    }
    // Acts only on presses aimed at widgets inside this window. Plain F4 in Warehouse mode is
    // logged and eaten by returning true, so no control or key table sees it. Ctrl+F4, and F4 in a
    // plain list, fall through and close the window.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window's key preview (Form_KeyDown).
        if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window() && isAncestorOf(static_cast<QWidget*>(watched))) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (Warehouse && key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier) {
                Log << QStringLiteral("window:F4");
                return true;
            }
        }
        return false;
    }
    bool Warehouse = false;
    QStringList Log;
    QLineEdit* txtFiltr;
    gridex::GridEX* jgLista;
    XForm* xfrmNull;
};

enum class Focus { Grid, TextBox, Window };
enum class Kind { Record, List, Warehouse };

using KeyRoutingTest = NavigatorFixture;

// Key × focus × window kind → who handles it.
TEST_F(KeyRoutingTest, TheWindowAndTheControlComeBeforeTheKeyTable) {
    // Each row names a key, its modifiers, the active window and where the focus sits. The
    // expected value is a grid or window log entry, switched, closed, the record form's mode N,
    // record followed by its number text, or deleted.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Kind kind;
        Focus focus;
        const char* expected; // "grid:…", "window:…", or the navigator's effect
    } rows[] = {
        {Qt::Key_F6, Qt::ControlModifier, Kind::List, Focus::Grid, "grid:117"},
        {Qt::Key_F6, Qt::ControlModifier, Kind::List, Focus::TextBox, "switched"},
        {Qt::Key_F6, Qt::ControlModifier, Kind::List, Focus::Window, "switched"},
        {Qt::Key_F6, Qt::ControlModifier, Kind::Record, Focus::TextBox, "switched"},
        {Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier, Kind::List, Focus::Grid, "switched"},
        {Qt::Key_F2, Qt::NoModifier, Kind::List, Focus::Grid, "grid:113"},
        {Qt::Key_F4, Qt::NoModifier, Kind::List, Focus::Grid, "closed"},
        {Qt::Key_F4, Qt::NoModifier, Kind::List, Focus::TextBox, "closed"},
        {Qt::Key_F4, Qt::NoModifier, Kind::Warehouse, Focus::Grid, "window:F4"},
        {Qt::Key_F4, Qt::NoModifier, Kind::Warehouse, Focus::TextBox, "window:F4"},
        {Qt::Key_F4, Qt::NoModifier, Kind::Warehouse, Focus::Window, "window:F4"},
        {Qt::Key_F4, Qt::NoModifier, Kind::Record, Focus::TextBox, "closed"},
        {Qt::Key_F4, Qt::ControlModifier, Kind::Warehouse, Focus::Grid, "closed"},
        {Qt::Key_F4, Qt::ControlModifier, Kind::Record, Focus::TextBox, "closed"},
        {Qt::Key_F4, Qt::ControlModifier, Kind::Record, Focus::Window, "closed"},
        {Qt::Key_F10, Qt::NoModifier, Kind::Record, Focus::TextBox, "mode 3"},
        {Qt::Key_F10, Qt::NoModifier, Kind::Record, Focus::Window, "mode 3"},
        {Qt::Key_Left, Qt::ControlModifier, Kind::Record, Focus::TextBox, "record K/1"},
        {Qt::Key_End, Qt::ControlModifier, Kind::Record, Focus::TextBox, "record K/3"},
        {Qt::Key_X, Qt::ControlModifier, Kind::Record, Focus::TextBox, "mode 0"},
        {Qt::Key_X, Qt::ControlModifier, Kind::Record, Focus::Window, "mode 5"},
        {Qt::Key_Delete, Qt::ControlModifier, Kind::Record, Focus::TextBox, "deleted"},
    };
    ASSERT_TRUE(main->XNavi->Logon());
    main->show();
    QApplication::setActiveWindow(main.get());
    for (const auto& row : rows) {
        const std::string name = QStringLiteral("%1+%2 %3/%4")
                                     .arg(int(row.modifiers), 0, 16)
                                     .arg(QKeySequence(row.key).toString())
                                     .arg(int(row.kind))
                                     .arg(int(row.focus))
                                     .toStdString();
        // Both windows are made anew for every row and the record window is shown last, which the
        // Record rows rely on to find it active. The next command is sent before any key.
        auto* record = new ClientWindow;
        auto* list = new ListWindow;
        list->Warehouse = row.kind == Kind::Warehouse;
        main->XNavi->ShowForm(list);
        main->XNavi->ShowForm(record);
        main->XNavi->Command("next");
        // List and Warehouse rows activate the list's MDI subwindow by hand, then wait until the
        // navigator reports it active.
        if (row.kind != Kind::Record)
            main->area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(list->parentWidget()));
        QWidget* active = row.kind == Kind::Record ? static_cast<QWidget*>(record) : list;
        QTRY_COMPARE(main->XNavi->ActiveForm(), active);
        // With Window focus the key goes to the form itself. Otherwise Record rows use txtNazwa,
        // and list rows use the grid's table or the filter box.
        QWidget* target = row.focus == Focus::Window ? active
                          : row.kind == Kind::Record ? static_cast<QWidget*>(record->txtNazwa)
                          : row.focus == Focus::Grid ? static_cast<QWidget*>(&list->jgLista->Table())
                                                     : list->txtFiltr;
        // The QPointer turns null once the active window is deleted, which the closed branch
        // checks after deferred deletes are flushed.
        QPointer<QWidget> alive(active);
        const int rowsBefore = int(klienci->Rows.size());
        // The Ctrl+Delete row expects klienci to lose one row, so vbYes is queued as the answer
        // the fixture's ui gives.
        ui->MsgBoxAnswers = {forms::vbYes};

        QTest::keyClick(target, row.key, row.modifiers);
        // Runs pending deleteLater deletions now, so a window closed by the key is gone before the
        // checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const QString expected = QString::fromLatin1(row.expected);
        // A grid or window entry must be the only log line and the active form must stay, which
        // shows the navigator did not also act on the same key.
        if (expected.startsWith("grid:") || expected.startsWith("window:")) {
            EXPECT_EQ(list->Log, QStringList{expected}) << name;
            EXPECT_EQ(main->XNavi->ActiveForm(), active) << name << ": the navigator left it";
        } else if (expected == "switched") {
            EXPECT_TRUE(list->Log.isEmpty()) << name;
            QTRY_VERIFY2(main->XNavi->ActiveForm() != active, name.c_str());
        } else if (expected == "closed") {
            EXPECT_FALSE(alive) << name;
        } else if (expected.startsWith("mode ")) {
            EXPECT_EQ(record->xfrm->Mode(), expected.mid(5).toInt()) << name;
        } else if (expected.startsWith("record ")) {
            EXPECT_EQ(record->txtNumer->text(), expected.mid(7)) << name;
        } else if (expected == "deleted") {
            EXPECT_EQ(klienci->Rows.size(), rowsBefore - 1) << name;
        }
        // Cancels any XForm left in a mode other than 0 before closing its window, so each row
        // starts with no child windows.
        for (QMdiSubWindow* sub : main->area->subWindowList()) {
            if (auto* xf = sub->widget() ? sub->widget()->findChild<XForm*>() : nullptr; xf && xf->Mode() != 0)
                xf->Command("cancel");
            main->XNavi->CloseChildForm(sub->widget());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// In a record dialog the dialog's own table serves: Enter edits, Esc cancels; keys of the main
// window's table (F10, Ctrl+F4) do nothing there.
TEST_F(KeyRoutingTest, ARecordDialogServesItsOwnTable) {
    ASSERT_TRUE(main->XNavi->Logon());
    SubItemDialog dialog(*main->XNavi);
    // The dialog's own code keeps Esc from closing it, on the dialog itself.
    struct EatEscape : QObject {
        // Returns true for each Esc press whose receiver is the dialog, so the dialog's own Esc
        // handling never sees it.
        bool eventFilter(QObject*, QEvent* event) override {
            return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        }
    } eatEscape;
    dialog.installEventFilter(&eatEscape);
    QList<int> modes;
    // The fixture's ui calls this handler with the shown dialog. All keys are pressed from inside
    // it, and the mode is read after each step.
    ui->DialogHandlers.push_back([&](QDialog& shown) {
        QTest::keyClick(dialog.txtOpis, Qt::Key_Return);
        QTest::keyClick(&dialog, Qt::Key_Escape); // the focus on the dialog itself
        modes << dialog.XNavi->Mode();
        QTest::keyClick(dialog.txtOpis, Qt::Key_F10);
        modes << dialog.XNavi->Mode();
        QTest::keyClick(dialog.txtOpis, Qt::Key_F4, Qt::ControlModifier);
        modes << dialog.XNavi->Mode();
        QTest::keyClick(dialog.txtOpis, Qt::Key_Return);
        modes << dialog.XNavi->Mode();
        QTest::keyClick(dialog.txtOpis, Qt::Key_Escape);
        modes << dialog.XNavi->Mode();
        return shown.result();
    });
    main->XNavi->ShowForm(&dialog, QStringLiteral("pozycja_id = 2"), true, QString(), QString(), 1,
                          QStringLiteral("xDialog"));
    // Trace: Return then Esc leaves mode 0, F10 and Ctrl+F4 change nothing, Return gives 3, and
    // Esc brings it back to 0.
    EXPECT_EQ(modes, QList<int>({0, 0, 0, 3, 0}));
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "nothing closed it";
}

// The navigator takes no key release: a handler watching KeyUp beside the window (the main
// window's F5, a record dialog's Esc and F12) sees the keys the table served.
TEST_F(KeyRoutingTest, KeyUpObserversSeeTheKeysTheTableServed) {
    ClientWindow* w = OpenClients();
    struct Observer : QObject {
        // Records each key release whose receiver is txtNazwa and returns false, so it eats
        // nothing. The expected list holds F10 and Escape even though the table served their
        // presses.
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::KeyRelease && watched == Window->txtNazwa)
                Released << static_cast<QKeyEvent*>(event)->key();
            return false;
        }
        ClientWindow* Window = nullptr;
        QList<int> Released;
    } observer;
    observer.Window = w;
    qApp->installEventFilter(&observer);
    QTest::keyClick(w->txtNazwa, Qt::Key_F10);
    ASSERT_EQ(w->xfrm->Mode(), 3);
    QTest::keyClick(w->txtNazwa, Qt::Key_Escape);
    QTest::keyClick(w->txtNazwa, Qt::Key_F5);
    EXPECT_EQ(w->xfrm->Mode(), 0);
    EXPECT_EQ(observer.Released, QList<int>({Qt::Key_F10, Qt::Key_Escape, Qt::Key_F5}));
}

// In a record window being edited Ctrl+Y redoes what Ctrl+Z undid, as Ctrl+Shift+Z does; neither
// reaches the navigator's key table (Ctrl+X and the others stay the box's as well).
TEST_F(KeyRoutingTest, CtrlYRedoesInARecordWindowsTextBox) {
    ClientWindow* w = OpenClients();
    QTest::keyClick(w->txtNazwa, Qt::Key_F10);
    ASSERT_EQ(w->xfrm->Mode(), 3);
    const QString before = w->txtNazwa->text();
    w->txtNazwa->setFocus();
    // Moves the cursor to the end without selecting, so the typed suffix is appended and one undo
    // removes it.
    w->txtNazwa->end(false);
    QTest::keyClicks(w->txtNazwa, QStringLiteral(" sp. z o.o."));
    const QString typed = w->txtNazwa->text();
    // Each pass undoes with Ctrl+Z and then redoes from the same typed text, first with Ctrl+Y and
    // then with Ctrl+Shift+Z.
    for (const Qt::KeyboardModifiers redo : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                             Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
        QTest::keyClick(w->txtNazwa, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(w->txtNazwa->text(), before);
        QTest::keyClick(w->txtNazwa, redo == Qt::ControlModifier ? Qt::Key_Y : Qt::Key_Z, redo);
        EXPECT_EQ(w->txtNazwa->text(), typed);
    }
    EXPECT_EQ(w->xfrm->Mode(), 3);
}

// A line edit counts as plain. The grid's table, a line edit placed on the table's viewport as a
// cell editor would be, and a bare QWidget do not.
TEST_F(KeyRoutingTest, PlainControlsAreTextBoxesAndButtonsOutsideGrids) {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* grid = new gridex::GridEX(&window);
    auto* cellEditor = new QLineEdit(grid->Table().viewport());
    EXPECT_TRUE(navigator::KeyRouter::IsPlainControl(edit));
    EXPECT_FALSE(navigator::KeyRouter::IsPlainControl(&grid->Table()));
    EXPECT_FALSE(navigator::KeyRouter::IsPlainControl(cellEditor));
    EXPECT_FALSE(navigator::KeyRouter::IsPlainControl(&window));
}

} // namespace
