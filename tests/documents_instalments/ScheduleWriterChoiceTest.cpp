/*
 * Checks two choices made before a schedule is written back. scheduleWriterFor picks a
 * ScheduleWriter from four inputs: whether rows are stored, whether a header was just added, the
 * count in the box and the count loaded. sameStoredRows tells whether the rows standing now still
 * match the rows the panel loaded. Each case copies the loaded rows, changes one column or the
 * number of rows as another writer would, and expects the match to fail. The test also walks
 * forEachColumn to cover every rewritten column and to pin the order in which they are visited.
 */
#include "documents/instalments/ScheduleWriterChoice.h"

#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

using namespace vorna;
using namespace vorna::documents::instalments;

namespace {

// Builds a stored instalment from fixed values, with only the commission VV1 varying, so two calls
// with the same commission give equal rows. The shares R and the codes P each hold five entries,
// and the last two of each are null.
StoredInstalment row(double commission)
{
    StoredInstalment r;
    r.DV1 = rt::DateSerial(2024, 3, 10);
    r.VALOR = Variant(100.0);
    r.VV1 = Variant(commission);
    r.DP1 = r.DR1 = Variant::null();
    r.VP1 = Variant(0.0);
    r.VR1 = Variant(40.0);
    r.R = {Variant(40.0), Variant(0.0), Variant(0.0), Variant::null(), Variant::null()};
    r.P = {Variant(7), Variant(0), Variant(0), Variant::null(), Variant::null()};
    return r;
}

}  // namespace

TEST(ScheduleWriterChoice, TheWriterFollowsTheRowsAsTheyStand)
{
    // The table shows the rule. Without stored rows, the header flag alone gives NewDocument or
    // NewRows. With stored rows, SameCount comes only when the two counts match and no header was
    // just added. For example, stored rows with a header just added and counts 4 and 0 give
    // Rewrite.
    struct Case {
        const char* what;
        bool rowsStored, headerJustAdded;
        int32_t countInBox, loadedCount;
        ScheduleWriter writer;
    } cases[] = {
        {"a header just added, no rows", false, true, 4, 0, ScheduleWriter::NewDocument},
        {"a stored document without rows", false, false, 4, 0, ScheduleWriter::NewRows},
        {"rows stored elsewhere after the panel opened, same count", true, false, 4, 4, ScheduleWriter::SameCount},
        {"rows stored elsewhere after the header was added", true, true, 4, 0, ScheduleWriter::Rewrite},
        {"another count", true, false, 6, 4, ScheduleWriter::Rewrite},
        {"the same count", true, false, 12, 12, ScheduleWriter::SameCount},
    };
    // Each case's text goes to the failure message, so a broken mapping is named.
    for (const Case& c : cases)
        EXPECT_EQ(scheduleWriterFor(c.rowsStored, c.headerJustAdded, c.countInBox, c.loadedCount), c.writer) << c.what;
}

TEST(ScheduleWriterChoice, RowsAreAsLoadedOnlyWhenEveryValueIsTheSame)
{
    // Four equal rows stand for what the panel loaded.
    const std::vector<StoredInstalment> loaded = {row(300), row(300), row(300), row(300)};
    struct Case {
        const char* what;
        // Changes a copy in place, as another writer would change the rows after the panel loaded
        // them.
        std::function<void(std::vector<StoredInstalment>&)> elsewhere;
        bool same;
    } cases[] = {
        {"untouched", [](auto&) {}, true},
        {"a commission rewritten", [](auto& rows) { rows[2].VV1 = Variant(600.0); }, false},
        {"an instalment received", [](auto& rows) { rows[0].DP1 = rt::DateSerial(2024, 4, 1); }, false},
        {"a pass-on paid", [](auto& rows) { rows[1].DR1 = rt::DateSerial(2024, 4, 1); }, false},
        {"a producer's share moved", [](auto& rows) { rows[3].R[3] = Variant(0.0); }, false},
        {"a producer's code changed", [](auto& rows) { rows[2].P[0] = Variant(8); }, false},
        {"a fifth producer's code given", [](auto& rows) { rows[1].P[4] = Variant(9); }, false},
        {"a due date moved", [](auto& rows) { rows[0].DV1 = rt::DateSerial(2024, 3, 11); }, false},
        {"a row added", [](auto& rows) { rows.push_back(row(300)); }, false},
        {"a row deleted", [](auto& rows) { rows.pop_back(); }, false},
        {"every row deleted", [](auto& rows) { rows.clear(); }, false},
    };
    for (const Case& c : cases) {
        // A fresh copy per case keeps loaded unchanged, so each change is judged alone.
        std::vector<StoredInstalment> standing = loaded;
        c.elsewhere(standing);
        EXPECT_EQ(sameStoredRows(loaded, standing), c.same) << c.what;
    }
    // With no rows on either side the rows still count as loaded, but rows appearing where none
    // were loaded do not.
    EXPECT_TRUE(sameStoredRows({}, {})) << "no rows then, none now";
    EXPECT_FALSE(sameStoredRows({}, loaded)) << "rows stored since a panel found none";
}

// Every column a writer rewrites counts: a row changed elsewhere in any one of
// them alone is no longer the row the panel loaded.
TEST(ScheduleWriterChoice, ARowChangedInAnyRewrittenColumnIsNotAsLoaded)
{
    const StoredInstalment loaded = row(300);
    StoredInstalment standing = loaded;
    QStringList columns;
    // The callback gets each column's name and a reference into standing, so writing through value
    // changes the row that is compared.
    forEachColumn(
        [&](const QString& column, Variant& value) {
            const Variant before = value;
            // A text value differs from the dates, numbers and nulls these columns hold, so a
            // change to any single column must break the match.
            value = Variant(QStringLiteral("ELSEWHERE"));
            EXPECT_FALSE(sameStoredRows({loaded}, {standing})) << column.toStdString();
            // Restoring the column before the next one keeps each check to one column. The check
            // after the loop confirms every column was put back.
            value = before;
            columns << column;
        },
        standing);
    EXPECT_TRUE(sameStoredRows({loaded}, {standing}));
    // Fixes both the set of columns that count and the order forEachColumn visits them: the dates,
    // then the amounts, the producer codes and shares, and VALOR last.
    EXPECT_EQ(columns, QStringList({"DV1", "DP1", "DR1", "VV1", "VP1", "VR1", "P1", "P2", "P3", "P4", "P5", "R1", "R2",
                                    "R3", "R4", "R5", "VALOR"}));
}
