#include "frame/ProgramApplication.h"
#include "frame/ProgramClock.h"
#include "frame/XMDIForm.h"
#include "platform/dao/DBEngine.h"
#include "platform/forms/ControlHabits.h"
#include "platform/forms/DesignFont.h"
#include "platform/forms/FileModelGuard.h"
#include "platform/forms/FocusMarks.h"
#include "platform/forms/FocusReturn.h"
#include "platform/forms/MessageBoxTitles.h"
#include "platform/forms/PushButtonKeys.h"
#include "platform/forms/StandardTexts.h"
#include "platform/forms/TextBoxKeyFilter.h"
#include "platform/forms/Ui.h"

#include <QApplication>
#include <QDir>
#include <QLocale>

namespace {

// The archiver program starts in the program folder: settings named by a relative path must
// still point where they did for us.
void AnchorSettingPaths() {
    for (const char* name : {"VELMORA_PROGRAM_DIR", "VELMORA_CONF", "VELMORA_REGISTRY"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty() && QDir::isRelativePath(value))
            qputenv(name, QDir::current().absoluteFilePath(value).toLocal8Bit());
    }
}

} // namespace

int main(int argc, char* argv[]) {
    ProgramClock::PinSystemZone();
    AnchorSettingPaths();
    ProgramApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    forms::UsePolishStandardTexts();
    forms::UseDesignFont();
    forms::TextBoxKeyFilter::Install();
    forms::FocusReturn::Install();
    forms::FileModelGuard::Install();
    forms::PushButtonKeys::Install();
    forms::ControlHabits::Install();
    forms::MessageBoxTitles::Install();
    forms::FocusMarks::Install();
    XMDIForm::ConnectNavigatorToEngine();
    // Ending at once leaves no transaction half-done: each is rolled back and its connection closed.
    forms::AtEndProgram([] { dao::DBEngine::CloseAllWorkspaces(); });
    XMDIForm window;
    if (!window.MDIForm_Load())
        return 0;
    window.show();
    const int code = window.Ended() ? 0 : app.exec();
    dao::DBEngine::CloseAllWorkspaces();
    return code;
}
