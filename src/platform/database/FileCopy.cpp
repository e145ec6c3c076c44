/*
 * Copies a SQLite database to a target path by building the copy in a file named after the target
 * plus ".copying" and renaming it over the target once it is complete. copyDatabaseFile opens the
 * source read-only and passes that connection to copyOpenDatabase, which clears leftovers, runs
 * backUpInto and renames. On a failure the building file and its journal are removed before the
 * error goes on.
 */
#include "platform/database/FileCopy.h"

#include "platform/database/Connection.h"
#include "platform/database/SqliteFile.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace vorna::db {

namespace {

// Closes its connection when it goes out of scope, on a throw as well; sqlite3_close_v2 of a null
// handle does nothing.
struct Handle {
    sqlite3* db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
};

[[noreturn]] void fail(sqlite3* db, int rc, const QString& where)
{
    try {
        raiseSqlite(db, rc);
    } catch (const EngineError& e) {
        throw EngineError(e.number(), e.text() + QStringLiteral(" (") + where + u')');
    }
    raise(err::Reserved, where);
}

// The temporary file a copy is built in, and what SQLite may leave beside it.
void removeBuilding(const QString& building)
{
    QFile::remove(building);
    QFile::remove(building + QStringLiteral("-journal"));
}

void backUpInto(sqlite3* from, const QString& target)
{
    Handle to;
    int rc = sqlite3_open_v2(target.toUtf8().constData(), &to.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        fail(to.db, rc, target);
    // A copy cut short is thrown away whole: nothing to roll back to.
    sqlite3_exec(to.db, "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr);
    rc = backupWhole(from, to.db);
    if (rc != SQLITE_DONE)
        fail(from, rc, target);
    // Closed explicitly so that a failing close is reported; the handle is then cleared so the
    // destructor does not close it a second time.
    rc = sqlite3_close(to.db);
    to.db = nullptr;
    if (rc != SQLITE_OK)
        raise(err::DiskOrNetworkError, target);
}

}  // namespace

void copyOpenDatabase(sqlite3* from, const QString& target)
{
    const QString building = target + QStringLiteral(".copying");
    removeBuilding(building);
    try {
        backUpInto(from, building);
    } catch (...) {
        removeBuilding(building);
        throw;
    }
    if (!renameFile(building, target)) {
        removeBuilding(building);
        raise(err::DiskOrNetworkError, target);
    }
}

void copyDatabaseFile(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile())
        raise(err::FileNotFound, source);
    Handle from;
    const int rc = sqlite3_open_v2(source.toUtf8().constData(), &from.db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        // Extended result codes carry the primary code in their low byte.
        if ((rc & 0xFF) == SQLITE_CANTOPEN)
            raise(err::FileNotFound, source);
        fail(from.db, rc, source);
    }
    sqlite3_extended_result_codes(from.db, 1);
    copyOpenDatabase(from.db, target);
}

bool renameFile(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

}  // namespace vorna::db
