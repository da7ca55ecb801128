/*
 * Holds the module state that grid managers share: the common workspace and database, the filter
 * table settings, the filter icon and a registry of named workspaces, together with text and
 * number helpers. InitJanusFilters fills the settings once. RegisterCommonConnection registers a
 * close step for the common workspace with the program's connections once. Reset returns all of it
 * to the start, so both of these can run again.
 */
#include "grid/modJanus.h"

#include "frame/ProgramConnections.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "frame/basCommonSql.h"
#include "grid/RegionalValue.h"

#include <cmath>

#include <QHash>
#include <QToolButton>

namespace modJanus {

dao::WorkspacePtr wsJanus;
dao::DatabasePtr dbJanus;
CJanusFilters JanusFilters;
QIcon FilterPicture;

namespace {
// Only weak references: an instance's own workspace lives as long as that instance.
QHash<QString, std::weak_ptr<dao::Workspace>>& Named() {
    static QHash<QString, std::weak_ptr<dao::Workspace>> named;
    return named;
}
bool filtersReady = false;
int commonConnection = 0;
} // namespace

dao::WorkspacePtr FindWorkspace(const QString& name) {
    // Names are case-folded on both insert and lookup, so a name in any letter case finds its
    // workspace.
    return Named().value(name.toCaseFolded()).lock();
}

void AddWorkspace(const dao::WorkspacePtr& workspace) {
    if (workspace)
        Named().insert(workspace->Name().toCaseFolded(), workspace);
}

void RegisterCommonConnection(const std::function<void()>& reopen) {
    if (commonConnection)
        return;
    commonConnection = ProgramConnections::Register(
        QStringLiteral("JanusWorkspace"),
        [] {
            // The registered close step closes the database before its workspace.
            if (dbJanus)
                dbJanus->Close();
            if (wsJanus)
                wsJanus->Close();
        },
        reopen);
}

void InitJanusFilters() {
    if (filtersReady)
        return;
    filtersReady = true;
    JanusFilters.Delimiter = QStringLiteral("-||-");
    JanusFilters.UserDataField = QStringLiteral("user_id");
    JanusFilters.TableName = QStringLiteral("JANUS_FILTRY");
    JanusFilters.ViewsName = QStringLiteral("V_JANUS_FILTRY_DOMYSLNE");
    JanusFilters.DataField = QStringLiteral("janus_filtr_id");
    JanusFilters.user_id = MainModule::JanusUserId;
    if (MainModule::MDIMain && MainModule::MDIMain->cmdFiltruj)
        FilterPicture = MainModule::MDIMain->cmdFiltruj->icon();
}

// Splits off the text before the first delimiter, trimmed, and leaves the rest untrimmed in Text:
// "a -||- b" gives "a" and leaves " b". With no delimiter, the whole trimmed text is returned and
// Text is emptied.
QString PopToken(QString& Text, const QString& Delimiter) {
    const qsizetype at = Text.indexOf(Delimiter, 0, Qt::CaseSensitive);
    if (at < 0) {
        const QString whole = Text.trimmed();
        Text.clear();
        return whole;
    }
    const QString first = Text.left(at).trimmed();
    Text = Text.mid(at + Delimiter.size());
    return first;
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

bool bJanusTabSwitching = false;

void Reset() {
    bJanusTabSwitching = false;
    wsJanus.reset();
    dbJanus.reset();
    Named().clear();
    // The connection is unregistered before its id is cleared, so RegisterCommonConnection can
    // register again.
    if (commonConnection)
        ProgramConnections::Unregister(commonConnection);
    commonConnection = 0;
    filtersReady = false;
    JanusFilters = CJanusFilters();
    FilterPicture = QIcon();
}

} // namespace modJanus
