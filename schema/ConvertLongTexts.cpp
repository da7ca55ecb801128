/*
 * Runs dao::LongTextConversion::Run on UpgradeDatabase through dao::SchemaEdit, under the name
 * "CheckDBVersion".
 */
#include "schema/modAktualizacje.h"

#include "platform/dao/LongTextConversion.h"
#include "platform/dao/SchemaEdit.h"

namespace modAktualizacje {

void ConvertLongTexts() {
    dao::SchemaEdit(*UpgradeDatabase, QStringLiteral("CheckDBVersion"), &dao::LongTextConversion::Run);
}

} // namespace modAktualizacje
