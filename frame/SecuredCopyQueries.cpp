/*
 * Writes the text of every stored query of the source into the secured copy, creating a missing
 * query first, and reads the text back. A query whose stored text differs, ignoring case and
 * surrounding spaces, is shown by name and collected, and all of them are reported in one error
 * once the loop ends.
 */
#include "frame/SecuredCopy.h"

#include "platform/dao/Database.h"
#include "platform/dao/QueryDef.h"
#include "platform/forms/Ui.h"
#include "platform/vb/VbError.h"

void SecuredCopy::CopyQueries() {
    QStringList differing;
    for (const dao::QueryDefPtr& query : source_.QueryDefs()) {
        dao::QueryDefPtr copy = SecuredDatabase.QueryDefs().Find(query->Name());
        if (!copy)
            copy = SecuredDatabase.CreateQueryDef(query->Name(), QStringLiteral("SELECT * FROM KLIENCI"));
        copy->SetSQL(query->SQL());
        // Read back through the collection by name rather than through the pointer just written,
        // so the stored text is what gets compared.
        const QString stored = SecuredDatabase.QueryDefs()(query->Name()).SQL();
        if (stored.trimmed().toUpper() != query->SQL().trimmed().toUpper()) {
            forms::MsgBox(query->Name(), forms::vbOKOnly);
            differing << query->Name();
        }
    }
    if (!differing.isEmpty())
        throw vb::VbError(5, QStringLiteral("frmMain"),
                          QStringLiteral("Treść zapytań różni się w kopii bazy: ") + differing.join(QStringLiteral(", ")));
}
