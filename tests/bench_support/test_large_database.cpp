// The generated benchmark database: valid Brazilian numbers, rows that point at
// each other, a file the engine reads, kept while the schema stays the same.
#include "platform/database/Database.h"
#include "platform/database/Recordset.h"
#include "platform/database/TextRules.h"
#include "support/BrazilianData.h"
#include "support/LargeDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

namespace vorna::bench {
namespace {

// The published rule, written out independently of the generator.
bool validCpfOrCnpj(const std::string& d)
{
    // Accepts only 11 digits (CPF) or 14 digits (CNPJ), so an empty string or one with separators
    // fails here, unlike the program's own check, which reads them as zeros.
    if (d.size() != 11 && d.size() != 14)
        return false;
    for (char c : d)
        if (c < '0' || c > '9')
            return false;
    // A number made of one repeated digit is refused; this test rule is stricter than the window's
    // check, which accepts 11111111111.
    if (d.find_first_not_of(d[0]) == std::string::npos)
        return false;
    // Runs twice, for the first and then the second check digit: length is size-2 and then size-1,
    // and the digit checked sits at index length, after the digits summed.
    for (size_t length = d.size() - 2; length < d.size(); ++length) {
        int sum = 0;
        for (size_t i = 0; i < length; ++i) {
            // CPF weights count down to 2 (10..2 for the first digit, 11..2 for the second); CNPJ
            // weights cycle 5,4,3,2,9..2 and then 6,5,4,3,2,9..2. For 529982247 the first CPF sum
            // is 295.
            const int weight = d.size() == 11 ? int(length + 1 - i) : int((length - i - 1) % 8 + 2);
            sum += (d[i] - '0') * weight;
        }
        const int r = sum % 11;
        // A remainder of 0 or 1 gives 0, any other gives 11-r: 295 % 11 = 9, so the first digit is
        // 2, as in 52998224725.
        if (d[length] - '0' != (r < 2 ? 0 : 11 - r))
            return false;
    }
    return true;
}

TEST(BrazilianNumbers, CheckDigitsFollowThePublishedRule)
{
    struct Case {
        const char* base;
        const char* whole;
    } cases[] = {
        {"529982247", "52998224725"},
        {"111444777", "11144477735"},
        {"112223330001", "11222333000181"},
        {"114447770001", "11444777000161"},
    };
    for (const Case& c : cases) {
        // A nine-character base is a CPF; any other length is treated as a CNPJ base.
        const std::string got = std::string(c.base).size() == 9 ? checkedCpf(c.base) : checkedCnpj(c.base);
        EXPECT_EQ(got, c.whole) << c.base;
        EXPECT_TRUE(validCpfOrCnpj(got)) << got;
    }
    EXPECT_FALSE(validCpfOrCnpj("52998224724"));
    EXPECT_EQ(formattedCpf("52998224725"), "529.982.247-25");
    // A serial at SerialLimit is beyond the numbers the generator can give and must throw rather
    // than wrap.
    EXPECT_THROW(cpfFor(SerialLimit), std::out_of_range);
}

TEST(BenchScale, FactorFromTheEnvironment)
{
    const Scale tenth = Scale::times(0.1);
    // With factor 0.1 each count is a tenth of its full size, for example 10000 clients.
    EXPECT_EQ(tenth.clients, 10000);
    EXPECT_EQ(tenth.documents, 30000);
    EXPECT_EQ(tenth.participants, 10000);
    EXPECT_EQ(tenth.events, 50000);
    // A tiny factor still keeps at least one client instead of rounding down to zero.
    EXPECT_EQ(Scale::times(1e-9).clients, 1);

    // The variable is saved and put back at the end so that this test leaves the environment as
    // later tests expect.
    const QByteArray saved = qgetenv("VORNA_BENCH_SCALE");
    qputenv("VORNA_BENCH_SCALE", "0.1");
    EXPECT_EQ(Scale::fromEnvironment(), tenth);
    qputenv("VORNA_BENCH_SCALE", "dez");
    // A factor that is not a number must throw instead of falling back to the default.
    EXPECT_THROW(Scale::fromEnvironment(), std::invalid_argument);
    qunsetenv("VORNA_BENCH_SCALE");
    EXPECT_EQ(Scale::fromEnvironment(), Scale());
    if (!saved.isNull())
        qputenv("VORNA_BENCH_SCALE", saved);
}

class LargeDatabaseTest : public ::testing::Test {
protected:
    // Counts in the order clients, documents, participants, events, as test 306 shows with 300,
    // 600, 250 and 900.
    static constexpr Scale Small{300, 600, 250, 900};

