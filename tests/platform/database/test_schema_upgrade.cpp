// Files that earlier programs left, brought up to date with the steps they lack:
// every row kept, all of it or nothing, and never a file of a newer program.
#include "UpgradeFixture.h"

#include <algorithm>

namespace vorna::db::testing {
namespace {

bool lateSteps(int step) { return step >= 9 && step <= 11; }

struct EarlierSteps {
    const char* name;
    bool (*keep)(int step);
    int version;                  // the step the file says it is at
    std::set<QString> notFilled;  // a step rebuilds their rows by design
};

const EarlierSteps Earlier[] = {
    // Made while steps 009 to 011 had not reached the program, above 012.
    {"At012Without009To011", [](int s) { return s <= 8 || s == 12; }, 12, {QStringLiteral("PROCEDE")}},
    {"At020Without009To011", [](int s) { return s < 21 && !lateSteps(s); }, 20, {}},
    {"At020InTheEarlierOrder", [](int s) { return s < 21; }, 20, {}},
    // Made before every row had a stamp.
    {"At022BeforeTheRowStamps", [](int s) { return s < 23; }, 22, {}},
};

class UpgradeFromEarlierSteps : public UpgradeTest, public ::testing::WithParamInterface<EarlierSteps> {};

TEST_P(UpgradeFromEarlierSteps, TheFileGetsEveryStepItLacksAndKeepsEveryRow)
{
    const EarlierSteps& c = GetParam();
    const QString file = earlierFile(c.keep, c.notFilled);
    const Fingerprint before = fingerprint(file);
    ASSERT_GE(before.at(QStringLiteral("CLIENTES")).size(), 9);
    {
        Other old(file);
        ASSERT_EQ(old.number("PRAGMA user_version"), c.version);
    }

    EXPECT_EQ(applySchemaSteps(programSteps(), file, true), lastStep());

    EXPECT_EQ(checkFile(file), QStringList());
    EXPECT_EQ(sameTables(before, fingerprint(file)), before);
    Other now(file);
    EXPECT_EQ(now.number("PRAGMA user_version"), lastStep());
    QStringList had, all;
    for (const QString& step : QDir(programSteps()).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        all << QString::number(step.section(u'-', 0, 0).toInt());
    for (const QString& step :
         test::columnOf(now.db, QByteArray("SELECT PASSO FROM ") + AppliedStepsTable + " ORDER BY PASSO"))
        had << step;
    EXPECT_EQ(had, all);
    for (const char* index : {"CLIENTES_CPF", "CLIENTES_END-RESIDENCIA", "SINISTRO_APOLICE_TRIMMED"})
        EXPECT_EQ(test::columnOf(now.db, QByteArray("SELECT count(*) FROM sqlite_schema WHERE name = '") + index + "'"),
                  QStringList{"1"})
            << index;
    EXPECT_EQ(test::indexesInTheCollation(now.db, text::EarlierCollationName), QStringList());

    // The copy aside is the file as it was.
    const QString copy = QStringLiteral("VORNA.MDB.bak-%1").arg(c.version);
    ASSERT_EQ(filesAside(), QStringList{copy});
    EXPECT_EQ(fingerprint(dir_.filePath(copy)), before);

    // A second run finds nothing to do: it writes nothing and copies nothing.
    const QByteArray upgraded = bytesOf(file);
    EXPECT_EQ(applySchemaSteps(programSteps(), file, true), lastStep());
    EXPECT_EQ(bytesOf(file), upgraded);
    EXPECT_EQ(filesAside(), QStringList{copy});
}

// The name indexes read in the reader's order, rows with equal names by row id.
TEST_P(UpgradeFromEarlierSteps, TheNameIndexesReadInTheReadersOrder)
{
    if (GetParam().version >= 22)
        GTEST_SKIP() << "its names were stored in the reader's order already";
    const QString file = earlierFile(GetParam().keep, GetParam().notFilled);
    ASSERT_EQ(applySchemaSteps(programSteps(), file, false), lastStep());
    Database db = Database::open(file);
    struct Row {
        QByteArray name;
        qint64 rowid;
        bool isNull;
    };
    std::vector<Row> rows;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db.handle(), "SELECT NOME, rowid FROM VIDASAU", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        rows.push_back(
            {QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_bytes(s, 0)),
             sqlite3_column_int64(s, 1), sqlite3_column_type(s, 0) == SQLITE_NULL});
    sqlite3_finalize(s);
    ASSERT_GT(rows.size(), 9u);
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.isNull != b.isNull)
            return a.isNull;
        const int order =
            text::compareNoCase(a.name.constData(), int(a.name.size()), b.name.constData(), int(b.name.size()));
        return order != 0 ? order < 0 : a.rowid < b.rowid;
    });
    QStringList expected;
    for (const Row& r : rows)
        expected << QString::number(r.rowid);
    EXPECT_EQ(test::columnOf(db.handle(), QByteArray("SELECT rowid FROM VIDASAU INDEXED BY VIDASAU_NOME ORDER BY NOME"
                                                     " COLLATE ") +
                                              text::CollationName + ", rowid"),
              expected);
}

