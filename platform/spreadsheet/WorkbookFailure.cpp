/*
 * Turns the workbook writer's failure codes into Polish reasons for error descriptions.
 * LibraryReason maps the library's lxw error codes to texts. SystemReason passes a system error
 * number on to the forms layer's reason text. InUse picks out the system errors that mean another
 * program holds the file. The Worksheet's Check puts LibraryReason's text into every error 5 it
 * raises.
 */
#include "platform/spreadsheet/WorkbookFailure.h"

#include "platform/forms/SystemReason.h"

#include <cerrno>
#include <xlsxwriter.h>

namespace spreadsheet {

QString WorkbookFailure::LibraryReason(int lxwError) {
    // Codes that mean the same thing to the user share one case: the three ZIP write steps all
    // point at free disk space, and the three ZIP internal faults all point at compression.
    switch (lxwError) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("brak pamięci");
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("nie można utworzyć pliku; sprawdź uprawnienia do folderu");
    case LXW_ERROR_CREATING_TMPFILE:
        return QStringLiteral("nie można utworzyć pliku tymczasowego");
    case LXW_ERROR_READING_TMPFILE:
        return QStringLiteral("nie można odczytać pliku tymczasowego");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("błąd zapisu pliku; sprawdź, czy na dysku jest wolne miejsce");
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
        return QStringLiteral("błąd kompresji pliku");
    case LXW_ERROR_FEATURE_NOT_SUPPORTED:
        return QStringLiteral("funkcja nie jest obsługiwana");
    // A null parameter and a failed validation read alike to the user, so both get the same
    // reason.
    case LXW_ERROR_NULL_PARAMETER_IGNORED:
    case LXW_ERROR_PARAMETER_VALIDATION:
        return QStringLiteral("nieprawidłowy parametr");
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
        return QStringLiteral("nazwa arkusza jest dłuższa niż 31 znaków");
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
        return QStringLiteral("nazwa arkusza zawiera niedozwolony znak: [ ] : * ? / \\");
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
        return QStringLiteral("nazwa arkusza nie może zaczynać się ani kończyć apostrofem");
    case LXW_ERROR_SHEETNAME_ALREADY_USED:
        return QStringLiteral("arkusz o tej nazwie już istnieje");
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("tekst jest dłuższy niż 32 znaki");
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("tekst jest dłuższy niż 128 znaków");
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("tekst jest dłuższy niż 255 znaków");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("tekst jest dłuższy niż 32767 znaków");
    case LXW_ERROR_SHARED_STRING_INDEX_NOT_FOUND:
        return QStringLiteral("nie odnaleziono tekstu w tabeli tekstów");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("numer wiersza lub kolumny poza zakresem arkusza");
    case LXW_ERROR_WORKSHEET_MAX_URL_LENGTH_EXCEEDED:
        return QStringLiteral("odnośnik jest za długi");
    case LXW_ERROR_WORKSHEET_MAX_NUMBER_URLS_EXCEEDED:
        return QStringLiteral("za dużo odnośników w arkuszu");
    case LXW_ERROR_IMAGE_DIMENSIONS:
        return QStringLiteral("nie można odczytać wymiarów obrazu");
    default:
        // Any code not listed keeps its number in the text, so it can still be told apart: code 42
        // gives the generic writing-failure reason ending in 42.
        return QStringLiteral("błąd zapisu skoroszytu nr %1").arg(lxwError);
    }
}

QString WorkbookFailure::SystemReason(int errorNumber) { return forms::SystemReason(errorNumber); }

// EBUSY and ETXTBSY both say the file is busy. Every other number, 0 included, gives false here
// and so counts as a plain write failure.
bool WorkbookFailure::InUse(int errorNumber) { return errorNumber == EBUSY || errorNumber == ETXTBSY; }

} // namespace spreadsheet
