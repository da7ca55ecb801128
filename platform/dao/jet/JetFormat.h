#pragma once

#include <QDateTime>
#include <QString>

namespace dao::jet {

// Jet's Format for what queries use: named formats ("Short Date", "Fixed" …) and custom date
// (yyyy mm dd hh nn ss …) and number (0 # . , %) patterns, in the Polish regional format.
class JetFormat {
public:
    static QString Date(const QDateTime& value, const QString& format);
    static QString Number(double value, const QString& format);
    static bool IsDateFormat(const QString& format);
};

} // namespace dao::jet
