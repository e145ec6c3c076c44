/*
 * Implements a recordset over one table or view of a shared SQLite connection: the set is the rows
 * present at open (row ids up to lastRowidAtOpen) followed by the rows this set added, in the
 * order added. Moves and Finds go through seek or advance, which read RowBlocks by row-id ranges
 * in seekRange or, when a criteria's pattern has an index or trigram table, from a candidate id
 * list in seekCandidates; rows read past the one wanted stay in ahead while fresh and untouched.
 * Fields are converted from the current block only when read, and blocks read ahead carry only
 * fields already asked for. AddNew and Edit collect a pending row that Update writes in one
 * guarded statement, raising RecordDeleted or DataChanged instead of overwriting an unseen change.
 * Each public call first passes impl(), which drops own rows that a rollback took away.
 */
#include "platform/database/Recordset.h"

#include "platform/database/FieldValues.h"
#include "platform/database/RecordsetImpl.h"
#include "platform/database/TextRules.h"

#include <QStringList>
#include <algorithm>
#include <ctime>
#include <limits>

namespace vorna::db {

namespace {
// Below every real row id: marks an empty table part in lastRowidAtOpen and an open lower end of a
// row-id range.
constexpr qint64 Lowest = std::numeric_limits<qint64>::min();
}  // namespace

// ---- Impl ------------------------------------------------------------------

Recordset::Impl::Impl(std::shared_ptr<Database::Connection> c, std::shared_ptr<const TableInfo> t)
    : conn(std::move(c)), table(std::move(t))
{
    // Taken now so that impl() reconciles own rows only after a rollback that happens later.
    seenRollbacks = conn->rollbacks();
    // Identity map (field i is cell i) for blocks that carry every field.
    std::vector<int> all(table->fields.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = int(i);
    allCells = std::make_shared<const std::vector<int>>(std::move(all));
    // Nothing has been read yet, so partial blocks start with no field columns and gain them as
    // value() asks for fields.
    wanted.assign(table->fields.size(), 0);
    wantedCells = std::make_shared<const std::vector<int>>(table->fields.size(), -1);
    plain = queriesFor(nullptr);
    // One statement: the first row, and the largest row id that closes the table part.
    // A table finds its largest row id at once; a view works out all its rows for
    // either, so it gives both from one pass.
    const QByteArray largest =
        table->view ? QByteArray("max(rowid) OVER ()") : "(SELECT max(rowid) FROM " + table->quoted + ")";
    Statement s(*conn, "SELECT rowid," + table->columnList + table->withStamp + "," + largest + " FROM " +
                           table->quoted + " ORDER BY rowid LIMIT 1");
    lastRowidAtOpen = Lowest;
    if (s.step()) {
        // Column 0 is the row id, 1..n the fields, then the stamp when the table has one, then the
        // largest row id: with 3 fields that is column 4, or 5 with a stamp.
        const int largestColumn = int(table->fields.size()) + (table->rowStamp.isEmpty() ? 1 : 2);
        // Fixes the table part: a later row above this id belongs to the set only when this set
        // added it.
        lastRowidAtOpen = sqlite3_column_int64(s.get(), largestColumn);
        auto b = newBlock(true);
        b->append(s.get());
        setCurrent(std::move(b), 0);
        arrive(Position{At::Row, block->rowids[0], -1});
    }
}

// Statement texts for one criteria: range reads bind ?1 and ?2 as low and high row ids with the
// criteria's values from ?3, at binds ?1 as the row id with the values from ?2, and ids returns
// only row ids for seekOwn.
Recordset::Impl::Queries Recordset::Impl::queriesFor(const CompiledCriteria* c) const
{
    const QByteArray condition = c ? c->sql : QByteArray();
    const QByteArray select = "SELECT rowid," + table->columnList + table->withStamp + " FROM " + table->quoted + " WHERE ";
    const QByteArray extra = condition.isEmpty() ? QByteArray() : " AND " + condition;
    const QByteArray range = " FROM " + table->quoted + " WHERE rowid BETWEEN ?1 AND ?2" + extra;
    Queries q;
    q.forwardTail = range + " ORDER BY rowid LIMIT ";
    q.backwardTail = range + " ORDER BY rowid DESC LIMIT ";
    q.at = select + "rowid = ?1" + extra;
    q.forwardOne = "SELECT rowid," + table->columnList + table->withStamp + q.forwardTail + '1';
    q.backwardOne = "SELECT rowid," + table->columnList + table->withStamp + q.backwardTail + '1';
    q.ids = "SELECT rowid" + range;
    q.extra = extra;
    if (c) {
        // Only the first pattern whose field has a leading index gives the forced-index scan; its
        // value is the parameter at firstParam.
        for (const CompiledCriteria::Pattern& p : c->patterns) {
            const QByteArray& index = table->leadingIndex[size_t(p.field)];
            if (index.isEmpty())
                continue;
            q.scan = "SELECT rowid FROM " + table->quoted + " INDEXED BY " + index + " WHERE " + p.sql;
            q.scanParam = p.firstParam;
            break;
        }
        // Every pattern on a field with a trigram table gets a scan; candidateScan picks one once
        // the values are known.
        for (const CompiledCriteria::Pattern& p : c->patterns) {
            const QByteArray& trigrams = table->trigramIndex[size_t(p.field)];
            if (!trigrams.isEmpty())
                q.trigramScans.push_back(
                    {"SELECT rowid FROM " + trigrams + " WHERE " + trigrams + " MATCH ?1", p.firstParam});
        }
    }
    return q;
}

const CompiledCriteria& Recordset::Impl::compiled(const QString& criteria)
{
    // Recompiled only when the criteria text changes; statement texts are shared by every criteria
    // that compiles to the same SQL.
    if (!lastQueries || criteria != lastCriteria) {
        CompiledCriteria c = compileCriteria(criteria, *table);
        auto it = queriesByCondition.constFind(c.sql);
        if (it == queriesByCondition.constEnd()) {
            // Bounded cache: at 64 entries it is emptied whole rather than trimmed.
            if (queriesByCondition.size() >= 64)
                queriesByCondition.clear();
            it = queriesByCondition.insert(c.sql, queriesFor(&c));
        }
        lastQueries = &*it;
        lastCompiled = std::move(c);
        lastCriteria = criteria;
    }
    return lastCompiled;
}

std::shared_ptr<RowBlock> Recordset::Impl::newBlock(bool allFields)
{
    // A finished block no one else holds is used again, keeping its allocations.
    std::shared_ptr<RowBlock> b;
    // A use_count of 1 means spare is the block's only owner, so clearing it cannot disturb a
    // block still held as ahead, editRead or current.
    if (spare && spare.use_count() == 1) {
        b = std::move(spare);
        b->rowids.clear();
        b->cells.clear();
        b->bytes.clear();
        b->stamps.clear();
    } else {
        b = std::make_shared<RowBlock>();
    }
    // Every row read carries its stamp: a write or a deletion from it acts only on that row.
    b->stamped = !table->rowStamp.isEmpty();
    // columns counts the fields the block carries, either all of them or the wanted ones; with
    // fields 2 and 5 wanted it is 2.
    b->cellOf = allFields ? allCells : wantedCells;
    b->columns = 0;
    for (int cell : *b->cellOf)
        b->columns += cell >= 0 ? 1 : 0;
    return b;
}

// Adds a field to those read by every later partial block and rebuilds the map in field order:
// with 5 fields and fields 1 and 3 wanted, the map is -1,0,-1,1,-1 and wantedColumns holds the two
// quoted names, each after a comma.
void Recordset::Impl::want(size_t field)
{
    wanted[field] = 1;
    std::vector<int> cells(table->fields.size(), -1);
    wantedColumns.clear();
    int next = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!wanted[i])
            continue;
        cells[i] = next++;
        wantedColumns += ',' + table->fields[i].quoted;
    }
    wantedCells = std::make_shared<const std::vector<int>>(std::move(cells));
    ahead.clear();  // the rows read ahead lack it
}

