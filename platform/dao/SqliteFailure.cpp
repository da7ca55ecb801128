/*
 * Turns SQLite failures into DaoError exceptions carrying Jet error numbers and Polish
 * descriptions. RaiseSqlite reads the extended code, message and file name from the connection and
 * passes them to RaiseSqliteCode. That function first honours a "number|description" message
 * chosen by a trigger or function, then maps the code through JetNumberFor and picks the argument
 * that fills the description's %1. JetDescription looks texts up in one static table, and numbers
 * missing from it get a generic sentence.
 */
#include "platform/dao/SqliteFailure.h"

#include "platform/dao/DaoError.h"

#include <QHash>
#include <QRegularExpression>
#include <sqlite3.h>

namespace dao {

namespace {

// Built once, on the first call, as a function-local static and shared by every later lookup; a
// text may hold %1 for JetDescription to fill.
const QHash<int, QString>& Descriptions() {
    static const QHash<int, QString> texts{
        {6, QStringLiteral("Przepełnienie")},
        {1222, QStringLiteral("Przekroczono limit czasu żądania blokady.")},
        {3000, QStringLiteral("Baza danych zgłosiła błąd o kodzie SQLite %1.")},
        {3001, QStringLiteral("Nieprawidłowy argument.")},
        {3010, QStringLiteral("Tabela lub kwerenda '%1' już istnieje.")},
        {3020, QStringLiteral("Operacja Update lub CancelUpdate bez operacji AddNew lub Edit.")},
        {3021, QStringLiteral("Brak bieżącego rekordu.")},
        {3022, QStringLiteral("Zmiany, których zażądano w tabeli, nie powiodły się, ponieważ utworzyłyby zduplikowane "
                              "wartości w indeksie, kluczu podstawowym lub relacji. Zmień dane w polu lub polach "
                              "zawierających zduplikowane dane, usuń indeks lub zdefiniuj go ponownie, aby zezwolić "
                              "na zduplikowane wpisy, i spróbuj ponownie.")},
        {3024, QStringLiteral("Nie można odnaleźć pliku '%1'.")},
        {3027, QStringLiteral("Nie można aktualizować. Baza danych lub obiekt jest tylko do odczytu.")},
        {3028, QStringLiteral("Nie można uruchomić aplikacji. Brak pliku informacji grupy roboczej lub jest on "
                              "otwarty w trybie wyłączności przez innego użytkownika.")},
        {3029, QStringLiteral("Nieprawidłowa nazwa konta lub hasło.")},
        {3035, QStringLiteral("Przekroczono zasoby systemowe: brak miejsca na dysku lub w pamięci.")},
        {3034, QStringLiteral("Próbowano zatwierdzić lub wycofać transakcję bez uprzedniego wywołania BeginTrans.")},
        {3040, QStringLiteral("Błąd dyskowy wejścia/wyjścia podczas odczytu lub zapisu.")},
        {3045, QStringLiteral("Nie można użyć '%1'; plik już jest używany.")},
        {3049, QStringLiteral("Nie można otworzyć bazy danych '%1'. Plik może być uszkodzony.")},
        {3051, QStringLiteral("Nie można otworzyć pliku '%1'. Jest on już otwarty w trybie wyłączności przez innego "
                              "użytkownika lub nie masz uprawnień do wyświetlenia jego danych.")},
        {3061, QStringLiteral("Za mało parametrów lub nieznana nazwa: %1")},
        {3065, QStringLiteral("Nie można wykonać kwerendy wybierającej.")},
        {3075, QStringLiteral("Błąd składniowy w wyrażeniu kwerendy: %1")},
        {3078, QStringLiteral("Nie można odnaleźć tabeli wejściowej lub kwerendy '%1'. Upewnij się, że istnieje i że "
                              "jej nazwa jest poprawnie wpisana.")},
        {3012, QStringLiteral("Obiekt '%1' już istnieje.")},
        {3058, QStringLiteral("Indeks lub klucz podstawowy nie może zawierać wartości Null.")},
        {3129, QStringLiteral("Nieprawidłowa instrukcja SQL.")},
        {3142, QStringLiteral("Znaleziono znaki po końcu instrukcji SQL.")},
        {3159, QStringLiteral("Zakładka jest nieprawidłowa.")},
        {3163, QStringLiteral("Pole jest za małe, aby przyjąć ilość danych, którą próbujesz dodać. Spróbuj wstawić "
                              "lub wkleić mniejszą ilość danych.")},
        {3164, QStringLiteral("Nie można aktualizować pola.")},
        {3167, QStringLiteral("Rekord jest usunięty.")},
        {3197, QStringLiteral("Dane zostały zmienione przez innego użytkownika od rozpoczęcia edycji. Odśwież dane i "
                              "wprowadź zmiany ponownie.")},
        {3200, QStringLiteral("Nie można usunąć ani zmienić rekordu, ponieważ tabela zawiera rekordy pokrewne.")},
        {3201, QStringLiteral("Nie można dodać ani zmienić rekordu, ponieważ wymagany jest rekord pokrewny w innej "
                              "tabeli.")},
        {3173, QStringLiteral("Nie można znaleźć unikatowego indeksu dla pola, do którego odwołuje się tabela "
                              "podstawowa: %1")},
        {3191, QStringLiteral("Nie można zdefiniować pola '%1' więcej niż raz.")},
        {3219, QStringLiteral("Nieprawidłowa operacja.")},
        {3265, QStringLiteral("Nie znaleziono elementu w tej kolekcji.")},
        {3270, QStringLiteral("Nie można odnaleźć właściwości '%1'.")},
        {3281, QStringLiteral("Nie można usunąć tabeli lub indeksu '%1'. Jest on używany w relacji.")},
        {3251, QStringLiteral("Operacja nie jest obsługiwana dla tego typu obiektu: %1")},
        {3264, QStringLiteral("Nie zdefiniowano pól - nie można dołączyć obiektu '%1'.")},
        {3280, QStringLiteral("Nie można usunąć pola '%1', które jest częścią indeksu lub relacji.")},
        {3283, QStringLiteral("Klucz podstawowy już istnieje.")},
        {3284, QStringLiteral("Indeks '%1' już istnieje.")},
        {3289, QStringLiteral("Błąd składniowy w klauzuli CONSTRAINT.")},
        {3290, QStringLiteral("Błąd składniowy w instrukcji CREATE TABLE.")},
        {3292, QStringLiteral("Błąd składniowy w definicji pola: %1")},
        {3293, QStringLiteral("Błąd składniowy w instrukcji ALTER TABLE.")},
        {3314, QStringLiteral("Pole '%1' nie może zawierać wartości Null, ponieważ właściwość Required tego pola "
                              "ustawiono na True. Wprowadź wartość w tym polu.")},
        {3315, QStringLiteral("Pole '%1' nie może być ciągiem o zerowej długości.")},
        {3317, QStringLiteral("Jedna lub więcej wartości jest zabronionych przez regułę sprawdzania poprawności: %1")},
        {3367, QStringLiteral("Nie można dołączyć. Obiekt '%1' już istnieje w kolekcji.")},
        {3371, QStringLiteral("Nie można odnaleźć tabeli lub ograniczenia '%1'.")},
        {3376, QStringLiteral("Tabela '%1' nie istnieje.")},
        {3380, QStringLiteral("Pole '%1' już istnieje w tabeli.")},
        {3343, QStringLiteral("Nierozpoznany format bazy danych '%1'.")},
        {3356, QStringLiteral("Nie można otworzyć bazy danych '%1' do zapisu: jest otwarta w trybie wyłączności "
                              "przez innego użytkownika lub jej folder jest tylko do odczytu.")},
        {3420, QStringLiteral("Obiekt jest nieprawidłowy lub nie jest już ustawiony.")},
        {3464, QStringLiteral("Niezgodność typu danych w wyrażeniu kryterium.")},
    };
    return texts;
}

// "3201|description" chosen by a trigger or a registered function.
bool ChosenNumber(const QString& message, int& number, QString& description) {
    // Up to five digits, a bar, then anything at all, newlines included, so a description spanning
    // lines is kept whole. Example: "3201|no parent" gives 3201 and "no parent"; "123456|x" has
    // six digits and does not match.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})\\|(.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const auto match = pattern.match(message);
    if (!match.hasMatch())
        return false;
    number = match.captured(1).toInt();
    description = match.captured(2);
    return true;
}

QString After(const QString& message, const QString& prefix) {
    // Returns the text after the first occurrence of prefix, trimmed, or an empty string when
    // prefix is absent. Example: "NOT NULL constraint failed: t.a" with "failed:" gives "t.a".
    const int at = message.indexOf(prefix);
    return at < 0 ? QString() : message.mid(at + prefix.size()).trimmed();
}

// The name in SQLite's 'table "X" already exists'.
QString ExistingName(const QString& message) {
    // The lazy group with optional quotes drops the quotes: 'table "Orders" already exists' gives
    // Orders. A message that does not match is returned whole, so the description still names
    // something.
    static const QRegularExpression pattern(QStringLiteral("^\\w+ \"?(.*?)\"? already exists"));
    const auto match = pattern.match(message);
    return match.hasMatch() ? match.captured(1) : message;
}

} // namespace

QString JetDescription(int number, const QString& arg) {
    const auto found = Descriptions().constFind(number);
    // An unknown number gives a generic sentence with the number, followed by a space and the
    // argument when one is given.
    if (found == Descriptions().constEnd())
        return QStringLiteral("Błąd bazy danych nr %1.").arg(number) + (arg.isEmpty() ? QString() : u' ' + arg);
    // Only texts holding %1 take the argument. QString::arg on a text without a placeholder would
    // warn, so such texts are returned as they are.
    return found->contains(QStringLiteral("%1")) ? found->arg(arg) : *found;
}

void Raise(int number, const QString& source, const QString& arg) {
    throw DaoError(number, source, JetDescription(number, arg));
}

void RaiseLockTimeout(const QString& source) {
    // Both entries carry errLockTimeout and the same source: the first has the table's text, the
    // second a plain request to try again.
    QList<EngineError> errors{
        {errLockTimeout, JetDescription(errLockTimeout), source},
        {errLockTimeout,
         QStringLiteral("Baza danych jest zablokowana przez inne połączenie lub innego użytkownika; spróbuj ponownie."),
         source},
    };
    throw DaoError(source, std::move(errors));
}

int JetNumberFor(int code, const QString& message) {
    // A number chosen by a trigger or function wins over any result code.
    int chosen = 0;
    QString ignored;
    if (ChosenNumber(message, chosen, ignored))
        return chosen;
    // The low byte is the primary result code, so extended codes such as SQLITE_IOERR_READ land in
    // their primary case.
    switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return 0;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return errLockTimeout;
    case SQLITE_CONSTRAINT:
        // Constraint failures are told apart by the full extended code; any other constraint kind,
        // CHECK included, gives 3317.
        switch (code) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_ROWID:
            return errDuplicate;
        case SQLITE_CONSTRAINT_NOTNULL:
            return errRequired;
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            return errRelationNoParent;
        default:
            return 3317;
        }
    case SQLITE_READONLY:
        return 3027;
    case SQLITE_NOTADB:
        return errNotADatabase;
    case SQLITE_CORRUPT:
        return 3049;
    case SQLITE_IOERR:
        return 3040;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return 3051;
    case SQLITE_TOOBIG:
        return errFieldTooLong;
    case SQLITE_MISMATCH:
        return 3464;
    case SQLITE_FULL:
    case SQLITE_NOMEM:
        return 3035;
    default:
        break;
    }
    // Codes not mapped above are classified by SQLite's English message. The prefixes are tested
    // first, then the substrings, in this order.
    if (message.startsWith(QStringLiteral("no such table")))
        return errNoSuchObject;
    if (message.startsWith(QStringLiteral("no such column")))
        return 3061;
    if (message.contains(QStringLiteral("syntax error")) || message.contains(QStringLiteral("incomplete input")))
        return 3075;
    if (message.contains(QStringLiteral("already exists")))
        return errObjectExists;
    // Everything else is the generic 3000, whose description shows the SQLite code.
    return 3000;
}

