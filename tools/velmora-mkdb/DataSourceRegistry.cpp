/*
 * Writes the ODBC system data source QZV_MERWAST into a registry hive file. While the CReg calls
 * run, it points the VELMORA_REGISTRY environment variable at that file. It sets the data source's
 * values, then its Engines\Jet subkey, then the entry in "ODBC Data Sources". It then restores the
 * variable and throws VbError 75 if any step failed.
 */
#include "DataSourceRegistry.h"

#include "frame/CReg.h"
#include "platform/vb/VbError.h"

void RegisterDataSource(const QString& hivePath, const QString& databasePath, const QString& workgroupPath) {
    using namespace registry;
    // The registry calls work on the hive the environment names.
    const QByteArray previous = qgetenv("VELMORA_REGISTRY");
    qputenv("VELMORA_REGISTRY", hivePath.toLocal8Bit());
    const QString dsn = QStringLiteral("QZV_MERWAST");
    const QString dsnKey = QStringLiteral("Software\\ODBC\\ODBC.INI\\") + dsn;
    const QString driver = QStringLiteral("Microsoft Access Driver (*.mdb)");
    constexpr REGSAM access = 0x3F;
    bool ok = true;
    {
        CReg key;
        // The call comes before "&& ok", so every later write still runs after a failure and ok
        // only records that one failed.
        ok = key.RegOpen(dsnKey, true, HKEY_LOCAL_MACHINE, access) && ok;
        ok = key.SetValue(QStringLiteral("Driver"), QString()) && ok;
        ok = key.SetValue(QStringLiteral("DBQ"), databasePath) && ok;
        ok = key.SetValue(QStringLiteral("SystemDB"), workgroupPath) && ok;
        ok = key.SetValue(QStringLiteral("FIL"), QStringLiteral("MS Access;")) && ok;
        ok = key.SetValue(QStringLiteral("SafeTransactions"), QStringLiteral("0")) && ok;
        ok = key.SetValue(QStringLiteral("UID"), QStringLiteral("Admin")) && ok;
        ok = key.SetValueNumeric(QStringLiteral("DriverID"), 25) && ok;
        // Engines is opened before Engines\Jet, in parent-then-child order.
        ok = key.RegOpen(dsnKey + QStringLiteral("\\Engines"), true, HKEY_LOCAL_MACHINE, access) && ok;
        ok = key.RegOpen(dsnKey + QStringLiteral("\\Engines\\Jet"), true, HKEY_LOCAL_MACHINE, access) && ok;
        ok = key.SetValue(QStringLiteral("ImplicitCommitSync"), QString()) && ok;
        ok = key.SetValueNumeric(QStringLiteral("MaxBufferSize"), 2048) && ok;
        ok = key.SetValueNumeric(QStringLiteral("PageTimeout"), 5) && ok;
        ok = key.SetValueNumeric(QStringLiteral("Threads"), 3) && ok;
        ok = key.SetValue(QStringLiteral("UserCommitSync"), QStringLiteral("Yes")) && ok;
        ok = key.RegOpen(QStringLiteral("Software\\ODBC\\ODBC.INI\\ODBC Data Sources"), true, HKEY_LOCAL_MACHINE,
                         access) &&
             ok;
        ok = key.SetValue(dsn, driver) && ok;
    }
    // qgetenv returns a null array only when the variable was unset, so an unset variable is
    // removed again, while a variable that was set, even to an empty value, gets its old value
    // back.
    if (previous.isNull())
        qunsetenv("VELMORA_REGISTRY");
    else
        qputenv("VELMORA_REGISTRY", previous);
    // The error is raised only after the environment has been restored.
    if (!ok)
        throw vb::VbError(75, QStringLiteral("velmora-mkdb"), QStringLiteral("Nie można zapisać pliku ") + hivePath);
}
