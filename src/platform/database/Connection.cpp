/*
 * Wraps one SQLite handle with a cache of prepared statements, nested scopes of work, a shared
 * read transaction, a log of recent writes and per-table descriptions, and turns SQLite result
 * codes into the engine's numbered errors thrown as EngineError. Statement borrows a prepared
 * statement through acquire and hands it back through release when it dies, so execute and table
 * both run through that cache. Level 1 of a scope of work is BEGIN IMMEDIATE and deeper levels are
 * savepoints; commits and rollbacks keep depth_, pendingFates_ and abandoned_ in step. The shared
 * read transaction is closed while any scope of work is open and reopened when depth_ returns to
 * zero. A failure the transaction cannot survive abandons it, and later calls in the same scopes
 * raise the stored number until the outermost scope ends.
 */
#include "platform/database/Connection.h"

#include "platform/runtime/Runtime.h"

#include <QRegularExpression>
#include <algorithm>
#include <new>
#include <vector>

namespace vorna::db {

namespace {

// Maps an engine error number to its Portuguese message; any number without a case here gets the
// reserved-error text.
QString standardText(int number)
{
    switch (number) {
    case err::UpdateWithoutAddNew: return QStringLiteral("Update ou CancelUpdate sem AddNew ou Edit.");
    case err::NoCurrentRecord: return QStringLiteral("Nenhum registro atual.");
    case err::DuplicateKey:
        return QStringLiteral(
            "A alteração não foi feita porque criaria valores duplicados "
            "em um índice ou chave primária.");
    case err::FileNotFound: return QStringLiteral("Arquivo de banco de dados não encontrado.");
    case err::SyntaxError: return QStringLiteral("Erro de sintaxe na expressão de critério.");
    case err::TableNotFound: return QStringLiteral("Tabela não encontrada.");
    case err::FieldTooSmall:
        return QStringLiteral("O campo é pequeno demais para aceitar a quantidade de dados informada.");
    case err::RecordDeleted: return QStringLiteral("Registro excluído.");
    case err::DataChanged:
        return QStringLiteral("Não foi possível gravar; os dados foram alterados por outro usuário desde a edição.");
    case err::InvalidBookmark: return QStringLiteral("Indicador inválido.");
    case err::ObjectNotSet: return QStringLiteral("Variável de objeto não definida.");
    case err::RecordLocked: return QStringLiteral("Não foi possível gravar; registro bloqueado por outro usuário.");
    case err::ItemNotFound: return QStringLiteral("Item não encontrado nesta coleção.");
    case err::DiskFull: return QStringLiteral("Não há espaço suficiente no disco.");
    case err::ReadOnly: return QStringLiteral("O banco de dados é somente leitura.");
    case err::DiskReadError: return QStringLiteral("Erro de leitura do disco.");
    case err::DiskOrNetworkError: return QStringLiteral("Erro de disco ou de rede.");
    case err::OutOfMemory: return QStringLiteral("Memória insuficiente.");
    case err::DatabaseDamaged:
        return QStringLiteral(
            "Não foi possível abrir o banco de dados: formato não reconhecido "
            "ou arquivo danificado.");
    case err::UnknownName: return QStringLiteral("Nome de campo não reconhecido no critério.");
    case err::NullNotAllowed: return QStringLiteral("O campo não pode conter um valor nulo.");
    case err::RuleViolated: return QStringLiteral("O valor viola uma regra de validação do campo.");
    case err::CriteriaTypeMismatch: return QStringLiteral("Tipo de dados incompatível na expressão de critério.");
    default: return QStringLiteral("Erro reservado.");
    }
}

// Quotes a name as an SQL identifier in UTF-8: each embedded double quote is doubled and the whole
// is wrapped, so a"b becomes "a""b".
QByteArray quoteName(const QString& name)
{
    QByteArray q = name.toUtf8();
    q.replace('"', "\"\"");
    return '"' + q + '"';
}

FieldInfo describeField(const QString& name, const QString& declared, bool notNull, bool soleIntegerKey)
{
    FieldInfo f;
    f.name = name;
    f.quoted = quoteName(name);
    f.notNull = notNull;
    const QString t = declared.trimmed().toUpper();
    // A size in parentheses makes a sized Text field, with spaces allowed around it: " varchar (
    // 20 ) " becomes Text of size 20. Bare TEXT without a size falls to the Memo case below.
    static const QRegularExpression sized(QStringLiteral(R"(^(TEXT|VARCHAR|CHAR)\s*\(\s*(\d+)\s*\)$)"));
    if (auto m = sized.match(t); m.hasMatch()) {
        f.type = FieldType::Text;
        f.size = m.captured(2).toInt();
    } else if (t == u"TEXT" || t == u"MEMO" || t == u"LONGTEXT") {
        f.type = FieldType::Memo;
    } else if (t == u"INTEGER" && soleIntegerKey) {
        // Only a sole key declared exactly INTEGER aliases SQLite's rowid, so it is read as Long
        // and marked rowidKey; an INT or LONG key stays a plain Long without the flag.
        f.type = FieldType::Long;
        f.rowidKey = true;
    } else if (t == u"INTEGER" || t == u"SHORT" || t == u"SMALLINT") {
        f.type = FieldType::Integer;
    } else if (t == u"LONG" || t == u"COUNTER" || t == u"INT" || t == u"AUTOINCREMENT") {
        f.type = FieldType::Long;
    } else if (t == u"DOUBLE" || t == u"REAL" || t == u"FLOAT") {
        f.type = FieldType::Double;
    } else if (t == u"CURRENCY" || t == u"MONEY") {
        f.type = FieldType::Currency;
    } else if (t == u"DATETIME" || t == u"DATE") {
        f.type = FieldType::DateTime;
    } else if (t == u"YESNO" || t == u"BIT" || t == u"BOOLEAN") {
        f.type = FieldType::YesNo;
    } else {
        // Any other declared type, including an empty one, is Other.
        f.type = FieldType::Other;
    }
    return f;
}

}  // namespace

void raise(int number, const QString& detail)
{
    QString text = standardText(number);
    if (!detail.isEmpty())
        text += u' ' + detail;
    throw EngineError(number, text);
}

void raiseSqlite(sqlite3* db, int rc)
{
    // SQLite's message is read before any raise, and only when there is a handle to read it from.
    const QString detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    switch (rc) {
    // Lock, memory, disk-full and read-only failures drop SQLite's message; the other cases append
    // it as detail.
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_BUSY_SNAPSHOT:
    case SQLITE_BUSY_RECOVERY:
    case SQLITE_LOCKED_SHAREDCACHE: raise(err::RecordLocked);
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID: raise(err::DuplicateKey, detail);
    case SQLITE_CONSTRAINT_NOTNULL: raise(err::NullNotAllowed, detail);
    case SQLITE_FULL: raise(err::DiskFull);
    case SQLITE_NOMEM:
    case SQLITE_IOERR_NOMEM: raise(err::OutOfMemory);
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ: raise(err::DiskReadError, detail);
    case SQLITE_READONLY: raise(err::ReadOnly);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: raise(err::DatabaseDamaged, detail);
    case SQLITE_CANTOPEN: raise(err::FileNotFound, detail);
    case SQLITE_MISMATCH: raise(err::TypeMismatch, detail);
    default: break;
    }
    // The low byte of an extended code is its primary code, so an unlisted SQLITE_CONSTRAINT_CHECK
    // lands on SQLITE_CONSTRAINT and raises RuleViolated; whatever still has no case raises
    // Reserved with SQLite's message.
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: raise(err::RecordLocked);
    case SQLITE_CONSTRAINT: raise(err::RuleViolated, detail);
    case SQLITE_IOERR: raise(err::DiskOrNetworkError, detail);
    case SQLITE_READONLY: raise(err::ReadOnly);
    case SQLITE_CORRUPT: raise(err::DatabaseDamaged, detail);
    default: raise(err::Reserved, detail);
    }
}

