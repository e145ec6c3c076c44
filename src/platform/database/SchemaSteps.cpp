#include "platform/database/SchemaSteps.h"

#include "platform/database/Connection.h"
#include "platform/database/SqliteFile.h"
#include "platform/database/TextRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace vorna::db {

namespace {

using Steps = std::map<int, QString>;  // number -> file

Steps readSteps(const QString& dir)
{
    const QDir d(dir);
    if (!d.exists())
        throw EngineError(err::FileNotFound, QStringLiteral("Pasta de passos não encontrada: ") + dir);
    static const QRegularExpression name(QStringLiteral(R"(^(\d+)-.*\.sql$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    Steps steps;
    for (const QString& file : d.entryList(QDir::Files, QDir::Name)) {
        const auto m = name.match(file);
        if (!m.hasMatch())
            continue;
        const int number = m.captured(1).toInt();
        if (number <= 0 || !steps.emplace(number, d.filePath(file)).second)
            raise(err::Reserved, QStringLiteral("step number used twice or zero: ") + file);
    }
    return steps;
}

QByteArray readScript(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        raise(err::FileNotFound, file);
    return f.readAll();
}

// The whole numbers a query gives in its first column.
std::set<int> numbersOf(sqlite3* db, const char* sql, const QString& where)
{
    sqlite3_stmt* s = nullptr;
    std::set<int> numbers;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            numbers.insert(sqlite3_column_int(s, 0));
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE && rc != SQLITE_OK)
        raiseSqliteAt(db, sqlite3_extended_errcode(db), where);
    return numbers;
}

int userVersion(sqlite3* db, const QString& where)
{
    const std::set<int> v = numbersOf(db, "PRAGMA user_version", where);
    return v.empty() ? 0 : *v.begin();
}

bool inSchema(sqlite3* db, const QString& name, const QString& where)
{
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE", -1, &s, nullptr);
    bool found = false;
    if (rc == SQLITE_OK) {
        const QByteArray text = name.toUtf8();
        sqlite3_bind_text(s, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(s);
        found = rc == SQLITE_ROW;
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        raiseSqliteAt(db, sqlite3_extended_errcode(db), where);
    return found;
}

// The steps the file records; without a record, every step up to its
// user_version (`kept` decides which of those below it ran) and that one.
std::set<int> stepsHad(sqlite3* db, const QString& where, const std::function<bool(int)>& kept)
{
    if (inSchema(db, QString::fromLatin1(AppliedStepsTable), where))
        return numbersOf(db, QByteArray("SELECT PASSO FROM ") + AppliedStepsTable, where);
    std::set<int> had;
    const int version = userVersion(db, where);
    for (int n = 1; n < version; ++n)
        if (kept(n))
            had.insert(n);
    if (version > 0)
        had.insert(version);
    return had;
}

QString unquoted(QString name)
{
    if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'[' || name.front() == u'`')) {
        const QChar quote = name.front();
        name = name.mid(1, name.size() - 2);
        if (quote == u'"')
            name.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    return name;
}

QString withoutComments(const QByteArray& script)
{
    QString sql = QString::fromUtf8(script);
    static const QRegularExpression comments(QStringLiteral(R"(--[^\n]*|/\*.*?\*/)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    return sql.remove(comments);
}

const QString NamePattern = QStringLiteral(R"(("(?:[^"]|"")+"|\[[^\]]+\]|`[^`]+`|[\w$]+))");
const QString CreatePattern =
    QStringLiteral(R"(\bCREATE\s+(?:UNIQUE\s+|VIRTUAL\s+)?(?:TABLE|INDEX|VIEW|TRIGGER)\s+(?:IF\s+NOT\s+EXISTS\s+)?)");

// What a step creates, each name followed through the renames the step makes
// ("CREATE TABLE X_NEW ... ALTER TABLE X_NEW RENAME TO X" creates X).
QStringList namesCreatedBy(const QByteArray& script)
{
    const QString sql = withoutComments(script);
    static const QRegularExpression create(CreatePattern + NamePattern, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rename(
        QStringLiteral(R"(\bALTER\s+TABLE\s+)") + NamePattern + QStringLiteral(R"(\s+RENAME\s+TO\s+)") + NamePattern,
        QRegularExpression::CaseInsensitiveOption);
    QStringList created;
    for (auto it = create.globalMatch(sql); it.hasNext();)
        created << unquoted(it.next().captured(1));
    for (auto it = rename.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        const QString from = unquoted(m.captured(1));
        for (QString& n : created)
            if (n.compare(from, Qt::CaseInsensitive) == 0)
                n = unquoted(m.captured(2));
    }
    return created;
}

bool holdsAnyOf(sqlite3* db, const QStringList& names, const QString& where)
{
    return std::any_of(names.begin(), names.end(), [&](const QString& n) { return inSchema(db, n, where); });
}

// A step recorded only by a higher user_version ran unless it creates things
// and none of them is in the file: the steps that reached the program after a
// higher one never ran on the files made meanwhile.
bool ranBefore(sqlite3* db, const QString& file, const QString& where)
{
    const QStringList created = namesCreatedBy(readScript(file));
    return created.isEmpty() || holdsAnyOf(db, created, where);
}

// The statements of a script, each cut where SQLite sees one complete.
QList<QByteArray> statementsOf(const QByteArray& script)
{
    QList<QByteArray> statements;
    qsizetype start = 0;
    for (qsizetype i = script.indexOf(';'); i >= 0; i = script.indexOf(';', i + 1)) {
        const QByteArray statement = script.mid(start, i + 1 - start);
        if (sqlite3_complete(statement.constData())) {
            statements << statement;
            start = i + 1;
        }
    }
    if (!script.mid(start).trimmed().isEmpty())
        statements << script.mid(start);
    return statements;
}

// The name a CREATE statement gives; empty for any other statement.
QString nameCreatedBy(const QByteArray& statement)
{
    static const QRegularExpression create(QStringLiteral(R"(^\s*)") + CreatePattern + NamePattern,
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = create.match(withoutComments(statement));
    return m.hasMatch() ? unquoted(m.captured(1)) : QString();
}

// In a file another program made, an adopted step's tables and indexes that
// are not there yet; its other statements are taken as done.
void makeWhatIsMissing(const SqliteFile& h, const QString& file)
{
    const QByteArray script = readScript(file);
    const QStringList kept = namesCreatedBy(script);  // not renamed away by the step
    const QString step = QFileInfo(file).fileName();
    for (const QByteArray& statement : statementsOf(script)) {
        const QString name = nameCreatedBy(statement);
        if (!name.isEmpty() && kept.contains(name, Qt::CaseInsensitive) && !inSchema(h.db, name, step))
            h.exec(statement, step);
    }
}

int highest(const std::set<int>& steps) { return steps.empty() ? 0 : *steps.rbegin(); }

struct Plan {
    std::set<int> had;
    std::vector<int> missing;  // in number order
    std::vector<int> unknown;  // had, but not among the steps: a newer program's
    bool recorded = false;     // the file keeps the table of steps
    int version = 0;           // its user_version
    // Made by another program (no record, user_version 0, yet holding what
    // some steps create): it takes those steps as had, and gets the record.
    bool adopted = false;
};

Plan planFor(const SqliteFile& h, const Steps& steps, const QString& where)
{
    Plan p;
    p.recorded = inSchema(h.db, QString::fromLatin1(AppliedStepsTable), where);
    p.version = userVersion(h.db, where);
    if (!p.recorded && p.version == 0) {
        for (const auto& [number, file] : steps)
            if (holdsAnyOf(h.db, namesCreatedBy(readScript(file)), where))
                p.had.insert(number);
        p.adopted = !p.had.empty();
    } else {
        p.had = stepsHad(h.db, where, [&](int n) {
            const auto step = steps.find(n);
            return step != steps.end() && ranBefore(h.db, step->second, where);
        });
    }
    for (const auto& [number, file] : steps)
        if (!p.had.count(number))
            p.missing.push_back(number);
    for (const int n : p.had)
        if (!steps.count(n))
            p.unknown.push_back(n);
    return p;
}

// SQLite gives a column declared MEMO numeric affinity, which would store the
// text "0123" as the number 123; long texts are declared LONGTEXT (or TEXT).
void refuseNumericTextColumns(sqlite3* db, const QString& where)
{
    sqlite3_stmt* s = nullptr;
    const char* sql =
        "SELECT m.name, p.name FROM sqlite_schema m, pragma_table_info(m.name) p"
        " WHERE m.type = 'table' AND upper(trim(p.type)) = 'MEMO' LIMIT 1";
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    QString column;
    if (rc == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
        column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) + u'.' +
                 QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    }
    rc = sqlite3_finalize(s);
    if (rc != SQLITE_OK)
        raiseSqliteAt(db, rc, where);
    if (!column.isEmpty())
        raise(err::Reserved, where + QStringLiteral(": a coluna ") + column +
                                 QStringLiteral(" deve ser declarada LONGTEXT, não MEMO"));
}

// Inside the caller's transaction: the record first (for a file that kept
// none, the steps it had), then each missing step with its row.
int runMissingSteps(const SqliteFile& h, const Steps& steps, const Plan& plan, const QString& where)
{
    if (!plan.recorded) {
        h.exec(QByteArray("CREATE TABLE ") + AppliedStepsTable + " (PASSO INTEGER PRIMARY KEY)", where);
        for (const int n : plan.had)
            h.exec(QByteArray("INSERT INTO ") + AppliedStepsTable + " (PASSO) VALUES (" + QByteArray::number(n) + ')',
                   where);
    }
    if (plan.adopted)
        for (const int n : plan.had)
            makeWhatIsMissing(h, steps.at(n));
    int top = highest(plan.had);
    for (const int number : plan.missing) {
        const QString& file = steps.at(number);
        const QString step = QFileInfo(file).fileName();
        h.exec(readScript(file), step);
        refuseNumericTextColumns(h.db, step);
        h.exec(QByteArray("INSERT INTO ") + AppliedStepsTable + " (PASSO) VALUES (" + QByteArray::number(number) + ')',
               step);
        top = std::max(top, number);
    }
    h.exec("PRAGMA user_version = " + QByteArray::number(top), where);
    return top;
}

void rollBack(const SqliteFile& h) noexcept
{
    if (!sqlite3_get_autocommit(h.db))
        sqlite3_exec(h.db, "ROLLBACK", nullptr, nullptr, nullptr);
}

[[noreturn]] void refuseNewer(const QString& file, const std::vector<int>& unknown)
{
    QStringList numbers;
    for (const int n : unknown)
        numbers << QString::number(n);
    throw EngineError(err::NewerDatabaseVersion,
                      file + QStringLiteral(": gravado por uma versão mais nova do programa (passos ") +
                          numbers.join(QStringLiteral(", ")) + QStringLiteral("); nada foi gravado"));
}

// A file as the steps meet it, reading the indexes an earlier version built.
SqliteFile openForSteps(const QString& file, bool create)
{
    SqliteFile h = SqliteFile::open(file, create);
    if (const int rc = text::registerEarlierNameOn(h.db); rc != SQLITE_OK)
        raiseSqliteAt(h.db, rc, file);
    return h;
}

// A missing file from every step, built aside so that a failed step leaves
// no half-made file.
int createFromSteps(const Steps& steps, const QString& dbFile)
{
    const QString building = dbFile + QStringLiteral(".creating");
    QFile::remove(building);
    QFile::remove(building + QStringLiteral("-journal"));
    int version = 0;
    try {
        const SqliteFile h = openForSteps(building, true);
        Plan plan;
        for (const auto& [number, file] : steps)
            plan.missing.push_back(number);
        h.exec("BEGIN IMMEDIATE", building);
        try {
            version = runMissingSteps(h, steps, plan, building);
            h.exec("COMMIT", building);
        } catch (...) {
            rollBack(h);
            throw;
        }
    } catch (...) {
        QFile::remove(building);
        QFile::remove(building + QStringLiteral("-journal"));
        throw;
    }
    if (!QFile::rename(building, dbFile)) {
        QFile::remove(building);
        raise(err::Reserved, QStringLiteral("cannot create ") + dbFile);
    }
    return version;
}

}  // namespace

int applySchemaSteps(const QString& stepsDir, const QString& dbFile, bool backupFirst)
{
    const Steps steps = readSteps(stepsDir);
    if (!QFileInfo::exists(dbFile))
        return createFromSteps(steps, dbFile);

    const SqliteFile h = openForSteps(dbFile, false);
    // Read first, without the write lock: a file already up to date is left
    // alone while other workstations write it.
    h.exec("BEGIN", dbFile);
    Plan plan;
    try {
        plan = planFor(h, steps, dbFile);
    } catch (...) {
        rollBack(h);
        throw;
    }
    rollBack(h);
    if (!plan.unknown.empty())
        refuseNewer(dbFile, plan.unknown);
    if (plan.missing.empty() && !plan.adopted)
        return highest(plan.had);

    // The write lock holds from here to the end: no other workstation stores
    // anything between the copy aside and the steps.
    h.exec("BEGIN IMMEDIATE", dbFile);
    QString copy;
    try {
        plan = planFor(h, steps, dbFile);  // another run may have gone first
        if (!plan.unknown.empty())
            refuseNewer(dbFile, plan.unknown);
        if (plan.missing.empty() && !plan.adopted) {
            rollBack(h);
            return highest(plan.had);
        }
        if (backupFirst)
            copy = copyAside(dbFile, QStringLiteral(".bak-%1").arg(plan.version));
        const int version = runMissingSteps(h, steps, plan, dbFile);
        h.exec("COMMIT", dbFile);
        return version;
    } catch (...) {
        rollBack(h);
        // The file is as it was: its copy would only take room.
        if (!copy.isEmpty())
            QFile::remove(copy);
        throw;
    }
}

void requireProgramSteps(const Database& db, std::span<const int> programSteps,
                         std::span<const char* const> anotherProgramsTables)
{
    const std::set<int> program(programSteps.begin(), programSteps.end());
    const QString where = db.path();
    if (!anotherProgramsTables.empty() && !inSchema(db.handle(), QString::fromLatin1(AppliedStepsTable), where) &&
        userVersion(db.handle(), where) == 0 &&
        std::all_of(anotherProgramsTables.begin(), anotherProgramsTables.end(),
                    [&](const char* table) { return inSchema(db.handle(), QString::fromLatin1(table), where); }))
        return;
    const std::set<int> had = stepsHad(db.handle(), where, [&](int n) { return program.count(n) > 0; });
    for (const int n : had)
        if (!program.count(n))
            throw EngineError(err::NewerDatabaseVersion,
                              where + QStringLiteral(": gravado por uma versão mais nova do programa"));
    for (const int n : program)
        if (!had.count(n))
            throw EngineError(err::OlderDatabaseVersion,
                              where + QStringLiteral(": de uma versão anterior do programa; aplique os passos"));
}

}  // namespace vorna::db
