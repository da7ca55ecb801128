#include "frame/CommandLine.h"

#include "frame/basCommonSql.h"

namespace {

std::optional<QString> SwitchValue(const QString& text, const QString& name) {
    const qsizetype at = text.indexOf(name, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + name.size();
    const qsizetype blank = text.indexOf(QLatin1Char(' '), start);
    return text.mid(start, blank < 0 ? -1 : blank - start);
}

} // namespace

QString CommandLineText(const QStringList& arguments) { return arguments.mid(1).join(QLatin1Char(' ')); }

CommandLineSettings ReadCommandLine(const QString& argumentText) {
    CommandLineSettings settings;
    // usr:, pwd: and act: have no effect, so they are not looked at: a password given here is never kept.
    settings.Dsn = SwitchValue(argumentText, QStringLiteral("dsn:"));
    if (const std::optional<QString> x = SwitchValue(argumentText, QStringLiteral("x:")))
        settings.WidthPixels = basCommon::ParseNumber(*x);
    if (const std::optional<QString> y = SwitchValue(argumentText, QStringLiteral("y:")))
        settings.HeightPixels = basCommon::ParseNumber(*y);
    return settings;
}
