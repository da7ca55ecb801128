/*
 * Drives an MDI window's error handler through a scripted message box that records what it would
 * show. A nonzero number passed in is used as given. With zero, the handler falls back to the
 * engine's error list. The response drops from 1 to 0 only when the handler dealt with the error
 * itself: error 6 becomes a critical too-large-number message. A duplicate without an active
 * record form shows nothing and leaves the response alone. No number and an empty engine list give
 * an unexpected-error report naming the handler.
 */
#include "frame/XMDIForm.h"
#include "platform/dao/EngineError.h"
#include "platform/forms/Ui.h"
#include "platform/vb/ErrObject.h"
#include "support/ScriptedUiSeam.h"

#include <gtest/gtest.h>

TEST(XFormErrorTest, OverflowIsTooLargeANumber) {
    ScopedScriptedUi ui;
    XMDIForm window;
    vb::Err().Set(6, QStringLiteral("DAO.Field"), QStringLiteral("Przepełnienie"));
    int response = 1;
    window.XForm_Error(6, response);
    EXPECT_EQ(response, 0);
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_EQ(ui->Messages[0].Text, QStringLiteral("Wprowadzona liczba jest za duża"));
    EXPECT_EQ(ui->Messages[0].Icon(), forms::vbCritical);
}

TEST(XFormErrorTest, EngineListGivesNumberAndDescriptionWhenNoneIsPassed) {
    ScopedScriptedUi ui;
    XMDIForm window;
    struct Case {
        int number;
        bool dealt;
    };
    // Engine codes 6 and 0 are handled, giving response 0 and one message. 3200 and 3396 are
    // passed over, leaving the response at 1 with nothing shown.
    for (const Case& c : {Case{6, true}, Case{0, true}, Case{3200, false}, Case{3396, false}}) {
        ui->Messages.clear();
        dao::EngineErrors::Set({{c.number, QStringLiteral("Opis błędu silnika"), QStringLiteral("DAO.Recordset")}});
        int response = 1;
        window.XForm_Error(0, response);
        EXPECT_EQ(response, c.dealt ? 0 : 1) << c.number;
        EXPECT_EQ(ui->Messages.size(), c.dealt ? 1 : 0) << c.number;
        // For engine code 0 the message is the engine's own description in a plain OK box.
        if (c.number == 0 && !ui->Messages.isEmpty()) {
            EXPECT_EQ(ui->Messages[0].Text, QStringLiteral("Opis błędu silnika"));
            EXPECT_EQ(ui->Messages[0].Style, forms::vbOKOnly);
        }
    }
    // The engine list outlives the test, so it is cleared for the next one.
    dao::EngineErrors::Clear();
}

TEST(XFormErrorTest, NoNumberAndNoEngineErrorIsReportedAndLeavesTheFormsOwnMessage) {
    ScopedScriptedUi ui;
    XMDIForm window;
    dao::EngineErrors::Clear();
    int response = 1;
    window.XForm_Error(0, response);
    EXPECT_EQ(response, 1);
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_TRUE(ui->Messages[0].Text.startsWith(
        QStringLiteral("Wystąpił nieoczekiwany błąd w module : XMDIForm.XForm_Error")))
        << ui->Messages[0].Text.toStdString();
    dao::EngineErrors::Clear();
}

TEST(XFormErrorTest, DuplicateWithoutActiveRecordFormShowsNothing) {
    ScopedScriptedUi ui;
    XMDIForm window;
    vb::Err().Set(3022, QStringLiteral("DAO.Recordset"), QStringLiteral("duplicate"));
    int response = 1;
    window.XForm_Error(3022, response);
    EXPECT_EQ(response, 1);
    EXPECT_TRUE(ui->Messages.isEmpty());
}
