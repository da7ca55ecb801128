// Every window and dialog, opened as the program opens it, has the focus in its first box, drawn as
// the focus, never on a push button, on a small screen too, where its controls scroll: the same box,
// shown; Enter pressed at once stores, prints, closes and asks nothing (in a record dialog in browse
// mode it starts the edit: the dialog navigator's key); neither Tab nor a press of the mouse gives a
// button on a toolbar the focus. Keys and the mouse go through the window system.
#include "DepositListFixture.h"

#include "calendar/frmTerminy.h"
#include "deposits/dlgItem.h"
#include "frame/frmMain.h"
#include "platform/forms/ScreenFit.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "platform/navigator/XNavigator.h"
#include "platform/reports/QZVReports.h"
#include "support/FileQueries.h"
#include "support/Mouse.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOption>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <ostream>

using namespace testsupport;

namespace {

enum class EnterDoes { Nothing, StartsEdit };

QString Name(const QWidget* w) {
    return w ? QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + w->objectName()
             : QStringLiteral("none");
}

// The control a focused part belongs to: the nearest that has a name of the window's own.
QString ControlName(const QWidget* w) {
    while (w && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
        w = w->parentWidget();
    return w ? w->objectName() : QStringLiteral("none");
}

// How much of a control its window shows: its part within each control that holds it.
QSize ShownSize(const QWidget* control, const QWidget* window) {
    QRect shown = control->rect();
    for (const QWidget* w = control; w != window && w->parentWidget(); w = w->parentWidget())
        shown = shown.translated(w->pos()).intersected(w->parentWidget()->rect());
    return shown.size();
}

struct Screen {
    int Width;
    int Height;
};

void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.Width << "x" << screen.Height; }

bool OnToolbar(const QWidget* w) {
    for (const QWidget* up = w ? w->parentWidget() : nullptr; up; up = up->parentWidget())
        if (qobject_cast<const QToolBar*>(up))
            return true;
    return false;
}

class FirstFocus : public DepositList, public ::testing::WithParamInterface<Screen> {
protected:
    // The screen is of the test's size.
    void SetUp() override {
        forms::ScreenFit::SetArea(QRect(0, 0, GetParam().Width, GetParam().Height));
        DepositList::SetUp();
        Open({1, 2, 3, 4});
        modActions::frmMainRef()->QZVReports1().SetRecorder([this](const ReportMethodCall&) { ++printouts; });
        Activate(list->window());
        open = Scalar(QStringLiteral("SELECT MIN(merwast_id) FROM MERWASTY WHERE odbior_data IS NULL")).toInt();
    }
    void TearDown() override {
        modActions::frmMainRef()->QZVReports1().SetRecorder({});
        DepositList::TearDown();
        forms::ScreenFit::SetArea(std::nullopt);
    }

    static void Activate(QWidget* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // What the program has stored, said, printed, opened or started so far.
    QString Trace() {
        QStringList trace;
        for (const char* table : {"MERWASTY", "POZYCJE", "TERMINY", "KLIENCI", "PRACOWNICY", "FIRMA", "PLIKI"})
            trace << FileQueries::Rows(*fixtureWorkspace, database,
                                       QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table));
        trace << ui->Texts() << ui->StatusMessages << ui->OpenedDocuments
              << QStringLiteral("processes started: %1").arg(ui->StartedProcesses.size())
              << QStringLiteral("file dialogs: %1").arg(ui->FileRequests.size())
              << QStringLiteral("printouts: %1").arg(printouts);
        return trace.join(u'\n');
    }

    // The lines of `after` that `before` lacks, and the lines it lost.
    static std::string Changes(const QString& before, const QString& after) {
        const QStringList was = before.split(u'\n');
        const QStringList now = after.split(u'\n');
        QStringList changes;
        for (const QString& line : now)
            if (!was.contains(line))
                changes << QStringLiteral("+ ") + line;
        for (const QString& line : was)
            if (!now.contains(line))
                changes << QStringLiteral("- ") + line;
        return changes.join(u'\n').toStdString();
    }

    static int RecordMode(QWidget& window) {
        auto* form = window.findChild<navigator::XForm*>(QString(), Qt::FindChildrenRecursively);
        return form && form->isVisible() ? form->Mode() : -1;
    }

