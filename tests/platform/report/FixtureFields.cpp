/*
 * Fills a report test database with drawn data shaped by the shipped report definitions. fieldUse
 * parses each definition and sorts the fields it touches into keys (selected or joined on), groups
 * and shown fields, and records the tables it reads. freeFields keeps the shown and grouped fields
 * that are not keys and reads each one's declared type and TEXT length. drawRandomFixture then
 * works in one transaction: it copies rows of every read table up to a drawn count and overwrites
 * each free field with values from a Draw seeded by the caller. Key fields keep what selections
 * and joins match on, while everything printed varies.
 */
#include "FixtureFields.h"

#include "platform/database/TextRules.h"
#include "platform/report/Formula.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <variant>

namespace vorna::test {

using namespace report;

ReportDefinition shippedDefinition(const QString& name)
{
    // A file that cannot be read fails the test but is still parsed, as empty text.
    QFile f(QStringLiteral(VORNA_SOURCE_DIR "/reports/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return ReportDefinition::parse(QString::fromUtf8(f.readAll()));
}

namespace {

using FieldSet = std::set<std::pair<QString, QString>>;

// How the shipped definitions use the fields of the tables.
struct FieldUse {
    FieldSet keys;           // selected or joined on
    FieldSet groups;         // grouped on
    FieldSet shown;          // in a column, a sheet's line or a total
    std::set<QString> read;  // the tables rows come from
};

FieldUse fieldUse(const QStringList& definitions)
{
    FieldUse use;
    // Fields are kept as (table, field) pairs in upper case, so uses written in different case
    // count as one.
    auto field = [](const Formula& f) { return std::make_pair(f->text.toUpper(), f->field.toUpper()); };
    // Walks a formula and all its arguments, so a field anywhere inside a selection or join
    // condition counts as a key; a null formula adds nothing.
    std::function<void(const Formula&)> collectKeys = [&](const Formula& f) {
        if (!f)
            return;
        if (f->kind == FormulaNode::Kind::Field)
            use.keys.insert(field(f));
        for (const Formula& a : f->args)
            collectKeys(a);
    };
    for (const QString& name : definitions) {
        const ReportDefinition def = shippedDefinition(name);
        use.read.insert(def.table.toUpper());
        collectKeys(def.selection);
        for (const JoinSpec& j : def.joins)
            collectKeys(j.on);
        // Only groups and columns that are a single field are recorded; a computed one leaves its
        // fields unrecorded.
        for (const GroupSpec& g : def.groups)
            if (g.key->kind == FormulaNode::Kind::Field)
                use.groups.insert(field(g.key));
        for (const ColumnSpec& c : def.columns)
            if (c.value->kind == FormulaNode::Kind::Field)
                use.shown.insert(field(c.value));
        // A total without a value is skipped.
        for (const TotalSpec& t : def.totals)
            if (t.value && t.value->kind == FormulaNode::Kind::Field)
                use.shown.insert(field(t.value));
    }
    return use;
}

struct Connection {
    sqlite3* db = nullptr;
    explicit Connection(const QString& path)
    {
        EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        db::text::registerOn(db);
    }
    ~Connection() { sqlite3_close(db); }
    // A failing statement fails the test with its SQL and SQLite's message but does not stop it;
    // sqlite3_free of a null message does nothing.
    void exec(const QString& sql) const
    {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
            << sql.toStdString() << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    // Returns row ids in ascending order, read at call time, so rows inserted since the last call
    // show up.
    std::vector<qint64> rowids(const QString& table) const
    {
        std::vector<qint64> out;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db,
                           QStringLiteral("SELECT rowid FROM \"%1\" ORDER BY rowid").arg(table).toUtf8().constData(),
                           -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            out.push_back(sqlite3_column_int64(s, 0));
        sqlite3_finalize(s);
        return out;
    }
};

struct TableColumn {
    QString name;
    // The declared type is trimmed and upper-cased, so later comparisons with names like INTEGER
    // hold.
    QString type;
    bool primary = false;
};

std::vector<TableColumn> columnsOf(sqlite3* db, const QString& table)
{
    std::vector<TableColumn> out;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info(?1)", -1, &s, nullptr);
    const QByteArray t = table.toUtf8();
    sqlite3_bind_text(s, 1, t.constData(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW)
        out.push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))),
                       QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))).trimmed().toUpper(),
                       sqlite3_column_int(s, 2) != 0});
    sqlite3_finalize(s);
    return out;
}

