/*
 * Reads the program's INI file and writes the ODBC system data source it describes into the
 * machine-wide registry; it can also read two values of a data source back. RegisterOdbcDsn stores
 * the name in MainModule::strDSN and works out the database and workgroup paths. It then writes
 * the source's key, its Engines\Jet subkey and its entry in the list of data sources. DsnValue
 * turns any read failure into an empty variant.
 */
#include "frame/basCommonOdbc.h"

#include "frame/CReg.h"
#include "frame/MainModule.h"
#include "platform/registry/PrivateProfile.h"
#include "platform/registry/ProgramFolder.h"
#include "frame/basCommonFiles.h"
#include "platform/forms/Ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

using namespace registry;

namespace basCommon {

namespace {

const QString OdbcIni = QStringLiteral("Software\\ODBC\\ODBC.INI\\");
const QString AccessDriver = QStringLiteral("Microsoft Access Driver (*.mdb)");
constexpr REGSAM FullAccess = 0x3F;

bool HasSeparator(const QString& path) {
    return path.contains(QLatin1Char('\\')) || path.contains(QLatin1Char('/'));
}

// The folder part of a path, its last separator included.
QString FolderOf(const QString& path) {
    // lastIndexOf gives -1 when a separator is missing, so the larger of the two is the last
    // separator of either kind; when there is none, left(0) gives empty text.
    const qsizetype last = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.left(last + 1);
}

QString Slashed(QString path) { return path.replace(QLatin1Char('\\'), QLatin1Char('/')); }

// A data source that cannot be opened gives an invalid variant, and any exception is caught the
// same way.
QVariant DsnValue(const QString& dsn, const QString& valueName) {
    try {
        CReg reg;
        if (!reg.RegOpen(OdbcIni + dsn, false, HKEY_LOCAL_MACHINE, KEY_QUERY_VALUE))
            return QVariant();
        return reg.GetValue(valueName, QString());
    } catch (...) {
        return QVariant();
    }
}

} // namespace

QString CutAtNul(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

QString ReadIni(const QString& filePath, const QString& section, const QString& key) {
    // The buffer is pre-filled with 255 blanks, and CutAtNul drops everything after the terminator
    // the call writes; a result of 0 gives empty text.
    QString buffer(255, QLatin1Char(' '));
    if (GetPrivateProfileString(section, key, QString(), buffer, 255, filePath) == 0)
        return QString();
    return CutAtNul(buffer);
}

void RegisterOdbcDsn(const QString& iniFileName) {
    QString programFolder = ProgramDir();
    // AddTrailingBackslash also turns the separators into "/", so paths built on programFolder use
    // "/".
    AddTrailingBackslash(programFolder);
    const QString iniPath = programFolder + iniFileName;
    if (!FileExists(iniPath))
        return;

    const QString section = QStringLiteral("DATABASE");
    // The file is optional: one that cannot be read as settings is passed over as if absent, and
    // the employee learns which file it is and how to mend it.
    if (!ProfileHasSection(iniPath, section)) {
        forms::MsgBox(QStringLiteral("Plik ustawień %1 jest nieczytelny lub nie zawiera sekcji [DATABASE]; "
                                     "program go pominął. Popraw ten plik albo go usuń.")
                          .arg(QDir::toNativeSeparators(iniPath)),
                      forms::vbExclamation);
        return;
    }
    MainModule::strDSN = ReadIni(iniPath, section, QStringLiteral("ODBC"));
    const QString databaseName = ReadIni(iniPath, section, QStringLiteral("DATABASENAME"));
    QString systemDatabase = ReadIni(iniPath, section, QStringLiteral("SYSTEMDATABASE"));
    // strDSN is assigned before these checks, so it keeps the file's ODBC name even when no data
    // source is written.
    if (databaseName.isEmpty())
        return;
    // Without a name the data-source key would be the ODBC.INI key itself: nothing is written.
    if (MainModule::strDSN.isEmpty())
        return;

    // A bare name such as "data.mdb" is placed in the program folder, and a name with a separator
    // is used as given.
    const QString databasePrefix = HasSeparator(databaseName) ? QString() : programFolder;
    // A name too short to lose three characters gives no workgroup path rather than a wrong one.
    if (systemDatabase.isEmpty() && databaseName.size() >= 3)
        systemDatabase = databaseName.left(databaseName.size() - 3) + QStringLiteral("mdw");
    // A bare workgroup name goes beside the database. For example, "D:\db\data.mdb" with no
    // SYSTEMDATABASE gives "D:\db\data.mdw", while a bare "data.mdb" gives "data.mdw" in the
    // program folder.
    if (!systemDatabase.isEmpty() && !HasSeparator(systemDatabase))
        systemDatabase = (HasSeparator(databaseName) ? FolderOf(databaseName) : programFolder) + systemDatabase;

    const QString dsnKey = OdbcIni + MainModule::strDSN;
    // The driver's registered Driver value is copied across, so the new data source names the same
    // driver library.
    CReg driver;
    driver.RegOpen(QStringLiteral("SOFTWARE\\ODBC\\ODBCINST.INI\\") + AccessDriver, false, HKEY_LOCAL_MACHINE,
                   FullAccess);
    CReg dsn;
    dsn.RegOpen(dsnKey, true, HKEY_LOCAL_MACHINE, FullAccess);
    dsn.SetValue(QStringLiteral("Driver"), driver.GetValue(QStringLiteral("Driver"), QString()).toString());
    dsn.SetValue(QStringLiteral("DBQ"), Slashed(databasePrefix + databaseName));
    dsn.SetValue(QStringLiteral("SystemDB"), Slashed(systemDatabase));
    dsn.SetValue(QStringLiteral("FIL"), QStringLiteral("MS Access;"));
    dsn.SetValue(QStringLiteral("SafeTransactions"), QStringLiteral("0"));
    dsn.SetValue(QStringLiteral("UID"), QStringLiteral("Admin"));
    dsn.SetValueNumeric(QStringLiteral("DriverID"), 25);

    // dsn is reopened on Engines and then on Engines\Jet, so the five values below land in the Jet
    // subkey and not in the data-source key.
    dsn.RegOpen(dsnKey + QStringLiteral("\\Engines"), true, HKEY_LOCAL_MACHINE, FullAccess);
    dsn.RegOpen(dsnKey + QStringLiteral("\\Engines\\Jet"), true, HKEY_LOCAL_MACHINE, FullAccess);
    dsn.SetValue(QStringLiteral("ImplicitCommitSync"), QString());
    dsn.SetValueNumeric(QStringLiteral("MaxBufferSize"), 2048);
    dsn.SetValueNumeric(QStringLiteral("PageTimeout"), 5);
    dsn.SetValueNumeric(QStringLiteral("Threads"), 3);
    dsn.SetValue(QStringLiteral("UserCommitSync"), QStringLiteral("Yes"));

    // This adds the name-to-driver entry under "ODBC Data Sources", after the source's own key has
    // been filled.
    CReg sources;
    sources.RegOpen(OdbcIni + QStringLiteral("ODBC Data Sources"), true, HKEY_LOCAL_MACHINE, FullAccess);
    sources.SetValue(MainModule::strDSN, AccessDriver);
}

QVariant GetDsnDatabasePath(const QString& dsn) { return DsnValue(dsn, QStringLiteral("DBQ")); }

QVariant GetDsnSystemDb(const QString& dsn) { return DsnValue(dsn, QStringLiteral("SystemDB")); }

} // namespace basCommon
