// The engine's collation and functions loaded into SQLite's own tools.
#include "ToolsFixture.h"

#include "platform/database/CriteriaText.h"
#include "platform/database/Database.h"
#include "platform/database/Recordset.h"
#include "support/EarlierNameOrder.h"

#include <set>

namespace vorna::test {
namespace {

using ExtensionTest = ToolsTest;

// Collects the tables whose schema text names the collation, through a read-only plain connection
// with nothing loaded, since reading sqlite_schema needs no collation; an index's tbl_name is its
// table, so a collated index counts for the table it indexes, and DISTINCT counts a table with
// several such indexes once.
std::set<QString> tablesIndexedInTheEngineCollation(const QString& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT DISTINCT tbl_name FROM sqlite_schema WHERE type <> 'view' AND sql LIKE '%VORNA_NOCASE_2%'",
                       -1, &s, nullptr);
    std::set<QString> tables;
    // The set keeps names sorted and drops duplicates, so the comparison with the covered tables
    // below ignores order.
    while (sqlite3_step(s) == SQLITE_ROW)
        tables.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return tables;
}

// A write to each table whose text indexes compare in the engine's collation.
struct TableWrite {
    const char* table;
    const char* sql;
};
// Each entry inserts rows and then updates them, so the collated indexes are both added to and
// rewritten; the first test asserts these table names equal exactly the tables whose schema names
// the collation, so a new collated table fails it until a write is added here.
const TableWrite Writes[] = {
    {"CLIENTES",
     "INSERT INTO CLIENTES (NOME, CPF) VALUES ('JOSÉ', '1');"
     "INSERT INTO CLIENTES (NOME, CPF) VALUES ('josé', '2');"
     "UPDATE CLIENTES SET NOME = 'X' WHERE CODIGO = 1;"
     "UPDATE CLIENTES SET NOME = 'Ação' WHERE CPF = '2';"},
    {"DOCUMENTOS",
     "INSERT INTO DOCUMENTOS (NOMCLIENTE, APOLICE) VALUES ('JOSÉ', ' AP-1 ');"
     "UPDATE DOCUMENTOS SET APOLICE = 'ap-2' WHERE NOMCLIENTE = 'josé' COLLATE VORNA_NOCASE_2;"},
    {"VIDASAU",
     "INSERT INTO VIDASAU (NOME, CPF, SITUACAO) VALUES ('ÂNGELA', '3', 'ATIVO');"
     "UPDATE VIDASAU SET SITUACAO = 'ativo', NOME = 'ângela' WHERE CPF = '3';"},
    {"PROCEDE",
     "INSERT INTO PROCEDE (NOME, APOLICE, CARTAO) VALUES ('ÉRICO', 'AP-1', 'C1');"
     "UPDATE PROCEDE SET NOME = 'érico' WHERE CARTAO = 'c1';"},
    {"SINISTRO",
     "INSERT INTO SINISTRO (APOLICE) VALUES ('AP-1');"
     "UPDATE SINISTRO SET APOLICE = 'ap-1 ' WHERE APOLICE = 'AP-1';"},
};

// With -bail the shell stops at the first failing statement, so one write the collation cannot
// serve shows as a non-zero status and a shortened output.
TEST_F(ExtensionTest, TheShellWritesChecksAndCompactsWithTheExtensionLoaded)
{
    std::set<QString> covered;
    QByteArray script;
    for (const TableWrite& w : Writes) {
        covered.insert(QString::fromLatin1(w.table));
        script += w.sql;
    }
    // Guards the list above: a table whose schema names the collation but has no write here would
    // go untested.
    ASSERT_EQ(covered, tablesIndexedInTheEngineCollation(file_))
        << "a table indexed in the collation is not written here";
    script +=
        "PRAGMA integrity_check; VACUUM; PRAGMA integrity_check;"
        "SELECT count(*) FROM CLIENTES WHERE NOME = 'AÇÃO' COLLATE VORNA_NOCASE_2;"
        "SELECT count(*) FROM DOCUMENTOS WHERE trim(APOLICE, ' ') = 'AP-2' COLLATE VORNA_NOCASE_2;"
        "SELECT VORNA_LIKE('*NGEL*', NOME) FROM VIDASAU;";

    // Without the extension even an integrity check fails, because checking the collated indexes
    // needs the collation; this shows the later success comes from the loaded extension.
    const Run without = shell("PRAGMA integrity_check;", false);
    EXPECT_NE(without.status, 0);
    EXPECT_TRUE(without.output.contains("no such collation sequence: VORNA_NOCASE_2")) << without.output.toStdString();

    const Run with = shell(script);
    EXPECT_EQ(with.status, 0) << with.output.toStdString();
    // Each integrity check prints ok and VACUUM prints nothing; then each count is 1 only if the
    // updates matched under the collation: row 2 became 'Ação' and is found as 'AÇÃO', the
    // DOCUMENTOS update matched 'JOSÉ' by 'josé' so APOLICE trims to 'ap-2', and 'ângela' matches
    // '*NGEL*'.
    EXPECT_EQ(with.output.toStdString(), "ok\nok\n1\n1\n1\n");
}

// The rows the engine finds for what a user types, and the rows a plain
// connection with the extension finds by the collation and VORNA_LIKE.
TEST_F(ExtensionTest, FindsTheRowsTheEngineFinds)
{
    // The expected code sets below take these names as CODIGO 1 to 8 in this order.
    const char* const names[] = {"JOSÉ DA SILVA", "josé da silva", "JOSE DA SILVA", "AÇÃO SOCIAL",
                                 "ação social",   "Ångström",      "ÅNGSTRÖM",      "D'ÁVILA 1,5"};
    // Rows go in through the extension's connection, so the collated indexes are written by the
    // extension before the engine reads them.
    Loaded loaded(file_);
    for (const char* name : names) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(loaded.db, "INSERT INTO CLIENTES (NOME) VALUES (?)", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, name, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(s), SQLITE_DONE) << sqlite3_errmsg(loaded.db);
        sqlite3_finalize(s);
    }