void Recordset::Impl::setCurrent(std::shared_ptr<RowBlock> b, size_t index)
{
    if (block && block != b && block.use_count() == 1)
        spare = std::move(block);
    block = std::move(b);
    blockRow = index;
    rereadCurrent = false;
}

Variant Recordset::Impl::value(size_t field)
{
    // Set by Update: the current block holds the row as it was before the write, so the first read
    // after it fetches the row again.
    if (rereadCurrent && !readAt(plain.at, pos.rowid, nullptr)) {
        onDeleted = true;
        raise(err::RecordDeleted);
    }
    if (!wanted[field])
        want(field);
    // The map is the block's own, taken when it was read, so it can lack a field wanted since
    // then. The cell is found at blockRow × columns + cell: row 3 of a 2-column block, cell 1, is
    // cells[7].
    int cell = (*block->cellOf)[field];
    if (cell < 0) {
        // A row read ahead without this field: read the whole row now.
        if (!readAt(plain.at, pos.rowid, nullptr)) {
            onDeleted = true;
            raise(err::RecordDeleted);
        }
        // readAt has put a whole-row block in place, where cell and field numbers match.
        cell = int(field);
    }
    // Converted at each read: cheaper than keeping a copy to hand out.
    return variantFromCell(table->fields[field], block->cells[blockRow * block->columns + size_t(cell)], block->bytes);
}

// Reads one row by id into a fresh whole-row block and makes it current; on a miss the current
// block is left as it was.
bool Recordset::Impl::readAt(const QByteArray& sql, qint64 rowid, const CompiledCriteria* c)
{
    Statement s(*conn, sql);
    s.bind(1, rowid);
    if (c)
        for (size_t i = 0; i < c->params.size(); ++i)
            s.bind(int(i) + 2, c->params[i]);
    if (!s.step())
        return false;
    auto b = newBlock(true);
    b->append(s.get());
    setCurrent(std::move(b), 0);
    return true;
}

// Finds the next row of the set from a position, taking the table part before own rows; batch is
// how many rows one read may fetch, the extra ones being kept as read-ahead.
bool Recordset::Impl::seek(bool forward, const Position& from, const Queries& q, const CompiledCriteria* c, int batch,
                           Position& found)
{
    // Forwards the table part comes first, then our own rows; backwards the reverse.
    // When own rows lie above the table part in the order added, the whole set
    // is in rowid order and one range covers both parts.
    const bool oneRange = ownInOrder && !own.empty();
    if (forward) {
        if (from.at == At::End)
            return false;
        if (from.at == At::Row && from.ownIndex >= 0)
            return seekOwn(true, from.ownIndex + 1, q, c, batch, found);
        // From any position that is not a row (the start) the range is open below.
        const qint64 lo = from.at == At::Row ? from.rowid + 1 : Lowest;
        if (oneRange)
            return seekRange(true, lo, own.back(), q, c, batch, found);
        // Table part first; own rows follow only when it has no further match.
        return seekRange(true, lo, lastRowidAtOpen, q, c, batch, found) || seekOwn(true, 0, q, c, batch, found);
    }
    if (from.at == At::Start)
        return false;
    qint64 hi = lastRowidAtOpen;
    if (from.at == At::End || from.ownIndex >= 0) {
        // The own index to go back from: the last own row when coming from the end, the one before
        // the current row otherwise, -1 when there is none.
        const int first = from.at == At::End ? int(own.size()) - 1 : from.ownIndex - 1;
        if (oneRange && first >= 0)
            return seekRange(false, Lowest, own[size_t(first)], q, c, batch, found);
        if (seekOwn(false, first, q, c, batch, found))
            return true;
    } else {
        // From a table-part row: strictly below it, and never above the table part.
        hi = std::min(hi, from.rowid - 1);
    }
    return seekRange(false, Lowest, hi, q, c, batch, found);
}

Recordset::Impl::Position Recordset::Impl::firstOf(std::shared_ptr<RowBlock> b, bool keepRest)
{
    const Position first{At::Row, b->rowids[0], ownIndexOf(b->rowids[0])};
    // The rest is kept only for a batch read; its time and the connection's write mark let later
    // steps check that it still holds.
    if (keepRest && b->size() > 1) {
        ahead.block = b;
        ahead.next = 1;
        ahead.readAt = coarseNow();
        ahead.written = conn->writeMark();
    }
    setCurrent(std::move(b), 0);
    return first;
}

