// The window's recordsets hold the rows there were when it opened; the
// routines that read or delete a document's rows requery them first, so
// that rows other workstations stored meanwhile count too.
#include "documents/DocumentRecord.h"
#include "documents/Form14.h"

namespace vorna::documents {

db::Recordset& Form14::instalmentRowsAsTheyStand()
{
    recordsets_->PARCELAS.Requery();
    return recordsets_->PARCELAS;
}

DocumentInstalments Form14::readDocumentInstalments(int32_t document)
{
    return readInstalmentRun(instalmentRowsAsTheyStand(), document);
}

}  // namespace vorna::documents