INSTANTIATE_TEST_SUITE_P(Schema, UpgradeFromEarlierSteps, ::testing::ValuesIn(Earlier),
                         [](const auto& info) { return std::string(info.param.name); });

// A step that fails, in the middle of the run or at its end: the steps before
// it in the same run are undone with it, and the copy aside goes.
TEST_F(UpgradeTest, AStepThatFailsLeavesTheFileAsItWas)
{
    const QString file = earlierFile(Earlier[0].keep, Earlier[0].notFilled);
    const QByteArray before = bytesOf(file);
    for (const char* failing : {"017-fails-half-way.sql", "099-fails-at-the-end.sql"}) {
        SCOPED_TRACE(failing);
        QTemporaryDir steps;
        test::copySteps(steps.path(), [](int) { return true; });
        QFile step(QDir(steps.path()).filePath(QString::fromLatin1(failing)));
        ASSERT_TRUE(step.open(QIODevice::WriteOnly));
        step.write(
            "CREATE INDEX CLIENTES_NOME ON CLIENTES (NOME);\n"
            "UPDATE CLIENTES SET NOME = 'METADE';\n"
            "INSERT INTO NADA VALUES (1);\n");
        step.close();

        EXPECT_NE(errorOf([&] { applySchemaSteps(steps.path(), file, true); }), 0);
        EXPECT_TRUE(bytesOf(file) == before);
        EXPECT_EQ(filesAside(), QStringList());
        Other other(file);
        EXPECT_EQ(other.number("PRAGMA user_version"), 12);
    }
}

// A file that has had a step these steps lack was written by a newer program.
TEST_F(UpgradeTest, AFileOfANewerProgramIsRefusedUntouched)
{
    const QString file = file_;
    ASSERT_EQ(applySchemaSteps(programSteps(), file, false), lastStep());
    ASSERT_EQ(fillWithEdgeValues(file), QString());
    struct Newer {
        const char* name;
        QByteArray sql;
    };
    const Newer cases[] = {
        {"RecordedStep", QByteArray("INSERT INTO ") + AppliedStepsTable + " VALUES (" +
                             QByteArray::number(lastStep() + 1) +
                             "); PRAGMA user_version = " + QByteArray::number(lastStep() + 1)},
        {"OnlyItsNumber", QByteArray("DROP TABLE ") + AppliedStepsTable +
                              "; PRAGMA user_version = " + QByteArray::number(lastStep() + 1)},
    };
    for (const Newer& c : cases) {
        SCOPED_TRACE(c.name);
        const QString newer = dir_.filePath(QString::fromLatin1(c.name) + QStringLiteral(".MDB"));
        ASSERT_TRUE(QFile::copy(file, newer));
        Other(newer).exec(c.sql.constData());
        const QByteArray before = bytesOf(newer);

        EXPECT_EQ(errorOf([&] { applySchemaSteps(programSteps(), newer, true); }), err::NewerDatabaseVersion);
        EXPECT_TRUE(bytesOf(newer) == before);
        EXPECT_EQ(QDir(dir_.path()).entryList({QString::fromLatin1(c.name) + QStringLiteral(".MDB.*")}), QStringList());
    }
}

