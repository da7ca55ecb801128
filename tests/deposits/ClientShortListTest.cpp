#include "DemoProgram.h"

#include "deposits/frmKlient.h"
#include "dialogs/XJanus.h"
#include "platform/forms/ScreenFit.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/XFormMode.h"
#include "support/Keyboard.h"

#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

using namespace testsupport;

namespace {

struct Screen {
    int Width;
    int Height;
};

void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.Width << "x" << screen.Height; }

// The client window on a person's screen, the main window as the program opens it there (maximised
// on a small one), with more clients than its list shows at once.
class ClientShortList : public DemoProgram, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        forms::ScreenFit::SetArea(QRect(0, 0, GetParam().Width, GetParam().Height));
        DemoProgram::SetUp();
        for (int i = 1; i <= 60; ++i)
            Sql(QStringLiteral("INSERT INTO KLIENCI (numer, nazwa, NIP) VALUES ('T/%1', 'Klient %1', '%1')").arg(i));
    }

    void TearDown() override {
        DemoProgram::TearDown();
        forms::ScreenFit::SetArea(std::nullopt);
    }

    void OpenTheListAsAPersonDoes() {
        StartLoggedOn();
        window->showNormal();
        if (XMDIForm::StartsMaximised(GetParam().Width, GetParam().Height))
            window->resize(forms::ScreenFit::Room(window.get()));
        else
            window->resize(window->size().boundedTo(forms::ScreenFit::Room(window.get())));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        modActions::DoAction(QStringLiteral("klienci"));
        QTest::qWait(20);
        form = modActions::frmKlientRef().Get();
        ASSERT_TRUE(form);
        keyboard::Press(Qt::Key_F6);
        QTest::qWait(20);
        ASSERT_EQ(form->XfrmKlient()->Mode(), navigator::xfShort);
    }

    // The part of a control's rectangle a person sees: what each window holding it, up to the main
    // window's area, leaves of it; in the area's coordinates.
    QRect Seen(const QWidget* control, QRect part) const {
        QRect seen(control->mapTo(area->viewport(), part.topLeft()), part.size());
        for (const QWidget* holder = control->parentWidget(); holder; holder = holder->parentWidget()) {
            seen &= QRect(holder->mapTo(area->viewport(), QPoint(0, 0)), holder->size());
            if (holder == area->viewport())
                break;
        }
        return seen;
    }

    void ExpectWhole(const char* what, const QWidget* control, const QRect& part) const {
        const QRect whole(control->mapTo(area->viewport(), part.topLeft()), part.size());
        const QRect seen = Seen(control, part);
        EXPECT_EQ(seen, whole) << what << ": " << seen.height() << " of " << whole.height() << " px high seen, "
                               << seen.width() << " of " << whole.width() << " wide";
    }

    frmKlient* form = nullptr;
};

} // namespace

// F6 in the client window: its short list shows its horizontal scroll bar whole, and scrolled to its
// end its last row, wherever the list stands in the window (it moves down when it takes the focus)
// and whether the window's own controls scroll on a small screen or not.
TEST_P(ClientShortList, ShowsItsLastRowAndItsScrollBarWhole) {
    ASSERT_NO_FATAL_FAILURE(OpenTheListAsAPersonDoes());
    XJanus* list = form->XJanusShort();
    ASSERT_TRUE(list->isVisible());
    gridex::GridEXTableView& table = list->Janus()->Table();
    ASSERT_TRUE(table.horizontalScrollBar()->isVisible()) << "the list's columns are wider than the window";
    ExpectWhole("the scroll bar", table.horizontalScrollBar(), table.horizontalScrollBar()->rect());
    table.scrollToBottom();
    QTest::qWait(20);
    const int last = table.model()->rowCount() - 1;
    ASSERT_GT(last, 60);
    int column = 0;
    while (table.isColumnHidden(column))
        ++column;
    const QRect row = table.visualRect(table.model()->index(last, column));
    ExpectWhole("the last row", table.viewport(), QRect(0, row.y(), table.viewport()->width(), row.height()));
}

INSTANTIATE_TEST_SUITE_P(Screens, ClientShortList,
                         ::testing::Values(Screen{800, 600}, Screen{1024, 768}, Screen{1280, 1024}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
                         });
