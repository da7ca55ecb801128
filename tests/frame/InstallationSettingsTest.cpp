/*
 * Tests loading of the installation settings from the INI-style file velmora.conf: the workgroup
 * and archive passwords and an optional PDF folder. MainModule reads the file once and keeps the
 * values until ForgetInstallationSettings, so the fixture forgets them before and after each test,
 * and each looped case does the same. The file is taken from the program folder unless
 * VELMORA_CONF names another. Each failure shown here is reported through one critical message
 * box, captured by ScopedScriptedUi.
 */
#include "support/ScopedEnv.h"
#include "frame/InstallationSettings.h"
#include "frame/MainModule.h"
#include "platform/forms/Ui.h"
#include "support/ScriptedUiSeam.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Written readable by its owner only, as velmora-mkdb writes it.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    // Owner-only permissions are set after writing because a file that group or others may read or
    // write is refused.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

class Installation : public ::testing::Test {
protected:
    QTemporaryDir program;
    QString conf = program.filePath(QStringLiteral("velmora.conf"));
    ScopedEnv programDir{"VELMORA_PROGRAM_DIR", program.path()};
    // VELMORA_CONF is set empty so the file is looked for in the temporary program folder.
    ScopedEnv noConf{"VELMORA_CONF", QString()};

    void SetUp() override { MainModule::ForgetInstallationSettings(); }
    void TearDown() override { MainModule::ForgetInstallationSettings(); }
};

} // namespace

TEST_F(Installation, ReadOnceFromTheProgramFolder) {
    WriteFile(conf, "[Installation]\nWorkgroupPassword=Xk9#tajne\nArchivePassword=q\n");
    ScopedScriptedUi ui;
    // DbUser is expected before any file is loaded, so its value does not come from the file.
    EXPECT_EQ(MainModule::DbUser(), QStringLiteral("QZVAdmin"));
    ASSERT_TRUE(MainModule::LoadInstallationSettings());
    EXPECT_EQ(MainModule::DbPassword(), QStringLiteral("Xk9#tajne"));
    EXPECT_EQ(MainModule::ArchivePassword(), QStringLiteral("q"));
    EXPECT_EQ(MainModule::PdfFolder(), QString());
    // Read once: a later change of the file is not seen in this run.
    WriteFile(conf, "[Installation]\nWorkgroupPassword=inne\nArchivePassword=w\n");
    EXPECT_EQ(MainModule::DbPassword(), QStringLiteral("Xk9#tajne"));
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(Installation, FileNamedByTheEnvironment) {
    QTemporaryDir other;
    const QString path = other.filePath(QStringLiteral("inny.conf"));
    // Section and key names match in any letter case, and blanks around the value are dropped,
    // giving abc.
    WriteFile(path, "[installation]\nworkgrouppassword = abc \nArchivePassword=z\nPdfFolder=/tmp/pdf\n");
    ScopedEnv named("VELMORA_CONF", path);
    ScopedScriptedUi ui;
    EXPECT_EQ(InstallationSettings::FilePath(), path);
    // No LoadInstallationSettings call comes first here: the accessor reads the file on its first
    // use.
    EXPECT_EQ(MainModule::DbPassword(), QStringLiteral("abc"));
    EXPECT_EQ(MainModule::PdfFolder(), QStringLiteral("/tmp/pdf"));
}

TEST_F(Installation, MissingFileOrKeyIsToldAndGivesFailure) {
    struct Case {
        const char* name;
        QByteArray file; // empty: no file
        bool folder;     // a folder in place of the file
        QString message;
    };
    // The unreadable case puts a directory at the file's path. A key present only in another
    // section counts as missing, and when both keys are absent WorkgroupPassword is the one named.
    const Case cases[] = {
        {"no file", {}, false, QStringLiteral("Brak pliku ustawień instalacji: ") + conf},
        {"unreadable", {}, true, QStringLiteral("Nie można odczytać pliku ustawień instalacji: ") + conf},
        {"no workgroup password", "[Installation]\nArchivePassword=q\n", false,
         QStringLiteral("Brak klucza WorkgroupPassword w sekcji [Installation] pliku ustawień instalacji: ") + conf},
        {"no archive password", "[Installation]\nWorkgroupPassword=tajne\n", false,
         QStringLiteral("Brak klucza ArchivePassword w sekcji [Installation] pliku ustawień instalacji: ") + conf},
        {"key in another section", "[Other]\nWorkgroupPassword=tajne\nArchivePassword=q\n", false,
         QStringLiteral("Brak klucza WorkgroupPassword w sekcji [Installation] pliku ustawień instalacji: ") + conf},
    };
    for (const Case& c : cases) {
        // A previous case may have left a file or a directory at the path, so both are removed.
        QFile::remove(conf);
        QDir(program.path()).rmdir(QStringLiteral("velmora.conf"));
        if (c.folder)
            QDir(program.path()).mkdir(QStringLiteral("velmora.conf"));
        else if (!c.file.isEmpty())
            WriteFile(conf, c.file);
        MainModule::ForgetInstallationSettings();
        ScopedScriptedUi ui;
        EXPECT_FALSE(MainModule::LoadInstallationSettings()) << c.name;
        ASSERT_EQ(ui->Messages.size(), 1) << c.name;
        EXPECT_EQ(ui->Messages[0].Text, c.message) << c.name;
        EXPECT_EQ(ui->Messages[0].Icon(), forms::vbCritical) << c.name;
        EXPECT_EQ(ui->Messages[0].Title, QStringLiteral("Velmora")) << c.name;
        // The message must not quote the password tajne that some cases' files hold.
        EXPECT_FALSE(ui->Messages[0].Text.contains(QStringLiteral("tajne"))) << c.name;
    }
}

TEST_F(Installation, FileOthersMayReadOrWriteIsRefused) {
    // The refusal names the file twice, once in the text and once in the chmod command.
    const QString refused = QStringLiteral("Plik ustawień instalacji %1 mogą odczytać lub zmienić inni użytkownicy, a "
                                           "zawiera hasła. Program go nie użyje, dopóki tylko właściciel nie będzie "
                                           "mógł go czytać i zmieniać: chmod 600 %1")
                                .arg(conf);
    const struct {
        QFileDevice::Permissions mode;
        bool accepted;
    } cases[] = {
        {QFileDevice::ReadOwner | QFileDevice::WriteOwner, true},
        {QFileDevice::ReadOwner, true},
        {QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther, false},
        {QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup |
             QFileDevice::ReadOther | QFileDevice::WriteOther,
         false},
        {QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup, false},
        {QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::WriteOther, false},
    };
    // Each case writes the file as 0600 and then sets the mode under test. Owner read alone, or
    // owner read and write, is accepted; any group or other bit, read or write, is refused with
    // the single critical message.
    for (const auto& c : cases) {
        WriteFile(conf, "[Installation]\nWorkgroupPassword=tajne\nArchivePassword=q\n");
        ASSERT_TRUE(QFile::setPermissions(conf, c.mode));
        MainModule::ForgetInstallationSettings();
        ScopedScriptedUi ui;
        EXPECT_EQ(MainModule::LoadInstallationSettings(), c.accepted) << int(c.mode);
        if (c.accepted) {
            EXPECT_TRUE(ui->Messages.isEmpty());
            continue;
        }
        ASSERT_EQ(ui->Messages.size(), 1);
        EXPECT_EQ(ui->Messages[0].Text, refused);
        EXPECT_EQ(ui->Messages[0].Icon(), forms::vbCritical);
    }
}
