/*
 * Defines the frame's program-wide values as namespace globals with their defaults, loads the
 * company settings from the FIRMA table and formats the version text. The conversion helpers check
 * values the way CInt and CDate would: ToInteger rounds and checks the range, ToDate rejects Null
 * and values that give no valid date, and the OrZero and OrEmpty helpers turn Null into a default.
 * ResetProgramValues restores every global here to the value its definition gives, so a new global
 * needs a line in both places.
 */
#include "frame/ProgramValues.h"

#include "frame/XMDIForm.h"
#include "platform/forms/Ui.h"
#include "platform/registry/ProgramFolder.h"
#include "platform/vb/VbError.h"

#include <cmath>
#include <limits>

namespace MainModule {

ProgramVersion App;
QDate dtStart;
short DefMatchingType = 0;
short DefSelectDialog = 0;
short DatabaseKind = 0;
QString strDBUser;
QString strDBPassword;
int JanusUserId = 0;
bool DefJanusAutoDefaultLayout = false;
QString strDefaultViewsName;
vb::Collection<QString> colDefaultLayouts;
QString strDBPath;
QFont DefaultPrintFont = QFont(QString());
qint32 DefaultPrintForeColor = 0;
QPointer<XMDIForm> MDIMain;
bool bExitNoPrompt = false;
dao::DatabasePtr dbMain;
dao::WorkspacePtr wsMain;

double FirmaCenaStandardowa = 0;
QString FirmaDomyslnyPracownik;
QString FirmaSzablonNumerowania;
QString FirmaSzablonNumerowaniaK;
short FirmaDefEtykieta = 0;
short FirmaDefWydrukDrukarka = 0;
short FirmaDefKopiaUmowy = 0;
// Starts at the zero date rather than an invalid QDateTime, the same value ResetProgramValues
// restores.
QDateTime FirmaGodzOd = ZeroDate();
QDateTime FirmaGodzDo = ZeroDate();
short FirmaWizytaDlugosc = 0;

namespace {

[[noreturn]] void InvalidUseOfNull() {
    throw vb::VbError(94, QStringLiteral("Velmora"));
}

// CInt: rounds half to even, and fails outside the 16-bit range.
short ToInteger(const QVariant& value) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        throw vb::VbError(13, QStringLiteral("Velmora"));
    // nearbyint follows the current rounding mode, which by default rounds halves to even: 2.5
    // gives 2, 3.5 gives 4 and -2.5 gives -2.
    const double rounded = std::nearbyint(number);
    // The range is checked on the rounded value: 32767.4 becomes 32767 and passes, while 32767.5
    // rounds to 32768 and fails. NaN and infinity fail through isfinite.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<short>::min() ||
        rounded > std::numeric_limits<short>::max())
        throw vb::VbError(6, QStringLiteral("Velmora"));
    return static_cast<short>(rounded);
}

QDateTime ToDate(const QVariant& value) {
    if (value.isNull())
        InvalidUseOfNull();
    QDateTime result = value.toDateTime();
    // An invalid result means the value could not be read as a date and time at all, which is a
    // different error from Null.
    if (!result.isValid())
        throw vb::VbError(13, QStringLiteral("Velmora"));
    return result;
}

QString TextOrEmpty(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }
short IntegerOrZero(const QVariant& value) { return value.isNull() ? short(0) : ToInteger(value); }
short RequiredInteger(const QVariant& value) {
    if (value.isNull())
        InvalidUseOfNull();
    return ToInteger(value);
}

} // namespace

QString VersionText(const ProgramVersion& version) {
    // The minor part is padded to two digits with '0': Major 1 and Minor 5 give "Wersja 1.05", and
    // a three-digit minor keeps all three digits.
    return QStringLiteral("Wersja %1.%2").arg(version.Major).arg(version.Minor, 2, 10, QLatin1Char('0'));
}

QString VersionTextWithRevision(const ProgramVersion& version) {
    return VersionText(version) + QStringLiteral(".%1").arg(version.Revision);
}

// A valid moment, unlike QDateTime(), so comparisons and arithmetic on an unset company hour still
// work.
QDateTime ZeroDate() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