Database::Connection::Connection(sqlite3* handle, QString filePath) : db(handle), path(std::move(filePath)) {}

namespace {
// The connections whose shared read is open, for endAllSharedReads.
std::vector<Database::Connection*>& sharedReaders()
{
    // One process-wide list, built on first use; each Connection adds itself when its shared read
    // opens and removes itself when that read closes or the connection is destroyed.
    static std::vector<Database::Connection*> open;
    return open;
}
}  // namespace

Database::Connection::~Connection()
{
    // Leaving the list first keeps endAllSharedReads from reaching a connection being torn down.
    std::erase(sharedReaders(), this);
    // Every cached statement is finalized before the handle is closed.
    for (auto& [sql, c] : statements_)
        sqlite3_finalize(c.stmt);
    sqlite3_close_v2(db);
}

sqlite3_stmt* Database::Connection::acquire(const QByteArray& sql, Cached*& cached)
{
    // Returns the cached statement for this exact text when it is idle, marking it in use and
    // stamping it with the next use count. When the text is cached but busy, a fresh statement is
    // returned and cached is left untouched, so the caller must pass it null, which Statement does
    // through its member order.
    const std::string key(sql.constData(), size_t(sql.size()));
    auto it = statements_.find(key);
    if (it != statements_.end() && !it->second.inUse) {
        it->second.inUse = true;
        it->second.lastUse = ++uses_;
        cached = &it->second;
        return it->second.stmt;
    }
    sqlite3_stmt* s = nullptr;
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept and reused.
    const int rc = sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    if (rc != SQLITE_OK)
        raiseSqlite(db, rc);
    if (it != statements_.end())
        return s;  // the same text already in use: this one is the caller's
    // Eviction runs only when a new text is about to enter a full cache; if every entry is in use
    // nothing goes and the map grows past MaxStatements.
    if (statements_.size() >= MaxStatements)
        evictIdle();
    // Map entries stay where they are when the map grows, so a Statement can hold its entry.
    Cached& c = statements_[key];
    c = Cached{s, true, ++uses_};
    cached = &c;
    return s;
}

