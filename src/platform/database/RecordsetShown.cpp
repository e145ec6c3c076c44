// A window's save and deletion measured against what it showed, and finds that
// see the rows other workstations added. The shown row is known by its row id
// and, on a table with row stamps, the stamp read with it: a row put under that
// row id since is another one, and the shown one counts as deleted (3167).
#include "platform/database/FieldValues.h"
#include "platform/database/RecordsetImpl.h"

#include <algorithm>
#include <cmath>

namespace vorna::db {

namespace {

bool isBlankText(const SqlValue& v)
{
    if (std::holds_alternative<std::monostate>(v))
        return true;
    const QByteArray* text = std::get_if<QByteArray>(&v);
    return text && text->isEmpty();
}

std::optional<double> numberOf(const SqlValue& v)
{
    if (const qint64* i = std::get_if<qint64>(&v))
        return double(*i);
    if (const double* d = std::get_if<double>(&v))
        return *d;
    return std::nullopt;
}

// Whether a Null of the field shows as the empty text would: for a text
// field, unless the show declared it apart.
bool blankAsOne(const FieldInfo& f, bool nullApart)
{
    return (f.type == FieldType::Text || f.type == FieldType::Memo) && !nullApart;
}

// Whether a value assigned to the field leaves what was shown: a Null text
// shows as an empty box, so writing the empty box back is no change; a date
// compares as a date whatever the stored spelling.
bool sameAsShown(const FieldInfo& f, bool nullApart, const SqlValue& shown, const SqlValue& assigned)
{
    if (blankAsOne(f, nullApart) && isBlankText(shown) && isBlankText(assigned))
        return true;
    if (shown.index() != assigned.index()) {
        const std::optional<double> a = numberOf(shown), b = numberOf(assigned);
        return a && b && *a == *b;
    }
    if (f.type == FieldType::DateTime) {
        const QByteArray* a = std::get_if<QByteArray>(&shown);
        const QByteArray* b = std::get_if<QByteArray>(&assigned);
        if (a && b) {
            const auto x = serialFromStoredText(a->constData(), int(a->size()));
            const auto y = serialFromStoredText(b->constData(), int(b->size()));
            if (x && y)
                return std::abs(*x - *y) < 0.5 / 86400.0;
        }
    }
    return shown == assigned;
}

// The stored value must still be the shown one, or already the one assigned
// (when given). A Null text shows as an empty box, so an empty text stored
// elsewhere is the same to the user, unless the field is shown apart: as the
// value shown, and as the value assigned.
void measureAgainst(const FieldInfo& f, bool nullApart, const SqlValue& shown, const SqlValue* assigned,
                    QByteArray& condition, std::vector<SqlValue>& values)
{
    const QByteArray& name = f.quoted;
    const auto holds = [&](const SqlValue& value) -> QByteArray {
        if (blankAsOne(f, nullApart) && isBlankText(value))
            return name + " IS NULL OR " + name + " = '' COLLATE BINARY";
        values.push_back(value);
        return name + " IS ? COLLATE BINARY";
    };
    condition += " AND (" + holds(shown);
    if (assigned)
        condition += " OR " + holds(*assigned);
    condition += ')';
}

// Each field measured brings the field the show put in place of its Null.
void addShownInstead(const ShownRow::State& base, const std::vector<std::optional<SqlValue>>& current,
                     std::vector<size_t>& measured)
{
    const size_t named = measured.size();
    for (size_t k = 0; k < named; ++k) {
        const std::optional<size_t> other = base.shownInstead(measured[k], current);
        if (other && std::find(measured.begin(), measured.end(), *other) == measured.end())
            measured.push_back(*other);
    }
}

}  // namespace

bool ShownRow::State::isNullApart(size_t field) const { return !nullApart.empty() && nullApart[field]; }

std::optional<size_t> ShownRow::State::shownInstead(size_t field,
                                                    const std::vector<std::optional<SqlValue>>& current) const
{
    if (fallback.empty() || fallback[field] < 0 || !current[field] ||
        !std::holds_alternative<std::monostate>(*current[field]))
        return std::nullopt;
    const size_t other = size_t(fallback[field]);
    if (!current[other])
        return std::nullopt;  // no part of the show: never read, or computed
    return other;
}

void ShownRow::State::settle()
{
    using Fate = Database::Connection::WriteFate::State;
    std::erase_if(writes, [](const Written& w) { return w.fate->state == Fate::Undone; });
    size_t stored = 0;
    for (; stored < writes.size() && writes[stored].fate->state == Fate::Stored; ++stored) {
        rowid = writes[stored].rowid;
        for (auto& [field, value] : writes[stored].values)
            values[field] = std::move(value);
    }
    writes.erase(writes.begin(), writes.begin() + std::ptrdiff_t(stored));
}

qint64 ShownRow::State::currentRowid() const { return writes.empty() ? rowid : writes.back().rowid; }

std::vector<std::optional<SqlValue>> ShownRow::State::currentValues() const
{
    std::vector<std::optional<SqlValue>> current = values;
    for (const Written& w : writes)
        for (const auto& [field, value] : w.values)
            current[field] = value;
    return current;
}

ShownRow Recordset::shownRow(const QStringList& computed, const QStringList& nullApart,
                             const std::vector<ShownFallback>& fallbacks, const QStringList& read) const
{
    Impl& r = impl(d_);
    r.requireRow();
    if (r.rereadCurrent && !r.readAt(r.plain.at, r.pos.rowid, nullptr)) {
        r.onDeleted = true;
        raise(err::RecordDeleted);
    }
    auto state = std::make_shared<ShownRow::State>();
    state->rowid = r.pos.rowid;
    state->stamp = r.currentStamp();
    state->values.resize(r.table->fields.size());
    state->computed.assign(r.table->fields.size(), 0);
    const RowBlock& b = *r.block;
    const auto indexOf = [&r](const QString& name) {
        const int i = r.table->indexOf(name);
        if (i < 0)
            raise(err::ItemNotFound, name);
        return size_t(i);
    };
    // Only the fields read through this set: a row read whole (by a find, or
    // after a save) carries the others too, which the window never saw, and
    // the show must not depend on how the row was read. With `read`, nor on
    // what the set read before: the fields read for another row belong to
    // another show.
    std::vector<char> part = r.wanted;
    if (!read.isEmpty()) {
        part.assign(part.size(), 0);
        for (const QString& name : read) {
            const size_t i = indexOf(name);
            // Whether or not the row was read whole: a field never read is no
            // part of any show.
            if (!r.wanted[i] || (*b.cellOf)[i] < 0)
                raise(err::Reserved, QStringLiteral("The show did not read the field: ") + name);
            part[i] = 1;
        }
    }
    for (size_t i = 0; i < state->values.size(); ++i) {
        const int cell = (*b.cellOf)[i];
        if (cell >= 0 && part[i])
            state->values[i] = sqlValueOfCell(b.cells[r.blockRow * b.columns + size_t(cell)], b.bytes);
    }
    for (const QString& name : computed) {
        const size_t i = indexOf(name);
        state->values[i].reset();
        state->computed[i] = 1;
    }
    if (!nullApart.isEmpty() || !fallbacks.empty())
        state->nullApart.assign(r.table->fields.size(), 0);
    for (const QString& name : nullApart)
        state->nullApart[indexOf(name)] = 1;
    if (!fallbacks.empty())
        state->fallback.assign(r.table->fields.size(), -1);
    for (const ShownFallback& f : fallbacks) {
        const size_t field = indexOf(f.field), other = indexOf(f.shows);
        state->fallback[field] = int(other);
        state->nullApart[field] = 1;
        // Without the value the show put, a later measure could not hold it.
        const std::optional<SqlValue>& value = state->values[field];
        if (value && std::holds_alternative<std::monostate>(*value) && !state->values[other])
            raise(err::Reserved, QStringLiteral("The show did not read the field it showed for a Null: ") + f.shows);
    }
    ShownRow shown;
    shown.d_ = std::move(state);
    return shown;
}

void Recordset::Edit(const ShownRow& shown)
{
    Impl& r = impl(d_);
    if (shown.d_) {
        shown.d_->settle();
        // Measured against another row's show, the save would overwrite that
        // row's changes by other workstations unseen: a caller's mistake, told.
        if (r.pos.at == Impl::At::Row && !r.onDeleted && shown.d_->currentRowid() != r.pos.rowid)
            raise(err::Reserved, QStringLiteral("Edit measured against the show of another row"));
    }
    Edit();
    // Edit read what stands under the row id now: another row put there since
    // the show is not the shown one, which is gone.
    if (shown.d_ && shown.d_->stamp != r.editRead->stampOf(0)) {
        r.dropPending();
        r.onDeleted = true;
        raise(err::RecordDeleted);
    }
    r.editShown = shown.d_;
}

void Recordset::Delete(const ShownRow& shown)
{
    if (!shown.d_) {
        Delete();
        return;
    }
    Impl& r = impl(d_);
    r.dropPending();
    ShownRow::State& base = *shown.d_;
    base.settle();
    if (r.pos.at == Impl::At::Row && !r.onDeleted && base.currentRowid() != r.pos.rowid)
        raise(err::Reserved, QStringLiteral("Delete measured against the show of another row"));
    r.requireRow();
    // Every shown field must still hold what the window shows (its own stored
    // saves included): a deletion never discards a change it did not see. The
    // fields shown in place of a Null are among them.
    QByteArray condition;
    std::vector<SqlValue> values;
    const std::vector<std::optional<SqlValue>> current = base.currentValues();
    for (size_t i = 0; i < current.size(); ++i)
        if (current[i])
            measureAgainst(r.table->fields[i], base.isNullApart(i), *current[i], nullptr, condition, values);
    if (r.deleteCurrent(base.stamp, condition, values))
        return;
    // Changed elsewhere: shown as it is stored now.
    if (!r.readAt(r.plain.at, r.pos.rowid, nullptr))
        r.onDeleted = true;
    raise(err::DataChanged);
}

void Recordset::RequireShown(const ShownRow& shown, const QStringList& fields)
{
    Impl& r = impl(d_);
    if (!shown.d_)
        raise(err::NoCurrentRecord);
    ShownRow::State& base = *shown.d_;
    base.settle();
    const qint64 rowid = base.currentRowid();
    r.dropPending();
    r.endRun();
    const bool present = r.readAt(r.plain.at, rowid, nullptr);
    r.arrive({Impl::At::Row, rowid, r.ownIndexOf(rowid)});
    r.onDeleted = !present;
    if (!present || r.currentStamp() != base.stamp) {
        r.onDeleted = true;
        raise(err::RecordDeleted);
    }
    const std::vector<std::optional<SqlValue>> current = base.currentValues();
    std::vector<size_t> measured;
    if (fields.isEmpty()) {
        for (size_t i = 0; i < current.size(); ++i)
            if (current[i])
                measured.push_back(i);
    } else {
        for (const QString& name : fields) {
            const int i = r.table->indexOf(name);
            if (i < 0)
                raise(err::ItemNotFound, name);
            if (!current[size_t(i)])
                raise(err::Reserved, QStringLiteral("Measured against a field the show did not read: ") + name);
            measured.push_back(size_t(i));
        }
        addShownInstead(base, current, measured);
    }
    QByteArray condition;
    std::vector<SqlValue> values;
    for (size_t i : measured)
        measureAgainst(r.table->fields[i], base.isNullApart(i), *current[i], nullptr, condition, values);
    Statement s(*r.conn, "SELECT 1 FROM " + r.table->quoted + Impl::rowCondition(*r.table) + condition);
    int n = Impl::bindRow(s, 0, rowid, base.stamp);
    for (const SqlValue& v : values)
        s.bind(++n, v);
    if (!s.step())
        raise(err::DataChanged);
}

void Recordset::Impl::measure(const TableInfo& t, const ShownRow::State* shown,
                              const std::vector<std::vector<int>>& units, const std::vector<char>& computed,
                              std::vector<int>& changed, const std::vector<SqlValue>& values, std::vector<char>& used,
                              QByteArray& condition, std::vector<SqlValue>& conditionValues)
{
    const size_t n = t.fields.size();
    const std::vector<std::optional<SqlValue>> current =
        shown ? shown->currentValues() : std::vector<std::optional<SqlValue>>(n);
    std::vector<char> assigned(n, 0);
    for (int i : changed)
        assigned[size_t(i)] = 1;
    const auto isComputed = [&](size_t i) { return !computed.empty() && computed[i]; };
    const auto nullApart = [&](size_t i) { return shown && shown->isNullApart(i); };
    // Written on its own: a value the save computes, a field not shown, or one
    // assigned other than shown.
    const auto writtenAlone = [&](size_t i) {
        return isComputed(i) || !current[i] || !sameAsShown(t.fields[i], nullApart(i), *current[i], values[i]);
    };
    std::vector<size_t> measuredAgainstShow;
    std::vector<char> together(n, 0);
    for (const std::vector<int>& unit : units) {
        const bool written = std::any_of(unit.begin(), unit.end(), [&](int i) {
            return assigned[size_t(i)] && !isComputed(size_t(i)) && writtenAlone(size_t(i));
        });
        if (written)
            for (int i : unit)
                together[size_t(i)] = 1;
    }
    std::vector<int> kept;
    for (int k : changed) {
        const size_t i = size_t(k);
        if (isComputed(i)) {
            used[i] = 0;  // written, never measured
            kept.push_back(k);
            continue;
        }
        if (!current[i]) {
            kept.push_back(k);  // not shown: measured against Edit's read
            continue;
        }
        used[i] = 0;
        if (!together[i] && !writtenAlone(i))
            continue;
        kept.push_back(k);
        measureAgainst(t.fields[i], nullApart(i), *current[i], &values[i], condition, conditionValues);
        measuredAgainstShow.push_back(i);
    }
    // The unit's fields the save leaves alone must still hold what it saw.
    for (size_t i = 0; i < n; ++i) {
        if (!together[i] || assigned[i] || isComputed(i))
            continue;
        if (current[i]) {
            measureAgainst(t.fields[i], nullApart(i), *current[i], nullptr, condition, conditionValues);
            measuredAgainstShow.push_back(i);
        } else {
            used[i] = 1;
        }
    }
    if (shown) {
        const size_t own = measuredAgainstShow.size();
        addShownInstead(*shown, current, measuredAgainstShow);
        for (size_t k = own; k < measuredAgainstShow.size(); ++k) {
            const size_t i = measuredAgainstShow[k];
            if (!isComputed(i))
                measureAgainst(t.fields[i], nullApart(i), *current[i], nullptr, condition, conditionValues);
        }
    }
    changed = std::move(kept);
}

// ---- rows added elsewhere ---------------------------------------------------

void Recordset::Impl::takeInNewRows()
{
    if (table->view)
        return;
    Statement s(*conn, "SELECT max(rowid) FROM " + table->quoted);
    if (!s.step() || sqlite3_column_type(s.get(), 0) == SQLITE_NULL)
        return;
    const qint64 largest = sqlite3_column_int64(s.get(), 0);
    if (largest <= lastRowidAtOpen)
        return;
    // The set becomes the table as it stands, in row-id order; this set's own
    // additions are now rows of it like any other.
    lastRowidAtOpen = largest;
    own.clear();
    ownAt.clear();
    ownInOrder = true;
    ownLow = ownHigh = 0;
    pos.ownIndex = -1;
    count = -1;
    candidates = {};
    endRun();
}

void Recordset::FindFirstAsStored(const QString& criteria)
{
    FindFirst(criteria);
    if (!NoMatch())
        return;
    impl(d_).takeInNewRows();
    FindFirst(criteria);
}

}  // namespace vorna::db