void RaiseSqlite(sqlite3* db, int rc, const QString& source) {
    // With a connection, its extended code and message are read; without one, only rc and SQLite's
    // generic text for it.
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // The connection's extended code is used only when its primary part matches rc; otherwise rc
    // is kept. Example: rc 19 (SQLITE_CONSTRAINT) with extended 2067 (SQLITE_CONSTRAINT_UNIQUE):
    // 2067 & 0xff is 19, so 2067 is passed on.
    const int extended = (code & 0xff) == (rc & 0xff) ? code : rc;
    // The main database's file name fills the description of open failures; a null name becomes an
    // empty string.
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
    RaiseSqliteCode(extended, message, source, file ? QString::fromUtf8(file) : QString());
}

// SQLite's English text never stands alone: it follows the Polish sentence, as a detail.
void RaiseSqliteCode(int code, const QString& message, const QString& source, const QString& file) {
    int number = 0;
    QString description;
    // A chosen message throws at once with its own description, not the table's.
    if (ChosenNumber(message, number, description))
        throw DaoError(number, source, description);
    number = JetNumberFor(code, message);
    // A call that reached here failed, so a code mapping to 0 still raises the generic error.
    if (number == 0)
        number = 3000;   // a failure whatever the code says
    // Every case throws, so none falls through to the next; each case only decides what fills %1.
    switch (number) {
    case errLockTimeout:
        RaiseLockTimeout(source);
    case errRequired:
        // For a NOT NULL failure the text after "failed:" names the column, for example "t.a".
        Raise(number, source, After(message, QStringLiteral("failed:")));
    case errNoSuchObject:
        Raise(number, source, After(message, QStringLiteral("no such table:")));
    case errObjectExists:
        Raise(number, source, ExistingName(message));
    case 3049:
    case 3051:
    case errNotADatabase:
        // The open and format failures name the database file.
        Raise(number, source, file);
    case 3000:
        // The generic text receives the numeric code, and SQLite's own message is appended as a
        // detail.
        throw DaoError(number, source,
                       JetDescription(number, QString::number(code)) +
                           (message.isEmpty() ? QString() : QStringLiteral(" Szczegóły: ") + message));
    default:
        // Other numbers take SQLite's message as the argument; it shows only where the description
        // has %1.
        Raise(number, source, message);
    }
}

} // namespace dao
