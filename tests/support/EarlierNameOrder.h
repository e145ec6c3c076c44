#pragma once
// A database file whose indexes were built while the program's collation still
// sorted texts character by character as folded (Ô after Z), under its earlier
// name, as every file written before names sorted by their letters first.
#include "platform/database/SchemaSteps.h"
#include "platform/database/TableInfo.h"
#include "platform/database/TextRules.h"

#include <QChar>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vorna::test {

inline int earlierNameOrder(void*, int aLen, const void* a, int bLen, const void* b)
{
    const QList<uint> x = QString::fromUtf8(static_cast<const char*>(a), aLen).toUcs4();
    const QList<uint> y = QString::fromUtf8(static_cast<const char*>(b), bLen).toUcs4();
    for (qsizetype i = 0; i < x.size() && i < y.size(); ++i) {
        const char32_t cx = QChar::toCaseFolded(char32_t(x[i]));
        const char32_t cy = QChar::toCaseFolded(char32_t(y[i]));
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : x.size() < y.size() ? -1 : 1;
}

// Names the two orders sort apart, in the order rows are added.
inline const QStringList& namesSortedApart()
{
    static const QStringList names{QStringLiteral("ZETA"),  QStringLiteral("ÔMEGA PREVIDÊNCIA"),
                                   QStringLiteral("NU"),    QStringLiteral("PAX"),
                                   QStringLiteral("ÉPSILON"), QStringLiteral("EPSILON B"),
                                   QStringLiteral("OMEGA"), QStringLiteral("ÂNGELA"),
                                   QStringLiteral("BETA"),  QStringLiteral("ÇARAÍ"),
                                   QStringLiteral("CASA"),  QStringLiteral("ALFA")};
    return names;
}

// The first column of every row the statement gives. A statement that does
// not run fails the test: its empty answer would pass every check of "none".
inline QStringList columnOf(sqlite3* db, const QByteArray& sql)
{
    QStringList out;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << ": " << sql.constData();
        return out;
    }
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(s)) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    if (stepped != SQLITE_DONE)
        ADD_FAILURE() << sqlite3_errmsg(db) << ": " << sql.constData();
    sqlite3_finalize(s);
    return out;
}

// Ends a fill's transaction: committed when nothing failed, else rolled back.
// Empty, or what failed; a COMMIT refused is a fill that stored nothing.
inline QString endFill(sqlite3* db, const QString& failure)
{
    if (!failure.isEmpty()) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return failure;
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
        return {};
    const QString refused = QStringLiteral("COMMIT: ") + QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return refused;
}

// The condition on sqlite_schema.sql of an object that compares in the collation named.
inline QByteArray comparesIn(const char* collation)
{
    return QByteArray("(sql || ' ') GLOB '*COLLATE ") + collation + "[^A-Za-z0-9_]*'";
}

// The indexes of the file kept in a collation (by default the program's).
inline QStringList indexesInTheCollation(sqlite3* db, const char* collation = db::text::CollationName)
{
    return columnOf(db, "SELECT name FROM sqlite_schema WHERE type = 'index' AND " + comparesIn(collation) +
                            " ORDER BY name");
}

// A file as the program left it before files recorded their steps: it
// recorded only the highest, in user_version.
inline void forgetTheRecordOfSteps(const QString& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    EXPECT_EQ(sqlite3_exec(db, (QByteArray("DROP TABLE ") + db::AppliedStepsTable).constData(), nullptr, nullptr,
                           nullptr),
              SQLITE_OK)
        << file.toStdString() << ": " << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The numbered steps of schema/VORNA that `keep` takes, as an earlier program
// had them, copied into `into`.
template <typename Keep>
inline void copySteps(const QString& into, Keep keep)
{
    const QDir source(QStringLiteral(VORNA_SOURCE_DIR "/schema/VORNA"));
    for (const QString& name : source.entryList({QStringLiteral("*.sql")}, QDir::Files))
        if (keep(name.section(u'-', 0, 0).toInt()))
            QFile::copy(source.filePath(name), QDir(into).filePath(name));
}

// Fills every text column of each table indexed in the earlier collation with
// namesSortedApart(), through a connection comparing in the earlier order, as
// a program of that order stores them. Empty, or what failed.
inline QString fillInEarlierOrder(const QString& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const QString failure = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return failure;
    }
    sqlite3_create_collation_v2(db, db::text::EarlierCollationName, SQLITE_UTF8, nullptr, earlierNameOrder, nullptr);
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const QString failure = QStringLiteral("BEGIN: ") + QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return failure;
    }
    QString failure;
    const QStringList tables =
        columnOf(db, "SELECT DISTINCT tbl_name FROM sqlite_schema WHERE type = 'index' AND " +
                         comparesIn(db::text::EarlierCollationName) + " ORDER BY 1");
    for (const QString& table : tables) {
        const QStringList columns =
            columnOf(db, "SELECT '\"' || name || '\"' FROM pragma_table_info('" + table.toUtf8() +
                             "') WHERE upper(type) LIKE '%TEXT%' OR upper(type) LIKE '%CHAR%'");
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, columns.join(u','), QStringList(columns.size(), QStringLiteral("?1")).join(u','));
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, insert.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
            failure = QString::fromUtf8(sqlite3_errmsg(db));
            break;
        }
        for (const QString& name : namesSortedApart()) {
            const QByteArray text = name.toUtf8();
            sqlite3_bind_text(s, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(s) != SQLITE_DONE && failure.isEmpty())
                failure = table + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
    }
    failure = endFill(db, failure);
    sqlite3_close(db);
    return failure;
}

// A file of the steps of schema/VORNA that `keep` takes, as an earlier program
// made it and filled it (fillInEarlierOrder). Empty, or what failed.
template <typename Keep>
inline QString makeEarlierFile(const QString& file, Keep keep)
{
    QTemporaryDir steps;
    copySteps(steps.path(), keep);
    db::applySchemaSteps(steps.path(), file, false);
    forgetTheRecordOfSteps(file);
    return fillInEarlierOrder(file);
}

// The same of every step below `belowStep`.
inline QString makeFileInEarlierOrder(const QString& file, int belowStep)
{
    return makeEarlierFile(file, [belowStep](int step) { return step < belowStep; });
}

// The tables whose rows carry a row stamp.
inline QStringList stampedTables(sqlite3* db)
{
    return columnOf(db, QByteArray("SELECT t.name FROM sqlite_schema t, pragma_table_info(t.name) c"
                                   " WHERE t.type = 'table' AND c.name = '") +
                            db::RowStampColumn + "' ORDER BY 1");
}

// How many rows of a table lack a stamp of their own: none, or one another
// row holds too. Counted from the table itself: its indexes need the
// program's collation.
inline long long rowsWithoutOwnStamp(sqlite3* db, const QByteArray& table)
{
    const QByteArray stamp(db::RowStampColumn);
    return columnOf(db, "SELECT count(coalesce(" + stamp + ", 0)) - count(DISTINCT " + stamp + ") FROM " + table)
        .value(0, QStringLiteral("-1"))
        .toLongLong();
}

}  // namespace vorna::test
