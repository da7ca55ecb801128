#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/WorkbookFailure.h"
#include "platform/vb/VbError.h"
#include "support/HeldFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

using spreadsheet::WorkbookFailure;

// The writer's failures read in Polish by the library's code or the system's number, never in the
// library's or the system's own English.
TEST(WorkbookFailure, ReasonsReadInPolish) {
    const std::pair<int, const char*> library[] = {
        {LXW_ERROR_CREATING_XLSX_FILE, "nie można utworzyć pliku; sprawdź uprawnienia do folderu"},
        {LXW_ERROR_ZIP_FILE_ADD, "błąd zapisu pliku; sprawdź, czy na dysku jest wolne miejsce"},
        {LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED, "nazwa arkusza jest dłuższa niż 31 znaków"},
        {LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED, "tekst jest dłuższy niż 32767 znaków"},
    };
    for (const auto& [code, reason] : library)
        EXPECT_EQ(WorkbookFailure::LibraryReason(code), QString::fromUtf8(reason)) << code;
    EXPECT_EQ(WorkbookFailure::LibraryReason(LXW_MAX_ERRNO), QStringLiteral("błąd zapisu skoroszytu nr %1").arg(LXW_MAX_ERRNO));
    // Every code the library has is told in its own words.
    for (int code = LXW_ERROR_MEMORY_MALLOC_FAILED; code < LXW_MAX_ERRNO; ++code)
        EXPECT_FALSE(WorkbookFailure::LibraryReason(code).startsWith(QStringLiteral("błąd zapisu skoroszytu nr"))) << code;

    const std::pair<int, const char*> system[] = {
        {ENOSPC, "brak miejsca na dysku"},
        {EACCES, "brak uprawnień do zapisu"},
        {ENOENT, "folder nie istnieje"},
        {EROFS, "dysk jest tylko do odczytu"},
        {EXDEV, "błąd systemu nr 18"},
    };
    for (const auto& [number, reason] : system)
        EXPECT_EQ(WorkbookFailure::SystemReason(number), QString::fromUtf8(reason)) << number;
}

// A missing folder is not a locked file: the file access error, not the sheet's 1004.
TEST(WorkbookFailure, ATargetInAMissingFolderIsToldInPolish) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("brak/plik.xlsx"));
    try {
        spreadsheet::Workbook book(target);
        ADD_FAILURE() << "the workbook was begun";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), 75);
        EXPECT_EQ(e.Description(),
                  QStringLiteral("Nie można zapisać pliku %1 (folder nie istnieje)").arg(QDir::toNativeSeparators(target)));
    }
}

// Only a file in use counts as held (1004); the rest cannot be written for their own reasons.
TEST(WorkbookFailure, OnlyAFileInUseIsHeld) {
    for (const int number : {EBUSY, ETXTBSY})
        EXPECT_TRUE(WorkbookFailure::InUse(number)) << number;
    for (const int number : {EACCES, EPERM, EROFS, ENOENT, ENOTDIR, EISDIR, ENOSPC, ENAMETOOLONG, EIO})
        EXPECT_FALSE(WorkbookFailure::InUse(number)) << number;
}

// A workbook another program holds with a lock is not replaced: 1004, and the file stays.
TEST(WorkbookFailure, ATargetHeldByAnotherProgramIsLocked) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("otwarty.xlsx"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("otwarty");
    }
    HeldFile held(target);
    ASSERT_TRUE(held.Locked());
    try {
        spreadsheet::Workbook book(target);
        book.AddWorksheet(QStringLiteral("Arkusz"));
        book.Save();
        ADD_FAILURE() << "the workbook was saved";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), 1004);
        EXPECT_EQ(e.Description(),
                  QStringLiteral("Nie można zapisać pliku %1 (plik jest otwarty w innym programie)")
                      .arg(QDir::toNativeSeparators(target)));
    }
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("otwarty"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("otwarty.xlsx")});
}
