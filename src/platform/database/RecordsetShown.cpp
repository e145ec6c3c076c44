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
    Impl& r = impl(d_);
    if (shown.d_) {
        shown.d_->settle();
        // Measured against another row's show, the save would overwrite that
        // row's changes by other workstations unseen: a caller's mistake, told.
        if (r.pos.at == Impl::At::Row && !r.onDeleted && shown.d_->currentRowid() != r.pos.rowid)
            raise(err::Reserved, QStringLiteral("Edit measured against the show of another row"));
    }
    Edit();
    r.editShown = shown.d_;
}

void Recordset::Impl::measureAgainstShown(const TableInfo& t, const ShownRow::State& shown, std::vector<int>& changed,
                                          const std::vector<SqlValue>& values, std::vector<char>& used,
                                          QByteArray& condition, std::vector<SqlValue>& conditionValues)
{
    const std::vector<std::optional<SqlValue>> current = shown.currentValues();
    std::vector<int> kept;
    for (int i : changed) {
        const std::optional<SqlValue>& base = current[size_t(i)];
        if (!base) {
            kept.push_back(i);  // not shown: measured against Edit's read as before
            continue;
        }
        used[size_t(i)] = 0;
        if (sameAsShown(t.fields[size_t(i)], *base, values[size_t(i)]))
            continue;
        kept.push_back(i);
        const FieldInfo& f = t.fields[size_t(i)];
        const QByteArray& name = f.quoted;
        if ((f.type == FieldType::Text || f.type == FieldType::Memo) && isBlankText(*base)) {
            // Shown as an empty box, a Null and an empty text are the same to the user.
            condition += " AND (" + name + " IS NULL OR " + name + " = '' COLLATE BINARY OR " + name +
                         " IS ? COLLATE BINARY)";
        } else {
            condition += " AND (" + name + " IS ? COLLATE BINARY OR " + name + " IS ? COLLATE BINARY)";
            conditionValues.push_back(*base);
        }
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
