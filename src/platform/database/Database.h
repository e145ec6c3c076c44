#pragma once
#include <QString>
#include <memory>
#include "platform/runtime/EngineError.h"
#include "platform/runtime/Variant.h"

struct sqlite3;

namespace vorna::db {

class Recordset;
struct TableInfo;

// A database file opened shared; several processes may hold it.
// Copies share one connection, which ends when the last copy goes.
class Database {
public:
    // ReadWrite for the program's own files. ReadOnly for a file the program
    // only reads, which may well be a protected copy: it asks for no write
    // permission, and every write through it raises 3027.
    enum class Access { ReadWrite, ReadOnly };

    Database() = default;
    // Throws EngineError 3024 when the file is missing; for ReadWrite, 3027 when
    // the file or its folder cannot be written. Never creates a file.
    static Database open(const QString& path, Access access = Access::ReadWrite);

    bool isOpen() const { return bool(conn_); }
    // An updatable dynaset over every row of the table (any letter case). A view
    // opens the same way, read-only; it gives each row's identity in a column
    // named rowid.
    // Throws EngineError 3078 for an unknown table.
    Recordset openRecordset(const QString& table) const;

    class Transaction;
    // Begins a transaction on this file's connection (see Transaction below).
    Transaction transaction() const;
    class ReadScope;

    // For the report engine and the schema steps: the raw connection.
    sqlite3* handle() const;
    QString path() const;

    struct Connection;

private:
    std::shared_ptr<Connection> conn_;
    friend class Recordset;
};

// A routine that writes several rows stores all of them or none:
//
//     auto t = db.transaction();        // or: Database::Transaction t(db);
//     ... AddNew/Edit/Update/Delete on any recordset of db (or of a copy of db) ...
//     t.commit();
//
// Leaving the scope without commit() (a return, an exception) rolls back every
// write made since it began. The transaction takes the file's write lock at once
// and keeps it until it ends, so its reads see no other workstation's changes
// meanwhile and its writes cannot meet a lock; other workstations read the rows
// as they were before it until the commit. Beginning raises 3260 when another
// workstation keeps the lock past the engine's wait (about a second).
// A transaction begun inside another is a nested scope: its commit keeps its
// writes for the outer one to commit or roll back, its rollback undoes only its own.
// Each Update or Delete inside a scope is undone alone when it fails (3022, ...)
// and the scope goes on. A lock or disk failure met inside (a commit that
// another workstation's read keeps waiting past the wait raises 3260) rolls back
// the whole outermost transaction at once: every later write and commit until
// the outermost scope ends raises that number, so no half of it is ever stored.
// A scope is not copied or moved; inner scopes end before outer ones.
class Database::Transaction {
public:
    explicit Transaction(const Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Keeps the scope's writes (for the outermost: stores them). Raises on
    // failure, the scope being rolled back then; committing twice does nothing.
    void commit();
    // Undoes the scope's writes now; leaving the scope afterwards does nothing more.
    void rollback();

private:
    std::shared_ptr<Connection> conn_;
    int level_ = 0;
    bool ended_ = false;
};

// A run of reads that share one read transaction instead of each taking and
// dropping the file's shared lock (and checking the file for changes) alone:
//
//     Database::ReadScope reads(db);
//     ... finds and moves on recordsets of db ...
//
// While it is open, the reads see the file as it was at the first of them, and
// other workstations can read but not store: their writes wait for its end (up
// to the engine's wait, then 3260). So a message box ends the shared read of
// every scope before it waits for the user (the reads after it go alone until
// a write ends). Leaving the scope (a return, an
// exception) ends it as end() does; later reads see every change committed by
// then. Inside a Transaction it adds nothing. A write made meanwhile (an Update,
// a Transaction begun) first ends the shared read, so the write takes its lock
// as it would without the scope; once the write is over, the reads that follow
// share a new read transaction until the scope ends. Scopes nest: the outermost
// one's end ends the read. On a Database not open it does nothing. A scope is
// not copied or moved.
class Database::ReadScope {
public:
    explicit ReadScope(const Database& db);
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

    // Ends the scope now; leaving it afterwards does nothing more.
    void end() noexcept;

private:
    std::shared_ptr<Connection> conn_;
    bool ended_ = false;
};

}  // namespace vorna::db
