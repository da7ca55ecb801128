// The grid's keys as the key router delivers them, in a list with another child window open and in
// a dialog: a key the list acts on runs its command once and goes no further, so the navigator's
// key table (Ctrl+F6 next window, F12, Esc) and a dialog's own Esc never act on it a second time.

#include "JanusFixture.h"
#include "MainWindowFixture.h"

#include "frame/XMDIForm.h"
#include "frame/basCommonNavigator.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/XNavigator.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolBar>

namespace {

// The key presses that reach a window's frame, where the navigator meets what the control left.
class FrameSpy : public QObject {
public:
    QList<int> Keys;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The modifiers come as keys of their own before the key itself.
        if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt && key != Qt::Key_Meta)
            Keys << key;
        return false;
    }
};

class JanusRoutedKeys : public WithMainWindow<JanusTest> {
protected:
    void SetUp() override {
        WithMainWindow<JanusTest>::SetUp();
        basCommon::SetupNavigatorTexts(*main->XNavi);
    }

    // Each command the list runs, by the event it raises (the owner's veto keeps the data as it is),
    // and each dialog it opens (closed at once).
    QStringList& Log(CJanus& janus) {
        QObject::connect(&janus, &CJanus::BeforeEdit, [this](bool& c) { events << "edit"; c = true; });
        QObject::connect(&janus, &CJanus::BeforeNew, [this](bool& c) { events << "new"; c = true; });
        QObject::connect(&janus, &CJanus::BeforeDelete, [this](bool& c, bool& r) { events << "del"; c = r = true; });
        QObject::connect(&janus, &CJanus::BeforeRefresh, [this](bool& c) { events << "refresh"; c = true; });
        QObject::connect(&janus, &CJanus::AfterFilterModeChanged, [this] { events << "filter"; });
        QObject::connect(&janus, &CJanus::AfterUpdate, [this] { events << "ok"; });
        QObject::connect(&janus, &CJanus::AfterModeChanged, [this](qint32& m) {
            if (m == 0)
                events << "browse";
        });
        return events;
    }
    void CloseDialogs() {
        ui->DialogHandlers.clear();
        for (int i = 0; i < 3; ++i)
            ui->DialogHandlers.push_back([this](QDialog& d) {
                events << d.objectName();
                return int(QDialog::Rejected);
            });
    }

    QStringList events;
};

} // namespace

// Every key of the list's key table, one row each, pressed in the grid of the active list while
// another child window is open.
TEST_F(JanusRoutedKeys, EveryKeyTheListActsOnIsTakenBeforeTheNavigator) {
    const int NoMode = -1;
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int mode;
        const char* off; // a toolbar button disabled for the row
        const char* events;
    } rows[] = {
        {"F2", Qt::Key_F2, Qt::NoModifier, NoMode, "", "edit"},
        {"Ctrl+F2", Qt::Key_F2, Qt::ControlModifier, NoMode, "", "edit"},
        {"Ctrl+F7", Qt::Key_F7, Qt::ControlModifier, NoMode, "", "new"},
        {"Ctrl+F8", Qt::Key_F8, Qt::ControlModifier, NoMode, "", "del"},
        {"Ctrl+F5", Qt::Key_F5, Qt::ControlModifier, NoMode, "", "refresh"},
        {"Ctrl+F3", Qt::Key_F3, Qt::ControlModifier, NoMode, "", "filter"},
        {"Ctrl+F11", Qt::Key_F11, Qt::ControlModifier, NoMode, "", "dlgExport"},
        {"Ctrl+F9", Qt::Key_F9, Qt::ControlModifier, NoMode, "", "dlgPrint"},
        {"Ctrl+F6", Qt::Key_F6, Qt::ControlModifier, NoMode, "", "dlgJanusColumns"},
        {"F12 editing", Qt::Key_F12, Qt::NoModifier, 1, "", "refresh browse ok"},
        {"Esc adding", Qt::Key_Escape, Qt::NoModifier, 2, "", "refresh browse"},
        // A key the list does not act on goes on: here the navigator's Ctrl+F6 switches windows.
        {"Ctrl+F6, columns off", Qt::Key_F6, Qt::ControlModifier, NoMode, "customize", ""},
    };
    main->XNavi->SetAutoLogin(false);
    main->show();
    QApplication::setActiveWindow(main.get());
    auto* other = new QLineEdit;
    other->setObjectName(QStringLiteral("frmInne"));
    ASSERT_TRUE(main->XNavi->ShowForm(other));
    List& list = ClientsToolbarList([](List& l) {
        l.Janus->SelectDialog = 1;
        return static_cast<navigator::XForm*>(nullptr);
    });
    Log(*list.Janus);
    QWidget* window = list.Window.get();
    ASSERT_TRUE(main->XNavi->ShowForm(window));
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_TRUE(frame);
    FrameSpy spy;
    frame->installEventFilter(&spy);

    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        main->MdiArea()->setActiveSubWindow(frame);
        QTRY_COMPARE(main->XNavi->ActiveForm(), window);
        list.Grid->SetRow(1);
        if (row.mode != NoMode)
            list.Janus->SetToolbarMode(row.mode);
        QAction* off = *row.off ? list.Janus->ToolbarButton(QString::fromLatin1(row.off)) : nullptr;
        if (off)
            off->setEnabled(false);
        events.clear();
        spy.Keys.clear();
        CloseDialogs();

        QTest::keyClick(&list.Grid->Table(), row.key, row.modifiers);
        QCoreApplication::processEvents();

        EXPECT_EQ(events.join(u' '), QString::fromLatin1(row.events));
        const bool taken = *row.events != '\0';
        EXPECT_EQ(spy.Keys.isEmpty(), taken) << "the key reached the navigator";
        EXPECT_EQ(main->XNavi->ActiveForm(), taken ? window : static_cast<QWidget*>(other));
        if (off)
            off->setEnabled(true);
        if (list.Janus->Mode() != 0)
            list.Janus->SetToolbarMode(0);
    }
    ui->DialogHandlers.clear();
}

// In a dialog, Esc during a list edit cancels the edit only; the dialog stays open. In browse
// mode the list leaves Esc to the dialog, which closes.
TEST_F(JanusRoutedKeys, EscInADialogsListEditCancelsTheEditNotTheDialog) {
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("dlgTest"));
    auto* grid = new gridex::GridEX(&dialog);
    grid->setObjectName(QStringLiteral("jgTest"));
    grid->setGeometry(10, 40, 500, 300);
    grid->Columns().Add(QStringLiteral("nazwa"), gridex::jgexText, gridex::jgexEditTextBox, QStringLiteral("nazwa"))
        .SetDataField(QStringLiteral("nazwa"));
    grid->SetAllowAddNew(true);
    CJanus janus;
    janus.SelectDialog = 1;
    janus.Init(grid, nullptr, QString(), true, false, new QToolBar(&dialog));
    janus.SetRecordSource(QStringLiteral("SELECT nazwa FROM KLIENCI"));
    janus.Refresh();
    Log(janus);
    dialog.show();
    QApplication::setActiveWindow(&dialog);

    janus.SetToolbarMode(2);
    QTest::keyClick(&grid->Table(), Qt::Key_Escape);
    EXPECT_EQ(events.join(u' '), QStringLiteral("refresh browse"));
    EXPECT_EQ(janus.Mode(), 0);
    EXPECT_TRUE(dialog.isVisible());

    events.clear();
    QTest::keyClick(&grid->Table(), Qt::Key_Escape);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
}