bool Recordset::Impl::seekRange(bool forward, qint64 lo, qint64 hi, const Queries& q, const CompiledCriteria* c,
                                int batch, Position& found)
{
    if (hi == Lowest)
        return false;  // nothing at open, nothing in the range
    const QByteArray* scan = nullptr;
    SqlValue scanValue;
    // When the criteria offer an indexed or trigram scan, rows come from its candidate list
    // instead of a range walk.
    if (c && candidateScan(q, *c, scan, scanValue))
        return seekCandidates(forward, lo, hi, q, *c, *scan, scanValue, batch, found);
    // A single row comes whole until fields have been read from this set; then,
    // like rows read ahead, with those fields (another one reads the whole row).
    const bool allFields = batch == 1 && wantedColumns.isEmpty();
    const QByteArray& columns = allFields ? table->columnList : wantedColumns;
    const QByteArray& tail = forward ? q.forwardTail : q.backwardTail;
    // Rows that are not in the set (another workstation's above the table part,
    // ours inside it) are passed over; when a whole read is passed over, the
    // next one reads more at once.
    const bool sift = !ownAt.empty() || hi > lastRowidAtOpen;
    auto inSet = [&](qint64 rowid) { return (ownAt.count(rowid) != 0) == (rowid > lastRowidAtOpen); };
    int limit = batch;
    while (lo <= hi) {
        // A single whole row uses the ready-made text; otherwise the columns and LIMIT are built
        // here, with wantedColumns carrying its own leading commas.
        const QByteArray sql = allFields && limit == 1 ? (forward ? q.forwardOne : q.backwardOne)
                                                       : "SELECT rowid" + QByteArray(allFields ? "," : "") + columns +
                                                             table->withStamp + tail + QByteArray::number(limit);
        Statement s(*conn, sql);
        s.bind(1, lo);
        s.bind(2, hi);
        if (c)
            for (size_t i = 0; i < c->params.size(); ++i)
                s.bind(int(i) + 3, c->params[i]);
        int read = 0;
        qint64 lastRead = 0;
        auto b = newBlock(allFields);
        if (limit > 1) {
            b->rowids.reserve(size_t(limit));
            b->cells.reserve(size_t(limit) * b->columns);
        }
        while (s.step()) {
            // Rows passed over still count as read, so a read whose rows were all filtered out is
            // told apart from the end of the range.
            ++read;
            lastRead = sqlite3_column_int64(s.get(), 0);
            if (sift && !inSet(lastRead))
                continue;
            b->append(s.get());
        }
        if (b->size() > 0) {
            found = firstOf(std::move(b), batch > 1);
            return true;
        }
        spare = std::move(b);
        // Fewer rows than asked for means the range is used up.
        if (read < limit)
            break;
        // The next read starts past the last row seen, in the direction of the walk.
        if (forward)
            lo = lastRead + 1;
        else
            hi = lastRead - 1;
        // Grows fourfold up to 256, as in 1, 4, 16, 64, 256; a first batch of 1024 falls to 256
        // after one read passed over whole.
        limit = std::min(limit * 4, 256);
    }
    return false;
}

// Prefers the first trigram scan whose pattern value is text with a usable phrase, then the
// leading-index scan; false when neither applies, and the range walk is used instead.
bool Recordset::Impl::candidateScan(const Queries& q, const CompiledCriteria& c, const QByteArray*& scan,
                                    SqlValue& value)
{
    // The pattern is a value of the criteria: whether it holds a run is known only now.
    for (const Queries::TrigramScan& t : q.trigramScans) {
        const auto* pattern = std::get_if<QByteArray>(&c.params[t.param]);
        if (!pattern)
            continue;
        QByteArray phrase = text::trigramPhrase(QString::fromUtf8(*pattern));
        if (phrase.isEmpty())
            continue;
        scan = &t.sql;
        value = std::move(phrase);
        return true;
    }
    if (q.scan.isEmpty())
        return false;
    scan = &q.scan;
    value = c.params[q.scanParam];
    return true;
}

// Finds the next matching row from a sorted list of candidate ids produced by scan, read back in
// chunks under the full criteria; when the file changes meanwhile, the list is made again and the
// walk repeated.
bool Recordset::Impl::seekCandidates(bool forward, qint64 lo, qint64 hi, const Queries& q, const CompiledCriteria& c,
                                     const QByteArray& scan, const SqlValue& pattern, int batch, Position& found)
{
    // Each statement is a read transaction of its own: a long run reads its
    // candidates a batch at a time, by a fixed number of ids so the statement is
    // prepared once per size (a short batch repeats its last id).
    const int width = batch > 1 ? std::min(batch, MaxCandidateBatch) : 1;
    const bool allFields = width == 1;
    QByteArray sql = q.at;
    if (!allFields) {
        sql = "SELECT rowid" + wantedColumns + table->withStamp + " FROM " + table->quoted + " WHERE rowid IN (?1";
        for (int i = 2; i <= width; ++i)
            sql += ",?" + QByteArray::number(i);
        sql += ')' + q.extra + (forward ? " ORDER BY rowid" : " ORDER BY rowid DESC");
    }
    std::vector<qint64> chunk;
    chunk.reserve(size_t(width));
    for (;;) {
        bool seen = false;  // the file has been read unchanged since the scan
        // The list is reused only for the same scan and pattern while this connection's total
        // change count is unchanged.
        if (candidates.scan != scan || candidates.pattern != pattern ||
            candidates.changes != sqlite3_total_changes64(conn->db)) {
            candidates.ids.clear();
            Statement s(*conn, scan);
            s.bind(1, pattern);
            while (s.step())
                candidates.ids.push_back(sqlite3_column_int64(s.get(), 0));
            // Sorted and freed of duplicates so that the lo..hi range can be cut out by binary
            // search.
            std::sort(candidates.ids.begin(), candidates.ids.end());
            candidates.ids.erase(std::unique(candidates.ids.begin(), candidates.ids.end()), candidates.ids.end());
            candidates.scan = scan;
            candidates.pattern = pattern;
            // The data version seen now; a later difference means the file changed after the list
            // was made.
            candidates.version = dataVersion();
            candidates.changes = sqlite3_total_changes64(conn->db);
            seen = true;
        }
        const auto& ids = candidates.ids;
        auto first = std::lower_bound(ids.begin(), ids.end(), lo);
        auto last = std::upper_bound(first, ids.end(), hi);
        bool changed = false;
        for (ptrdiff_t n = last - first, k = 0; k < n && !changed;) {
            chunk.clear();
            for (; k < n && int(chunk.size()) < width; ++k) {
                const qint64 rowid = forward ? first[k] : last[-1 - k];
                // Not in the set: another workstation's above the table part, ours inside it.
                if ((ownAt.count(rowid) != 0) != (rowid > lastRowidAtOpen))
                    continue;
                chunk.push_back(rowid);
            }
            if (chunk.empty())
                break;
            // Read with the whole criteria: the other terms, and a row changed since.
            Statement s(*conn, sql);
            for (int i = 0; i < width; ++i)
                s.bind(i + 1, chunk[std::min(size_t(i), chunk.size() - 1)]);
            for (size_t i = 0; i < c.params.size(); ++i)
                s.bind(width + int(i) + 1, c.params[i]);
            auto b = newBlock(allFields);
            while (s.step())
                b->append(s.get());
            // A change during the reads makes this result uncertain, so the list is made again
            // rather than trusted.
            if (dataVersion() != candidates.version) {
                changed = true;
            } else if (b->size() > 0) {
                found = firstOf(std::move(b), true);
                return true;
            }
            spare = std::move(b);
            seen = true;
        }
        if (!changed && !seen) {
            // Nothing read: a read of the file tells whether the list still holds.
            Statement s(*conn, plain.at);
            s.bind(1, Lowest);
            s.step();
            // Binding Lowest makes the read return no row; only the version after it matters.
            changed = dataVersion() != candidates.version;
        }
        if (!changed)
            return false;
        candidates.scan.clear();  // listed again as the file is now
    }
}