    // The focus as the window opened: in the box named, not on a button, and that box in view,
    // as much of it as the window's controls show at once. Enter at once: only what `enter` says;
    // the window stays open.
    void ExpectEnterAtOnceDoesNothing(QWidget& window, const char* first, EnterDoes enter) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && window.isAncestorOf(focus)) << Name(focus).toStdString();
        EXPECT_EQ(ControlName(focus).toStdString(), first);
        const auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("ScreenFitScroll"));
        const QSize room = scroll ? scroll->viewport()->size() : window.size();
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShownSize(focus, &window) == focus->size().boundedTo(room); }, 500))
            << Name(focus).toStdString() << " shows " << ShownSize(focus, &window).height() << " of "
            << focus->height() << " pixels' height";
        EXPECT_FALSE(qobject_cast<QPushButton*>(focus) || OnToolbar(focus)) << Name(focus).toStdString();
        QStyleOption shown;
        shown.initFrom(focus);
        EXPECT_EQ(shown.state & (QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange),
                  QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange)
            << Name(focus).toStdString() << " is drawn without its focus";
        const QString before = Trace();
        const int mode = RecordMode(window);
        keyboard::Press(Qt::Key_Return);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(Changes(before, Trace()), "");
        EXPECT_EQ(RecordMode(window), enter == EnterDoes::StartsEdit ? int(navigator::xfEdit) : mode);
    }

    // Tab once round the window, and a press of the mouse on each button of its toolbars (let go
    // elsewhere, so that it is not a click): none of them takes the focus.
    void ExpectToolbarButtonsTakeNoFocus(QWidget& window) {
        int stops = 0;
        for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
            if (window.isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                ++stops;
        for (int i = 0; i <= stops; ++i) {
            keyboard::Press(Qt::Key_Tab);
            EXPECT_FALSE(OnToolbar(QApplication::focusWidget())) << Name(QApplication::focusWidget()).toStdString();
        }
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            const QPoint middle = button->rect().center();
            QWidget* under = button->window()->childAt(button->mapTo(button->window(), middle));
            // Only one a person can reach: not hidden, nor covered by another control.
            if (!OnToolbar(button) || !button->isVisible() || !button->isEnabled() ||
                !(under == button || button->isAncestorOf(under)))
                continue;
            mouse::Down(button, middle);
            mouse::Up(focus, focus->rect().center());
            EXPECT_EQ(QApplication::focusWidget(), focus) << Name(button).toStdString();
        }
    }

    // The dialog that `open` opens, checked while it is shown by `check`, then closed unchanged.
    void WithDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& check) {
        bool shown = false;
        // First in the queue: a dialog that `open` itself opens first takes the one it queues.
        ui->DialogHandlers.push_front([&](QDialog& d) {
            QTimer::singleShot(0, &d, [&] {
                shown = true;
                if (releases)
                    std::exchange(releases, nullptr)();
                if (QTest::qWaitForWindowActive(&d))
                    check(d);
                else
                    ADD_FAILURE() << "the dialog never became active";
                Close(d);
            });
            return d.exec();
        });
        open();
        EXPECT_TRUE(shown);
    }

    // A record form left editing is cancelled through its navigator, which may close the dialog.
    static void Close(QDialog& d) {
        if (navigator::IsPendingMode(RecordMode(d)))
            if (auto* navi = d.findChild<navigator::XNavigator*>())
                navi->Command(QStringLiteral("cancel"));
        if (d.isVisible())
            d.done(QDialog::Rejected);
    }

    // A key on the deposit list whose press or release opens a dialog: what is not yet let go when
    // it opens is let go in it, as a person lets go of the key.
    void ListKey(const std::vector<Qt::Key>& modifiers, Qt::Key key) {
        Activate(list->window());
        grid->Table().setFocus();
        Select(open);
        PressOpening(modifiers, key);
    }

    void PressOpening(const std::vector<Qt::Key>& modifiers, Qt::Key key) {
        releases = [modifiers, key] { keyboard::ChordReleases(modifiers, key); };
        keyboard::ChordPresses(modifiers, key);
        if (releases)
            std::exchange(releases, nullptr)();
    }

    // Both checks on the dialog opened twice by `open`.
    void CheckDialog(const char* name, const char* first, const std::function<void()>& open, EnterDoes enter) {
        SCOPED_TRACE(name);
        ui->Messages.clear();
        const QString before = Trace();
        WithDialog(open, [&](QDialog& d) { ExpectEnterAtOnceDoesNothing(d, first, enter); });
        WithDialog(open, [&](QDialog& d) { ExpectToolbarButtonsTakeNoFocus(d); });
        EXPECT_EQ(Changes(before, Trace()), "") << "nothing left stored";
    }

    // The row of the week's calendar that is an appointment not served, or a free slot.
    void ChooseInCalendar(bool freeSlot) {
        frmTerminy& calendar = *modActions::frmTerminyRef();
        for (int row = 1; row <= calendar.jgLista->RowCount(); ++row) {
            calendar.jgLista->SetRow(row);
            const QVariant id = calendar.Janus->Value(QStringLiteral("termin_id"));
            const bool isFree = calendar.Janus->Value(QStringLiteral("uwagi")).toString() == QStringLiteral("### wolny ###");
            if (freeSlot ? isFree : (!isFree && id.toInt() > 0 &&
                                     calendar.Janus->Value(QStringLiteral("obsluzony")).toString() != QStringLiteral("Tak")))
                return;
        }
        FAIL() << "no such row this week";
    }

    int printouts = 0;
    int open = 0; // a contract not released
    std::function<void()> releases;
};

