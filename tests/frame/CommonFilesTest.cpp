/*
 * Tests the path and lookup helpers of basCommon with tables of cases. They check whether a path
 * names a readable file once quotes, blanks and separators are cleaned up, and how extensions,
 * quotes and trailing separators are handled. They also check whether a key names a live object in
 * a collection or a child widget of a window.
 */
#include "frame/basCommon.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace basCommon;

TEST(CommonFiles, FileExists) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("merwast.ini"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString windowsStyle = file;
    windowsStyle.replace(QLatin1Char('/'), QLatin1Char('\\'));

    struct Case {
        QString path;
        bool expected;
    };
    // Surrounding blanks and quotes, a trailing backslash, a trailing slash and backslash
    // separators still find the file. A directory, a missing file, an empty string and a bare pair
    // of quotes do not.
    const Case cases[] = {
        {file, true},
        {QStringLiteral("  \"") + file + QStringLiteral("\\\" "), true}, // quoted, with a trailing backslash
        {file + QStringLiteral("/"), true},
        {windowsStyle, true},
        {dir.path(), false},
        {dir.filePath(QStringLiteral("brak.ini")), false},
        {QString(), false},
        {QStringLiteral("\"\""), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileExists(c.path), c.expected) << c.path.toStdString();

    // Write-only permission removes read access. The check runs only if an open really fails,
    // since root can still read the file.
    QFile::setPermissions(file, QFileDevice::WriteOwner);
    QFile probe(file);
    if (!probe.open(QIODevice::ReadOnly)) { // not when the tests run as root
        EXPECT_FALSE(FileExists(file));
    }
}

TEST(CommonFiles, SetExtension) {
    struct Case {
        const char* name;
        const char* extension;
        const char* expected;
    };
    // ".csv" is replaced but ".xlsx" is not replaced by ".xls": "data.xlsx" gives "data.xlsx.xls".
    // An extension that matches regardless of case is rewritten in the case given. An empty name
    // stays empty, and a name without a dot gets the extension appended.
    const Case cases[] = {
        {"a", ".xls", "a.xls"},
        {"data.xlsx", ".xls", "data.xlsx.xls"},
        {"report.csv", ".txt", "report.txt"},
        {"REPORT.TXT", ".txt", "REPORT.txt"},
        {"report", ".txt", "report.txt"},
        {"report.txt", ".txt", "report.txt"},
        {"", ".txt", ""},
        {".tx", ".txt", ".tx.txt"},
        {"c:\\dane\\lista.csv", ".xls", "c:\\dane\\lista.xls"},
        {"raport.xls", ".xlsx", "raport.xlsx"},
        {"raport.xlsx", ".xlsx", "raport.xlsx"},
        {"RAPORT.XLSX", ".xlsx", "RAPORT.xlsx"},
        {"raport.csv", ".xlsx", "raport.xlsx"},
        {"raport", ".xlsx", "raport.xlsx"},
        {"xlsx", ".xlsx", "xlsx.xlsx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetExtension(QString::fromUtf8(c.name), QString::fromUtf8(c.extension)),
                  QString::fromUtf8(c.expected))
            << c.name;
}

TEST(CommonFiles, StripQuotes) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Blanks are trimmed, and one pair of outer quotes is removed only when both ends carry one,
    // so a lone quote stays.
    const Case cases[] = {
        {"\"", "\""}, {"\"\"", ""}, {"  \"a b\"  ", "a b"}, {"\"\"x\"\"", "\"x\""}, {"\"a", "\"a"},
        {" x ", "x"}, {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripQuotes(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(CommonFiles, AddTrailingBackslash) {
    struct Case {
        const char* path;
        const char* expected;
    };
    // Backslashes become slashes and trailing blanks are trimmed, with exactly one slash left at
    // the end. An empty or blank path gives "/".
    const Case cases[] = {
        {"/opt/velmora", "/opt/velmora/"},
        {"/opt/velmora/", "/opt/velmora/"},
        {"c:\\dane\\", "c:/dane/"},
        {"c:\\dane  ", "c:/dane/"},
        {"", "/"},
        {"  ", "/"},
    };
    for (const Case& c : cases) {
        QString path = QString::fromUtf8(c.path);
        AddTrailingBackslash(path);
        EXPECT_EQ(path, QString::fromUtf8(c.expected)) << c.path;
    }
}

TEST(CommonFiles, ItemExists) {
    struct Thing {};
    vb::Collection<std::shared_ptr<Thing>> objects;
    objects.Add(std::make_shared<Thing>(), QStringLiteral("jest"));
    // A null entry counts as absent, and key lookup ignores case.
    objects.Add(nullptr, QStringLiteral("pusty"));
    EXPECT_TRUE(ItemExists(objects, QStringLiteral("JEST")));
    EXPECT_FALSE(ItemExists(objects, QStringLiteral("pusty")));
    EXPECT_FALSE(ItemExists(objects, QStringLiteral("brak")));
    EXPECT_FALSE(ItemExists(objects, QString()));

    vb::Collection<QString> texts;
    texts.Add(QStringLiteral("tekst"), QStringLiteral("klucz"));
    // A collection of strings holds no objects, so even a present key gives false.
    EXPECT_FALSE(ItemExists(texts, QStringLiteral("klucz"))); // present, but no object

    QWidget window;
    // The button is a grandchild of window, so the lookup searches all descendants and ignores
    // case. A null window gives false.
    auto* button = new QPushButton(new QWidget(&window));
    button->setObjectName(QStringLiteral("tlbjgListaDefault"));
    EXPECT_TRUE(ItemExists(&window, QStringLiteral("TLBJGLISTADEFAULT")));
    EXPECT_FALSE(ItemExists(&window, QStringLiteral("tlbjgInnaDefault")));
    EXPECT_FALSE(ItemExists(nullptr, QStringLiteral("x")));
}
