#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace dao::jet {

// Dates as the layer stores them: text "YYYY-MM-DD HH:MM:SS", a time alone on 1899-12-30.
// Values are kept in UTC so that no daylight-saving gap can make a local time invalid.
class JetDate {
public:
    // Reads "yyyy-mm-dd[ time]", "m/d/yyyy[ time]" (US order, as Jet's # literals),
    // "d.m.yyyy[ time]" (Polish order) and a time alone "h:mm[:ss][ AM|PM]".
    static std::optional<QDateTime> Parse(const QString& text);
    static QString ToStorage(const QDateTime& value);
    // Jet's day numbers: days since 1899-12-30, the fraction is the time of day.
    static QDateTime FromSerial(double serial);
    static double ToSerial(const QDateTime& value);
    static QDate Zero() { return QDate(1899, 12, 30); }
    static QDateTime Make(QDate date, QTime time = QTime(0, 0));
};

} // namespace dao::jet
