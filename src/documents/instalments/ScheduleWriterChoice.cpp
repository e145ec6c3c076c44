#include "documents/instalments/ScheduleWriterChoice.h"

#include <algorithm>

namespace vorna::documents::instalments {

ScheduleWriter scheduleWriterFor(bool rowsStored, bool headerJustAdded, int32_t countInBox, int32_t loadedCount)
{
    if (!rowsStored)
        return headerJustAdded ? ScheduleWriter::NewDocument : ScheduleWriter::NewRows;
    return countInBox != loadedCount ? ScheduleWriter::Rewrite : ScheduleWriter::SameCount;
}

namespace {

bool sameRow(const StoredInstalment& a, const StoredInstalment& b)
{
    const auto same = [](const Variant& x, const Variant& y) { return x.identical(y); };
    return same(a.DV1, b.DV1) && same(a.VALOR, b.VALOR) && same(a.VV1, b.VV1) && same(a.DP1, b.DP1) &&
           same(a.VP1, b.VP1) && same(a.DR1, b.DR1) && same(a.VR1, b.VR1) &&
           std::equal(a.R.begin(), a.R.end(), b.R.begin(), same);
}

}  // namespace

bool sameStoredRows(const std::vector<StoredInstalment>& loaded, const std::vector<StoredInstalment>& standing)
{
    return std::equal(loaded.begin(), loaded.end(), standing.begin(), standing.end(), sameRow);
}

}  // namespace vorna::documents::instalments
