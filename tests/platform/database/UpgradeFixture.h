#pragma once
// Files as earlier programs left them, filled with every kind of value their
// program stored, and what each of their tables holds, value by value.
#include "EngineFixture.h"
#include "platform/database/FileMaintenance.h"
#include "platform/database/SchemaSteps.h"
#include "platform/database/TableInfo.h"
#include "platform/database/TextRules.h"
#include "support/EarlierNameOrder.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cstring>
#include <functional>
#include <map>
#include <set>

namespace vorna::db::testing {

// The tables' rows, each value with its kind, by table.
using Fingerprint = std::map<QString, QStringList>;

// A plain connection that reads both orders' indexes, as no program does: the
// earlier name in the earlier order, the program's name in its own.
struct BothOrders {
    sqlite3* db = nullptr;
    explicit BothOrders(const QString& file)
    {
        EXPECT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK)
            << file.toStdString() << ": " << sqlite3_errmsg(db);
        sqlite3_create_collation_v2(db, text::EarlierCollationName, SQLITE_UTF8, nullptr, test::earlierNameOrder,
                                    nullptr);
        text::registerOn(db);
    }
    ~BothOrders() { sqlite3_close(db); }
    BothOrders(const BothOrders&) = delete;
    BothOrders& operator=(const BothOrders&) = delete;
};

// Every stored table but SQLite's own, the record of steps and the virtual ones
// (their rows are those of the tables they index).
inline QStringList storedTables(sqlite3* db)
{
    return test::columnOf(db, QByteArray("SELECT name FROM sqlite_schema WHERE type = 'table'"
                                         " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name <> '") +
                                  AppliedStepsTable + "' AND sql NOT LIKE 'CREATE VIRTUAL%' ORDER BY name");
}

inline QString valueText(sqlite3_stmt* s, int column)
{
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_NULL: return QStringLiteral("n");
    case SQLITE_INTEGER: return QStringLiteral("i") + QString::number(sqlite3_column_int64(s, column));
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(s, column);
        quint64 bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        return QStringLiteral("f") + QString::number(bits, 16);
    }
    case SQLITE_TEXT:
        return QStringLiteral("t") + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                                                       sqlite3_column_bytes(s, column));
    default:
        return QStringLiteral("b") +
               QByteArray(static_cast<const char*>(sqlite3_column_blob(s, column)), sqlite3_column_bytes(s, column))
                   .toHex();
    }
}

// Opening it read-write lets SQLite roll back what a run cut short left.
inline Fingerprint fingerprint(const QString& file)
{
    BothOrders c(file);
    Fingerprint out;
    for (const QString& table : storedTables(c.db)) {
        QStringList& rows = out[table];
        sqlite3_stmt* s = nullptr;
        // The stamp a step gave the rows is the engine's, not what the users stored.
        const QStringList columns =
            test::columnOf(c.db, "SELECT '\"' || name || '\"' FROM pragma_table_info('" + table.toUtf8() +
                                     "') WHERE name <> '" + RowStampColumn + "'");
        const QByteArray sql =
            "SELECT rowid, " + columns.join(u',').toUtf8() + " FROM \"" + table.toUtf8() + "\" ORDER BY rowid";
        if (sqlite3_prepare_v2(c.db, sql.constData(), -1, &s, nullptr) != SQLITE_OK) {
            rows << QStringLiteral("unreadable: ") + QString::fromUtf8(sqlite3_errmsg(c.db));
            continue;
        }
        int stepped = SQLITE_ROW;
        while ((stepped = sqlite3_step(s)) == SQLITE_ROW) {
            QStringList values;
            for (int i = 0; i < sqlite3_column_count(s); ++i)
                values << valueText(s, i);
            rows << values.join(u'|');
        }
        // A read cut short is no end of the table: two files cut short alike
        // would print alike whatever they hold.
        if (stepped != SQLITE_DONE) {
            ADD_FAILURE() << file.toStdString() << ": " << table.toStdString()
                          << " read cut short: " << sqlite3_errmsg(c.db);
            rows << QStringLiteral("cut short: ") + QString::fromUtf8(sqlite3_errmsg(c.db));
        }
        sqlite3_finalize(s);
    }
    // Two empty prints are equal whatever the files hold.
    if (out.empty())
        ADD_FAILURE() << file.toStdString() << ": no table to compare";
    return out;
}

