/*
 * Checks the rights module against a staff database. After LoadRights reads an employee's rows,
 * HasRight answers for each kind of right. The fixture resets the module and points the
 * program-wide database at the test database before each test, and undoes both afterwards. The
 * cases cover no log-on, held rights, denied rights (a row holding 0), missing and unknown rights,
 * and a second load replacing the first. A final case has duplicate rows, which end the process
 * after a message.
 */
#include "StaffDatabase.h"
#include "frame/ProgramValues.h"
#include "frame/modUprawnienia.h"
#include "platform/forms/Ui.h"
#include "support/ScriptedUiSeam.h"

#include <cstdio>
#include <gtest/gtest.h>

using modUprawnienia::HasRight;

namespace {

class Rights : public ::testing::Test {
protected:
    // The rights are read from the program-wide database.
    void SetUp() override {
        // Reset first so that rights loaded by an earlier test never count here.
        modUprawnienia::Reset();
        MainModule::dbMain = db.Database;
    }
    void TearDown() override {
        modUprawnienia::Reset();
        MainModule::dbMain.reset();
    }
    StaffDatabase db;
};

} // namespace

TEST_F(Rights, NoRightBeforeTheLogOn) {
    for (int right : {1, 2, 3, 4})
        EXPECT_FALSE(HasRight(right)) << right;
}

TEST_F(Rights, HeldDeniedMissingAndUnknownRights) {
    // The first list gives rights stored as held and the second gives a right stored as 0, so
    // right 1 has a row but is denied.
    const int id = db.AddEmployee(QStringLiteral("Magazynier"), QString(), {4, 2}, {1});
    EXPECT_TRUE(modUprawnienia::LoadRights(id));
    EXPECT_FALSE(HasRight(1)); // a row holding 0
    EXPECT_TRUE(HasRight(2));
    EXPECT_FALSE(HasRight(3)); // no row at all
    EXPECT_TRUE(HasRight(4));
    // Kinds outside 1 to 4, including zero and negatives, have no row and read as not held.
    for (int unknown : {5, 0, -1})
        EXPECT_FALSE(HasRight(unknown)) << unknown;
}

TEST_F(Rights, ASecondLoadKeepsOnlyTheOtherEmployeesRights) {
    const int admin = db.AddEmployee(QStringLiteral("Admin"), QString(), {1, 2, 3, 4});
    const int none = db.AddEmployee(QStringLiteral("Nowy"), QString(), {});
    modUprawnienia::LoadRights(admin);
    // Loading the employee with no rights after the administrator must replace the administrator's
    // rights, not merge with them.
    modUprawnienia::LoadRights(none);
    for (int right : {1, 2, 3, 4})
        EXPECT_FALSE(HasRight(right)) << right;
}

TEST_F(Rights, UnreadableRightsEndTheProgramWithTheMessage) {
    // The threadsafe style re-executes the test program for the child process instead of only
    // forking it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int id = db.AddEmployee(QStringLiteral("Podwójny"), QString(), {2});
    // A second row for the same right and employee makes the rights unreadable for the loader.
    db.SetRight(id, 2, 1); // two rows for one kind of right
    EXPECT_EXIT(
        {
            // The message goes to stderr, where the death test can see it.
            struct PrintingUi : ScriptedUiSeam {
                // Writes the style and prompt to stderr, where the death test's regex expects
                // style 0 and the message followed by two CRLFs, then leaves the answer to the
                // scripted UI.
                int MsgBox(const QString& prompt, int style, const QString& title) override {
                    std::fprintf(stderr, "MsgBox(%d): %s\n", style, prompt.toUtf8().constData());
                    return ScriptedUiSeam::MsgBox(prompt, style, title);
                }
            };
            forms::SetUi(std::make_unique<PrintingUi>());
            modUprawnienia::LoadRights(id);
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "MsgBox\\(0\\): Błąd wczytywania uprawnień !\r\n\r\n");
}