void LoadCompanySettings(dao::Database& database) {
    dao::RecordsetPtr rs = database.OpenRecordset(QStringLiteral("SELECT * FROM FIRMA"), dao::dbOpenSnapshot);
    // Closes the recordset on every way out, including a throw from a conversion below. A failing
    // Close is swallowed because the destructor may run while an exception is already unwinding.
    struct Closer {
        dao::RecordsetPtr& rs;
        ~Closer() {
            try {
                rs->Close();
            } catch (...) {
            }
        }
    } closer{rs};
    // Reads the named column of the row the recordset currently stands on.
    auto value = [&](const char* column) { return rs->Fields(QString::fromLatin1(column)).Value(); };

    const QVariant price = value("cena_standardowa");
    FirmaCenaStandardowa = price.isNull() ? 0.0 : price.toDouble();
    FirmaDomyslnyPracownik = TextOrEmpty(value("domyslny_pracownik"));
    FirmaSzablonNumerowania = TextOrEmpty(value("szablon_numerowania"));
    FirmaSzablonNumerowaniaK = TextOrEmpty(value("szablon_numerowania_k"));
    FirmaDefEtykieta = IntegerOrZero(value("def_etykieta"));
    FirmaDefWydrukDrukarka = IntegerOrZero(value("def_wydruk_drukarka"));
    FirmaDefKopiaUmowy = IntegerOrZero(value("def_kopia_umowy"));
    FirmaGodzOd = ToDate(value("godz_od"));
    FirmaGodzDo = ToDate(value("godz_do"));
    FirmaWizytaDlugosc = RequiredInteger(value("wizyta_dlugosc"));
}

void ShowHelp() {
    // A key that does nothing visible leaves the user lost: a failure names the file.
    // The opener is not waited for: a failure it tells later is told then.
    const QString path = registry::ProgramDir() + QStringLiteral("/merwast.pdf");
    // The path is captured by value, so tell still works when OpenDocument reports a failure after
    // ShowHelp has returned.
    const auto tell = [path] {
        forms::MsgBox(QStringLiteral("Nie można otworzyć pliku pomocy %1. Sprawdź, czy plik istnieje i czy jest "
                                     "zainstalowany program do przeglądania plików PDF.")
                          .arg(path),
                      forms::vbExclamation);
    };
    // A false return means the failure is already known, so the message is shown at once.
    if (!forms::Ui().OpenDocument(path, tell))
        tell();
}

void SetDefaultPrintLook() {
    // An empty family is the unset state that both the definition and ResetProgramValues give, so
    // a font already chosen is left as it is.
    if (!DefaultPrintFont.family().isEmpty())
        return;
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8);
    font.setBold(false);
    font.setItalic(false);
    font.setStrikeOut(false);
    font.setUnderline(false);
    DefaultPrintFont = font;
    DefaultPrintForeColor = 0;
}

void ResetProgramValues() {
    App = ProgramVersion();
    dtStart = QDate();
    DefMatchingType = 0;
    DefSelectDialog = 0;
    DatabaseKind = 0;
    strDBUser.clear();
    strDBPassword.clear();
    JanusUserId = 0;
    DefJanusAutoDefaultLayout = false;
    strDefaultViewsName.clear();
    colDefaultLayouts.Clear();
    strDBPath.clear();
    // Restores the empty family, so the next SetDefaultPrintLook applies Arial 8 again.
    DefaultPrintFont = QFont(QString());
    DefaultPrintForeColor = 0;
    MDIMain = nullptr;
    bExitNoPrompt = false;
    dbMain.reset();
    wsMain.reset();
    FirmaCenaStandardowa = 0;
    FirmaDomyslnyPracownik.clear();
    FirmaSzablonNumerowania.clear();
    FirmaSzablonNumerowaniaK.clear();
    FirmaDefEtykieta = 0;
    FirmaDefWydrukDrukarka = 0;
    FirmaDefKopiaUmowy = 0;
    FirmaGodzOd = ZeroDate();
    FirmaGodzDo = ZeroDate();
    FirmaWizytaDlugosc = 0;
}

} // namespace MainModule