    struct Case {
        const char* typed;
        bool contains;
        std::set<qint64> codes;
    };
    // Equality ignores case but not accents: "José da Silva" finds 1 and 2 but not 3, and "JOSE DA
    // SILVA" finds only 3; the last case expects a typed star to find no row.
    const Case cases[] = {
        {"José da Silva", false, {1, 2}},
        {"JOSE DA SILVA", false, {3}},
        {"açÃo SOCIAL", false, {4, 5}},
        {"ångström", false, {6, 7}},
        {"d'ávila 1,5", false, {8}},
        {"SILVA", true, {1, 2, 3}},
        {"ÇÃO", true, {4, 5}},
        {"é da", true, {1, 2}},
        {"ström", true, {6, 7}},
        {"*", true, {}},
    };
    // The engine opens the same file while the extension's connection is still open on it.
    db::Database engine = db::Database::open(file_);
    db::Recordset rs = engine.openRecordset(QStringLiteral("CLIENTES"));
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        const QString criteria = c.contains ? db::containsCriteria(QStringLiteral("NOME"), typed)
                                            : db::equalsCriteria(QStringLiteral("NOME"), typed);
        std::set<qint64> byEngine;
        // FindFirst and FindNext walk the rows matching the criteria until NoMatch, gathering
        // every code the engine finds.
        for (rs.FindFirst(criteria); !rs.NoMatch(); rs.FindNext(criteria))
            byEngine.insert(rs.field(QStringLiteral("CODIGO")).toLong());

