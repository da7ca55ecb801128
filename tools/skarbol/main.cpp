// Skarbol: the archiver program the "skarbol" action starts with the data-source name. It tells
// its result in a small window of its own, since the program that started it does not wait for it.
#include "platform/archive/ArchiverProgram.h"
#include "platform/forms/MessageBoxTitles.h"
#include "platform/forms/Ui.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    forms::MessageBoxTitles::Install();
    const archive::ArchiverResult result = archive::RunArchiverProgram(QApplication::arguments().mid(1));
    // Without a screen nobody could close the window: the standard error has told a failure.
    if (QGuiApplication::platformName() != QLatin1String("offscreen") &&
        QGuiApplication::platformName() != QLatin1String("minimal"))
        forms::MsgBox(result.Message,
                      (result.ExitCode == 0 ? forms::vbInformation : forms::vbCritical) | forms::vbSystemModal,
                      QStringLiteral("Skarbol"));
    return result.ExitCode;
}
