/*
 * Parses the arguments after the program's name, creates the installation and prints a generated
 * administrator password on standard output. A vb::VbError prints its description with the usage
 * text, and any other standard exception prints only its text. Both go to standard error, and the
 * exit code is then 1.
 */
#include "Installation.h"
#include "MkdbOptions.h"

#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QLocale>
#include <cstdio>
#include <exception>

// velmora-mkdb DIR [--version V] [--demo] [--rows N] [--admin-password P]
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    try {
        const MkdbOptions options = MkdbOptions::Parse(app.arguments().mid(1));
        const QString generated = CreateInstallation(options);
        if (!generated.isEmpty())
            std::printf("Hasło pracownika Administrator: %s\n", generated.toUtf8().constData());
        return 0;
    } catch (const vb::VbError& e) {
        std::fprintf(stderr, "velmora-mkdb: %s\n%s\n", e.Description().toUtf8().constData(),
                     MkdbOptions::Usage().toUtf8().constData());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-mkdb: %s\n", e.what());
    }
    return 1;
}
