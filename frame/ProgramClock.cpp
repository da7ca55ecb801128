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

} // namespace ProgramClock
