#pragma once
#include "documents/instalments/SettledSums.h"

#include <cstdint>
#include <vector>

namespace vorna::documents::instalments {

// The writer "Finaliza Gravação" takes for a document's schedule.
enum class ScheduleWriter {
    NewDocument,  // a new document's first rows, with the fixed pass-on rules
    NewRows,      // the rows of a stored document that has none
    Rewrite,      // the stored rows, for another instalment count
    SameCount,    // the stored rows updated in place, the count unchanged
};

// Chosen once, from the rows as they stand when the writer is to store (the
// completion step has required them to be those its panel loaded) and the
// count in the box against the count the show loaded. `headerJustAdded`: the
// window added the document's header and no rows were stored for it since.
ScheduleWriter scheduleWriterFor(bool rowsStored, bool headerJustAdded, int32_t countInBox, int32_t loadedCount);

// Whether the rows as they stand are those a panel loaded: as many, each
// holding what it held in every column a writer rewrites (forEachColumn:
// dates, amounts, receipt, pass-on and the producers' codes), Null as Null.
bool sameStoredRows(const std::vector<StoredInstalment>& loaded, const std::vector<StoredInstalment>& standing);

}  // namespace vorna::documents::instalments
