#include "frame/XMDIForm.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    XMDIForm::ConnectNavigatorToEngine();
    XMDIForm window;
    if (!window.MDIForm_Load())
        return 0;
    window.show();
    return window.Ended() ? 0 : app.exec();
}
