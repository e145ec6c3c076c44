/*
 * Opens database files for the tools' routines with extended result codes, a five-second busy wait
 * and the engine's text rules registered, runs SQL that returns no rows, and copies databases
 * through SQLite's backup interface. Every failure goes through raiseSqliteAt, so each error
 * carries the place it came from and SQLite's own message.
 */
#include "platform/database/SqliteFile.h"

#include "platform/database/Connection.h"
#include "platform/database/FileCopy.h"
#include "platform/database/TextRules.h"

#include <QFileInfo>

namespace vorna::db {

SqliteFile::~SqliteFile() { sqlite3_close_v2(db); }

// Keeps the error number that raiseSqlite picks for rc, but replaces its text with `where` and the
// message SQLite holds on db.
void raiseSqliteAt(sqlite3* db, int rc, const QString& where)
{
    try {
        raiseSqlite(db, rc);
    } catch (const EngineError& e) {
        throw EngineError(e.number(), where + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db)));
    }
}

SqliteFile SqliteFile::open(const QString& file, bool create)
{
    SqliteFile f;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(file.toUtf8().constData(), &f.db, flags, nullptr);
    // sqlite3_open_v2 gives a handle even when it fails, unless memory ran out; the message is
    // read from it, and the destructor closes it.
    if (rc != SQLITE_OK)
        raiseSqliteAt(f.db, rc, file);
    sqlite3_extended_result_codes(f.db, 1);
    sqlite3_busy_timeout(f.db, 5000);
    rc = text::registerOn(f.db);
    if (rc != SQLITE_OK)
        raiseSqliteAt(f.db, rc, file);
    return f;
}

void SqliteFile::exec(const QByteArray& sql, const QString& where) const
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        raiseSqliteAt(db, sqlite3_extended_errcode(db), where);
}

int backupWhole(sqlite3* from, sqlite3* to)
{
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (!b)
        return sqlite3_extended_errcode(to);
    int rc;
    // Step -1 copies every remaining page at once; busy or locked retries after 100 ms, and any
    // other code ends the loop and is returned: SQLITE_DONE when whole.
    do {
        rc = sqlite3_backup_step(b, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(100);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(b);
    return rc;
}

QString copyAside(const QString& dbFile, const QString& suffix, sqlite3* db)
{
    QString target = dbFile + suffix;
    // The first free name wins: with "x.db.bak-3" taken, "x.db.bak-3-2" is tried, then
    // "x.db.bak-3-3".
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = dbFile + suffix + QStringLiteral("-%1").arg(n);
    if (db)
        copyOpenDatabase(db, target);
    else
        copyDatabaseFile(dbFile, target);
    return target;
}

}  // namespace vorna::db