// The columns of the table's unique constraints (its row id aside).
std::set<QString> uniqueColumns(sqlite3* db, const QString& table)
{
    std::set<QString> out;
    sqlite3_stmt* s = nullptr;
    // Indexes made for the primary key are left out. Indexes from UNIQUE constraints and unique
    // indexes count, with each of their columns.
    sqlite3_prepare_v2(db,
                       "SELECT upper(i.name) FROM pragma_index_list(?1) AS l, pragma_index_info(l.name) AS i"
                       " WHERE l.\"unique\" AND l.origin <> 'pk'",
                       -1, &s, nullptr);
    const QByteArray t = table.toUtf8();
    sqlite3_bind_text(s, 1, t.constData(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW)
        out.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))));
    sqlite3_finalize(s);
    return out;
}

// All randomness comes from one mt19937 seeded by the caller, so one seed draws the same fixture
// again with the same standard library.
class Draw {
public:
    explicit Draw(unsigned seed) : rng_(seed) {}

    // Both ends are included.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <typename T>
    void shuffle(std::vector<T>& v)
    {
        std::shuffle(v.begin(), v.end(), rng_);
    }

    // A text that prints `length` characters: words or one long word, maybe
    // blanks before and after, maybe stored with its accents apart and with
    // invisible format characters among its letters.
    QString text(int length)
    {
        static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÁÉÍÓÚÂÊÔÃÕÇÀÜ");
        // Blanks before and after come out of the length. For 10, a lead of 3 and a trail of 1
        // leave 6 letters inside; for 2, a lead of 2 leaves no room for anything more.
        const int lead = std::min(length, chance(25) ? between(1, 3) : 0);
        const int trail = std::min(length - lead, chance(25) ? between(1, 3) : 0);
        const int inner = length - lead - trail;
        const bool oneWord = chance(30);
        QString body;
        while (body.size() < inner) {
            const int word = oneWord ? inner : between(1, 14);
            for (int i = 0; i < word && body.size() < inner; ++i)
                body += letters[between(0, int(letters.size()) - 1)];
            // A blank goes in only while at least two places remain, so the body reaches exactly
            // `inner` characters and never ends in a blank.
            if (body.size() + 1 < inner)
                body += u' ';
        }
        const QString t = QString(lead, u' ') + body + QString(trail, u' ');
        // The length counts what prints; a text stored apart holds more characters than that.
        return chance(25) ? storedApart(t) : t;
    }
    // The length may be 0, giving an empty text.
    QString textUpTo(int length) { return text(between(0, length)); }

    QString memo()
    {
        // One memo in ten has twelve paragraphs, and one paragraph in ten runs up to 240
        // characters.
        const int paragraphs = chance(10) ? 12 : between(0, 3);
        QStringList parts;
        for (int i = 0; i < paragraphs; ++i)
            parts << textUpTo(chance(10) ? 240 : 80);
        return parts.join(u'\n');
    }

    // From cents to ten billion, either sign.
    double amount()
    {
        if (chance(5))
            return 0;
        // A mantissa in [1, 10) times a power of ten from 0.01 to a billion, rounded to cents. For
        // example, 3.456 × 0.01 rounds to 0.03, and the largest values are capped at
        // 9999999999.99.
        const double mantissa = std::uniform_real_distribution<double>(1, 10)(rng_);
        const double value = std::min(9999999999.99, std::round(mantissa * std::pow(10.0, between(-2, 9)) * 100) / 100);
        return chance(25) ? -value : value;
    }

    // One to seven digits, as the program gives them.
    qint64 code()
    {
        // Three digits, for example, give a number from 100 to 999.
        const int digits = between(1, 7);
        const qint64 low = qint64(std::pow(10, digits - 1));
        return std::uniform_int_distribution<qint64>(low, low * 10 - 1)(rng_);
    }

private:
    QString storedApart(const QString& t)
    {
        // These are the zero-width space, the zero-width no-break space, the soft hyphen, and the
        // left-to-right and right-to-left marks.
        static const QChar invisible[] = {QChar(0x200B), QChar(0xFEFF), QChar(0x00AD), QChar(0x200E), QChar(0x200F)};
        // The decomposed form stores an accented letter as its base letter plus a combining mark,
        // so Á takes two characters.
        QString stored = t.normalized(QString::NormalizationForm_D);
        // Inserts one to four invisible characters, each at any place from the start to the end.
        for (int i = between(1, 4); i > 0; --i)
            stored.insert(between(0, int(stored.size())), invisible[between(0, 4)]);
        return stored;
    }

