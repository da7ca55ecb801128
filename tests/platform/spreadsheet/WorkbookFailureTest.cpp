#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/WorkbookFailure.h"
#include "platform/vb/VbError.h"

#include <QDir>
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

TEST(WorkbookFailure, ATargetInAMissingFolderIsToldInPolish) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("brak/plik.xlsx"));
    try {
        spreadsheet::Workbook book(target);
        ADD_FAILURE() << "the workbook was begun";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), 1004);
        EXPECT_EQ(e.Description(),
                  QStringLiteral("Nie można zapisać pliku %1 (folder nie istnieje)").arg(QDir::toNativeSeparators(target)));
    }
}
