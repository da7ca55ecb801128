/*
 * Installs Qt's Polish base translation on the running application once, reporting whether it is
 * in place.
 */
#include "platform/forms/StandardTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace forms {

bool UsePolishStandardTexts() {
    static bool loaded = false;
    // Before an application exists nothing is installed and loaded stays false, so a later call
    // tries again.
    if (loaded || !QCoreApplication::instance())
        return loaded;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    loaded = true;
    return true;
}

} // namespace forms