void Database::Connection::release(sqlite3_stmt* s, Cached* cached) noexcept
{
    // Resetting and clearing bindings ends any open read and leaves the statement clean for its
    // next user.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (cached)
        cached->inUse = false;
    else
        sqlite3_finalize(s);
}

void Database::Connection::evictIdle()
{
    // The older half of the statements not in use go; one in use is never touched.
    std::vector<quint64> ages;
    // uses_ only grows, so each idle entry has a distinct lastUse.
    for (const auto& [sql, c] : statements_)
        if (!c.inUse)
            ages.push_back(c.lastUse);
    if (ages.empty())
        return;
    // The pivot is the value at index size/2 in sorted order: with six idle entries aged 1 to 6 it
    // is 4, and entries 1 to 4 are finalized; with five aged 1 to 5 it is 3 and three go.
    auto middle = ages.begin() + std::ptrdiff_t(ages.size() / 2);
    std::nth_element(ages.begin(), middle, ages.end());
    const quint64 newestEvicted = *middle;
    for (auto it = statements_.begin(); it != statements_.end();) {
        if (!it->second.inUse && it->second.lastUse <= newestEvicted) {
            sqlite3_finalize(it->second.stmt);
            it = statements_.erase(it);
        } else {
            ++it;
        }
    }
}

void Database::Connection::noteWrite(const TableInfo& table, qint64 rowid, sqlite3_int64 changesBefore) noexcept
{
    // A gap between the count recorded after the last note and the one read before this write
    // means rows changed without a note: with changesNoted_ 40 and changesBefore 42, unexplained_
    // rises.
    if (changesBefore != changesNoted_)
        ++unexplained_;
    // Re-read after the write so the next write compares against a count that includes this one.
    changesNoted_ = sqlite3_total_changes64(db);
    ++notes_;
    try {
        // Only the last NotesKept notes are kept while notes_ counts them all, which is how
        // untouchedSince tells when the window no longer reaches back to a mark.
        recentNotes_.push_back({&table, rowid});
        if (recentNotes_.size() > NotesKept)
            recentNotes_.pop_front();
    } catch (const std::bad_alloc&) {
        ++unexplained_;  // a write not remembered counts against every row
    }
}

