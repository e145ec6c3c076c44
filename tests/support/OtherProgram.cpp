/*
 * Acts as a second program on the same SQLite file, with its own connection and raw SQL, so tests
 * can change data behind a window and read what it stored. columnValue maps SQLite storage classes
 * to QVariant types, and bind maps them back, with text as the fallback. StoredRow compares values
 * through their text, so integer 3 and real 3.0 are equal and Null equals empty text. Table and
 * column names go double-quoted into every statement, and values go as bound parameters through
 * exec.
 */
#include "support/OtherProgram.h"

#include "platform/database/TextRules.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vorna::test {

namespace {

QString quoted(const QString& name) { return u'"' + name + u'"'; }

QVariant columnValue(sqlite3_stmt* s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(s, i));
    case SQLITE_TEXT:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i)));
    // SQL NULL becomes an invalid QVariant, which StoredRow::text reads as Null.
    default: return {};
    }
}

void bind(sqlite3_stmt* s, int i, const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType: sqlite3_bind_null(s, i); break;
    case QMetaType::LongLong: sqlite3_bind_int64(s, i, v.toLongLong()); break;
    case QMetaType::Double: sqlite3_bind_double(s, i, v.toDouble()); break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because the QByteArray is destroyed at the
        // end of this block.
        sqlite3_bind_blob(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    // Every other type, QString included, is bound as its UTF-8 text.
    default: {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

}  // namespace

QString StoredRow::text(const std::string& field) const
{
    const auto it = values.find(field);
    if (it == values.end() || it->second.isNull())
        return {};
    const QVariant& v = it->second;
    // Numbers go through double with 15 significant digits, so 3 and 3.0 both read "3"; blobs read
    // as lower-case hex.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(v.toByteArray().toHex());
    return v.toString();
}

QString StoredRow::whole() const
{
    QString all;
    for (const auto& [field, value] : values)
        all += QString::fromStdString(field) + u'=' + text(field) + u'|';
    return all;
}

bool StoredRow::operator==(const StoredRow& other) const
{
    // Rows are equal when they hold the same field names and each field has the same text.
    if (values.size() != other.values.size())
        return false;
    for (const auto& [field, value] : values)
        if (!other.values.count(field) || text(field) != other.text(field))
            return false;
    return true;
}

OtherProgram::OtherProgram(const QString& databaseFile)
{
    // Opened read-write without create, so a missing file fails the expectation instead of making
    // an empty database.
    EXPECT_EQ(sqlite3_open_v2(databaseFile.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // The schema's text indexes use the engine's collation.
    db::text::registerOn(db_);
    // Waits up to 5000 ms on a locked database instead of failing at once while another connection
    // holds it.
    sqlite3_busy_timeout(db_, 5000);
}

OtherProgram::~OtherProgram() { sqlite3_close(db_); }

std::map<qint64, StoredRow> OtherProgram::rows(const char* table)
{
    std::map<qint64, StoredRow> all;
    sqlite3_stmt* s = nullptr;
    // rowid comes first, so column 0 is the map key and the field loop starts at column 1.
    const QByteArray sql = "SELECT rowid, * FROM " + quoted(QLatin1String(table)).toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    int stepped = SQLITE_DONE;
    while (s && (stepped = sqlite3_step(s)) == SQLITE_ROW) {
        // operator[] creates the row the first time its row id is seen.
        StoredRow& row = all[sqlite3_column_int64(s, 0)];
        for (int i = 1; i < sqlite3_column_count(s); ++i)
            row.values[sqlite3_column_name(s, i)] = columnValue(s, i);
    }
    // A read cut short gives fewer rows, which a check of rows gone or added would take as the table.
    EXPECT_EQ(stepped, SQLITE_DONE) << sql.constData() << ": " << sqlite3_errmsg(db_);
    sqlite3_finalize(s);
    return all;
}

long OtherProgram::count(const char* table)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = "SELECT count(*) FROM " + quoted(QLatin1String(table)).toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    // Stays -1 when the statement cannot be prepared or stepped.
    long n = -1;
    if (s && sqlite3_step(s) == SQLITE_ROW)
        n = long(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    return n;
}

void OtherProgram::remove(const char* table, qint64 rowid)
{
    exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(QLatin1String(table))), {QVariant(rowid)});
}

void OtherProgram::update(const char* table, qint64 rowid, const std::string& field, const QVariant& value)
{
    exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
             .arg(quoted(QLatin1String(table)), quoted(QString::fromStdString(field))),
         {value, QVariant(rowid)});
}

qint64 OtherProgram::insert(const char* table, const StoredRow& row, qint64 rowid)
{
    QStringList columns, marks;
    std::vector<QVariant> values;
    // A rowid of 0 leaves the rowid column out, so SQLite chooses one.
    if (rowid) {
        columns << QStringLiteral("rowid");
        marks << QStringLiteral("?");
        values.push_back(QVariant(rowid));
    }
    for (const auto& [field, value] : row.values) {
        columns << quoted(QString::fromStdString(field));
        marks << QStringLiteral("?");
        values.push_back(value);
    }
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
             .arg(quoted(QLatin1String(table)), columns.join(u','), marks.join(u',')),
         values);
    // The row id of the last insert on this connection.
    return sqlite3_last_insert_rowid(db_);
}

qint64 OtherProgram::recode(const char* table, qint64 rowid, const char* keyField, qint64 key)
{
    const QString t = quoted(QLatin1String(table));
    exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(t, quoted(QLatin1String(keyField))),
         {QVariant(key), QVariant(rowid)});
    // The stamp goes with the row wherever it moves.
    sqlite3_stmt* s = nullptr;
    // The row can sit either at its old rowid or, when keyField is the rowid, at the new key, and
    // ORDER BY puts the old rowid first. For example, rowid 7 recoded to 12 returns 7 if row 7
    // still exists, and 12 if the row moved.
    const QByteArray sql = QStringLiteral("SELECT rowid FROM %1 WHERE rowid = ? OR %2 = ? ORDER BY rowid = ? DESC")
                               .arg(t, quoted(QLatin1String(keyField)))
                               .toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    qint64 now = 0;
    if (s) {
        sqlite3_bind_int64(s, 1, rowid);
        sqlite3_bind_int64(s, 2, key);
        sqlite3_bind_int64(s, 3, rowid);
        if (sqlite3_step(s) == SQLITE_ROW)
            now = sqlite3_column_int64(s, 0);
    }
    sqlite3_finalize(s);
    return now;
}

void OtherProgram::exec(const QString& sql, const std::vector<QVariant>& values)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray text = sql.toUtf8();
    // ASSERT_EQ returns before binding when preparing fails, so no values are bound to a null
    // statement.
    ASSERT_EQ(sqlite3_prepare_v2(db_, text.constData(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    for (size_t i = 0; i < values.size(); ++i)
        bind(s, int(i) + 1, values[i]);
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE) << text.constData() << ": " << sqlite3_errmsg(db_);
    sqlite3_finalize(s);
}

}  // namespace vorna::test
