#include "frame/XMDIForm.h"

#include "frame/CommandLine.h"
#include "frame/ErrorGuard.h"
#include "frame/MainModule.h"
#include "frame/ProgramClock.h"
#include "frame/ProgramValues.h"
#include "frame/SecuredFiles.h"
#include "frame/basCommonNavigator.h"
#include "frame/basCommonOdbc.h"
#include "frame/frmNull.h"
#include "frame/frmSplash.h"
#include "platform/archive/QZVArchApplication.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/DatabasePath.h"
#include "platform/forms/ShownDocuments.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/WorkspaceFactory.h"
#include "platform/navigator/XNavigator.h"
#include "platform/vb/ErrObject.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>
#include <QScreen>
#include <optional>

namespace {

// Thrown when start-up has already told the user why it stops.
struct StartupStopped {};

// The path up to and including its last separator ("\" or "/"); empty when it has none.
QString FolderOf(const QString& path) {
    const qsizetype last = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return last < 0 ? QString() : path.left(last + 1);
}

// False when the database could not be opened; the user has been told why.
bool TestConnection(const QString& databaseName) {
    try {
        // A folder named as the database is told as such, not as the workgroup file made from it.
        dao::RefuseFolder(databaseName, QStringLiteral("DAO.Workspace"));
        dao::WorkspacePtr workspace = dao::DBEngine::CreateWorkspace(QString(), MainModule::DbUser(),
                                                                     MainModule::DbPassword());
        dao::DatabasePtr database = workspace->OpenDatabase(databaseName, false, false);
        database->Close();
        workspace->Close();
        return true;
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        const int number = vb::Err().Number;
        const std::optional<QFileInfo> whole =
            number == 3024 && !QFileInfo::exists(databaseName) ? SecuredFiles::WholeDatabaseInsteadOf(databaseName)
                                                               : std::nullopt;
        if (whole)
            forms::MsgBox(QStringLiteral("Nie można odnaleźć pliku bazy danych %1, ale w folderze bazy jest kompletna "
                                         "baza %2, zapisana %3. Aby pracować na niej, zmień jej nazwę na %1 i uruchom "
                                         "program ponownie.")
                              .arg(QDir::toNativeSeparators(databaseName),
                                   QDir::toNativeSeparators(whole->absoluteFilePath()),
                                   whole->lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm"))),
                          forms::vbCritical);
        else if (number == dao::errReadOnlyDatabase)
            forms::MsgBox(QStringLiteral("Nie można uruchomić programu, gdyż plik bazy danych %1 jest tylko do odczytu. "
                                         "Nadaj kontu, na którym działa program, prawo zapisu do tego pliku (np. "
                                         "chmod 660 %1, gdy konto należy do grupy pliku) i uruchom program ponownie.")
                              .arg(QDir::toNativeSeparators(databaseName)),
                          forms::vbExclamation);
        else if (number == 3045 || number == 3356)
            forms::MsgBox(QStringLiteral("Nie można uruchomić programu, gdyż baza danych jest otwarta w trybie "
                                         "wyłączności przez innego użytkownika ( np. może być archiwizowana lub też "
                                         "udostepnianie folderu bazy danych jest ustawione na tryb 'tylko odczyt'). "
                                         "Spróbuj uruchomić program za jakiś czas, lub ustaw odpowiednie "
                                         "właściwości udostępniania"),
                          forms::vbExclamation);
        else
            forms::MsgBox(QStringLiteral("Błąd podłączenia się do bazy danych (inicjalizacja) : ") +
                              vb::Err().Description,
                          forms::vbExclamation);
        return false;
    }
}

} // namespace

void XMDIForm::ConnectNavigatorToEngine() {
    navigator::WorkspaceFactory::Set([](const navigator::ConnectionSettings& settings) {
        return dao::DBEngine::CreateWorkspace(settings.WorkspaceName, settings.UserName, settings.Password);
    });
}

bool XMDIForm::MDIForm_Load() {
    using namespace MainModule;
    // Workbooks an earlier run wrote only to be shown have been seen by now.
    forms::EmptyShownDocumentsFolder();
    dtStart = ProgramClock::Today();
    DefMatchingType = 1;
    DefSelectDialog = 1;
    DatabaseKind = 0;
    strDSN = QStringLiteral("QZV_MERWAST");
    basCommon::RegisterOdbcDsn(QStringLiteral("merwast.ini"));
    bExitNoPrompt = true;

    QString databaseFolder;
    try {
        DanezCommanda();
        XNavi->Option(QStringLiteral("LockEdits"));
        splash_ = new frmSplash;
        splash_->setAttribute(Qt::WA_DeleteOnClose);
        splash_->ShowPainted();
        MenuVisible(false);

        XNavi->SetDatabaseName(basCommon::GetDsnDatabasePath(strDSN).toString());
        if (XNavi->DatabaseName().trimmed().isEmpty()) {
            forms::MsgBox(QStringLiteral("Błąd połączenia z bazą danych : brak wpisu w źródłach danych ODBC"),
                          forms::vbCritical);
            throw StartupStopped();
        }
        databaseFolder = FolderOf(XNavi->DatabaseName());

        // A missing settings file has been told to the user by now; nothing can log on without it.
        if (!LoadInstallationSettings())
            throw StartupStopped();
        XNavi->SetSystemDB(basCommon::GetDsnSystemDb(strDSN).toString());
        XNavi->SetUserName(DbUser());
        XNavi->SetPassword(DbPassword());
        strDBUser = DbUser();
        strDBPassword = DbPassword();
        JanusUserId = 1;
        DefJanusAutoDefaultLayout = true;
        strDefaultViewsName = QStringLiteral(" V_JANUS_WIDOKI_DOMYSLNE ");
        strDBPath = XNavi->DatabaseName();
        if (XNavi->SystemDB().isEmpty())
            XNavi->SetSystemDB(XNavi->DatabaseName().chopped(std::min<qsizetype>(3, XNavi->DatabaseName().size())) +
                               QStringLiteral("mdw"));
        dao::DBEngine::SetSystemDB(XNavi->SystemDB());
    } catch (const StartupStopped&) {
        EndProgram();
        return false;
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        StartupFailed();
        return false;
    }

    // Nothing can work once the program's own connection failed (wrong workgroup password, a
    // read-only folder, a database held exclusively): end as on the navigator's fatal errors.
    if (!TestConnection(XNavi->DatabaseName())) {
        forms::EndProgram(1);
        EndProgram(); // reached only under a test's seam, which records the end and returns
        return false;
    }
    // The database is whole: what an interrupted conversion left beside it must not outlive this.
    SecuredFiles::RemoveLeftovers(XNavi->DatabaseName());
    ArchiveDatabase(databaseFolder);

    try {
        basCommon::SetupNavigatorTexts(*XNavi);
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen) {
            const QSize size = screen->geometry().size();
            const float heightPixels = static_cast<float>(forms::PixelsToTwips(size.height())) / forms::TwipsPerPixelY;
            const float widthPixels = static_cast<float>(forms::PixelsToTwips(size.width())) / forms::TwipsPerPixelX;
            if (StartsMaximised(widthPixels, heightPixels))
                setWindowState(windowState() | Qt::WindowMaximized);
        }
        MDIMain = this;
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        StartupFailed();
        return false;
    }
    return true;
}