bool Database::Connection::untouchedSince(const WriteMark& mark, const TableInfo& table, qint64 lo, qint64 hi) const
{
    // Any unexplained change since the mark, or any change since the last note, may have touched
    // any row.
    if (mark.unexplained != unexplained_ || sqlite3_total_changes64(db) != changesNoted_)
        return false;
    // Notes made since the mark: with mark.notes 10 and notes_ 13 the last three notes are
    // checked; with 70 since, more than the 64 kept, the answer is false.
    const quint64 since = notes_ - mark.notes;
    if (since == 0)
        return true;
    // A view's rows come from other tables, so any write since the mark counts against it.
    if (table.view || since > recentNotes_.size())
        return false;
    for (auto it = recentNotes_.end() - std::ptrdiff_t(since); it != recentNotes_.end(); ++it) {
        // A note on another table matters only when that table's triggers may write elsewhere; a
        // note on this table matters when its row id falls in lo..hi.
        if (it->table != &table) {
            if (it->table->triggersReachOthers)
                return false;
        } else if (it->rowid >= lo && it->rowid <= hi) {
            return false;
        }
    }
    return true;
}

void Database::Connection::execute(const QByteArray& sql)
{
    // Steps to completion and discards any rows; the statement goes back to the cache when s
    // leaves scope.
    Statement s(*this, sql);
    while (s.step()) {
    }
}

namespace {
// Level 1 is the transaction itself, so savepoint names start at level 2, as vorna_scope_2.
QByteArray savepoint(int level) { return "vorna_scope_" + QByteArray::number(level); }

// Failures after which SQLite may have ended the transaction, or another
// workstation holds what the rest of it needs: the transaction cannot go on.
bool endsTransaction(int number)
{
    switch (number) {
    case err::RecordLocked:
    case err::OutOfMemory:
    case err::DiskFull:
    case err::DiskReadError:
    case err::DiskOrNetworkError: return true;
    default: return false;
    }
}
}  // namespace

int Database::Connection::beginScope()
{
    // An abandoned transaction refuses new inner scopes until its outermost scope ends.
    if (abandoned_)
        raise(abandoned_);
    if (depth_ == 0) {
        // A transaction does not begin inside the read scopes' one, and turning
        // that read into a write fails at once while another workstation waits
        // to commit: the read ends first, and the write waits as any other.
        closeReads();
        // If BEGIN IMMEDIATE fails, depth_ is unchanged and the shared read is restored before the
        // error goes on.
        try {
            execute("BEGIN IMMEDIATE");
        } catch (...) {
            openReads();
            throw;
        }
    } else {
        // An inner scope takes the savepoint named after the level it is about to get.
        execute("SAVEPOINT " + savepoint(depth_ + 1));
    }
    return ++depth_;
}

void Database::Connection::commitScope(int level)
{
    // A level above depth_ has already been ended, for instance by a rollback of an outer scope.
    if (level > depth_)
        raise(err::Reserved, QStringLiteral("transaction already ended"));
    if (level < depth_) {
        // rollbackScope(level) also ends every inner scope, so both go.
        rollbackScope(level);
        raise(err::Reserved, QStringLiteral("transaction committed while an inner one was open"));
    }
    // After an abandon SQLite has already rolled back; this only unwinds depth and fates, then
    // raises the number that caused it.
    if (abandoned_) {
        const int number = abandoned_;
        rollbackScope(level);
        raise(number);
    }
    try {
        // Level 1 commits the transaction; a deeper level releases its savepoint into the one
        // around it.
        execute(level == 1 ? QByteArray("COMMIT") : "RELEASE " + savepoint(level));
    } catch (const EngineError& e) {
        // A commit that cannot finish (another workstation still reading past the
        // wait) leaves nothing half stored: the whole transaction goes.
        abandon(e.number());
        // abandon has already rolled back and marked every pending fate undone, so here
        // rollbackScope only lowers depth_ and, at level 1, clears abandoned_ and reopens reads.
        rollbackScope(level);
        throw;
    }
    // Only the outermost commit makes writes stored; the pending fates of every level become
    // Stored.
    if (level == 1) {
        for (auto& fates : pendingFates_)
            for (auto& fate : fates)
                fate->state = WriteFate::State::Stored;
        pendingFates_.clear();
    } else if (size_t(level) <= pendingFates_.size()) {
        // Released into the enclosing scope: stored or undone with it.
        auto& outer = pendingFates_[size_t(level) - 2];
        for (auto& fate : pendingFates_[size_t(level) - 1])
            outer.push_back(std::move(fate));
        pendingFates_.resize(size_t(level) - 1);
    }
    // Reads resume only once no scope of work is left.
    if (--depth_ == 0)
        openReads();
}

