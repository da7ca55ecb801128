/*
 * Turns the command line into MkdbOptions. Each argument is matched in turn, and an option's value
 * is taken from the argument after it. The only positional argument is the folder. The rules that
 * combine options are checked once all arguments are read, and every error is a vb::VbError with a
 * Polish message.
 */
#include "MkdbOptions.h"

#include "frame/basCommonSql.h"
#include "platform/vb/VbError.h"
#include "schema/SuppliedDatabase.h"

#include <cmath>

namespace {

[[noreturn]] void Fail(const QString& what) {
    throw vb::VbError(5, QStringLiteral("velmora-mkdb"), what);
}

} // namespace

QString MkdbOptions::Usage() {
    return QStringLiteral("Użycie: velmora-mkdb KATALOG [--version WERSJA] [--demo] [--rows N] "
                          "[--admin-password HASŁO]");
}

MkdbOptions MkdbOptions::Parse(const QStringList& arguments) {
    MkdbOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // Advances i past the value it returns, so the loop does not read that value again as an
        // argument; an option standing last in the list fails.
        const auto value = [&]() -> QString {
            if (i + 1 >= arguments.size())
                Fail(QStringLiteral("Brak wartości po ") + a);
            return arguments[++i];
        };
        if (a == QLatin1String("--version")) {
            // "1.46" gives 145.999… times 100, which rounds to 146, the form that
            // IsSupportedVersion and the check below compare with.
            options.Version = std::round(basCommon::ParseNumber(value()) * 100);
            if (!SuppliedDatabase::IsSupportedVersion(options.Version))
                Fail(QStringLiteral("Nieobsługiwana wersja bazy (dozwolone: 1.0, 1.20, 1.21, 1.25, 1.26, 1.30, "
                                    "1.40, 1.45, 1.46)"));
        } else if (a == QLatin1String("--demo")) {
            options.Demo = true;
        } else if (a == QLatin1String("--rows")) {
            bool ok = false;
            options.Rows = value().toInt(&ok);
            if (!ok || options.Rows < 0)
                Fail(QStringLiteral("--rows wymaga liczby nieujemnej"));
        } else if (a == QLatin1String("--admin-password")) {
            options.AdminPassword = value();
            if (options.AdminPassword->isEmpty())
                Fail(QStringLiteral("Hasło administratora nie może być puste"));
        } else if (a.startsWith(QLatin1String("--")) || !options.Directory.isEmpty()) {
            Fail(QStringLiteral("Nieznany argument: ") + a);
        } else {
            options.Directory = a;
        }
    }
    if (options.Directory.isEmpty())
        Fail(QStringLiteral("Nie podano katalogu"));
    // --rows 0 without --demo passes with any version.
    if ((options.Demo || options.Rows > 0) && options.Version != 146)
        Fail(QStringLiteral("Dane przykładowe wymagają najnowszej wersji bazy (1.46)"));
    return options;
}