    void SetUp() override
    {
        // The schema steps are copied into a private folder so a test can add a step without
        // touching the source tree.
        ASSERT_TRUE(dir_.isValid());
        steps_ = dir_.filePath("steps");
        QDir().mkpath(steps_);
        const QDir source(QStringLiteral(VORNA_SOURCE_DIR "/schema/VORNA"));
        for (const QString& name : source.entryList({"*.sql"}, QDir::Files))
            ASSERT_TRUE(QFile::copy(source.filePath(name), QDir(steps_).filePath(name)));
    }

    QString build(const QString& dataDir, bool* generated = nullptr)
    {
        // generated, when given, tells whether the file was built now or an existing one was kept.
        return largeDatabaseIn(steps_, dir_.filePath(dataDir), Small, generated);
    }

    struct Raw {
        sqlite3* db = nullptr;
        explicit Raw(const QString& file)
        {
            // The file is opened read-only, outside the program's engine, to check what is
            // actually stored.
            sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
            // The engine's text rules are registered so queries naming its collations, such as
            // VORNA_NOCASE_2, can run on this raw connection.
            db::text::registerOn(db);
        }
        ~Raw() { sqlite3_close(db); }
        std::int64_t number(const char* sql) const
        {
            sqlite3_stmt* s = nullptr;
            EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), SQLITE_OK) << sql << sqlite3_errmsg(db);
            // Gives -1 when the query returns no row, which no count expected in these tests
            // equals.
            const std::int64_t n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
            sqlite3_finalize(s);
            return n;
        }
        std::vector<std::string> texts(const char* sql) const
        {
            std::vector<std::string> out;
            sqlite3_stmt* s = nullptr;
            EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), SQLITE_OK) << sql;
            while (sqlite3_step(s) == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(s, 0);
                // A NULL column becomes an empty string, so the rows stay aligned with the query's
                // result.
                out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
            }
            sqlite3_finalize(s);
            return out;
        }
    };

    QTemporaryDir dir_;
    QString steps_;
};