void Database::Connection::rollbackScope(int level) noexcept
{
    // A level already ended, or below 1, is ignored.
    if (level > depth_ || level < 1)
        return;
    // When abandoned, SQLite has already rolled back and the rollback was counted, so only fates
    // and depth change.
    if (!abandoned_) {
        if (level == 1) {
            rollbackQuietly();
        } else {
            const QByteArray name = savepoint(level);
            // Rolling back to a savepoint leaves it open, so it is released as well; if either
            // step fails the whole transaction is abandoned.
            const QByteArray sql = "ROLLBACK TO " + name + ";RELEASE " + name;
            if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                abandon(err::DiskOrNetworkError);
        }
        ++rollbacks_;
    }
    undoFatesFrom(level);
    // Every scope from level on is closed.
    depth_ = level - 1;
    if (depth_ == 0) {
        // The outermost scope ending clears the abandon, so new scopes work again.
        abandoned_ = 0;
        openReads();
    }
}

void Database::Connection::beginReads() noexcept
{
    // The static's initializer registers endAllSharedReads with the runtime once per process, the
    // first time any connection opens a read scope.
    static const bool boxesEndReads = (rt::setBeforeUserWaitHandler(&Connection::endAllSharedReads), true);
    (void)boxesEndReads;
    ++readScopes_;
    openReads();
}

void Database::Connection::endReads() noexcept
{
    // An unmatched endReads at zero does nothing.
    if (readScopes_ > 0 && --readScopes_ == 0)
        closeReads();
}

void Database::Connection::openReads() noexcept
{
    // The shared read waits while a scope of work holds the transaction and is never begun twice.
    if (readScopes_ == 0 || depth_ > 0 || readOpen_)
        return;
    // Deferred: no lock until the first read. Should it fail, each read goes on
    // as a transaction of its own.
    try {
        execute("BEGIN");
        readOpen_ = true;
        sharedReaders().push_back(this);
    } catch (...) {
    }
}

void Database::Connection::closeReads() noexcept
{
    if (!readOpen_)
        return;
    // The flag and list entry go first, so the connection is out of the shared readers even if
    // COMMIT fails.
    readOpen_ = false;
    std::erase(sharedReaders(), this);
    if (sqlite3_get_autocommit(db))
        return;  // SQLite ended it after a failure
    try {
        // A failed COMMIT falls back to a rollback so no read transaction is left open.
        execute("COMMIT");
    } catch (...) {
        rollbackQuietly();
    }
}

void Database::Connection::endAllSharedReads() noexcept
{
    // A copy is walked because closeReads erases each connection from the live list.
    const std::vector<Connection*> open = sharedReaders();
    for (Connection* c : open)
        c->closeReads();
}

void Database::Connection::failScope(int level, int number) noexcept
{
    // For an inner level, autocommit being back on means SQLite has already ended the whole
    // transaction.
    const bool lost = level > 1 && sqlite3_get_autocommit(db);
    // Then, or for a failure endsTransaction lists, the transaction is abandoned; a zero number,
    // from a non-engine exception, is kept as a disk or network failure. Level 1 needs no abandon,
    // as rollbackScope(1) ends the transaction anyway.
    if (level > 1 && (lost || endsTransaction(number)))
        abandon(number ? number : err::DiskOrNetworkError);
    rollbackScope(level);
}

void Database::Connection::failWrite(int number) noexcept
{
    // Only the failed statement was backed out, so the scopes go on unless SQLite dropped the
    // transaction or the failure is one it cannot outlive.
    if (sqlite3_get_autocommit(db) || endsTransaction(number))
        abandon(number ? number : err::DiskOrNetworkError);
}

void Database::Connection::abandon(int number) noexcept
{
    // Only the first failure's number is kept.
    if (abandoned_)
        return;
    // Ends the transaction and marks every pending write undone but leaves depth_ alone: each open
    // scope still ends through commitScope or rollbackScope, which then raise or just unwind.
    rollbackQuietly();
    ++rollbacks_;
    undoFatesFrom(1);
    abandoned_ = number;
}