// Stays 0 when the file control reports no version.
unsigned Recordset::Impl::dataVersion() const
{
    unsigned version = 0;
    sqlite3_file_control(conn->db, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    return version;
}

bool Recordset::Impl::seekOwn(bool forward, int first, const Queries& q, const CompiledCriteria* c, int batch,
                              Position& found)
{
    // An index outside the own positions (-1 going back past the first, or one past the end going
    // forward) means no own row is left in that direction.
    if (first < 0 || first >= int(own.size()))
        return false;
    if (ownInOrder) {
        // Their ids rise with their order: a rowid range is a range of own positions.
        const qint64 lo = forward ? own[size_t(first)] : own.front();
        const qint64 hi = forward ? own.back() : own[size_t(first)];
        return seekRange(forward, lo, hi, q, c, batch, found);
    }
    // Out of order: the matching ids of their whole span, and the nearest in own order.
    for (;;) {
        int best = -1;
        {
            // All matching ids across ownLow..ownHigh, kept only when they are ours and lie on the
            // right side of first: with own 50,20,70 and first 1 going forwards, ids 20 and 70
            // qualify, and 20, at index 1, is the nearest.
            Statement s(*conn, q.ids);
            s.bind(1, ownLow);
            s.bind(2, ownHigh);
            if (c)
                for (size_t i = 0; i < c->params.size(); ++i)
                    s.bind(int(i) + 3, c->params[i]);
            while (s.step()) {
                const int i = ownIndexOf(sqlite3_column_int64(s.get(), 0));
                if (i < 0 || (forward ? i < first : i > first))
                    continue;
                if (best < 0 || (forward ? i < best : i > best))
                    best = i;
            }
        }
        if (best < 0)
            return false;
        // Read again under the criteria, since the row may have changed between the two
        // statements.
        if (readAt(q.at, own[size_t(best)], c)) {
            found = Position{At::Row, own[size_t(best)], best};
            return true;
        }
        first = forward ? best + 1 : best - 1;  // changed meanwhile: go on past it
    }
}

void Recordset::Impl::addOwn(qint64 rowid)
{
    if (ownAt.count(rowid))
        return;  // a number given again after a rollback
    if (own.empty()) {
        ownLow = ownHigh = rowid;
    } else {
        ownLow = std::min(ownLow, rowid);
        ownHigh = std::max(ownHigh, rowid);
    }
    // Stays true only while each new id lies above the table part and above the previous own id;
    // once false it stays false until forgetRolledBackRows rebuilds the list.
    ownInOrder = ownInOrder && rowid > lastRowidAtOpen && (own.empty() || rowid > own.back());
    ownAt[rowid] = int(own.size());
    own.push_back(rowid);
}

void Recordset::Impl::renumberOwn(int index, qint64 rowid)
{
    const size_t i = size_t(index);
    ownAt.erase(own[i]);
    own[i] = rowid;
    ownAt[rowid] = index;
    // The span only widens and may still cover the old id; readers filter through ownAt.
    ownLow = std::min(ownLow, rowid);
    ownHigh = std::max(ownHigh, rowid);
    // Still in order only if the new id is above the table part and still between its neighbours.
    ownInOrder = ownInOrder && rowid > lastRowidAtOpen && (i == 0 || own[i - 1] < rowid) &&
                 (i + 1 == own.size() || rowid < own[i + 1]);
}

void Recordset::Impl::forgetRolledBackRows()
{
    seenRollbacks = conn->rollbacks();
    count = -1;
    ahead.clear();
    if (own.empty())
        return;
    std::vector<qint64> kept;
    kept.reserve(own.size());
    {
        Statement s(*conn, "SELECT 1 FROM " + table->quoted + " WHERE rowid = ?1");
        for (qint64 rowid : own) {
            s.bind(1, rowid);
            if (s.step())
                kept.push_back(rowid);
            sqlite3_reset(s.get());
        }
    }
    if (kept.size() == own.size())
        return;
    // Ids taken away are remembered so that their bookmarks stay valid and lead to a deleted row.
    rolledBack.insert(own.begin(), own.end());
    for (qint64 rowid : kept)
        rolledBack.erase(rowid);
    own.clear();
    ownAt.clear();
    ownInOrder = true;
    // Re-adding the kept ids rebuilds ownAt, the span and the order flag from scratch.
    for (qint64 rowid : kept)
        addOwn(rowid);
    if (pos.at == At::Row)
        pos.ownIndex = ownIndexOf(pos.rowid);
}

std::chrono::nanoseconds Recordset::Impl::coarseNow()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

bool Recordset::Impl::ReadAhead::untouched(const Database::Connection& c, const TableInfo& t) const
{
    // The rows ahead lie in row-id order, rising or falling with the run.
    const qint64 a = block->rowids[next], b = block->rowids.back();
    // Asks the connection whether anything was written to this table, in the span of the remaining
    // rows, since the block was read.
    return c.untouchedSince(written, t, std::min(a, b), std::max(a, b));
}

bool Recordset::Impl::ReadAhead::fresh(const Database::Connection& c, const TableInfo& t) const
{
    return coarseNow() - readAt < ReadAheadLifetime && untouched(c, t);
}

bool Recordset::Impl::advance(bool forward, const Queries& q, const CompiledCriteria* c, Position& found)
{
    // A run goes on only from the row the last step reached, in the same direction and with the
    // same criteria, and not from a deleted row; anything else starts a new run.
    const bool continuing = run.length > 0 && pos.at == At::Row && !onDeleted && pos.rowid == run.last &&
                            run.forward == forward && run.plain == (c == nullptr) &&
                            (c == nullptr || run.criteria == lastCriteria);
    if (!continuing) {
        ahead.clear();
        run = Run{forward, c == nullptr, c ? lastCriteria : QString(), 0, 0};
    } else if (ahead.any() && !ahead.fresh(*conn, *table)) {
        // Stale rows are read again; after a write among them the run starts over in single steps.
        if (!ahead.untouched(*conn, *table))
            run.length = 0;
        ahead.clear();
    }
    ++run.length;
    // A fresh row read ahead is handed out without a statement, and next moves on to the row after
    // it.
    if (ahead.any()) {
        const size_t i = ahead.next++;
        const qint64 rowid = ahead.block->rowids[i];
        found = Position{At::Row, rowid, ownIndexOf(rowid)};
        run.last = found.rowid;
        setCurrent(ahead.block, i);
        return true;
    }
    ahead.clear();
    // The batch grows with the run: steps below ReadAheadAfter read one row, then 32 until the run
    // reaches 32, 64 below 128, 256 below 1024 and 1024 after that.
    int batch = run.length < ReadAheadAfter ? 1
                : run.length < 32           ? 32
                : run.length < 128          ? 64
                : run.length < 1024         ? 256
                                            : 1024;
    // A length planned by ReadAhead applies only to the first read of a new run, up to 1024, and
    // is used once.
    if (!continuing && plannedRun > batch)
        batch = std::min(plannedRun, 1024);
    plannedRun = 0;
    if (!seek(forward, pos, q, c, batch, found))
        return false;
    run.last = found.rowid;
    return true;
}

void Recordset::Impl::endRun()
{
    run.length = 0;
    plannedRun = 0;
    ahead.clear();
}

void Recordset::Impl::arrive(const Position& p)
{
    pos = p;
    bof = eof = false;
    onDeleted = false;
}

void Recordset::Impl::dropPending()
{
    // Forgets the pending row and everything Edit and Update track with it; the current row is not
    // touched.
    mode = EditMode::None;
    pending.clear();
    dirty.clear();
    editRead.reset();
    editUsed.clear();
    editShown.reset();
    computed.clear();
    units.clear();
}

void Recordset::Impl::requireRow() const
{
    if (pos.at != At::Row)
        raise(err::NoCurrentRecord);
    if (onDeleted)
        raise(err::RecordDeleted);
}

long Recordset::Impl::countRows()
{
    // A cached count, -1 when unknown; AddNew and deletions keep it current, while MoveLast and
    // rollbacks drop it.
    if (count >= 0)
        return count;
    long n = 0;
    {
        // Rows of the table part still stored, counted by SQLite.
        Statement s(*conn, "SELECT count(*) FROM " + table->quoted + " WHERE rowid <= ?1");
        s.bind(1, lastRowidAtOpen);
        s.step();
        n = long(sqlite3_column_int64(s.get(), 0));
    }
    // Our own rows above the table part are not in that count.
    if (ownHigh > lastRowidAtOpen && !own.empty())
        n += countOwnAbove();
    count = n;
    return n;
}

long Recordset::Impl::countOwnAbove()
{
    const QByteArray between = " FROM " + table->quoted + " WHERE rowid BETWEEN ?1 AND ?2";
    if (ownInOrder) {
        // Added one after another, own rows form a few runs of consecutive ids that
        // no other row can hold: each run is counted by SQLite alone.
        std::vector<std::pair<qint64, qint64>> runs;
        // Groups own ids into runs of consecutive values and gives up past 16: own 101,102,103,110
        // gives the runs 101..103 and 110..110, which takes two counts.
        for (qint64 id : own) {
            if (!runs.empty() && runs.back().second + 1 == id)
                runs.back().second = id;
            else
                runs.emplace_back(id, id);
            if (runs.size() > 16)
                break;
        }
        if (runs.size() <= 16) {
            long n = 0;
            for (const auto& [first, last] : runs) {
                Statement s(*conn, "SELECT count(*)" + between);
                s.bind(1, first);
                s.bind(2, last);
                s.step();
                n += long(sqlite3_column_int64(s.get(), 0));
            }
            return n;
        }
    }
    // Otherwise one pass over the ids above the table part, keeping ours.
    Statement s(*conn, "SELECT rowid" + between);
    // From above the table part, or from the lowest id when nothing was there at open.
    s.bind(1, std::max(ownLow, lastRowidAtOpen == Lowest ? Lowest : lastRowidAtOpen + 1));
    s.bind(2, ownHigh);
    long n = 0;
    while (s.step())
        n += ownAt.count(sqlite3_column_int64(s.get(), 0)) ? 1 : 0;
    return n;
}

QByteArray Recordset::Impl::rowCondition(const TableInfo& t)
{
    // Without stamps a row is found by id alone; with them, the stamp read with the row must still
    // match, and IS lets a null stamp match null.
    if (t.rowStamp.isEmpty())
        return " WHERE rowid=?";
    return " WHERE rowid=? AND " + t.rowStamp + " IS ?";
}

int Recordset::Impl::bindRow(Statement& s, int n, qint64 rowid, const std::optional<SqlValue>& stamp)
{
    // Binds the id after the n-th parameter, then the stamp when given, and returns the last
    // number used.
    s.bind(++n, rowid);
    if (stamp)
        s.bind(++n, *stamp);
    return n;
}

bool Recordset::Impl::rowThere(qint64 rowid, const std::optional<SqlValue>& stamp)
{
    // Tells a row still there under the same stamp apart from one deleted or replaced.
    Statement s(*conn, "SELECT 1 FROM " + table->quoted + rowCondition(*table));
    bindRow(s, 0, rowid, stamp);
    return s.step();
}

bool Recordset::Impl::deleteCurrent(const std::optional<SqlValue>& stamp, const QByteArray& condition,
                                    const std::vector<SqlValue>& values)
{
    Database::Connection& c = *conn;
    // condition and values add further terms that must hold for the row to be deleted.
    const QByteArray sql = "DELETE FROM " + table->quoted + rowCondition(*table) + condition;
    bool changedElsewhere = false;
    try {
        c.inWriteTransaction([&] {
            Statement s(c, sql);
            int n = bindRow(s, 0, pos.rowid, stamp);
            for (const SqlValue& v : values)
                s.bind(++n, v);
            const sqlite3_int64 before = sqlite3_total_changes64(c.db);
            s.step();
            c.noteWrite(*table, pos.rowid, before);
            // A row was deleted, so the call is done; otherwise the extra condition failed if the
            // row is still there, and the row is gone if it is not.
            if (sqlite3_changes(c.db) > 0)
                return;
            if (!condition.isEmpty() && rowThere(pos.rowid, stamp))
                changedElsewhere = true;
            else
                raise(err::RecordDeleted);
        });
    } catch (const EngineError& e) {
        if (e.number() == err::RecordDeleted)
            onDeleted = true;
        throw;
    }
    if (changedElsewhere)
        return false;
    // The position stays at the deleted row's place until the next move.
    onDeleted = true;
    // Testing count > 0 keeps an unknown count (-1) unknown.
    if (count > 0)
        --count;
    return true;
}

// ---- Recordset -------------------------------------------------------------

Recordset::Impl& impl(const std::shared_ptr<Recordset::Impl>& d)
{
    // Every public call passes here: without an Impl it raises ObjectNotSet, and after each
    // rollback the connection has counted since the last look, it reconciles own rows once.
    if (!d)
        raise(err::ObjectNotSet);
    if (d->seenRollbacks != d->conn->rollbacks())
        d->forgetRolledBackRows();
    return *d;
}

QString Recordset::tableName() const { return impl(d_).table->name; }

void Recordset::MoveFirst()
{
    Impl& r = impl(d_);
    r.dropPending();
    r.endRun();
    Impl::Position p;
    if (!r.seek(true, Impl::Position{}, r.plain, nullptr, 1, p))
        raise(err::NoCurrentRecord);
    r.arrive(p);
}

void Recordset::MoveLast()
{
    Impl& r = impl(d_);
    r.dropPending();
    r.endRun();
    Impl::Position p;
    if (!r.seek(false, Impl::Position{Impl::At::End}, r.plain, nullptr, 1, p))
        raise(err::NoCurrentRecord);
    r.arrive(p);
    r.count = -1;  // counted afresh, seeing other workstations' changes
}

void Recordset::MoveNext()
{
    Impl& r = impl(d_);
    if (r.eof)
        raise(err::NoCurrentRecord);
    r.dropPending();
    Impl::Position p;
    if (r.advance(true, r.plain, nullptr, p)) {
        r.arrive(p);
    } else {
        r.endRun();
        r.pos = Impl::Position{Impl::At::End};
        r.eof = true;
        r.bof = false;
        r.onDeleted = false;
    }
}

void Recordset::ReadAhead(int steps)
{
    Impl& r = impl(d_);
    r.endRun();
    // A negative count plans nothing; the plan is used by the next MoveNext, MovePrevious,
    // FindNext or FindPrevious that starts a run.
    r.plannedRun = std::max(steps, 0);
}

void Recordset::MovePrevious()
{
    Impl& r = impl(d_);
    if (r.bof)
        raise(err::NoCurrentRecord);
    r.dropPending();
    Impl::Position p;
    if (r.advance(false, r.plain, nullptr, p)) {
        r.arrive(p);
    } else {
        r.endRun();
        r.pos = Impl::Position{Impl::At::Start};
        r.bof = true;
        r.eof = false;
        r.onDeleted = false;
    }
}

bool Recordset::BOF() const { return impl(d_).bof; }
bool Recordset::EOF() const { return impl(d_).eof; }

long Recordset::RecordCount() const { return impl(d_).countRows(); }

namespace {
enum class Direction { First, Next, Last, Previous };

// First and Last start a new search for one row; Next and Previous go through advance, so repeated
// calls with the same criteria form a run that reads ahead.
void find(Recordset::Impl& r, const QString& criteria, Direction dir)
{
    // Compile before anything changes: an unreadable criteria leaves all as it was.
    const CompiledCriteria& c = r.compiled(criteria);
    r.dropPending();
    using P = Recordset::Impl::Position;
    using A = Recordset::Impl::At;
    P found;
    bool hit = false;
    switch (dir) {
    case Direction::First:
        r.endRun();
        hit = r.seek(true, P{}, *r.lastQueries, &c, 1, found);
        break;
    case Direction::Next: hit = r.advance(true, *r.lastQueries, &c, found); break;
    case Direction::Last:
        r.endRun();
        hit = r.seek(false, P{A::End}, *r.lastQueries, &c, 1, found);
        break;
    case Direction::Previous: hit = r.advance(false, *r.lastQueries, &c, found); break;
    }
    // A miss reads no row, so the current row and its buffer stay as they were.
    r.noMatch = !hit;
    if (hit)
        r.arrive(found);
}
}  // namespace

void Recordset::FindFirst(const QString& criteria) { find(impl(d_), criteria, Direction::First); }
void Recordset::FindNext(const QString& criteria) { find(impl(d_), criteria, Direction::Next); }
void Recordset::FindLast(const QString& criteria) { find(impl(d_), criteria, Direction::Last); }
void Recordset::FindPrevious(const QString& criteria) { find(impl(d_), criteria, Direction::Previous); }
bool Recordset::NoMatch() const { return impl(d_).noMatch; }

void Recordset::AddNew()
{
    Impl& r = impl(d_);
    r.dropPending();
    r.mode = EditMode::Add;
    // Every field starts Null and unassigned; only assigned fields are written, so the others take
    // their defaults.
    r.pending.assign(r.table->fields.size(), SqlValue{});
    r.dirty.assign(r.table->fields.size(), 0);
}

void Recordset::Edit()
{
    Impl& r = impl(d_);
    r.dropPending();
    r.requireRow();
    // Edit starts from the row as stored now.
    if (!r.readAt(r.plain.at, r.pos.rowid, nullptr)) {
        r.onDeleted = true;
        raise(err::RecordDeleted);
    }
    r.mode = EditMode::InProgress;
    r.pending.assign(r.table->fields.size(), SqlValue{});
    r.dirty.assign(r.table->fields.size(), 0);
    // editRead shares the block Edit read, so newBlock does not reuse it and Update can compare
    // against it.
    r.editRead = r.block;
    // editUsed marks the fields this edit read or assigned; Update requires them unchanged.
    r.editUsed.assign(r.table->fields.size(), 0);
    r.computed.assign(r.table->fields.size(), 0);
}

void Recordset::Update()
{
    Impl& r = impl(d_);
    if (r.mode == EditMode::None)
        raise(err::UpdateWithoutAddNew);
    const TableInfo& t = *r.table;
    // Whatever happens, the pending row is gone afterwards: a failed write leaves
    // nothing behind that a later Update could store half of.
    const EditMode mode = r.mode;
    const std::vector<SqlValue> values = std::move(r.pending);
    const std::vector<char> dirty = std::move(r.dirty);
    const std::shared_ptr<RowBlock> editRead = std::move(r.editRead);
    std::vector<char> used = std::move(r.editUsed);
    const std::shared_ptr<ShownRow::State> shown = std::move(r.editShown);
    const std::vector<char> computed = std::move(r.computed);
    const std::vector<std::vector<int>> units = std::move(r.units);
    r.dropPending();

    std::vector<int> changed;
    for (size_t i = 0; i < dirty.size(); ++i)
        if (dirty[i])
            changed.push_back(int(i));
    QByteArray shownCondition;
    std::vector<SqlValue> shownValues;
    // Only an Edit computes the extra condition that measure gives.
    if (mode == EditMode::InProgress)
        Impl::measure(t, shown.get(), units, computed, changed, values, used, shownCondition, shownValues);

    Database::Connection& c = *r.conn;
    if (mode == EditMode::Add) {
        QByteArray sql = "INSERT INTO " + t.quoted;
        if (changed.empty()) {
            sql += " DEFAULT VALUES";
        } else {
            QByteArray cols, marks;
            for (int i : changed) {
                if (!cols.isEmpty()) {
                    cols += ',';
                    marks += ',';
                }
                cols += t.fields[size_t(i)].quoted;
                marks += '?';
            }
            sql += " (" + cols + ") VALUES (" + marks + ')';
        }
        qint64 rowid = 0;
        c.inWriteTransaction([&] {
            Statement s(c, sql);
            for (size_t k = 0; k < changed.size(); ++k)
                s.bind(int(k) + 1, values[size_t(changed[k])]);
            const sqlite3_int64 before = sqlite3_total_changes64(c.db);
            s.step();
            rowid = sqlite3_last_insert_rowid(c.db);
            c.noteWrite(t, rowid, before);
        });
        // The new row joins the end of this set; the current row stays where it was.
        r.addOwn(rowid);
        r.lastModified = rowid;
        if (r.count >= 0)
            ++r.count;
        return;
    }

    if (changed.empty()) {
        r.lastModified = r.pos.rowid;
        return;
    }
    QByteArray sql = "UPDATE " + t.quoted + " SET ";
    int keyField = -1;
    for (size_t k = 0; k < changed.size(); ++k) {
        if (k)
            sql += ',';
        sql += t.fields[size_t(changed[k])].quoted + "=?";
        // A changed field that is the row id moves the row to a new id.
        if (t.fields[size_t(changed[k])].rowidKey)
            keyField = changed[k];
    }
    // The write happens only on the row Edit read (not on one put under its row
    // id since) and while the fields this edit read or assigned still hold what
    // Edit read: another workstation's change in between is not overwritten
    // unseen. The check is part of the UPDATE, so no lock is held between Edit
    // and Update.
    const std::optional<SqlValue> stamp = editRead->stampOf(0);
    sql += Impl::rowCondition(t);
    std::vector<SqlValue> expected;
    // Each used field must still hold what Edit read, compared byte for byte; editRead is a
    // whole-row block, so field i is cell i. Parameters run as new values, then id and stamp, then
    // these: two fields assigned and nothing else read, on a stamped table, bind ?1 and ?2, then
    // ?3 as id, ?4 as stamp, and ?5 and ?6.
    for (size_t i = 0; i < used.size(); ++i) {
        if (!used[i])
            continue;
        sql += " AND " + t.fields[i].quoted + " IS ? COLLATE BINARY";
        expected.push_back(sqlValueOfCell(editRead->cells[i], editRead->bytes));
    }
    sql += shownCondition;
    for (SqlValue& v : shownValues)
        expected.push_back(std::move(v));
    bool changedElsewhere = false;
    bool gone = false;
    c.inWriteTransaction([&] {
        Statement s(c, sql);
        int n = 0;
        for (int i : changed)
            s.bind(++n, values[size_t(i)]);
        n = Impl::bindRow(s, n, r.pos.rowid, stamp);
        for (const SqlValue& v : expected)
            s.bind(++n, v);
        const sqlite3_int64 before = sqlite3_total_changes64(c.db);
        s.step();
        c.noteWrite(t, r.pos.rowid, before);
        // A new key moves the row: its new place is written as well.
        if (const qint64* moved = keyField >= 0 ? std::get_if<qint64>(&values[size_t(keyField)]) : nullptr)
            c.noteWrite(t, *moved, sqlite3_total_changes64(c.db));
        // No row matched: either it was changed elsewhere or it is gone, which rowThere tells
        // apart.
        if (sqlite3_changes(c.db) > 0)
            return;
        if (r.rowThere(r.pos.rowid, stamp))
            changedElsewhere = true;
        else
            gone = true;
    });
    if (gone) {
        // Deleted, or another row put under its row id: nothing written.
        r.onDeleted = true;
        raise(err::RecordDeleted);
    }
    if (changedElsewhere) {
        // Nothing written; the row is shown as it is stored now.
        if (!r.readAt(r.plain.at, r.pos.rowid, nullptr))
            r.onDeleted = true;
        raise(err::DataChanged);
    }
    if (keyField >= 0) {
        // The key is the row id: the row keeps its place under its new id.
        const qint64 newId = std::get<qint64>(values[size_t(keyField)]);
        // An own row keeps its place under the new id; a table-part row moved above the table part
        // joins own so that the set still holds it; one moved within the table part needs nothing
        // more.
        if (r.pos.ownIndex >= 0) {
            r.renumberOwn(r.pos.ownIndex, newId);
        } else if (newId > r.lastRowidAtOpen) {
            r.addOwn(newId);
            r.pos.ownIndex = int(r.own.size()) - 1;
        }
        r.pos.rowid = newId;
    }
    // Adds this write to the shown state: each changed field with its value, or none when it was
    // set as computed.
    if (shown) {
        ShownRow::State::Written written{c.fateOfWrite(), r.pos.rowid, {}};
        for (int i : changed) {
            const bool leftOut = (!computed.empty() && computed[size_t(i)]) || shown->computed[size_t(i)];
            written.values.emplace_back(size_t(i), leftOut ? std::nullopt : std::optional(values[size_t(i)]));
        }
        shown->writes.push_back(std::move(written));
    }
    r.lastModified = r.pos.rowid;
    r.rereadCurrent = true;
}

void Recordset::CancelUpdate()
{
    // Also harmless when nothing is pending: a failed write has already dropped it.
    impl(d_).dropPending();
}

void Recordset::Delete()
{
    Impl& r = impl(d_);
    r.dropPending();
    r.requireRow();
    r.deleteCurrent(r.currentStamp(), {}, {});
}

void Recordset::setComputedField(const QString& name, const Variant& value)
{
    setField(name, value);
    Impl& r = impl(d_);
    // Only Edit tracks computed fields; a failed setField has already thrown.
    if (r.mode == EditMode::InProgress)
        r.computed[size_t(r.table->indexOf(name))] = 1;
}

void Recordset::keepTogether(const QStringList& fields)
{
    Impl& r = impl(d_);
    if (r.mode != EditMode::InProgress)
        raise(err::UpdateWithoutAddNew);
    std::vector<int> unit;
    for (const QString& name : fields) {
        const int i = r.table->indexOf(name);
        if (i < 0)
            raise(err::ItemNotFound, name);
        unit.push_back(i);
    }
    // The unit is kept for Update's measure; unknown names raise before anything is added.
    r.units.push_back(std::move(unit));
}

Recordset::EditMode Recordset::editMode() const { return impl(d_).mode; }

Variant Recordset::field(const QString& name) const
{
    Impl& r = impl(d_);
    const int i = r.table->indexOf(name);
    if (i < 0)
        raise(err::ItemNotFound, name);
    const FieldInfo& f = r.table->fields[size_t(i)];
    // During AddNew an unassigned field reads Null, not its default.
    if (r.mode == EditMode::Add) {
        return r.dirty[size_t(i)] ? variantFromStored(f, r.pending[size_t(i)]) : Variant::null();
    }
    if (r.mode == EditMode::InProgress) {
        // Reading a field during Edit makes Update require it to be unchanged.
        r.editUsed[size_t(i)] = 1;
        if (r.dirty[size_t(i)])
            return variantFromStored(f, r.pending[size_t(i)]);
    }
    r.requireRow();
    return r.value(size_t(i));
}

void Recordset::setField(const QString& name, const Variant& value)
{
    Impl& r = impl(d_);
    if (r.mode == EditMode::None)
        raise(err::UpdateWithoutAddNew);
    try {
        const int i = r.table->indexOf(name);
        if (i < 0)
            raise(err::ItemNotFound, name);
        try {
            // Converted now, so a value the field cannot take fails at assignment and is reported
            // under the field's name.
            r.pending[size_t(i)] = storedValue(r.table->fields[size_t(i)], value);
        } catch (const EngineError& failure) {
            throw FieldValueError(failure, r.table->fields[size_t(i)].name);
        }
        r.dirty[size_t(i)] = 1;
        if (r.mode == EditMode::InProgress)
            r.editUsed[size_t(i)] = 1;
    } catch (...) {
        // A failed assignment abandons the whole pending row.
        r.dropPending();
        throw;
    }
}

Recordset::FieldRef Recordset::operator[](const QString& name) { return FieldRef(*this, name); }

Variant Recordset::bookmark() const
{
    Impl& r = impl(d_);
    r.requireRow();
    return Variant(double(r.pos.rowid));
}

Variant Recordset::LastModified() const
{
    const Impl& r = impl(d_);
    // 0 is taken to mean that no row has been added or updated through this set.
    if (r.lastModified == 0)
        raise(err::NoCurrentRecord);
    return Variant(double(r.lastModified));
}

void Recordset::setBookmark(const Variant& mark)
{
    Impl& r = impl(d_);
    if (!mark.isNumeric() && mark.type() != Variant::Type::Double)
        raise(err::InvalidBookmark);
    const qint64 rowid = qint64(mark.numberValue());
    const Impl::Position p{Impl::At::Row, rowid, r.ownIndexOf(rowid)};
    // A row id above the table part is a bookmark of this set only when it is ours or was ours
    // before a rollback.
    if (p.ownIndex < 0 && rowid > r.lastRowidAtOpen && !r.rolledBack.count(rowid))
        raise(err::InvalidBookmark);
    r.dropPending();
    r.endRun();
    // A row no longer there still becomes the position, marked as deleted.
    const bool present = r.readAt(r.plain.at, rowid, nullptr);
    r.arrive(p);
    r.onDeleted = !present;
}

QStringList Recordset::fieldNames() const
{
    QStringList names;
    for (const FieldInfo& f : impl(d_).table->fields)
        names << f.name;
    return names;
}

// ---- Requery ----------------------------------------------------------------

void Recordset::Requery()
{
    Impl& r = impl(d_);
    // Read in full before it replaces anything: a failed read leaves the set as it was.
    Impl fresh(r.conn, r.table);
    // Move-assigned in place, so this Impl takes the fresh state: a new table part, no own rows
    // and the first row current.
    r = std::move(fresh);
}

}  // namespace vorna::db