// The tables of `before` as they are in `after`.
inline Fingerprint sameTables(const Fingerprint& before, const Fingerprint& after)
{
    Fingerprint out;
    for (const auto& [table, rows] : before) {
        const auto it = after.find(table);
        out[table] = it == after.end() ? QStringList{QStringLiteral("missing")} : it->second;
    }
    return out;
}

// Values at the edges of what the program stores, by the kind of column.
inline QVariantList edgeValues(const QString& declared)
{
    const QString type = declared.toUpper();
    if (type.startsWith(QLatin1String("DATETIME")))
        return {QStringLiteral("9999-12-31 23:59:59"), QStringLiteral("0100-01-01 00:00:00"),
                QStringLiteral("1899-12-30 00:00:00"), QVariant()};
    if (type.startsWith(QLatin1String("LONGTEXT")))
        return {QString(20000, u'ç') + QStringLiteral("FIM"), QStringLiteral("linha 1\nlinha 2"), QVariant(),
                QString()};
    if (type.startsWith(QLatin1String("TEXT")) || type.isEmpty()) {
        static const QRegularExpression width(QStringLiteral(R"(\((\d+)\))"));
        const auto m = width.match(type);
        const int n = m.hasMatch() ? m.captured(1).toInt() : 50;
        QVariantList texts;
        for (const QString& t : {QStringLiteral("ZÉLIA"), QStringLiteral("zélia"), QStringLiteral("ZE\u0301LIA"),
                                 QStringLiteral("ÔMEGA PREVIDÊNCIA"), QStringLiteral("ATIVO"), QStringLiteral("0123"),
                                 QString(), QStringLiteral("Ångström")})
            texts << t.left(n);
        texts << QVariant();
        return texts;
    }
    if (type.startsWith(QLatin1String("DOUBLE")) || type.startsWith(QLatin1String("CURRENCY")) ||
        type.startsWith(QLatin1String("SINGLE")))
        return {1.7976931348623157e308, -4.9e-324, 0.1, -922337203685477.5807, 0.0, QVariant()};
    return {qint64(2147483647), qint64(-2147483647 - 1), qint64(0), qint64(-1), QVariant()};
}

// Rows of every kind of value in each table of the file but those skipped,
// stored through a connection of the earlier order as its program stored them.
// Empty, or what failed.
inline QString fillWithEdgeValues(const QString& file, const std::set<QString>& skipped = {})
{
    BothOrders c(file);
    if (sqlite3_exec(c.db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return QStringLiteral("BEGIN: ") + QString::fromUtf8(sqlite3_errmsg(c.db));
    const QStringList tables = storedTables(c.db);
    QString failure = tables.isEmpty() ? QStringLiteral("no table to fill") : QString();
    for (const QString& table : tables) {
        if (skipped.count(table) || table.contains(QLatin1String("_TRIGRAMAS")))
            continue;
        struct Column {
            QByteArray name;
            QVariantList values;
        };
        std::vector<Column> columns;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(c.db, "SELECT name, type, pk FROM pragma_table_info(?1)", -1, &s, nullptr);
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
            if (sqlite3_column_int(s, 2) && type.toUpper().startsWith(QLatin1String("INTEGER")))
                continue;  // numbered by SQLite
            columns.push_back(
                {'"' + QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) + '"', edgeValues(type)});
        }
        sqlite3_finalize(s);
        QByteArrayList names, marks;
        for (const Column& col : columns) {
            names << col.name;
            marks << "?";
        }
        const QByteArray insert =
            "INSERT OR IGNORE INTO \"" + name + "\" (" + names.join(',') + ") VALUES (" + marks.join(',') + ')';
        if (sqlite3_prepare_v2(c.db, insert.constData(), -1, &s, nullptr) != SQLITE_OK) {
            failure = table + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(c.db));
            break;
        }
        for (int row = 0; row < 9; ++row) {
            for (size_t i = 0; i < columns.size(); ++i) {
                const QVariantList& values = columns[i].values;
                const QVariant v = values[(row + int(i)) % values.size()];
                const int at = int(i) + 1;
                if (v.isNull())
                    sqlite3_bind_null(s, at);
                else if (v.typeId() == QMetaType::Double)
                    sqlite3_bind_double(s, at, v.toDouble());
                else if (v.typeId() == QMetaType::LongLong)
                    sqlite3_bind_int64(s, at, v.toLongLong());
                else {
                    const QByteArray text = v.toString().toUtf8();
                    sqlite3_bind_text(s, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                }
            }
            if (sqlite3_step(s) != SQLITE_DONE && failure.isEmpty())
                failure = table + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(c.db));
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
    }
    return test::endFill(c.db, failure);
}

