#include "grid/modJanus.h"

#include "frame/basCommonSql.h"
#include "grid/RegionalValue.h"

#include <cmath>

#include <QHash>

namespace modJanus {

dao::WorkspacePtr wsJanus;
dao::DatabasePtr dbJanus;

namespace {
// Only weak references: an instance's own workspace lives as long as that instance.
QHash<QString, std::weak_ptr<dao::Workspace>>& Named() {
    static QHash<QString, std::weak_ptr<dao::Workspace>> named;
    return named;
}
} // namespace

dao::WorkspacePtr FindWorkspace(const QString& name) {
    return Named().value(name.toCaseFolded()).lock();
}

void AddWorkspace(const dao::WorkspacePtr& workspace) {
    if (workspace)
        Named().insert(workspace->Name().toCaseFolded(), workspace);
}

void InitJanusFilters() {
    // The saved-filter store comes with the filter row; nothing to set up before it.
}

double TruncateTo2Decimals(double Value) {
    const QString text = RegionalValue::Text(basCommon::ParseNumber(RegionalValue::Text(Value)));
    // Exponent notation: a tiny magnitude has no whole hundredth (cut to 0), a huge one no decimals.
    if (text.contains(QLatin1Char('e')))
        return std::fabs(Value) < 1 ? 0.0 : Value;
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma < 0)
        return Value;
    return basCommon::ParseNumber(text.left(comma + 3));
}

void Reset() {
    wsJanus.reset();
    dbJanus.reset();
    Named().clear();
}

} // namespace modJanus
