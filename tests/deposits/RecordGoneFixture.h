#pragma once

#include "DepositListFixture.h"

#include "support/ChildTest.h"
#include "support/Mouse.h"

#include <QAction>
#include <QTest>
#include <QToolBar>

// The deposit list's program with another workstation on its database: a process of its own that
// runs one statement (the test RecordGoneChild.RunsAStatementAndEnds of this program) and ends.
class RecordGone : public DepositList {
protected:
    void Elsewhere(const QString& sql) {
        testsupport::RunChildTest(QStringLiteral("RecordGoneChild.RunsAStatementAndEnds"),
                                  {{QStringLiteral("VELMORA_GONE_DB"), database},
                                   {QStringLiteral("VELMORA_GONE_SQL"), sql}});
    }

    // A click on a button of a toolbar, as the mouse gives it.
    static void Click(QToolBar& bar, const char* key) {
        for (QAction* button : bar.actions())
            if (button->objectName() == QLatin1String(key)) {
                QWidget* shown = bar.widgetForAction(button);
                ASSERT_TRUE(shown && shown->isVisible() && shown->isEnabled()) << key;
                testsupport::mouse::Down(shown, shown->rect().center());
                testsupport::mouse::Up(shown, shown->rect().center());
                return;
            }
        FAIL() << "no button " << key;
    }

    // The program started by an employee holding rights 2 and 3, the window of the action opened.
    void OpenWindow(const char* action) {
        SetRight(1, 3, 1);
        StartLoggedOn();
        modActions::DoAction(QString::fromLatin1(action));
    }

    void Activate(QWidget* window) {
        window->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
    }
};