inline QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An earlier file made for the test program to copy, and what failed as it
// was made and filled (empty when nothing did).
struct EarlierFile {
    QString file, failure, edges;
};

// The one made of the steps `kept` marks ('1' for each step kept, in order)
// with the tables `notFilled` left empty, made by `make` into a file it is
// given the first time it is asked for.
inline const EarlierFile& earlierFileOf(const QString& kept, const std::set<QString>& notFilled,
                                        const std::function<EarlierFile(const QString& file)>& make)
{
    // Gone with the process that made it, not with a death test's child,
    // which leaves through the static destructors.
    static struct Folder {
        QTemporaryDir dir;
        const pid_t maker = ::getpid();
        Folder() { dir.setAutoRemove(false); }
        ~Folder()
        {
            if (::getpid() == maker)
                dir.remove();
        }
    } folder;
    static std::map<QString, EarlierFile> made;
    QString key = kept;
    for (const QString& table : notFilled)
        key += u' ' + table;
    auto it = made.find(key);
    if (it == made.end())
        it = made.emplace(key, make(folder.dir.filePath(QString::number(made.size()) + QStringLiteral(".MDB")))).first;
    return it->second;
}

// The schema steps of this program, and a folder to put steps of one's own in.
class UpgradeTest : public EngineTest {
protected:
    // Files of an earlier version, on disk.
    UpgradeTest() : EngineTest(test::OnDisk{}) {}

    static QString programSteps() { return QStringLiteral(VORNA_SOURCE_DIR "/schema/VORNA"); }
    static int lastStep()
    {
        const QStringList steps = QDir(programSteps()).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        return steps.last().section(u'-', 0, 0).toInt();
    }

    // VORNA.MDB as a program of the steps `keep` takes made it, filled as its
    // users would have; fails the test when it cannot be made. Each kind is
    // made once for the test program, and each test gets a copy of its own.
    template <typename Keep>
    QString earlierFile(Keep keep, const std::set<QString>& notFilled = {})
    {
        QString kept;
        for (const QString& step : QDir(programSteps()).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            kept += keep(step.section(u'-', 0, 0).toInt()) ? u'1' : u'0';
        const EarlierFile& made = earlierFileOf(kept, notFilled, [&](const QString& file) {
            return EarlierFile{file, test::makeEarlierFile(file, keep), fillWithEdgeValues(file, notFilled)};
        });
        EXPECT_TRUE(made.failure.isEmpty()) << made.failure.toStdString();
        EXPECT_TRUE(made.edges.isEmpty()) << made.edges.toStdString();
        EXPECT_TRUE(QFile::copy(made.file, file_));
        return file_;
    }

    // The copies aside beside the file, and any of them still being built.
    QStringList filesAside() const
    {
        return QDir(dir_.path())
            .entryList({QStringLiteral("VORNA.MDB.*"), QStringLiteral("VORNA.MDB-*")},
                       QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    QString file_ = dir_.filePath(QStringLiteral("VORNA.MDB"));
};

}  // namespace vorna::db::testing