        // For a contains search the typed text is escaped by likeLiteral and wrapped in stars, so
        // only those outer stars act as wildcards in VORNA_LIKE; an equality binds the raw text,
        // compared under the collation.
        const QByteArray value = c.contains ? (u'*' + db::likeLiteral(typed) + u'*').toUtf8() : typed.toUtf8();
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(loaded.db,
                           c.contains ? "SELECT CODIGO FROM CLIENTES WHERE VORNA_LIKE(?, NOME)"
                                      : "SELECT CODIGO FROM CLIENTES WHERE NOME = ? COLLATE VORNA_NOCASE_2",
                           -1, &s, nullptr);
        // The byte size is passed explicitly, and value outlives the statement as SQLITE_STATIC
        // requires.
        sqlite3_bind_text(s, 1, value.constData(), int(value.size()), SQLITE_STATIC);
        std::set<qint64> byExtension;
        while (sqlite3_step(s) == SQLITE_ROW)
            byExtension.insert(sqlite3_column_int64(s, 0));
        sqlite3_finalize(s);

        // Both results are checked against the expected codes, not only against each other, so the
        // two agreeing on a wrong set still fails.
        EXPECT_EQ(byEngine, c.codes) << c.typed;
        EXPECT_EQ(byExtension, c.codes) << c.typed;
    }
}

// A file whose indexes an earlier program built in the earlier order, under the
// collation's earlier name: neither the check nor the shell with the extension
// compares under that name, so neither writes into those indexes; the upgrade
// builds them anew under the program's name, and then the check, the shell
// with the extension and the engine read one order.
TEST_F(ExtensionTest, TheUpgradeRebuildsAnEarlierFilesIndexesInTheReadersOrder)
{
    const QString earlier = dir_.filePath(QStringLiteral("ANTIGO.MDB"));
    // Returns an error text, empty when the file was made.
    const QString failure = makeFileInEarlierOrder(earlier, 21);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    // The message names the collation's earlier name, under which the earlier indexes were built
    // and which neither the tool nor the extension registers.
    const QString unknownName = QStringLiteral("no such collation sequence: VORNA_NOCASE\n");
    const Run outOfOrder = tool("check", earlier);
    EXPECT_EQ(outOfOrder.status, 1);
    EXPECT_TRUE(outOfOrder.output.contains(unknownName)) << outOfOrder.output.toStdString();
    // The shell with the extension fails too, instead of writing rows into indexes kept in the
    // earlier order.
    const Run write = shellOn(earlier, "INSERT INTO VIDASAU (NOME) VALUES ('ZÉLIA');");
    EXPECT_NE(write.status, 0);
    EXPECT_TRUE(write.output.contains(unknownName)) << write.output.toStdString();

    const Run upgrade = run(QStringLiteral(VORNA_SCHEMA_TOOL), {QStringLiteral(VORNA_SOURCE_DIR "/schema/VORNA"), earlier});
    EXPECT_EQ(upgrade.status, 0) << upgrade.output.toStdString();
    // A successful upgrade ends with the line naming the last step of schema/VORNA.
    EXPECT_TRUE(upgrade.output.endsWith(upToDateLine())) << upgrade.output.toStdString();
    const Run check = tool("check", earlier);
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.output.toStdString(), "ok\n");

    // INDEXED BY makes the query read through VIDASAU_NOME, so the order returned is the order
    // stored in the rebuilt index rather than a fresh sort.
    const QByteArray byName = "SELECT NOME FROM VIDASAU INDEXED BY VIDASAU_NOME ORDER BY NOME COLLATE VORNA_NOCASE_2";
    QStringList byExtension;
    {
        Loaded loaded(earlier);
        // The inner scope closes this connection before the engine opens the file.
        byExtension = columnOf(loaded.db, byName);
    }
    db::Database engine = db::Database::open(earlier);
    EXPECT_EQ(byExtension, columnOf(engine.handle(), byName));
    // Accented letters sort with their plain letters: ÂNGELA between ALFA and BETA, ÇARAÍ before
    // CASA since R comes before S, and a name before a longer one it begins, as ÉPSILON before
    // EPSILON B.
    EXPECT_EQ(byExtension, (QStringList{"ALFA", "ÂNGELA", "BETA", "ÇARAÍ", "CASA", "ÉPSILON", "EPSILON B", "NU",
                                        "OMEGA", "ÔMEGA PREVIDÊNCIA", "PAX", "ZETA"}));
}

}  // namespace
}  // namespace vorna::test
