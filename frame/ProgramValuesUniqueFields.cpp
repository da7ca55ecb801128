/*
 * Finds the record form's fields whose source column alone makes up a unique index of its table,
 * reading the table definitions from the main navigator's database. Each field is examined under
 * OnErrorResumeNext, so a failure on one field does not stop the others.
 */
#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "platform/dao/TableDef.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

namespace MainModule {

short UniqueFieldCaptions(navigator::XForm& form, QString& captions) {
    captions.clear();
    short count = 0;
    // With no main window or no navigator there is nothing to read: the result is 0 with empty
    // captions.
    dao::Database* database = MDIMain && MDIMain->XNavi ? MDIMain->XNavi->Database() : nullptr;
    if (!database)
        return 0;
    for (const navigator::XField& field : form.XFields()) {
        OnErrorResumeNext([&] {
            const QString table = form.Recordset()->Fields(field.FieldName).SourceTable();
            // A field with no source table is skipped.
            if (table.isEmpty())
                return;
            // Once per index: a column that is the key and has a unique index of its own counts twice.
            for (const dao::IndexPtr& index : database->TableDefs()(table).Indexes()) {
                // Only single-column unique indexes count, and the column name is compared without
                // regard to case; a unique index on two columns does not count for either of them.
                if (!index->Unique() || index->Fields().Count() != 1 ||
                    index->Fields()(0).Name().compare(field.FieldName, Qt::CaseInsensitive) != 0)
                    continue;
                if (!captions.isEmpty())
                    captions += QLatin1Char(',');
                captions += field.Caption;
                ++count;
            }
        });
    }
    return count;
}

} // namespace MainModule
