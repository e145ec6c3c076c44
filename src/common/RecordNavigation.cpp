/*
 * Moves a recordset one step for the navigation buttons and shows the row it reaches through the
 * caller's showCurrentRow. The Silent kind stays put at either end and shows nothing for an empty
 * table. The other kind shows the end-of-table box at an end and on any engine error.
 */
#include "common/RecordNavigation.h"

#include "common/MessageTexts.h"

namespace vorna {

namespace {

// Moves; false when the move passed an end and stepped back.
bool move(db::Recordset& rs, NavigationMove move)
{
    switch (move) {
    case NavigationMove::First: rs.MoveFirst(); return true;
    case NavigationMove::Last: rs.MoveLast(); return true;
    // Moving Next past the last row lands on EOF. Stepping back keeps the last row current, and
    // false tells the caller not to show it again.
    case NavigationMove::Next:
        rs.MoveNext();
        if (rs.EOF()) {
            rs.MovePrevious();
            return false;
        }
        return true;
    case NavigationMove::Previous:
        rs.MovePrevious();
        if (rs.BOF()) {
            rs.MoveNext();
            return false;
        }
        return true;
    }
    return false;
}

}  // namespace

void navigate(db::Recordset& recordset, NavigationMove step, NavigationKind kind,
              const std::function<void()>& showCurrentRow)
{
    if (kind == NavigationKind::Silent) {
        try {
            if (!move(recordset, step))
                return;
        } catch (const EngineError& e) {
            // An empty table has no row to reach: nothing to show.
            if (e.number() != err::NoCurrentRecord)
                throw;
            return;
        }
        showCurrentRow();
        return;
    }
    // Here any engine error, an empty table included, is told only as the end of the table.
    try {
        if (!move(recordset, step)) {
            msg::endOfTable();
            return;
        }
        showCurrentRow();
    } catch (const EngineError&) {
        msg::endOfTable();
    }
}

}  // namespace vorna