TEST_F(LargeDatabaseTest, RowsAreShapedAndLinkedAsTheWindowsExpect)
{
    const QString file = build("data");
    const TableCounts c = countRows(file);
    EXPECT_EQ(c.clients, 300);
    EXPECT_EQ(c.documents, 600);
    // Each document gets exactly twelve instalments.
    EXPECT_EQ(c.instalments, 600 * 12);
    EXPECT_EQ(c.participants, 250);
    EXPECT_EQ(c.events, 900);
    EXPECT_GT(c.producers, 0);
    EXPECT_GT(c.insurers, 0);
    EXPECT_GT(c.lines, 0);

    Raw raw(file);
    // The file uses the rollback journal mode "delete", not a write-ahead log.
    EXPECT_EQ(raw.texts("PRAGMA journal_mode"), std::vector<std::string>{"delete"});
    for (const std::string& cpf : raw.texts("SELECT CPF FROM CLIENTES"))
        EXPECT_TRUE(validCpfOrCnpj(cpf)) << cpf;
    // One distinct CPF per client: the generator never repeats a number.
    EXPECT_EQ(raw.number("SELECT count(DISTINCT CPF) FROM CLIENTES"), 300);
    // A person of kind 'F' has an 11-digit CPF; every other kind has a 14-digit number.
    EXPECT_EQ(raw.number("SELECT count(*) FROM CLIENTES WHERE length(CPF) <> CASE PESSOA WHEN 'F' THEN 11 ELSE 14 END"),
              0);
    EXPECT_EQ(raw.number("SELECT count(*) FROM CLIENTES WHERE \"CEP-RESIDENCIA\" NOT GLOB "
                         "'[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]'"),
              0);
    EXPECT_GT(raw.number("SELECT count(DISTINCT PESSOA) FROM CLIENTES"), 1);

    // Every reference names a row that exists, with the copied name it has.
    EXPECT_EQ(raw.number("SELECT count(*) FROM DOCUMENTOS d LEFT JOIN CLIENTES c ON c.CODIGO = d.CODCLIENTE"
                         " WHERE c.NOME IS NOT d.NOMCLIENTE"),
              0);
    // With the LEFT JOIN a client whose producer is missing comes back with a NULL producer code
    // and is counted.
    EXPECT_EQ(raw.number("SELECT count(*) FROM CLIENTES c LEFT JOIN PRODUTOR p ON p.CODIGO = c.PRODUTOR"
                         " WHERE p.CODIGO IS NULL"),
              0);
    // Each type 'E' document must name, through ORIGINAL, an existing proposal of the same policy.
    EXPECT_EQ(raw.number("SELECT count(*) FROM DOCUMENTOS d WHERE TIPO = 'E' AND NOT EXISTS"
                         " (SELECT 1 FROM DOCUMENTOS p WHERE p.PROPOSTA = d.ORIGINAL AND p.APOLICE = d.APOLICE)"),
              0);
    EXPECT_EQ(raw.number("SELECT count(*) FROM VIDASAU v WHERE NOT EXISTS"
                         " (SELECT 1 FROM DOCUMENTOS d WHERE d.APOLICE = v.APOLICE)"),
              0);
    // A dependant must point through CODTIT at a participant that is a titular.
    EXPECT_EQ(raw.number("SELECT count(*) FROM VIDASAU v WHERE SITUACAO = 'Dependente' AND NOT EXISTS"
                         " (SELECT 1 FROM VIDASAU t WHERE t.CODIGO = v.CODTIT AND t.SITUACAO = 'Titular')"),
              0);
    EXPECT_EQ(raw.number("SELECT count(*) FROM PROCEDE e LEFT JOIN VIDASAU v ON v.CODIGO = e.CODVIDASAU"
                         " WHERE v.NOME IS NOT e.NOME"),
              0);
    // Every proposal's instalments run 1..12 with none missing or extra.
    EXPECT_EQ(raw.number("SELECT count(*) FROM (SELECT PROPOSTA FROM PARCELAS GROUP BY PROPOSTA"
                         " HAVING count(*) <> 12 OR min(NUMERO) <> 1 OR max(NUMERO) <> 12)"),
              0);

    // Insured objects and claims hang on policies of the lines that keep them.
    EXPECT_GT(c.claims, 0);
    EXPECT_GT(c.vehicles, 0);
    EXPECT_GT(c.premises, 0);
    EXPECT_GT(c.otherItems, 0);
    // A missing document gives a NULL TIPO, which IS NOT 'A' also counts, so orphans and wrong
    // lines both fail.
    EXPECT_EQ(raw.number("SELECT count(*) FROM AUTOMOVEL a LEFT JOIN DOCUMENTOS d ON d.PROPOSTA = a.PROPOSTA"
                         " WHERE d.TIPO IS NOT 'A' OR d.RAMO NOT IN (311, 312, 313)"),
              0);
    EXPECT_EQ(raw.number("SELECT count(*) FROM MULTIRISCO m LEFT JOIN DOCUMENTOS d ON d.PROPOSTA = m.PROPOSTA"
                         " WHERE d.TIPO IS NOT 'A' OR d.RAMO NOT IN (114, 118)"),
              0);
    EXPECT_EQ(raw.number("SELECT count(*) FROM OUTROS o LEFT JOIN DOCUMENTOS d ON d.PROPOSTA = o.PROPOSTA"
                         " WHERE d.TIPO IS NOT 'A' OR d.RAMO NOT IN (167, 171)"),
              0);
    EXPECT_EQ(raw.number("SELECT count(*) FROM SINISTRO s WHERE NOT EXISTS"
                         " (SELECT 1 FROM DOCUMENTOS d WHERE d.APOLICE = s.APOLICE AND d.TIPO = 'A')"),
              0);
    // Each claim process counted by countRows appears once among distinct process numbers.
    EXPECT_EQ(raw.number("SELECT count(DISTINCT PROCESSO) FROM SINISTRO"), c.claims);

    // The program's own engine reads it: a client found by its CPF, a date field.
    const std::string cpf = raw.texts("SELECT CPF FROM CLIENTES WHERE CODIGO = 7").at(0);
    db::Database db = db::Database::open(file);
    db::Recordset clients = db.openRecordset("CLIENTES");
    // Searched through the engine's FindFirst with LIKE, as the windows search by CPF.
    clients.FindFirst(QStringLiteral("CPF LIKE '%1'").arg(QString::fromStdString(cpf)));
    ASSERT_FALSE(clients.NoMatch());
    EXPECT_EQ(clients["CODIGO"].value().toLong(), 7);
    db::Recordset documents = db.openRecordset("DOCUMENTOS");
    documents.FindFirst(QStringLiteral("PROPOSTA = 5"));
    ASSERT_FALSE(documents.NoMatch());
    EXPECT_EQ(documents["VIGENCIAINICIAL"].value().type(), Variant::Type::Date);
}

