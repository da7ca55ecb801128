/*
 * Runs the velmora-mkdb tool as a separate process and checks what it leaves on disk. Mkdb starts
 * the binary under the folder named by VELMORA_TEST_BIN with the given arguments and returns its
 * exit code and both output streams, decoded as UTF-8, in an MkdbRun. Each test works under its
 * own QTemporaryDir and passes a not yet existing "inst" folder inside it. The tests cover refused
 * argument lists, the files, rights, settings and data source of a demo installation, a second run
 * over it, and a given administrator password.
 */
#include "frame/basCommonOdbc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Stays -1 until filled from the finished process.
struct MkdbRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

MkdbRun Mkdb(const QStringList& arguments) {
    QProcess p;
    p.start(qEnvironmentVariable("VELMORA_TEST_BIN") + QStringLiteral("/tools/velmora-mkdb"), arguments);
    // Waits at most 300000 ms, five minutes, for the tool to end.
    p.waitForFinished(300000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

TEST(VelmoraMkdb, RefusesBadArgumentsAndCreatesNothing) {
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(QStringLiteral("inst"));
    // Every list must be refused. The cases include no arguments, a second positional argument, an
    // option with no value, an empty password, a non-numeric row count, and "--version 1,4" paired
    // with "--rows"; the comma form alone is accepted in GivenAdminPasswordIsNotPrinted.
    const QList<QStringList> cases = {
        {},
        {dir, QStringLiteral("--demo"), QStringLiteral("--version"), QStringLiteral("1.3")},
        {dir, QStringLiteral("--rows"), QStringLiteral("10"), QStringLiteral("--version"), QStringLiteral("1,4")},
        {dir, QStringLiteral("--version"), QStringLiteral("1.22")},
        {dir, QStringLiteral("--admin-password"), QString()},
        {dir, QStringLiteral("--rows"), QStringLiteral("dużo")},
        {dir, QStringLiteral("drugi")},
        {dir, QStringLiteral("--version")},
    };
    for (const QStringList& args : cases) {
        const MkdbRun r = Mkdb(args);
        EXPECT_EQ(r.ExitCode, 1) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.Err.contains(QStringLiteral("Użycie: velmora-mkdb"))) << r.Err.toStdString();
        EXPECT_TRUE(r.Out.isEmpty());
        // The target folder must not exist after a refusal, so no refused run may create anything
        // before it fails.
        EXPECT_FALSE(QFileInfo::exists(dir));
    }
}


TEST(VelmoraMkdb, CreatesWhatAnInstallationSupplies) {
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(QStringLiteral("inst"));
    const MkdbRun r = Mkdb({dir, QStringLiteral("--demo")});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    // A generated password is printed once; nothing else goes to the output.
    ASSERT_TRUE(r.Out.startsWith(QStringLiteral("Hasło pracownika Administrator: ")));
    // Exactly one newline: the password line is the whole output.
    EXPECT_EQ(r.Out.count(QLatin1Char('\n')), 1);

    for (const char* f : {"merwast.mdb", "merwast.mdw", "merwast_zab.mdb", "velmora.conf"})
        EXPECT_TRUE(QFileInfo(QDir(dir).filePath(QLatin1String(f))).isFile()) << f;
    EXPECT_TRUE(QFileInfo(QDir(dir).filePath(QStringLiteral("skarbol"))).isDir());

    // The workshop's accounts share a group: the database, its workgroup file, the secured template
    // and the archive folder are theirs only.
    using P = QFileDevice;
    // Read and write for owner, user and group, and nothing for others; the comparison is exact,
    // so any extra bit fails.
    const P::Permissions file = P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser | P::ReadGroup | P::WriteGroup;
    for (const char* f : {"merwast.mdb", "merwast.mdw", "merwast_zab.mdb"})
        EXPECT_EQ(QFile(QDir(dir).filePath(QLatin1String(f))).permissions(), file) << f;
    // The archive folder has the same rights plus the execute bits, which a folder needs to be
    // entered.
    EXPECT_EQ(QFile(QDir(dir).filePath(QStringLiteral("skarbol"))).permissions(),
              file | P::ExeOwner | P::ExeUser | P::ExeGroup);

    const QString conf = QDir(dir).filePath(QStringLiteral("velmora.conf"));
    // Only the group and other bits are masked and must all be clear; the owner bits are not
    // checked here.
    EXPECT_EQ(QFile(conf).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                           QFileDevice::WriteOther),
              QFileDevice::Permissions());
    QSettings settings(conf, QSettings::IniFormat);
    const QString workgroup = settings.value(QStringLiteral("Installation/WorkgroupPassword")).toString();
    EXPECT_EQ(workgroup.size(), 32);
    EXPECT_EQ(settings.value(QStringLiteral("Installation/ArchivePassword")).toString().size(), 1);
    // The workgroup password stays in its own file.
    EXPECT_FALSE(r.Out.contains(workgroup));

    // The data source names the database and the workgroup file.
    qputenv("VELMORA_REGISTRY", QDir(dir).filePath(QStringLiteral("registry.ini")).toLocal8Bit());
    // The registry file set just above makes the data source lookup read this installation, so
    // both paths must resolve to absolute paths inside it.
    EXPECT_EQ(basCommon::GetDsnDatabasePath(QStringLiteral("QZV_MERWAST")).toString(),
              QDir(dir).absoluteFilePath(QStringLiteral("merwast.mdb")));
    EXPECT_EQ(basCommon::GetDsnSystemDb(QStringLiteral("QZV_MERWAST")).toString(),
              QDir(dir).absoluteFilePath(QStringLiteral("merwast.mdw")));
    // Removed at once so that later tests do not read this installation's registry.
    qunsetenv("VELMORA_REGISTRY");

    // A second run never overwrites an installation.
    const MkdbRun again = Mkdb({dir, QStringLiteral("--admin-password"), QStringLiteral("x")});
    // The folder already exists, so the run exits 1 even with otherwise valid arguments, and the
    // settings read next must still hold the first run's workgroup password.
    EXPECT_EQ(again.ExitCode, 1);
    EXPECT_EQ(QSettings(conf, QSettings::IniFormat).value(QStringLiteral("Installation/WorkgroupPassword")), workgroup);
}

TEST(VelmoraMkdb, GivenAdminPasswordIsNotPrinted) {
    QTemporaryDir tmp;
    // The password comes from the command line, so, unlike the demo run, nothing is printed; "1,3"
    // shows that a comma is accepted in the version.
    const MkdbRun r = Mkdb({tmp.filePath(QStringLiteral("inst")), QStringLiteral("--admin-password"),
                        QStringLiteral("demo"), QStringLiteral("--version"), QStringLiteral("1,3")});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    EXPECT_TRUE(r.Out.isEmpty());
}

