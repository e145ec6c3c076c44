// A window's save measured against what it showed, and finds that see the rows
// other workstations added.
#include "platform/database/FieldValues.h"
#include "platform/database/RecordsetImpl.h"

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

// Whether a value assigned to the field leaves what was shown: a Null text
// shows as an empty box, so writing the empty box back is no change; a date
// compares as a date whatever the stored spelling.
bool sameAsShown(const FieldInfo& f, const SqlValue& shown, const SqlValue& assigned)
{
    if ((f.type == FieldType::Text || f.type == FieldType::Memo) && isBlankText(shown) && isBlankText(assigned))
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

}  // namespace

void ShownRow::State::settle(quint64 rollbacks)
{
    if (rollbacks == rollbacksAtWrite)
        for (auto& [field, value] : written)
            values[field] = std::move(value);
    written.clear();
}

ShownRow Recordset::shownRow() const
{
    Impl& r = impl(d_);
    r.requireRow();
    if (r.rereadCurrent && !r.readAt(r.plain.at, r.pos.rowid, nullptr)) {
        r.onDeleted = true;
        raise(err::RecordDeleted);
    }
    auto state = std::make_shared<ShownRow::State>();
    state->rowid = r.pos.rowid;
    state->values.resize(r.table->fields.size());
    const RowBlock& b = *r.block;
    for (size_t i = 0; i < state->values.size(); ++i) {
        const int cell = (*b.cellOf)[i];
        if (cell >= 0)
            state->values[i] = sqlValueOfCell(b.cells[r.blockRow * b.columns + size_t(cell)], b.bytes);
    }
    ShownRow shown;
    shown.d_ = std::move(state);
    return shown;
}

void Recordset::Edit(const ShownRow& shown)
{
    Edit();
    Impl& r = impl(d_);
    if (!shown.d_ || shown.d_->rowid != r.pos.rowid)
        return;
    shown.d_->settle(r.conn->rollbacks());
    r.editShown = shown.d_;
}

void Recordset::Impl::measureAgainstShown(const TableInfo& t, const ShownRow::State& shown, std::vector<int>& changed,
                                          const std::vector<SqlValue>& values, std::vector<char>& used,
                                          QByteArray& condition, std::vector<SqlValue>& conditionValues)
{
    std::vector<int> kept;
    for (int i : changed) {
        const std::optional<SqlValue>& base = shown.values[size_t(i)];
        if (!base) {
            kept.push_back(i);  // not shown: measured against Edit's read as before
            continue;
        }
        used[size_t(i)] = 0;
        if (sameAsShown(t.fields[size_t(i)], *base, values[size_t(i)]))
            continue;
        kept.push_back(i);
        const QByteArray& name = t.fields[size_t(i)].quoted;
        condition += " AND (" + name + " IS ? COLLATE BINARY OR " + name + " IS ? COLLATE BINARY)";
        conditionValues.push_back(*base);
        conditionValues.push_back(values[size_t(i)]);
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
