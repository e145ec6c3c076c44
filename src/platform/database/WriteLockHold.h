#pragma once
#include "platform/database/SqliteFile.h"

#include <QString>

struct sqlite3_file;

namespace vorna::db {

// The lock SQLite takes to write a database file, taken through the file's
// own lock layer: a workstation reading or writing the file holds a lock that
// refuses it, and while it is held no workstation begins either. Nothing of
// the file is read, so a journal left beside it is not played back into it,
// and the file may be renamed while the lock is held.
class WriteLockHold {
public:
    // Waits for the workstations using the file as long as a write does. Raises
    // EngineError when the file cannot be opened, 3027 when it may not be written.
    explicit WriteLockHold(const QString& path);
    ~WriteLockHold();
    WriteLockHold(const WriteLockHold&) = delete;
    WriteLockHold& operator=(const WriteLockHold&) = delete;

    // False when another workstation held the file for longer than a write waits.
    bool taken() const { return taken_; }

private:
    SqliteFile db_;
    sqlite3_file* file_ = nullptr;
    bool taken_ = false;
};

}  // namespace vorna::db