void Database::Connection::undoFatesFrom(int level) noexcept
{
    // Lists are indexed by level - 1, so level 2 undoes lists 1 onward and keeps list 0.
    for (size_t i = size_t(level) - 1; i < pendingFates_.size(); ++i)
        for (auto& fate : pendingFates_[i])
            fate->state = WriteFate::State::Undone;
    if (size_t(level) - 1 < pendingFates_.size())
        pendingFates_.resize(size_t(level) - 1);
}

std::shared_ptr<const Database::Connection::WriteFate> Database::Connection::fateOfWrite()
{
    auto fate = std::make_shared<WriteFate>();
    if (depth_ == 0) {
        // Outside any scope the write was its own transaction and has already been stored.
        fate->state = WriteFate::State::Stored;
        return fate;
    }
    // Levels that have not written yet have no list; with depth_ 2 and no lists the vector grows
    // to two and the fate goes in list 1.
    if (pendingFates_.size() < size_t(depth_))
        pendingFates_.resize(size_t(depth_));
    pendingFates_[size_t(depth_) - 1].push_back(fate);
    return fate;
}

void Database::Connection::rollbackQuietly() noexcept
{
    // ROLLBACK is issued only while a transaction is open, and its result is ignored.
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::shared_ptr<const TableInfo> Database::Connection::table(const QString& name)
{
    // Lookups ignore letter case: Clients and CLIENTS share one description, built on the first
    // call and kept for the connection's life.
    const QString key = name.toCaseFolded();
    if (auto it = tables_.constFind(key); it != tables_.constEnd())
        return *it;

    QString stored;
    bool view = false;
    {
        // A view opens read-only; it names its row id in a column called rowid.
        Statement s(*this,
                    "SELECT name, type = 'view' FROM sqlite_schema WHERE type IN ('table', 'view')"
                    " AND name = ?1 COLLATE NOCASE AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
        s.bind(1, SqlValue(name.toUtf8()));
        if (!s.step())
            raise(err::TableNotFound, name);
        // The name as stored, not as asked, is used from here on.
        stored = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
        view = sqlite3_column_int(s.get(), 1) != 0;
    }
    auto info = std::make_shared<TableInfo>();
    info->name = stored;
    info->view = view;
    info->quoted = quoteName(stored);

    struct Column {
        QString name, type;
        bool notNull;
        int pk;
    };
    std::vector<Column> columns;
    {
        Statement s(*this, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)");
        s.bind(1, SqlValue(stored.toUtf8()));
        while (s.step()) {
            auto text = [&](int i) {
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), i)));
            };
            columns.push_back({text(0), text(1), sqlite3_column_int(s.get(), 2) != 0, sqlite3_column_int(s.get(), 3)});
        }
    }
    // A sole key column is the only case describeField can treat as a rowid alias.
    int keyColumns = 0;
    for (const Column& c : columns)
        keyColumns += c.pk > 0 ? 1 : 0;
    // The table's columns by number, as index lists give them: -1 for the stamp.
    std::vector<int> fieldOfColumn;
    for (const Column& c : columns) {
        // The stamp column, matched in any case, is left out of fields, byName, byFoldedName and
        // columnList.
        if (c.name.compare(QLatin1StringView(RowStampColumn), Qt::CaseInsensitive) == 0) {
            // A view showing another table's stamp hides it too, but has none of its own.
            if (!view) {
                info->rowStamp = quoteName(c.name);
                info->withStamp = ',' + info->rowStamp;
            }
            fieldOfColumn.push_back(-1);
            continue;
        }
        // Maps this column's cid to its field index, so index rows that name it by cid find the
        // right field.
        fieldOfColumn.push_back(int(info->fields.size()));
        const bool soleIntegerKey = keyColumns == 1 && c.pk == 1;
        info->byName.insert(c.name, int(info->fields.size()));
        info->byFoldedName.insert(c.name.toCaseFolded(), int(info->fields.size()));
        info->fields.push_back(describeField(c.name, c.type, c.notNull, soleIntegerKey));
        if (!info->columnList.isEmpty())
            info->columnList += ',';
        info->columnList += info->fields.back().quoted;
    }
    info->leadingIndex.resize(info->fields.size());
    {
        // A partial index lacks rows and an expression index lacks the field.
        Statement s(*this,
                    "SELECT l.name, i.cid, (SELECT count(*) FROM pragma_index_info(l.name))"
                    " FROM pragma_index_list(?1) AS l, pragma_index_info(l.name) AS i"
                    " WHERE l.partial = 0 AND i.seqno = 0 ORDER BY 3, 1");
        s.bind(1, SqlValue(stored.toUtf8()));
        while (s.step()) {
            // cid is negative for an expression or rowid entry and the stamp maps to -1; both are
            // skipped.
            const int cid = sqlite3_column_int(s.get(), 1);
            if (cid < 0 || size_t(cid) >= fieldOfColumn.size() || fieldOfColumn[size_t(cid)] < 0)
                continue;
            QByteArray& index = info->leadingIndex[size_t(fieldOfColumn[size_t(cid)])];
            // Rows come narrowest index first, then by name, so a field keeps the index with
            // fewest columns that leads with it: one on (a) wins over one on (a, b).
            if (index.isEmpty())
                index = quoteName(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0))));
        }
    }
    info->trigramIndex.resize(info->fields.size());
    {
        // Trusted only while all three of its triggers are on the table: a step
        // that rebuilds the table drops them, and the index no longer follows it.
        Statement s(*this,
                    "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE"
                    " AND sql LIKE 'CREATE VIRTUAL TABLE%fts5%trigram%'"
                    " AND (SELECT count(*) FROM sqlite_schema WHERE type = 'trigger' AND tbl_name = ?2"
                    " COLLATE NOCASE AND upper(name) IN (upper(?1 || '_INCLUIR'), upper(?1 || '_EXCLUIR'),"
                    " upper(?1 || '_ALTERAR'))) = 3");
        for (size_t i = 0; i < info->fields.size(); ++i) {
            const FieldInfo& f = info->fields[i];
            if (f.type != FieldType::Text && f.type != FieldType::Memo)
                continue;
            // The candidate index is named table_field_TRIGRAMAS; ?1 is also the prefix of the
            // three trigger names the query requires.
            s.bind(1, SqlValue((stored + u'_' + f.name + QStringLiteral("_TRIGRAMAS")).toUtf8()));
            s.bind(2, SqlValue(stored.toUtf8()));
            if (s.step())
                info->trigramIndex[i] =
                    quoteName(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0))));
            // The one statement is reset for each field, and both parameters are bound again each
            // time.
            sqlite3_reset(s.get());
        }
    }
    {
        // Each trigram index brings its three triggers, which write only to it;
        // the stamp's trigger writes only the row just added.
        Statement s(*this,
                    "SELECT count(*) FROM sqlite_schema WHERE type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE"
                    " AND upper(name) <> upper(?1 || ?2)");
        s.bind(1, SqlValue(stored.toUtf8()));
        s.bind(2, SqlValue(QByteArray(RowStampColumn)));
        // count(*) yields exactly one row, so the column is read without checking step's result.
        s.step();
        const auto trigramIndexes = std::count_if(info->trigramIndex.begin(), info->trigramIndex.end(),
                                                  [](const QByteArray& i) { return !i.isEmpty(); });
        // Triggers other than the stamp's are compared with three per trigram index: two trigram
        // indexes explain six triggers, and a seventh may write to other tables.
        info->triggersReachOthers = sqlite3_column_int64(s.get(), 0) > 3 * trigramIndexes;
    }
    tables_.insert(key, info);
    return info;
}

void Statement::bind(int index, const SqlValue& v)
{
    // Each alternative of SqlValue goes to its own bind call; text is the remaining case.
    if (std::holds_alternative<std::monostate>(v))
        sqlite3_bind_null(s_, index);
    else if (auto i = std::get_if<qint64>(&v))
        sqlite3_bind_int64(s_, index, *i);
    else if (auto d = std::get_if<double>(&v))
        sqlite3_bind_double(s_, index, *d);
    else {
        const QByteArray& t = std::get<QByteArray>(v);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so v may go away before the statement
        // runs; the length passed is in bytes.
        sqlite3_bind_text(s_, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
}

bool Statement::step()
{
    const int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The extended code gives raiseSqlite its finer cases; rc is used when it reports zero.
    const int ext = sqlite3_extended_errcode(db_);
    raiseSqlite(db_, ext ? ext : rc);
}

}  // namespace vorna::db
