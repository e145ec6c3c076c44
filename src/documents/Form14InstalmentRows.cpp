// The window's recordsets hold the rows there were when it opened; the
// routines that read or delete a document's rows open them again first, so
// that rows other workstations stored meanwhile count too.
#include "documents/DocumentRecord.h"
#include "documents/Form14.h"

#include "common/ProgramState.h"

namespace vorna::documents {

db::Recordset& Form14::rowsAsTheyStand(db::Recordset& windowRecordset)
{
    windowRecordset = vorna::state().MainDatabase.openRecordset(windowRecordset.tableName());
    return windowRecordset;
}

db::Recordset& Form14::instalmentRowsAsTheyStand() { return rowsAsTheyStand(recordsets_->PARCELAS); }

DocumentInstalments Form14::readDocumentInstalments(int32_t document)
{
    return readInstalmentRun(instalmentRowsAsTheyStand(), document);
}

}  // namespace vorna::documents
