/*
 * Database::Transaction and ReadScope are scope guards over the shared connection: each opens its
 * scope when built and closes it once, guarded by ended_, either when asked or in its destructor.
 * An uncommitted transaction therefore rolls back when an exception leaves its scope.
 */
#include "platform/database/Connection.h"

namespace vorna::db {

Database::Transaction::Transaction(const Database& db) : conn_(db.conn_)
{
    // A transaction needs an open database, but a ReadScope on a closed one just does nothing.
    if (!conn_)
        raise(err::Reserved, QStringLiteral("database not open"));
    level_ = conn_->beginScope();
}

Database::Transaction::~Transaction() { rollback(); }

void Database::Transaction::commit()
{
    if (ended_)
        return;
    ended_ = true;
    conn_->commitScope(level_);
}

void Database::Transaction::rollback()
{
    if (ended_)
        return;
    ended_ = true;
    conn_->rollbackScope(level_);
}

Database::ReadScope::ReadScope(const Database& db) : conn_(db.conn_)
{
    if (conn_)
        conn_->beginReads();
}

Database::ReadScope::~ReadScope() { end(); }

void Database::ReadScope::end() noexcept
{
    if (ended_ || !conn_)
        return;
    ended_ = true;
    conn_->endReads();
}

}  // namespace vorna::db