// The earlier order's program knows only the collation's earlier name: every
// write it tries into a table with a name index of the reader's order fails,
// and stores nothing there.
TEST_F(UpgradeTest, AConnectionOfTheEarlierOrderCannotWriteIntoTheNewIndexes)
{
    const QString file = earlierFile(Earlier[2].keep);
    ASSERT_EQ(applySchemaSteps(programSteps(), file, false), lastStep());
    const Fingerprint before = fingerprint(file);

    sqlite3* old = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &old, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_create_collation_v2(old, text::EarlierCollationName, SQLITE_UTF8, nullptr, test::earlierNameOrder, nullptr);
    const QStringList tables =
        test::columnOf(old, "SELECT DISTINCT tbl_name FROM sqlite_schema WHERE type = 'index' AND " +
                                test::comparesIn(text::CollationName) + " ORDER BY 1");
    EXPECT_EQ(tables, (QStringList{"CLIENTES", "DOCUMENTOS", "PROCEDE", "SINISTRO", "VIDASAU"}));
    for (const QString& table : tables) {
        const QString indexes =
            test::columnOf(old,
                           "SELECT group_concat(sql, ' ') FROM sqlite_schema WHERE type = 'index' AND tbl_name = '" +
                               table.toUtf8() + "' AND " + test::comparesIn(text::CollationName))
                .join(u' ');
        QStringList writes{QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(table)};
        for (const QString& column :
             test::columnOf(old, "SELECT name FROM pragma_table_info('" + table.toUtf8() + "')"))
            if (indexes.contains(QRegularExpression(QStringLiteral("[(, ]") + QRegularExpression::escape(column) +
                                                    QStringLiteral("[ ,)]"))))
                writes << QStringLiteral("UPDATE \"%1\" SET \"%2\" = 'ATIVO'").arg(table, column);
        ASSERT_GT(writes.size(), 1);
        for (const QString& write : writes) {
            char* message = nullptr;
            EXPECT_NE(sqlite3_exec(old, write.toUtf8().constData(), nullptr, nullptr, &message), SQLITE_OK)
                << write.toStdString();
            EXPECT_EQ(QString::fromUtf8(message ? message : ""),
                      QStringLiteral("no such collation sequence: ") + text::CollationName);
            sqlite3_free(message);
        }
    }
    sqlite3_close(old);
    EXPECT_EQ(fingerprint(file), before);
    EXPECT_EQ(checkFile(file), QStringList());
}

// Every file made or brought up to date by the steps: nothing compares under
// the earlier name, and no unique index compares in the names' collation,
// whose order has changed once already.
TEST_F(UpgradeTest, NoIndexComparesUnderTheEarlierNameAndNoUniqueOneInTheCollation)
{
    ASSERT_EQ(applySchemaSteps(programSteps(), file_, false), lastStep());
    Other fresh(file_);
    EXPECT_EQ(test::columnOf(fresh.db,
                             "SELECT name FROM sqlite_schema WHERE " + test::comparesIn(text::EarlierCollationName)),
              QStringList());
    EXPECT_EQ(test::columnOf(fresh.db,
                             "SELECT l.name FROM sqlite_schema t, pragma_index_list(t.name) l,"
                             " pragma_index_xinfo(l.name) x WHERE t.type = 'table' AND l.\"unique\""
                             " AND x.coll IN ('" +
                                 QByteArray(text::CollationName) + "', '" + text::EarlierCollationName + "')"),
              QStringList());
}

}  // namespace
}  // namespace vorna::db::testing
