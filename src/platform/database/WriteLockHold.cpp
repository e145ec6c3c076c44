/*
 * Opens the database file through SQLite only to reach its file handle, then takes the shared and
 * exclusive locks directly through the file's lock methods. It retries every LockPollMs until it
 * holds them or LockWaitMs has passed, and the destructor releases the lock only when it was
 * taken.
 */
#include "platform/database/WriteLockHold.h"

#include "platform/database/Connection.h"
#include "platform/database/LockWait.h"

namespace vorna::db {

namespace {

constexpr int LockPollMs = 50;

[[noreturn]] void fail(const QString& path, int rc)
{
    throw EngineError(err::DiskOrNetworkError, path + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errstr(rc)));
}

}  // namespace

WriteLockHold::WriteLockHold(const QString& path)
{
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_.db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK)
        fail(path, rc);
    // SQLite opens a file it may not write read-only, and such a file takes no write lock.
    if (sqlite3_db_readonly(db_.db, "main") == 1)
        throw EngineError(err::ReadOnly, path);
    if (sqlite3_file_control(db_.db, "main", SQLITE_FCNTL_FILE_POINTER, &file_) != SQLITE_OK || !file_ ||
        !file_->pMethods)
        throw EngineError(err::DiskOrNetworkError, path);
    for (int waited = 0;; waited += LockPollMs) {
        rc = file_->pMethods->xLock(file_, SQLITE_LOCK_SHARED);
        if (rc == SQLITE_OK)
            rc = file_->pMethods->xLock(file_, SQLITE_LOCK_EXCLUSIVE);
        if (rc == SQLITE_OK) {
            taken_ = true;
            return;
        }
        // Each failed attempt drops back to no lock, including a shared lock just taken, so
        // nothing stays held between polls.
        file_->pMethods->xUnlock(file_, SQLITE_LOCK_NONE);
        // Only a busy result, with extended codes masked down to the primary code, is waited out;
        // any other failure raises.
        if ((rc & 0xFF) != SQLITE_BUSY)
            fail(path, rc);
        // Once the wait is used up the constructor returns with taken_ false instead of raising.
        if (waited >= LockWaitMs)
            return;
        sqlite3_sleep(LockPollMs);
    }
}

WriteLockHold::~WriteLockHold()
{
    if (taken_)
        file_->pMethods->xUnlock(file_, SQLITE_LOCK_NONE);
}

}  // namespace vorna::db
