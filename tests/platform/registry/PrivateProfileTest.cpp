/*
 * Checks GetPrivateProfileString against INI texts written to a temporary file. Each case
 * overwrites the same test.ini with its bytes and reads one section and key with a given buffer
 * size. The test then compares the text returned, and compares the count returned with that text's
 * length. A last read from a file that does not exist must give the default.
 */
#include "platform/registry/PrivateProfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace registry;

TEST(PrivateProfile, Cases) {
    struct Case {
        const char* name;
        QByteArray file;
        QString section;
        QString key;
        // Buffer size in characters, counting the terminator: with 4, the value "abcdef" comes
        // back as "abc", and the count returned is 3.
        DWORD size;
        QString expected;
    };
    const QString def = QStringLiteral("dflt");
    // The cases cover letter case in section and key names, trimming, removal of enclosing quotes,
    // the first of duplicate keys winning, lines starting with ';', empty values and a UTF-8
    // byte-order mark.
    const Case cases[] = {
        {"plain", "[DATABASE]\nODBC=QZV\n", "DATABASE", "ODBC", 255, "QZV"},
        {"letter case of section and key", "[database]\nodbc=QZV\n", "DATABASE", "ODBC", 255, "QZV"},
        {"value keeps its case, trimmed", "[DATABASE]\n  ODBC  =  Qzv Test  \r\n", "DATABASE", "ODBC", 255, "Qzv Test"},
        {"enclosing quotes dropped", "[DATABASE]\nDATABASENAME=\"C:\\Dane\\m.mdb\"\n", "DATABASE", "DATABASENAME", 255,
         "C:\\Dane\\m.mdb"},
        {"missing key gives the default", "[DATABASE]\nODBC=QZV\n", "DATABASE", "DATABASENAME", 255, "dflt"},
        {"missing section gives the default", "[OTHER]\nODBC=QZV\n", "DATABASE", "ODBC", 255, "dflt"},
        {"key of another section", "[OTHER]\nODBC=A\n[DATABASE]\nX=1\n", "DATABASE", "ODBC", 255, "dflt"},
        {"first key counts", "[DATABASE]\nODBC=A\nODBC=B\n", "DATABASE", "ODBC", 255, "A"},
        {"comment lines", "[DATABASE]\n;ODBC=A\nODBC=B\n", "DATABASE", "ODBC", 255, "B"},
        {"empty value", "[DATABASE]\nODBC=\n", "DATABASE", "ODBC", 255, ""},
        {"cut to the buffer", "[DATABASE]\nODBC=abcdef\n", "DATABASE", "ODBC", 4, "abc"},
        {"UTF-8 with a byte-order mark", "\xef\xbb\xbf[DATABASE]\nODBC=Źródło\n", "DATABASE", "ODBC", 255, "Źródło"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("test.ini"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.file);
        file.close();
        QString returned;
        const DWORD n = GetPrivateProfileString(c.section, c.key, def, returned, c.size, path);
        EXPECT_EQ(returned, c.expected) << c.name;
        EXPECT_EQ(n, static_cast<DWORD>(c.expected.size())) << c.name;
    }
    QString returned;
    // A missing file gives the default "dflt", and the count is its length, 4.
    EXPECT_EQ(GetPrivateProfileString(QStringLiteral("A"), QStringLiteral("B"), def, returned, 255,
                                      dir.filePath(QStringLiteral("none.ini"))),
              4u);
    EXPECT_EQ(returned, def);
}
