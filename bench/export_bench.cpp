// Exports a bound grid of 100,000 rows through the export dialog to a Windows-1250 text file and to
// an .xlsx workbook, against the same rows read with raw sqlite3 and written directly: with stdio
// (iconv for the code page) and with libxlsxwriter. Prints the times and their ratios.
//
//   export_bench [--rows N]      N rows, 100,000 by default

#include "bench/BenchSeam.h"
#include "bench/BenchSupport.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "views/dlgExport.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iconv.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

namespace {

int Rows = 100000;
const char* const Select = "SELECT id, nazwa, miasto, cena FROM klienci ORDER BY id";

// The table the benchmark reads: klienci (id, nazwa, miasto, cena) with the given number of
// rows. The rows go in through the layer's raw connection (its collation included): a hundred
// thousand translated statements would time the translator, not the list.
void FillClients(dao::Database& db, int rows) {
    sqlite3* raw = db.Handle();
    sqlite3_exec(raw, "CREATE TABLE klienci (id INTEGER PRIMARY KEY, nazwa TEXT COLLATE JETTEXT,"
                      " miasto TEXT COLLATE JETTEXT, cena DOUBLE)", nullptr, nullptr, nullptr);
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO klienci VALUES(?, ?, ?, ?)", -1, &insert, nullptr);
    for (int i = 1; i <= rows; ++i) {
        const QByteArray name = QStringLiteral("Klient %1").arg(i).toUtf8();
        sqlite3_bind_int(insert, 1, i);
        sqlite3_bind_text(insert, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, i % 2 ? "Kraków" : "Łódź", -1, SQLITE_STATIC);
        sqlite3_bind_double(insert, 4, i * 1.25);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
}

// A database file of such rows in a temporary folder, open through the layer and, read-only,
// through raw sqlite3 for the plain baselines.
class ClientsDatabase {
public:
    explicit ClientsDatabase(int rows) {
        const QString path = dir.filePath(QStringLiteral("merwast.mdb"));
        db = workspace.CreateDatabase(path);
        FillClients(*db, rows);
        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    ~ClientsDatabase() {
        sqlite3_close(raw);
        db->Close();
    }

    QTemporaryDir dir;
    dao::SqliteWorkspace workspace{QStringLiteral("Bench"), QStringLiteral("admin")};
    dao::DatabasePtr db;
    sqlite3* raw = nullptr;
};

double ExportRun(bench::BenchSeam& seam, dao::Database& db, const QString& path, bool text) {
    QElapsedTimer timer;
    timer.start();
    gridex::GridEX grid;
    grid.SetRecordset(db.OpenRecordset(QString::fromLatin1(Select), dao::dbOpenSnapshot));
    grid.Columns().Item(QStringLiteral("cena")).SetFormat(QStringLiteral("Currency"));
    seam.Steps = [&](QDialog& dialog) {
        auto& d = static_cast<dlgExport&>(dialog);
        d.optTyp[text ? 0 : 1]->click();
        d.txtFileName->setText(path);
        d.chkNaglowki->setChecked(true);
        d.chkShow->setChecked(false);
        d.chkSave->setChecked(true);
        d.cmdOK_Click();
        return 0;
    };
    dlgExport dialog;
    dialog.ShowFor(grid);
    return timer.nsecsElapsed() / 1e6;
}

// The plain way: raw sqlite3, numbers with a decimal comma, texts through iconv, stdio.
double PlainText(sqlite3* db, const QString& path) {
    QElapsedTimer timer;
    timer.start();
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    iconv_t cd = iconv_open("WINDOWS-1250//TRANSLIT", "UTF-8");
    const auto put = [&](const unsigned char* utf8) {
        char in[256], converted[256];
        std::strncpy(in, reinterpret_cast<const char*>(utf8), sizeof in - 1);
        in[sizeof in - 1] = 0;
        char* src = in;
        char* dst = converted;
        size_t left = std::strlen(in), room = sizeof converted;
        iconv(cd, &src, &left, &dst, &room);
        std::fwrite(converted, 1, size_t(dst - converted), out);
    };
    std::fputs("id;nazwa;miasto;cena\r\n", out);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, Select, -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        char number[64];
        std::fprintf(out, "%d;", sqlite3_column_int(stmt, 0));
        put(sqlite3_column_text(stmt, 1));
        std::fputc(';', out);
        put(sqlite3_column_text(stmt, 2));
        std::snprintf(number, sizeof number, "%.15g", sqlite3_column_double(stmt, 3));
        if (char* point = std::strchr(number, '.'))
            *point = ',';
        std::fprintf(out, ";%s\r\n", number);
    }
    sqlite3_finalize(stmt);
    iconv_close(cd);
    std::fclose(out);
    return timer.nsecsElapsed() / 1e6;
}

// The plain way: raw sqlite3 straight into libxlsxwriter cells.
double PlainWorkbook(sqlite3* db, const QString& path) {
    QElapsedTimer timer;
    timer.start();
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Wyeksportowane");
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* currency = workbook_add_format(book);
    format_set_num_format(currency, "# ##0.00 zł");
    format_set_align(currency, LXW_ALIGN_RIGHT);
    const char* headers[] = {"id", "nazwa", "miasto", "cena"};
    for (int c = 0; c < 4; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), headers[c], bold);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, Select, -1, &stmt, nullptr);
    lxw_row_t row = 1;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        worksheet_write_number(sheet, row, 0, sqlite3_column_int(stmt, 0), nullptr);
        worksheet_write_string(sheet, row, 1, reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), nullptr);
        worksheet_write_string(sheet, row, 2, reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)), nullptr);
        worksheet_write_number(sheet, row, 3, sqlite3_column_double(stmt, 3), currency);
        ++row;
    }
    sqlite3_finalize(stmt);
    worksheet_set_column(sheet, 3, 3, 12, currency);
    workbook_close(book);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rows") == 0)
            Rows = std::max(1, std::atoi(argv[i + 1]));
    bench::BenchSeam& seam = bench::InstallBenchSeam();

    ClientsDatabase data(Rows);
    dao::Database& db = *data.db;
    sqlite3* raw = data.raw;

    // Each export timed run by run in turn with its plain way, so that a change in the machine's
    // load falls on both alike.
    constexpr int Runs = 7;
    const bench::TimesInTurn text = bench::TimedInTurn(
        Runs, [&] { ExportRun(seam, db, data.dir.filePath(QStringLiteral("lista.txt")), true); },
        [&] { PlainText(raw, data.dir.filePath(QStringLiteral("plain.txt"))); });
    const bench::TimesInTurn book = bench::TimedInTurn(
        Runs, [&] { ExportRun(seam, db, data.dir.filePath(QStringLiteral("lista.xlsx")), false); },
        [&] { PlainWorkbook(raw, data.dir.filePath(QStringLiteral("plain.xlsx"))); });
    const auto bytes = [&](const char* name) {
        QFile file(data.dir.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const bool same = bytes("lista.txt") == bytes("plain.txt");
    std::printf("Text export through the dialog, %d rows:          %9.1f ms\n", Rows, text.First);
    std::printf("Raw sqlite3 + stdio (iconv), same rows:            %9.1f ms%s\n", text.Second, same ? "" : " (the files differ!)");
    std::printf("Ratio text / plain: %.2f (target within 2)\n", text.Ratio);
    std::printf("Workbook export through the dialog, %d rows:      %9.1f ms\n", Rows, book.First);
    std::printf("Raw sqlite3 + libxlsxwriter, same rows:            %9.1f ms\n", book.Second);
    std::printf("Ratio workbook / plain: %.2f (target within 3)\n", book.Ratio);
    return 0;
}