TEST_P(FirstFocus, EveryDialogOpensInItsFirstBox) {
    CheckDialog("Poprawianie danych przyjęcia", "txtNumer", [&] { ListKey({}, Qt::Key_F2); }, EnterDoes::StartsEdit);
    CheckDialog("Wydawanie", "txtOUwagi", [&] { ListKey({}, Qt::Key_F6); }, EnterDoes::Nothing);
    CheckDialog("Przechowywany przedmiot", "txtPrzedmiot",
                [&] {
                    WithDialog([&] { ListKey({}, Qt::Key_F2); },
                               [&](QDialog& item) { static_cast<dlgItem&>(item).cmdPozycje_Click(); });
                },
                EnterDoes::Nothing);
    CheckDialog("Kreator", "txtKlient", [&] { ListKey({}, Qt::Key_F7); }, EnterDoes::Nothing);
    CheckDialog("Kolumny i widoki", "cbWidoki", [&] { ListKey({Qt::Key_Control}, Qt::Key_F6); }, EnterDoes::Nothing);
    CheckDialog("Podgląd wydruku", "txtTitle", [&] { ListKey({Qt::Key_Control}, Qt::Key_F9); }, EnterDoes::Nothing);
    CheckDialog("Eksport", "optTyp(1)", [&] { ListKey({Qt::Key_Control}, Qt::Key_F11); }, EnterDoes::Nothing);
    CheckDialog("Słowniki", "dbLista", [] { modActions::DoAction(QStringLiteral("slowniki")); }, EnterDoes::Nothing);
    CheckDialog("Raporty", "lstRaporty", [] { modActions::DoAction(QStringLiteral("raporty")); }, EnterDoes::Nothing);
    CheckDialog("Import typów pozycji", "Text1", [] { modActions::DoAction(QStringLiteral("import")); }, EnterDoes::Nothing);

    modActions::DoAction(QStringLiteral("terminy"));
    frmTerminy& calendar = *modActions::frmTerminyRef();
    calendar.cmdDataTydzien->click();
    const auto calendarF2 = [&](bool freeSlot) {
        return [this, &calendar, freeSlot] {
            Activate(calendar.window());
            calendar.jgLista->Table().setFocus();
            ChooseInCalendar(freeSlot);
            PressOpening({}, Qt::Key_F2);
        };
    };
    CheckDialog("Termin", "txtData", calendarF2(false), EnterDoes::StartsEdit);
    CheckDialog("Wolny termin", "txtData", calendarF2(true), EnterDoes::Nothing);
}

TEST_P(FirstFocus, EveryWindowOpensInItsFirstBox) {
    const std::pair<const char*, const char*> windows[] = {
        {"lista", "jgLista"},           {"przedmioty", "dbNip"},       {"terminy", "dtpTDataOd"},
        {"klienci", "txtNumer"},        {"pracownicy", "txtIdentyfikator"}, {"firma", "txtNazwa"}};
    // Each opens afresh: the list too.
    navi->CloseChildForm(list);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& [action, first] : windows) {
        SCOPED_TRACE(action);
        modActions::DoAction(QString::fromLatin1(action));
        QMdiSubWindow* sub = window->MdiArea()->activeSubWindow();
        ASSERT_TRUE(sub && sub->widget());
        QTRY_VERIFY(QApplication::focusWidget() && sub->widget()->isAncestorOf(QApplication::focusWidget()));
        ExpectEnterAtOnceDoesNothing(*sub->widget(), first, EnterDoes::Nothing);
        ExpectToolbarButtonsTakeNoFocus(*window);
        navi->CloseChildForm(sub->widget());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstFocus, ::testing::Values(Screen{1280, 1024}, Screen{800, 600}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
                         });

} // namespace