void XMDIForm::StartupFailed() {
    forms::MsgBox(vb::Err().Description, forms::vbCritical);
    EndProgram();
}

void XMDIForm::ArchiveDatabase(const QString& databaseFolder) {
    std::unique_ptr<QZVArch::Application> server;
    OnErrorResumeNext([&] { server = QZVArch::Application::Create(); });
    if (!server) {
        forms::MsgBox(QStringLiteral("Nie można otworzyć programu autoarchiwizacji !"), forms::vbExclamation);
        return;
    }
    OnErrorResumeNext([&] { server->ArchiveDir = databaseFolder + QStringLiteral("skarbol/"); });
    OnErrorResumeNext([&] { server->FilesDir = databaseFolder; });
    OnErrorResumeNext([&] { server->DBName = XNavi->DatabaseName(); });
    OnErrorResumeNext([&] { server->strPassword = MainModule::ArchivePassword(); });
    // A copy not made is said on the status bar and the start goes on: a workshop must not work on,
    // start after start, without the copy it believes it has.
    if (!OnErrorResumeNext([&] { server->Start(); }))
        TellArchiveFailed(vb::Err().Description);
    OnErrorResumeNext([&] { server->Quit(); });
    server.reset();

    // The focus comes back to the program after the server has run.
    OnErrorResumeNext([&] {
        frmNull focus;
        focus.show();
        focus.setFocus();
        focus.close();
    });
}

void XMDIForm::TellArchiveFailed(const QString& description) {
    auto* panel = new QLabel(description, StatusBar1);
    panel->setObjectName(QStringLiteral("Archiwizacja"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setToolTip(QStringLiteral("Kopia bazy danych przy uruchomieniu programu nie została wykonana.\n") +
                      description);
    // However long the text (a folder's path), the window stays as narrow as it may be.
    panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar1->addWidget(panel, 3);
    statusPanels_ << panel;
}

void XMDIForm::DanezCommanda() {
    OnErrorReport("XMDIForm.DanezCommanda", [&] {
        const CommandLineSettings settings = ReadCommandLine(CommandLineText(Arguments));
        if (settings.Dsn)
            MainModule::strDSN = *settings.Dsn;
        if (settings.WidthPixels)
            resize(static_cast<int>(*settings.WidthPixels), height());
        if (settings.HeightPixels)
            resize(width(), static_cast<int>(*settings.HeightPixels));
    });
}
