#include "schema/modAktualizacje.h"

#include <QLocale>

namespace modAktualizacje {

QString VersionText(double version) {
    // Always the Polish form, whatever the machine's locale: 1,46 and 1,3.
    return QLocale(QLocale::Polish, QLocale::Poland).toString(version / 100, 'g', QLocale::FloatingPointShortest);
}

} // namespace modAktualizacje
