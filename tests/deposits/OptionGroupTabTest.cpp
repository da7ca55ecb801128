// Tab comes into each group of option buttons of the program at its chosen option, and the next Tab
// leaves the group; Shift+Tab likewise backwards; the choice is left as it was. Keys go through the
// window system.
#include "DepositListFixture.h"

#include "deposits/frmPrzedmioty.h"
#include "filters/dlgJanusSelectDate.h"
#include "views/dlgExport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <functional>

using namespace testsupport;

namespace {

std::string Name(const QWidget* w) { return w ? w->objectName().toStdString() : "none"; }

class OptionGroupTab : public DepositList {
protected:
    void SetUp() override {
        DepositList::SetUp();
        Open({1, 2, 3, 4});
    }

    static void Activate(QWidget* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // From the control `from`, Tab (or Shift+Tab when `back`) comes to `chosen`, the next one leaves
    // the group of `group`; the other way round it comes back to `chosen` and leaves again.
    static void ExpectTabAtChosen(QWidget& window, const char* from, bool back, const char* chosen,
                                  const QStringList& group) {
        auto* start = window.findChild<QWidget*>(QString::fromLatin1(from));
        auto* option = window.findChild<QAbstractButton*>(QString::fromLatin1(chosen));
        ASSERT_TRUE(start && option);
        ASSERT_TRUE(start->isEnabled());
        ASSERT_TRUE(option->isChecked());
        const auto tab = [](bool backwards) {
            if (backwards)
                keyboard::Chord({Qt::Key_Shift}, Qt::Key_Backtab);
            else
                keyboard::Press(Qt::Key_Tab);
        };
        const auto inGroup = [&group] {
            return QApplication::focusWidget() && group.contains(QApplication::focusWidget()->objectName());
        };
        start->setFocus();
        for (const bool backwards : {back, !back}) {
            SCOPED_TRACE(backwards ? "Shift+Tab" : "Tab");
            tab(backwards);
            EXPECT_EQ(Name(QApplication::focusWidget()), Name(option)) << "into the group";
            tab(backwards);
            EXPECT_FALSE(inGroup()) << "still in the group: " << Name(QApplication::focusWidget());
        }
        EXPECT_TRUE(option->isChecked());
    }

    // The dialog `open` opens modally, checked by `check` while it is shown, then closed.
    void WithDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& check) {
        bool shown = false;
        ui->DialogHandlers.push_front([&](QDialog& d) {
            QTimer::singleShot(0, &d, [&] {
                shown = true;
                if (QTest::qWaitForWindowActive(&d))
                    check(d);
                else
                    ADD_FAILURE() << "the dialog never became active";
                d.done(QDialog::Rejected);
            });
            return d.exec();
        });
        open();
        EXPECT_TRUE(shown);
    }
};

TEST_F(OptionGroupTab, TabComesIntoEachOptionGroupAtItsChosenOption) {
    const QStringList wydane = {QStringLiteral("optWydane(0)"), QStringLiteral("optWydane(1)")};
    {
        SCOPED_TRACE("Lista umów");
        Activate(list->window());
        ExpectTabAtChosen(*list, "jgLista", false, "optWydane(1)", wydane);
    }
    {
        SCOPED_TRACE("Przedmioty");
        modActions::DoAction(QStringLiteral("przedmioty"));
        frmPrzedmioty* items = modActions::frmPrzedmiotyRef().Get();
        ASSERT_TRUE(items);
        Activate(items->window());
        ExpectTabAtChosen(*items, "cmdNipDel", false, "optWydane(0)", wydane);
    }
    {
        SCOPED_TRACE("Kreator, nowy klient");
        Activate(list->window());
        grid->setFocus();
        WithDialog([] { keyboard::Press(Qt::Key_F7); },
                   [](QDialog& wizard) {
                       // Chosen as when the client list is left without a client: the focus elsewhere.
                       wizard.findChild<QAbstractButton*>(QStringLiteral("optKlient(1)"))->click();
                       ExpectTabAtChosen(wizard, "cmdNav(3)", false, "optKlient(1)",
                                         {QStringLiteral("optKlient(0)"), QStringLiteral("optKlient(1)")});
                   });
    }
    {
        SCOPED_TRACE("Eksport");
        Activate(list->window());
        WithDialog([this] { dlgExport().ShowFor(*grid); },
                   [](QDialog& dialog) {
                       ExpectTabAtChosen(dialog, "chkNaglowki", true, "optTyp(1)",
                                         {QStringLiteral("optTyp(0)"), QStringLiteral("optTyp(1)"),
                                          QStringLiteral("optTyp(2)")});
                   });
    }
    {
        SCOPED_TRACE("Wybierz zakres dni");
        dlgJanusSelectDate picker;
        picker.Value = QStringLiteral("Tydzień");
        picker.show();
        Activate(&picker);
        ExpectTabAtChosen(picker, "CancelButton", false, "optSelectDays_0",
                          {QStringLiteral("optSelectDays_0"), QStringLiteral("optSelectDays_1"),
                           QStringLiteral("optSelectDays_2"), QStringLiteral("optSelectDays_3")});
    }
}

} // namespace