TEST_F(LargeDatabaseTest, KeptWhileTheSchemaStaysAndRebuiltWhenAStepChanges)
{
    bool generated = false;
    const QString file = build("data", &generated);
    EXPECT_TRUE(generated);
    // A second build with the schema unchanged returns the same path and generates nothing.
    EXPECT_EQ(build("data", &generated), file);
    EXPECT_FALSE(generated);

    // The same seed gives the same rows in another folder.
    const QString twin = build("twin");
    Raw a(file), b(twin);
    // Both files are compared as one concatenated text, so any difference in names, numbers, codes
    // or order shows.
    const char* dump = "SELECT group_concat(NOME || CPF || \"CEP-RESIDENCIA\", '|') FROM CLIENTES";
    EXPECT_EQ(a.texts(dump), b.texts(dump));
    const char* amounts = "SELECT group_concat(APOLICE || PREMIOBRUTO || VIGENCIAINICIAL, '|') FROM DOCUMENTOS";
    EXPECT_EQ(a.texts(amounts), b.texts(amounts));

    // A new step, here an index with the engine's collation, is in the rebuilt file.
    QFile step(QDir(steps_).filePath("999-test-index.sql"));
    ASSERT_TRUE(step.open(QIODevice::WriteOnly));
    // The new step uses the engine's collation, so the rebuild must have it registered.
    step.write("CREATE INDEX CLIENTES_NOME ON CLIENTES (NOME COLLATE VORNA_NOCASE_2);");
    step.close();
    // Adding a step forces a rebuild into the same path.
    EXPECT_EQ(build("data", &generated), file);
    EXPECT_TRUE(generated);
    Raw rebuilt(file);
    EXPECT_EQ(rebuilt.number("SELECT count(*) FROM sqlite_schema WHERE name = 'CLIENTES_NOME'"), 1);
    // The new step file's number, 999, is expected as the file's user_version.
    EXPECT_EQ(rebuilt.number("PRAGMA user_version"), 999);
    // INDEXED BY fails unless the index can serve the query, so 300 rows prove the collation index
    // is usable.
    EXPECT_EQ(
        rebuilt.number("SELECT count(*) FROM CLIENTES INDEXED BY CLIENTES_NOME WHERE NOME COLLATE VORNA_NOCASE_2 >= ''"),
        300);
}

}  // namespace
}  // namespace vorna::bench
