/*
 * Defines the two version values and the open-transaction flag, starting at zero and false.
 */
#include "schema/modAktualizacje.h"

namespace modAktualizacje {

double ProgramVersion = 0;
double DatabaseVersion = 0;
bool TransactionOpen = false;

} // namespace modAktualizacje
