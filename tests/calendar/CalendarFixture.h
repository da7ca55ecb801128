/*
 * Sets up calendar tests with a fresh grid module, one employee added and a fixed program clock.
 * Open starts the program, logs that employee on and runs the calendar action; Reopen runs the
 * action again to fetch the form anew.
 */
#pragma once
// The calendar window opened by its action for an employee with every right, on Wednesday
// 2024-05-15 at 9:00.
#include "frame/StartPageFixture.h"

#include "calendar/frmTerminy.h"
#include "deposits/dlgKreator.h"
#include "frame/ProgramClock.h"
#include "frame/modActions.h"
#include "grid/modJanus.h"

#include <QPointer>
#include <gtest/gtest.h>

class CalendarFixture : public StartPage {
protected:
    void SetUp() override {
        StartPage::SetUp();
        modJanus::Reset();
        admin = AddEmployee(QStringLiteral("Admin"), QString(), {1, 2, 3, 4});
        ProgramClock::Set(QDateTime(QDate(2024, 5, 15), QTime(9, 0)));
    }
    void TearDown() override {
        dlgKreator::DropInstance();
        ProgramClock::Reset();
        StartPage::TearDown();
        modJanus::Reset();
    }

    void Open() {
        Start();
        LogOn(admin, QString());
        Reopen();
    }
    void Reopen() {
        modActions::DoAction(QStringLiteral("terminy"));
        form = modActions::frmTerminyRef().Get();
        ASSERT_TRUE(form);
    }

    int admin = 0;
    // A QPointer turns null if the form is destroyed, so callers check it after Open or Reopen.
    QPointer<frmTerminy> form;
};
