#pragma once

#include "deposits/frmLista.h"
#include "frame/MainModule.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "frame/frmMain.h"
#include "frame/modActions.h"
#include "frame/modUprawnienia.h"
#include "grid/CJanus.h"
#include "grid/modJanus.h"
#include "platform/archive/QZVArchApplication.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/WorkspaceFactory.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedUiSeam.h"

#include <QDateTime>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <optional>

// Texts shown readably in failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// A season at the workshop: one installation made by velmora-mkdb at the newest version, shared by
// the steps of the suite in their order; each step starts the real program on it as a workshop does.
class Season : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static const QString AdminPassword;
    static QTemporaryDir* Root;
    static QString Installation; // the season's installation

protected:
    // An installation made by velmora-mkdb with these extra arguments in `folder` of the suite's
    // temporary folder, with PdfFolder set; returns its folder (empty when the tool failed).
    static QString MakeInstallation(const QString& folder, const QStringList& arguments);

    void SetUp() override;
    void TearDown() override;

    // Points the program at another installation (the database, its settings and registry).
    void UseInstallation(const QString& folder);

    // Starts the program as `velmora` does; true when the navigator logged on to the database.
    bool Start();
    // Ends the program and starts it again on the same installation.
    bool Restart();
    // The employee chosen on the start page logs on with the password; true when logged on.
    bool LogOn(const QString& employee, const QString& password);

    // Fixes the program's clock at the moment for the rest of the step.
    static void SetClock(const QDateTime& moment);
    // Ctrl with the key on the main window, made active as the employee's keys reach it.
    void Shortcut(Qt::Key key);

    frmMain& Page();
    template <typename T = QWidget> T* Child(const char* name) {
        T* widget = Page().findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    bool Shown(const char* frame) { return !Child<QGroupBox>(frame)->isHidden(); }
    // The child windows open, the start page left out.
    QStringList OpenWindows() const;
    QWidget* ActiveWindow() const;

    // The database of the installation, read and written on a connection of the test's own.
    QVariant Scalar(const QString& sql) const;
    int Count(const QString& sql) const { return Scalar(sql).toInt(); }
    // Every row of the query, its values joined by "|".
    QStringList Rows(const QString& sql) const;
    void Sql(const QString& sql) const;

    QString Database() const { return installation + QStringLiteral("/merwast.mdb"); }
    QString PdfFolder() const { return installation + QStringLiteral("/pdf"); }
    int EmployeeId(const QString& name) const;

    QString installation;
    ScopedScriptedUi ui;
    std::unique_ptr<XMDIForm> window;
    std::optional<ScopedEnv> programEnv, confEnv, registryEnv;

private:
    std::shared_ptr<dao::SqliteWorkspace> fixtureWorkspace =
        std::make_shared<dao::SqliteWorkspace>(QStringLiteral("season"), QStringLiteral("QZVAdmin"));
};
