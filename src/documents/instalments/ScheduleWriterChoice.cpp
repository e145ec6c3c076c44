/*
 * Picks which of four writers stores a document's schedule, from whether rows are stored, whether
 * the header was just added and whether the count changed. It also tells whether the standing rows
 * are the loaded ones, comparing them column by column through forEachColumn.
 */
#include "documents/instalments/ScheduleWriterChoice.h"

#include <QString>
#include <algorithm>

namespace vorna::documents::instalments {

ScheduleWriter scheduleWriterFor(bool rowsStored, bool headerJustAdded, int32_t countInBox, int32_t loadedCount)
{
    if (!rowsStored)
        return headerJustAdded ? ScheduleWriter::NewDocument : ScheduleWriter::NewRows;
    // Only a document with stored rows can be rewritten or updated in place; for example, a box
    // count of 6 against a loaded 4 gives Rewrite.
    return countInBox != loadedCount ? ScheduleWriter::Rewrite : ScheduleWriter::SameCount;
}

namespace {

bool sameRow(const StoredInstalment& a, const StoredInstalment& b)
{
    bool same = true;
    forEachColumn([&same](const QString&, const Variant& x, const Variant& y) { same = same && x.identical(y); }, a, b);
    return same;
}

}  // namespace

bool sameStoredRows(const std::vector<StoredInstalment>& loaded, const std::vector<StoredInstalment>& standing)
{
    // The four-iterator std::equal returns false when the lengths differ, so an added or removed
    // row counts as a change.
    return std::equal(loaded.begin(), loaded.end(), standing.begin(), standing.end(), sameRow);
}

}  // namespace vorna::documents::instalments