    std::mt19937 rng_;
};

// What a value of a free field is set to: a text, a number, or Null.
using Value = std::optional<std::variant<QString, double, qint64>>;

void bind(sqlite3_stmt* s, int index, const Value& v)
{
    // No value binds Null. Text binds its UTF-8 bytes with their count, and SQLite copies them
    // because the bytes die with this block.
    if (!v) {
        sqlite3_bind_null(s, index);
    } else if (const auto* t = std::get_if<QString>(&*v)) {
        const QByteArray bytes = t->toUtf8();
        sqlite3_bind_text(s, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    } else if (const auto* d = std::get_if<double>(&*v)) {
        sqlite3_bind_double(s, index, *d);
    } else {
        sqlite3_bind_int64(s, index, std::get<qint64>(*v));
    }
}

// Sets the field of each row to its value, by row id.
void setValues(const Connection& c, const FreeField& f, const std::vector<std::pair<qint64, Value>>& values)
{
    sqlite3_stmt* s = nullptr;
    // OR IGNORE skips a row whose new value breaks a constraint, so that row keeps the value it
    // had and the step still ends in SQLITE_DONE.
    const QByteArray sql =
        QStringLiteral("UPDATE OR IGNORE \"%1\" SET \"%2\" = ?1 WHERE rowid = ?2").arg(f.table, f.name).toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(c.db, sql.constData(), -1, &s, nullptr), SQLITE_OK) << sql.constData();
    for (const auto& [rowid, value] : values) {
        bind(s, 1, value);
        sqlite3_bind_int64(s, 2, rowid);
        EXPECT_EQ(sqlite3_step(s), SQLITE_DONE) << sql.constData() << ": " << sqlite3_errmsg(c.db);
        // Reset lets the one prepared statement take the next row's values.
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

// A TEXT(1) field is not text here; it falls with the dates and yes/no fields that the fixture
// leaves alone.
bool isText(const FreeField& f) { return f.length > 1 || f.type == QStringLiteral("LONGTEXT"); }
bool isNumber(const FreeField& f)
{
    return f.type == QStringLiteral("DOUBLE") || f.type == QStringLiteral("CURRENCY") ||
           f.type == QStringLiteral("LONG") || f.type == QStringLiteral("INTEGER");
}

// Copies of the table's rows up to a drawn count, each keeping what the
// reports select and join on; its row id and a unique constraint's other
// columns are drawn anew, so the copy is kept (one drawn twice is dropped).
void multiplyRows(const Connection& c, const QString& table, const FieldSet& keys, Draw& draw)
{
    const std::vector<qint64> originals = c.rowids(table);
    // An empty table has nothing to copy from.
    if (originals.empty())
        return;
    const std::set<QString> unique = uniqueColumns(c.db, table);
    QStringList names;
    std::vector<bool> drawn;
    for (const TableColumn& col : columnsOf(c.db, table)) {
        names << u'"' + col.name + u'"';
        // A copy takes a row id of its own: a code as wide as the program gives.
        const bool rowid = col.primary && col.type == QStringLiteral("INTEGER");
        // A column is drawn anew when it is the INTEGER primary key, or when it belongs to a
        // unique constraint without being a key of the reports. Any other column is copied as it
        // is.
        drawn.push_back(rowid ||
                        (unique.count(col.name.toUpper()) && !keys.count({table.toUpper(), col.name.toUpper()})));
    }
    // With 3 rows the table grows to between 3 and 150 rows; with 200 rows it stays at 200.
    const int wanted = draw.between(int(originals.size()), std::max(150, int(originals.size())));
    QString script;
    for (int i = int(originals.size()); i < wanted; ++i) {
        QStringList copied;
        for (qsizetype k = 0; k < names.size(); ++k)
            copied << (drawn[size_t(k)] ? QString::number(draw.code()) : names[k]);
        // Each copy takes a random original, never an earlier copy, and OR IGNORE drops any copy
        // whose drawn code is already taken.
        script += QStringLiteral("INSERT OR IGNORE INTO \"%1\" (%2) SELECT %3 FROM \"%1\" WHERE rowid = %4;\n")
                      .arg(table, names.join(u','), copied.join(u','))
                      .arg(originals[size_t(draw.between(0, int(originals.size()) - 1))]);
    }
    c.exec(script);
}

}  // namespace

std::vector<FreeField> freeFields(const QString& database, const QStringList& definitions)
{
    // Takes the shown and grouped fields, less any that is also a key; these may change without
    // changing which rows a report selects or joins.
    const Connection c(database);
    const FieldUse use = fieldUse(definitions);
    FieldSet fields = use.shown;
    fields.insert(use.groups.begin(), use.groups.end());
    // A type like TEXT(30) gives length 30; any other type gives 0.
    static const QRegularExpression sized(QStringLiteral("^TEXT\\s*\\((\\d+)\\)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    std::vector<FreeField> out;
    for (const auto& field : fields) {
        if (use.keys.count(field))
            continue;
        for (const TableColumn& col : columnsOf(c.db, field.first)) {
            if (col.name.toUpper() != field.second)
                continue;
            const auto m = sized.match(col.type);
            out.push_back({field.first, col.name, col.type, m.hasMatch() ? m.captured(1).toInt() : 0, col.primary,
                           use.groups.count(field) > 0});
        }
    }
    return out;
}

void drawRandomFixture(const QString& database, const QStringList& definitions, unsigned seed)
{
    Draw draw(seed);
    const FieldUse use = fieldUse(definitions);
    const std::vector<FreeField> fields = freeFields(database, definitions);
    const Connection c(database);
    c.exec(QStringLiteral("BEGIN"));
    // Rows are multiplied before values are drawn, so the copies get drawn values too.
    for (const QString& table : use.read)
        multiplyRows(c, table, use.keys, draw);

    for (const FreeField& f : fields) {
        // An INTEGER primary key is the row id itself.
        const bool code = f.primary && f.type == QStringLiteral("INTEGER");
        if (!isText(f) && !isNumber(f))
            continue;  // a date, a yes/no, a one-character code
        std::vector<qint64> rows = c.rowids(f.table);
        std::vector<std::pair<qint64, Value>> values;
        if (code) {
            // Row ids of their own: moved out of the way first, then drawn.
            c.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = -\"%2\"").arg(f.table, f.name));
            // All ids were made negative first, and drawn codes are at least 1, so a drawn code
            // can meet only codes drawn before it, which `taken` rejects. Rows 1 and 2 become -1
            // and -2, then take their drawn codes.
            std::set<qint64> taken;
            for (qint64 rowid : rows) {
                qint64 drawn = draw.code();
                while (!taken.insert(drawn).second)
                    drawn = draw.code();
                values.emplace_back(-rowid, drawn);
            }
        } else if (f.grouped) {
            // Runs of rows of drawn sizes share a value, each run its own.
            draw.shuffle(rows);
            int run = 0;
            for (size_t i = 0; i < rows.size(); ++run) {
                // Runs are 1 to 12 rows long, or 1 to 60 in one case out of five.
                const size_t size = size_t(draw.between(1, draw.chance(20) ? 60 : 12));
                Value value;
                if (isText(f)) {
                    // The run number after a blank makes each run's text differ even when two
                    // drawn texts match. A 30-wide field with run 7 leaves 28 characters for the
                    // drawn text.
                    const QString number = QStringLiteral(" %1").arg(run);
                    value = draw.textUpTo(std::max(0, f.length - int(number.size()))) + number;
                } else {
                    // Numbers count the runs from 1.
                    value = qint64(run + 1);
                }
                for (size_t k = 0; k < size && i < rows.size(); ++k, ++i)
                    values.emplace_back(rows[i], value);
            }
        } else {
            for (qint64 rowid : rows) {
                Value value;
                // One value in twenty is Null; INTEGER fields that are not row ids get the 16-bit
                // range.
                if (draw.chance(5))
                    value = std::nullopt;
                else if (f.type == QStringLiteral("LONGTEXT"))
                    value = draw.memo();
                else if (isText(f))
                    value = draw.textUpTo(f.length);
                else if (f.type == QStringLiteral("DOUBLE") || f.type == QStringLiteral("CURRENCY"))
                    value = draw.amount();
                else if (f.type == QStringLiteral("LONG"))
                    value = draw.code();
                else
                    value = qint64(draw.between(-32768, 32767));
                values.emplace_back(rowid, value);
            }
        }
        setValues(c, f, values);
    }
    c.exec(QStringLiteral("COMMIT"));
}

}  // namespace vorna::test
