// Reading the import file into the list, and writing its correct rows.
#include "dialogs/dlgImport.h"

#include "frame/ProgramValues.h"
#include "frame/basCommonErrors.h"
#include "frame/basCommonFiles.h"
#include "grid/CJanus.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/SystemReason.h"
#include "platform/forms/Ui.h"
#include "platform/vb/ErrObject.h"
#include "platform/vb/RuntimeErrors.h"
#include "platform/vb/VbError.h"
#include "platform/vb/WindowsText.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <optional>

namespace {

// Row statuses shown in the status column. WriteRows inserts only rows whose status is exactly
// Correct, and NothingStored turns Stored back into Correct.
const QString Correct = QStringLiteral("#POPRAWNE");
const QString Warning = QStringLiteral("#Ostrzeżenie");
const QString Incorrect = QStringLiteral("#niepoprawne");
// Placeholder for a line with no remark column; WriteRows stores it as an empty remark.
const QString NoRemark = QStringLiteral("#BRAK");
const QString Stored = QStringLiteral("#ZAPIS POPRAWNY");

// The five fields taken in order from each line; they are the row's field names and also give the
// INSERT its first five values, in this order.
const char* const Fields[] = {"typ", "rozmiar", "producent", "model", "samochod_model"};

// Raises a VbError with the given number and description; the handlers' catch-all blocks turn it
// into a report.
[[noreturn]] void Fail(int number, const QString& description) {
    throw vb::VbError(number, QStringLiteral("Velmora"), description);
}

} // namespace

// With no ValueIfEmpty, or with a non-empty n, returns n in apostrophes with each inner apostrophe
// doubled, e.g. O'Neil gives 'O''Neil'. An empty n with a ValueIfEmpty returns that value
// unquoted, e.g. SQLText("", "NULL") gives NULL.
QString dlgImport::SQLText(const QString& n, const QString& ValueIfEmpty) {
    if (ValueIfEmpty.isEmpty() || !n.isEmpty())
        return QStringLiteral("'") + QString(n).replace(u'\'', QStringLiteral("''")) + QStringLiteral("'");
    return ValueIfEmpty;
}

// Pos works as a 0-based index. For "a;b;c" with Pos 0, the calls give "a" with Pos 2, then "b"
// with Pos 4. The third call finds no ";", so Field is "c", Pos goes back to 0 and false is
// returned. A Pos past the end of the line gives an empty Field and false.
bool dlgImport::NextField(const QString& Line, int& Pos, QString& Field) {
    const qsizetype start = qsizetype(Pos); // 0-based index of the place after Pos
    const qsizetype end = start <= Line.size() ? Line.indexOf(u';', start) : -1;
    if (end >= 0) {
        Field = Line.mid(start, end - start);
        Pos = int(end + 1);
        return true;
    }
    Field = Line.mid(start);
    Pos = 0;
    return false;
}

// An empty field sets the status to Warning and a non-empty one leaves it unchanged, so a single
// empty field is enough to keep the row from being written.
void dlgImport::CheckEmpty(const QString& Field, QString& Status) {
    if (Field.isEmpty())
        Status = Warning;
}

