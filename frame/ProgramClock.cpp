#include "frame/ProgramClock.h"

namespace ProgramClock {
namespace {
QDateTime& Fixed() {
    static QDateTime moment;
    return moment;
}
} // namespace

QDateTime Now() { return Fixed().isValid() ? Fixed() : QDateTime::currentDateTime(); }

QDate Today() { return Now().date(); }

void Set(const QDateTime& moment) { Fixed() = moment; }

void Reset() { Fixed() = QDateTime(); }

// An empty TZ already means UTC and a set one its own zone: both are left as they are. The C
// library reads ":/etc/localtime" as the file it reads when TZ is unset (UTC when it is missing),
// and Qt takes that value for the system zone.
void PinSystemZone() {
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace ProgramClock
