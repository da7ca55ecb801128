/*
 * Gives the season tests one installation, which the external database tool builds once per suite.
 * Each test points the program at it through scoped environment variables, starts the real main
 * window on it, and drives it through shortcuts and named child widgets. The test reads and writes
 * that installation's database on a workspace of its own. SetUpTestSuite must run first: it
 * creates the temporary root, copies the report layouts into the program folder, and builds the
 * installation that SetUp asserts on. TearDown resets the clock, destroys the window and flushes
 * deferred deletes, so that the next Start begins from nothing.
 */
#include "SeasonFixture.h"

#include "frame/ProgramClock.h"
#include "platform/dao/DBEngine.h"
#include "support/FileQueries.h"
#include "support/ProgramRun.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>

QTemporaryDir* Season::Root = nullptr;
QString Season::Installation;
const QString Season::AdminPassword = QStringLiteral("zima-2026");

namespace {

// Both the database tool and the report layouts are found under the folder that this environment
// variable names.
QString BuildDir() { return qEnvironmentVariable("VELMORA_TEST_BIN"); }

// The program folder: the report layouts the printouts read, as the build places them.
QString ProgramFolder() { return Season::Root ? Season::Root->filePath(QStringLiteral("program")) : QString(); }

// Copies only the files directly inside `from`, because the iterator is not recursive; QFile::copy
// leaves a target that already exists untouched.
void CopyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files);
    while (it.hasNext()) {
        it.next();
        QFile::copy(it.filePath(), QDir(to).filePath(it.fileName()));
    }
}

} // namespace

void Season::SetUpTestSuite() {
    // Root must exist before ProgramFolder is called, since ProgramFolder returns an empty path
    // while Root is null.
    Root = new QTemporaryDir;
    CopyFolder(BuildDir() + QStringLiteral("/raporty"), ProgramFolder() + QStringLiteral("/raporty"));
    // If the tool fails, Installation stays empty, and the assertion in SetUp then fails every
    // test of the suite.
    Installation = MakeInstallation(QStringLiteral("warsztat"), {});
}

void Season::TearDownTestSuite() {
    // Deleting the QTemporaryDir removes the whole folder, together with the installation and the
    // copied layouts.
    delete Root;
    Root = nullptr;
}

QString Season::MakeInstallation(const QString& folder, const QStringList& arguments) {
    const QString dir = Root->filePath(folder);
    QProcess mkdb;
    mkdb.start(BuildDir() + QStringLiteral("/tools/velmora-mkdb"),
               QStringList{dir, QStringLiteral("--admin-password"), AdminPassword} + arguments);
    // Waits up to two minutes. A timeout or a nonzero exit code is reported as a test failure
    // carrying the tool's standard error, and the function returns an empty folder.
    if (!mkdb.waitForFinished(120000) || mkdb.exitCode() != 0) {
        ADD_FAILURE() << "velmora-mkdb: " << mkdb.readAllStandardError().toStdString();
        return QString();
    }
    // Printouts become PDF files in the installation's folder "pdf".
    QDir().mkpath(dir + QStringLiteral("/pdf"));
    QFile conf(dir + QStringLiteral("/velmora.conf"));
    // Opening in append mode keeps the settings that the tool wrote and adds the PDF folder line
    // at the end.
    if (conf.open(QIODevice::Append))
        conf.write(QStringLiteral("PdfFolder=%1/pdf\n").arg(dir).toUtf8());
    return dir;
}

void Season::SetUp() {
    ASSERT_FALSE(Installation.isEmpty());
    UseInstallation(Installation);
    (*ui).AutoAnswerOk = true;
}

void Season::UseInstallation(const QString& folder) {
    installation = folder;
    // The three variables point at the shared program folder and at this installation's settings
    // file and registry file, so the report layouts stay the same when the installation changes.
    programEnv.reset();
    confEnv.reset();
    registryEnv.reset();
    programEnv.emplace("VELMORA_PROGRAM_DIR", ProgramFolder());
    confEnv.emplace("VELMORA_CONF", folder + QStringLiteral("/velmora.conf"));
    registryEnv.emplace("VELMORA_REGISTRY", folder + QStringLiteral("/registry.ini"));
}

void Season::SetClock(const QDateTime& moment) { ProgramClock::Set(moment); }

void Season::TearDown() {
    ProgramClock::Reset();
    window.reset();
    // Destroying the window can leave deleteLater requests pending; sending the DeferredDelete
    // events now carries out those deletions before the next test or start.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ForgetProgramRun();
}

bool Season::Start() {
    ForgetProgramRun();
    // ForgetProgramRun and the navigator connection both come before the new window is built, so
    // nothing of an earlier start is reused.
    XMDIForm::ConnectNavigatorToEngine();
    window = std::make_unique<XMDIForm>();
    window->Arguments = {QStringLiteral("velmora")};
    // If the load fails, Start returns at once without waiting for the log-on.
    if (!window->MDIForm_Load())
        return false;
    // Waits up to ten seconds. The result is then judged by IsLoggedOn and Ended, not by anything
    // WaitForLogOn returns.
    WaitForLogOn(*window, 10000);
    window->activateWindow();
    // Making the window the application's active window lets key clicks sent later, as in
    // Shortcut, reach it.
    QApplication::setActiveWindow(window.get());
    return window->XNavi->IsLoggedOn() && !window->Ended();
}

bool Season::Restart() {
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return Start();
}

void Season::Shortcut(Qt::Key key) {
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), key, Qt::ControlModifier);
}

// Shows the main page each time it is asked for, so the Child lookups and clicks act on a page
// that is shown.
frmMain& Season::Page() {
    frmMain& page = *modActions::frmMainRef();
    window->XNavi->ShowForm(&page, QString(), true);
    return page;
}

bool Season::LogOn(const QString& employee, const QString& password) {
    const int id = EmployeeId(employee);
    Child<navigator::DBCombo>("dbPracownik")->SetBoundText(QString::number(id));
    Child<QLineEdit>("txtHaslo")->setText(password);
    Child<QPushButton>("cmdZaloguj")->click();
    // True only if the name matched an employee (EmployeeId gives 0 when no row matches) and the
    // program's current employee id has become that id.
    return id > 0 && modUprawnienia::CurrentPracownikId == id;
}

QStringList Season::OpenWindows() const {
    QStringList names;
    // Lists only visible sub-windows that hold a widget, and leaves out the main page by its
    // object name.
    for (QMdiSubWindow* sub : window->MdiArea()->subWindowList())
        if (sub->widget() && sub->widget()->objectName() != QLatin1String("frmMain") && sub->isVisible())
            names << sub->widget()->objectName();
    return names;
}

QWidget* Season::ActiveWindow() const {
    // Returns null when no sub-window is active.
    QMdiSubWindow* sub = window->MdiArea()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

QVariant Season::Scalar(const QString& sql) const { return FileQueries::Scalar(*fixtureWorkspace, Database(), sql); }

QStringList Season::Rows(const QString& sql) const { return FileQueries::Rows(*fixtureWorkspace, Database(), sql); }

void Season::Sql(const QString& sql) const {
    // Opens a connection of its own, runs the statement with dbFailOnError and closes the
    // connection again, so each call stands alone.
    dao::DatabasePtr db = fixtureWorkspace->OpenDatabase(Database());
    db->Execute(sql, dao::dbFailOnError);
    db->Close();
}

int Season::EmployeeId(const QString& name) const {
    // An unknown name gives a null scalar, which toInt turns into 0.
    return Scalar(QStringLiteral("SELECT pracownik_id FROM PRACOWNICY WHERE dane = '%1'").arg(name)).toInt();
}