QStringList dlgImport::ReadLines(const QString& path) {
    QFile file(path);
    // Any failure to open the file for reading is raised as runtime error 53 with its standard
    // text.
    if (!file.open(QIODevice::ReadOnly))
        Fail(53, vb::RuntimeErrorText(53));
    const QByteArray bytes = file.readAll();
    // A spreadsheet on Linux saves UTF-8, one on Windows the ANSI code page.
    const std::optional<QString> decoded = vb::WindowsText(bytes);
    // If no decoding could be made, reading stops with error 5 and the message about the missing
    // code page.
    if (!decoded)
        Fail(5, QStringLiteral("Strona kodowa Windows-1250 jest niedostępna"));
    const QString& text = *decoded;
    QStringList lines;
    qsizetype start = 0;
    // Splits on CR LF, CR or LF, and a CR directly followed by LF counts as one line end. So
    // "a\r\nb" gives a and b, while "a\r\rb" gives a, an empty line and b.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A last line without its end is a line too; the end of the last line starts none.
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

void dlgImport::cmdPobierz_Click() {
    try {
        // Surrounding spaces are dropped, and an empty path does nothing.
        const QString path = txtFile_->text().trimmed();
        if (path.isEmpty())
            return;
        // Reading the database's own files would drop the locks the program holds on them.
        if (dao::DBEngine::HoldsFile(path)) {
            forms::MsgBox(QStringLiteral("Nie można wczytać pliku „%1”: %2.")
                              .arg(QDir::toNativeSeparators(path), forms::OpenDatabaseReason()),
                          forms::vbCritical);
            return;
        }
        if (!basCommon::FileExists(path)) {
            forms::MsgBox(QStringLiteral("Nie znalazłem pliku o podanej ścieżce!"), forms::vbCritical);
            return;
        }
        // Any write still waiting is withdrawn before the list it came from is replaced.
        CancelPending();
        forms::MsgBox(QStringLiteral("Ta funkcja jedynie wczytuje dane z pliku tekstowego to listy poniżej. Nie spowoduje "
                                     "to żadnych zmian w bazie danych. Aby zapisać na stałe dane do bazy danych użyj "
                                     "kolejnego przycisku."),
                      forms::vbInformation);
        // The previous file's rows are removed first; rowCount_ then counts the rows ReadLine adds
        // and is what UnboundRefresh receives.
        ClassJanus_->UnboundRowsRemove();
        rowCount_ = 0;
        QStringList lines = ReadLines(path);
        // With the header box ticked, the first line is dropped; a file with no lines then fails
        // with error 62 instead of reading nothing.
        if (chkNaglowek_->isChecked()) {
            if (lines.isEmpty())
                Fail(62, QStringLiteral("Input past end of file"));
            lines.removeFirst();
        }
        for (const QString& line : lines)
            ReadLine(line);
        ClassJanus_->UnboundRefresh(rowCount_, false);
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        ReportImportError();
    }
}

// Every line adds one row, blank lines included. A line with fewer than five ";" (e.g.
// "opona;135/70R13;Dębica") keeps only the fields read so far and gets Incorrect. Five fields with
// any of the last four empty give Warning, otherwise the row is Correct.
void dlgImport::ReadLine(const QString& line) {
    CRow row;
    QString status = Correct;
    int pos = 0;
    QString field;
    bool complete = true;
    for (int f = 0; f < 5; ++f) {
        if (!NextField(line, pos, field)) {
            status = Incorrect;
            complete = false;
            break;
        }
        // An empty type gives no warning.
        if (f > 0)
            CheckEmpty(field, status);
        ClassJanus_->UnboundAddField(row, field, QString::fromLatin1(Fields[f]));
    }
    if (complete) {
        // A spreadsheet ends the last field without ";": the rest of the line is the remark then.
        const bool ended = NextField(line, pos, field);
        if (ended)
            CheckEmpty(field, status);
        // For the remark, "a;b;c;d;e;uwaga;" and "a;b;c;d;e;uwaga" both give uwaga, and
        // "a;b;c;d;e;" gives NoRemark. "a;b;c;d;e;;" gives an empty remark and a Warning.
        const QString remark = ended || !field.isEmpty() ? field : NoRemark;
        ClassJanus_->UnboundAddField(row, remark, QStringLiteral("uwagi"));
    }
    ClassJanus_->UnboundAddField(row, status, QStringLiteral("status"));
    ClassJanus_->UnboundInsertRow(row, false);
    ++rowCount_;
}

// Once the transaction is begun, any exception that escapes rolls it back, clears pending_ and
// restores the idle buttons. A failing rollback is swallowed so the report names the first error.
void dlgImport::cmdSave_Click() {
    try {
        CancelPending();
        // With no rows read, no transaction is opened, though a pending write was still withdrawn
        // above.
        if (rowCount_ == 0)
            return;
        MainModule::wsMain->BeginTrans();
        // Set only after BeginTrans returns, so the handler rolls back only a transaction that was
        // actually begun.
        pending_ = true;
        WriteRows();
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        if (pending_) {
            pending_ = false;
            try {
                MainModule::wsMain->Rollback();
            } catch (...) {
                // the report below names the first failure
            }
            ShowPendingButtons(false);
        }
        ReportImportError();
        // Shows the statuses WriteRows had set before the failure.
        ClassJanus_->UnboundRefresh(rowCount_, false);
    }
}

// Walks the grid rows, 1-based, and inserts each Correct row inside the open transaction,
// recording the outcome in its status: Stored, an error text, or skipped for every other status. A
// failed row doesn't stop the rest; only a VbError is caught per row, and other exceptions reach
// cmdSave_Click's rollback.
void dlgImport::WriteRows() {
    int stored = 0;
    int failures = 0;
    for (int i = 1; i <= ClassJanus_->Rows.Count(); ++i) {
        const CFields& fields = ClassJanus_->Rows.Item(i)->Fields;
        CField& status = *fields.Item("status");
        if (status.Value.toString() != Correct) {
            status.Value = QStringLiteral("#POMINIĘTY");
            continue;
        }
        QString remark = fields.Item("uwagi")->Value.toString();
        // The missing-remark placeholder is stored as an empty text.
        if (remark == NoRemark)
            remark.clear();
        // The file's texts are bound parameters (an empty field is an empty text), never statement text.
        QVariantList values;
        for (const char* name : Fields)
            values << fields.Item(name)->Value.toString();
        values << remark;
        try {
            MainModule::dbMain->Execute(QStringLiteral("INSERT INTO TYPY_PRZEDMIOTOW ( typ, rozmiar, producent, model, "
                                                       "samochod_model, uwagi ) VALUES ( ?, ?, ?, ?, ?, ? )"),
                                        values, dao::dbFailOnError);
            status.Value = Stored;
            ++stored;
        } catch (const vb::VbError&) {
            // The status takes the first engine error's description when there is one, else the
            // runtime error's; Err is then cleared so the next row starts clean.
            vb::Err().SetFrom(std::current_exception());
            const auto& errors = dao::DBEngine::Errors();
            status.Value = QStringLiteral("#BŁĄD:") + (errors.isEmpty() ? vb::Err().Description : errors.first().Description);
            vb::Err().Clear();
            ++failures;
        }
    }
    // An honest report: a write with failed rows does not say that the data were written, and one that
    // stored no row says so.
    const QString failed =
        failures > 0 ? QStringLiteral(" Liczba wierszy z błędem: ") + QString::number(failures) + QStringLiteral(".")
                     : QString();
    // The message head follows the counts. 3 stored and 0 failed gives the success head. 2 stored
    // and 1 failed gives the partial head with both counts. 0 stored gives the none-stored head,
    // followed by the failure count when there is one, e.g. alone when every row was skipped.
    QString head = QStringLiteral("Dane zostały zapisane do bazy. ");
    if (stored == 0)
        head = QStringLiteral("Żaden wiersz nie został zapisany do bazy.") + failed;
    else if (failures > 0)
        head = QStringLiteral("Nie wszystkie dane zostały zapisane do bazy. Liczba zapisanych wierszy: ") +
               QString::number(stored) + QStringLiteral(".") + failed;
    forms::MsgBox(head + QStringLiteral("\r\n\r\n Aby zatwierdzić zapis naciśnij przycisk [Zatwierdź] \r\n\r\n Jeżeli "
                                        "jednak niektóre wiersze nie zostały poprawnie zapisane możesz wycofać zapis "
                                        "naciskając [Anuluj], poprawić plik i uruchomić tę funkcję ponownie."),
                  forms::vbExclamation);
    ClassJanus_->UnboundRefresh(rowCount_, false);
    // The transaction is left open here, and pending_ stays true while the confirm and cancel
    // buttons are shown.
    ShowPendingButtons(true);
}

// Rows marked Stored go back to Correct, so a further save writes them again; skipped and failed
// rows keep their status.
void dlgImport::NothingStored() {
    pending_ = false;
    for (int i = 1; i <= ClassJanus_->Rows.Count(); ++i) {
        CField& status = *ClassJanus_->Rows.Item(i)->Fields.Item("status");
        if (status.Value.toString() == Stored)
            status.Value = Correct;
    }
    ClassJanus_->UnboundRefresh(rowCount_, false);
    ShowPendingButtons(false);
}

// A failure of the report itself is swallowed, so the catch blocks calling this never throw.
void dlgImport::ReportImportError() {
    try {
        basCommon::ReportError(QStringLiteral("dlgImport\r\n") + basCommon::GetErrorDescription());
    } catch (...) {
        // nothing more can be shown
    }
}
