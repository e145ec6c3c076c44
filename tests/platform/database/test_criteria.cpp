// Criteria forms, the LIKE patterns and letter case, through finds on a small table.
#include "EngineFixture.h"

#include <set>

namespace vorna::db::testing {
namespace {

// CLIENTES mixes upper, lower and accented case, pads row 1's APOLICE with spaces, leaves row 4
// Null outside NOME, FILIAL and TIPO, and puts an apostrophe in row 5; VALORES holds whole,
// fractional, negative and Null numbers. Every expected row list below is read against these rows.
const char* const ClientsSql = R"(
CREATE TABLE CLIENTES (
  CODIGO INTEGER PRIMARY KEY AUTOINCREMENT,
  NOME TEXT(50),
  [END-RESIDENCIA] TEXT(60),
  APOLICE TEXT(20),
  PROPOSTA LONG,
  FILIAL INTEGER,
  TIPO TEXT(1),
  NASC DATETIME,
  ATIVO YESNO);
INSERT INTO CLIENTES VALUES (1, 'JOSÉ DA SILVA', 'RUA DAS FLORES 10', '  AP-001  ', 123, 1, 'A', '1980-05-17 00:00:00', 1);
INSERT INTO CLIENTES VALUES (2, 'Maria Conceição', 'AV. BRASIL 200', 'AP-002', 4567, 2, 'B', '1975-12-01 00:00:00', 0);
INSERT INTO CLIENTES VALUES (3, 'ANTÔNIO SILVEIRA', 'RUA DA CONCEIÇÃO 5', 'XP-003', 123, 2, 'A', '1990-01-31 10:30:00', 1);
INSERT INTO CLIENTES VALUES (4, 'joão silva', NULL, NULL, NULL, 1, 'a', NULL, 0);
INSERT INTO CLIENTES VALUES (5, 'PEDRO D''AVILA', 'RUA 7 DE SETEMBRO', 'AP-0005', 89, 3, 'C', '2000-02-29 00:00:00', 1);
CREATE TABLE VALORES (ID INTEGER PRIMARY KEY, VALOR DOUBLE);
INSERT INTO VALORES VALUES (1, 5.0), (2, 1.5), (3, 15), (4, NULL), (5, -0.25);
)";

class CriteriaTest : public EngineTest {
protected:
    // SetUp runs before every test, so each test opens its own database that makeFile builds from
    // ClientsSql, and edits made in one test do not reach the next.
    void SetUp() override { db_ = Database::open(makeFile("crit.mdb", ClientsSql)); }

    // Every row the criteria finds, by FindFirst then FindNext until NoMatch.
    std::vector<int> found(const QString& criteria, const char* table = "CLIENTES")
    {
        // A new recordset on every call, so the walk never depends on where an earlier find left a
        // cursor.
        Recordset rs = db_.openRecordset(table);
        std::vector<int> codes;
        rs.FindFirst(criteria);
        while (!rs.NoMatch()) {
            // The key column is chosen by table name: CODIGO for CLIENTES, ID for any other, which
            // only VALORES has here.
            codes.push_back(rs.field(0 == qstrcmp(table, "CLIENTES") ? "CODIGO" : "ID").toLong());
            // FindNext searches on from the row just matched, and the loop ends on the first find
            // that sets NoMatch, so codes come out in table order.
            rs.FindNext(criteria);
        }
        return codes;
    }
    std::vector<int> foundBackwards(const QString& criteria)
    {
        Recordset rs = db_.openRecordset("CLIENTES");
        std::vector<int> codes;
        // Mirror of found: FindLast then FindPrevious, so the codes come out in reverse table
        // order.
        rs.FindLast(criteria);
        while (!rs.NoMatch()) {
            codes.push_back(rs.field("CODIGO").toLong());
            rs.FindPrevious(criteria);
        }
        return codes;
    }
    Database db_;
};

// A criteria and the CODIGO of each row it must find, in table order.
struct FindCase {
    const char* criteria;
    std::vector<int> codes;
};

TEST_F(CriteriaTest, EachFormFindsTheRowsItDescribes)
{
    // Worked readings: '*SILVA*' finds rows 1 and 4 but not 3, since SILVEIRA has no A after SILV,
    // while '*silv*' adds row 3 because LIKE ignores case. 'AP-00?' misses row 1 for its padding
    // until TRIM removes it, and also misses 'AP-0005', whose extra digit ? cannot take. Row 4's
    // Null APOLICE is matched by neither LIKE nor =, even by '**'. ATIVO = -1 finds the same rows
    // as True.
    const FindCase cases[] = {
        {"CODIGO = 3", {3}},
        {"CODIGO > 0", {1, 2, 3, 4, 5}},
        {"CODIGO >= 2 AND CODIGO < 4", {2, 3}},
        {"CODIGO <> 2 AND CODIGO <= 3", {1, 3}},
        {"TIPO = 'A'", {1, 3, 4}},
        {"tipo = \"a\"", {1, 3, 4}},
        {"NOME = 'maria conceição'", {2}},
        {"NOME = 'MARIA CONCEIÇÃO'", {2}},
        {"NOME <> 'JOÃO SILVA'", {1, 2, 3, 5}},
        {"NOME LIKE '*SILVA*'", {1, 4}},
        {"NOME LIKE '*silv*'", {1, 3, 4}},
        {"nome like 'ant?nio*'", {3}},
        {"[END-RESIDENCIA] LIKE '*conceição*'", {3}},
        {"[end-residencia] LIKE 'RUA*'", {1, 3, 5}},
        {"TRIM(APOLICE) LIKE 'AP-00?'", {1, 2}},
        {"APOLICE LIKE 'AP-00?'", {2}},
        {"trim(APOLICE) = 'ap-001'", {1}},
        {"PROPOSTA LIKE 123", {1, 3}},
        {"PROPOSTA = 123 AND FILIAL = 2", {3}},
        {"PROPOSTA = 123 and FILIAL = 2 AnD TIPO = 'A'", {3}},
        {"FILIAL = 1 OR FILIAL = 3", {1, 4, 5}},
        {"NOT (FILIAL = 2)", {1, 4, 5}},
        {"(FILIAL = 1 OR FILIAL = 3) AND TIPO = 'a'", {1, 4}},
        {"FILIAL IN (1, 3)", {1, 4, 5}},
        {"FILIAL BETWEEN 2 AND 3", {2, 3, 5}},
        {"NASC >= #01/01/1980# AND NASC < #1/1/2000#", {1, 3}},
        {"NASC = #02/29/2000#", {5}},
        {"NASC = #1/31/1990 10:30#", {3}},
        {"APOLICE IS NULL", {4}},
        {"APOLICE IS NOT NULL AND FILIAL = 1", {1}},
        {"ATIVO = True", {1, 3, 5}},
        {"ATIVO = -1", {1, 3, 5}},
        {"ATIVO = False", {2, 4}},
        {"NOME = 'PEDRO D''AVILA'", {5}},
        {"CLIENTES.CODIGO = 2", {2}},
        {"PROPOSTA = -5 OR PROPOSTA = 89.0", {5}},
        {"CODIGO = 99", {}},
        {"PROPOSTA = 000123", {1, 3}},
        {"PROPOSTA LIKE '12*'", {1, 3}},
        {"APOLICE LIKE '**'", {1, 2, 3, 5}},  // any value, but not Null
        {"NOME LIKE 'joão silva'", {4}},
        {"TIPO LIKE 'a'", {1, 3, 4}},
        {"TRIM(APOLICE) LIKE 'ap-001' AND TRIM(TIPO) = 'A'", {1}},
        {"NOME LIKE '*' AND TIPO = 'A' and FILIAL = 2", {3}},
        {"[END-RESIDENCIA] LIKE '*#*'", {1, 2, 3, 5}},
        {"NOME LIKE '[j]*'", {1, 4}},
        {"NOME LIKE '[!jm]*'", {3, 5}},
        {"NOT NOME LIKE '*SILV*'", {2, 5}},
        {"NOME NOT LIKE '*SILV*'", {2, 5}},
        {"FILIAL = 1 OR NOT (TIPO = 'A') AND FILIAL = 3", {1, 4, 5}},  // AND before OR
    };
    // Every case runs in both directions, so forward and backward finds must agree on one set of
    // rows.
    for (const FindCase& c : cases) {
        EXPECT_EQ(found(c.criteria), c.codes) << c.criteria;
        // The backward walk must give the forward list reversed, e.g. {1, 3, 4} becomes {4, 3, 1}.
        std::vector<int> reversed(c.codes.rbegin(), c.codes.rend());
        EXPECT_EQ(foundBackwards(c.criteria), reversed) << c.criteria;
    }
}

TEST_F(CriteriaTest, NumbersMeetAPatternAsTheRuntimeWritesThem)
{
    // A number meets a pattern as text with a comma decimal separator: 1.5 matches '1,5', no value
    // matches '*.*', and '1*' finds 1.5 and 15 but not 5 or -0.25. Row 4's Null matches no
    // pattern.
    const FindCase cases[] = {
        {"VALOR LIKE '5'", {1}},     {"VALOR LIKE '1,5'", {2}}, {"VALOR LIKE '1*'", {2, 3}},
        {"VALOR LIKE '-0,25'", {5}}, {"VALOR LIKE '*.*'", {}},  {"VALOR = 5 OR VALOR = 1.5", {1, 2}},
    };
    // The table name makes found read the ID column.
    for (const FindCase& c : cases)
        EXPECT_EQ(found(c.criteria, "VALORES"), c.codes) << c.criteria;
}

TEST_F(CriteriaTest, FindsInBothDirectionsContinueFromTheCurrentRow)
{
    Recordset rs = db_.openRecordset("CLIENTES");
    const QString criteria = QStringLiteral("TIPO = 'A'");  // rows 1, 3 and 4
    // One find, called through a member pointer, and the row the recordset must show afterwards.
    struct Step {
        void (Recordset::*find)(const QString&);
        int expected;  // 0: no match, the current row stays
        // The CODIGO current after the find, whether it matched or not.
        int current;
    };
    // Traced: from row 1 a FindPrevious finds nothing earlier and stays on 1; from row 4 a
    // FindNext finds nothing later and stays on 4; the next find in the other direction then moves
    // on normally.
    const Step steps[] = {
        {&Recordset::FindFirst, 1, 1},    {&Recordset::FindNext, 3, 3},     {&Recordset::FindPrevious, 1, 1},
        {&Recordset::FindPrevious, 0, 1}, {&Recordset::FindNext, 3, 3},     {&Recordset::FindLast, 4, 4},
        {&Recordset::FindNext, 0, 4},     {&Recordset::FindPrevious, 3, 3}, {&Recordset::FindFirst, 1, 1},
    };
    for (const Step& s : steps) {
        (rs.*s.find)(criteria);
        EXPECT_EQ(rs.NoMatch(), s.expected == 0);
        EXPECT_EQ(rs.field("CODIGO").toLong(), s.current);
    }
    // From either end of the set.
    rs.MoveLast();
    // Moving past the last row sets EOF; FindPrevious from there must search from the end and land
    // on row 4.
    rs.MoveNext();
    ASSERT_TRUE(rs.EOF());
    rs.FindPrevious(criteria);
    EXPECT_EQ(rs.field("CODIGO").toLong(), 4);
    rs.MoveFirst();
    // The same from before the first row: BOF is set, and FindNext must land on row 1.
    rs.MovePrevious();
    ASSERT_TRUE(rs.BOF());
    rs.FindNext(criteria);
    EXPECT_EQ(rs.field("CODIGO").toLong(), 1);
}

TEST_F(CriteriaTest, UnreadableCriteriaRaiseTheSyntaxError)
{
    // Each string breaks the grammar: an unclosed quote, bracket or parenthesis, a missing
    // operand, an unknown function, a doubled operator, an impossible date, a bare field name, or
    // text after the condition; empty and blank criteria are refused as well.
    const char* unreadable[] = {
        "NOME LIKE '*D'AVILA*'",  // an apostrophe typed into the text
        "NOME = 'abc",
        "CODIGO =",
        "CODIGO = 1 AND",
        "",
        "   ",
        "CODIGO = 1 )",
        "(CODIGO = 1",
        "NOME LIKE '[abc'",
        "FOO(NOME) = 'x'",
        "CODIGO == 1",
        "[END-RESIDENCIA LIKE 'x'",
        "NASC = #13/45/2000#",
        "NOME",
        "CODIGO = 1; DELETE FROM CLIENTES",
        "CODIGO = 1 -- comment",
    };
    for (const char* c : unreadable) {
        // A new recordset per case, so one refusal cannot leave state that the next case meets.
        Recordset rs = db_.openRecordset("CLIENTES");
        EXPECT_EQ(errorOf([&] { rs.FindFirst(c); }), err::SyntaxError) << c;
    }
    // Opened by a lower-case name, the table still counts five rows after all the refusals, so not
    // even the criteria holding DELETE FROM removed anything.
    Recordset rs = db_.openRecordset("clientes");
    rs.MoveLast();
    EXPECT_EQ(rs.RecordCount(), 5);
}

TEST_F(CriteriaTest, UnknownFieldsAndImpossibleValuesAreRefused)
{
    Recordset rs = db_.openRecordset("CLIENTES");
    // An unknown field, or a qualifier naming another table, gives 3070; text that cannot become
    // the column's number or date gives 3464.
    EXPECT_EQ(errorOf([&] { rs.FindFirst("NAOEXISTE = 1"); }), 3070);
    EXPECT_EQ(errorOf([&] { rs.FindFirst("OUTRA.CODIGO = 1"); }), 3070);
    EXPECT_EQ(errorOf([&] { rs.FindFirst("CODIGO = 'abc'"); }), 3464);
    EXPECT_EQ(errorOf([&] { rs.FindFirst("NASC = 'abc'"); }), 3464);
}

TEST_F(CriteriaTest, AnUnreadableCriteriaChangesNothing)
{
    Recordset rs = db_.openRecordset("CLIENTES");
    rs.FindFirst("CODIGO = 3");
    // NoMatch is already true here, so the check after the refused find shows that the flag was
    // left as it was.
    rs.FindNext("CODIGO = 99");
    ASSERT_TRUE(rs.NoMatch());
    rs.Edit();
    rs.setField("TIPO", "Z");
    // The refusal comes while the TIPO change is pending; it must keep the edit, the current row
    // and NoMatch untouched.
    EXPECT_EQ(errorOf([&] { rs.FindNext("NOME LIKE '*D'AVILA*'"); }), err::SyntaxError);
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(rs.editMode(), Recordset::EditMode::InProgress);
    EXPECT_EQ(rs.field("CODIGO").toLong(), 3);
    // Update then writes the edit, and Other reads TIPO back through the database's path to
    // confirm the file holds 'Z'.
    rs.Update();
    Other other(db_.path());
    EXPECT_EQ(other.text("SELECT TIPO FROM CLIENTES WHERE CODIGO = 3"), "Z");
}

TEST_F(CriteriaTest, TypedTextIsNeverPartOfTheSql)
{
    Recordset rs = db_.openRecordset("CLIENTES");
    // The doubled apostrophes make each string a single text literal, so it is compared as a name
    // that no row has; read as SQL, it would have found every row.
    rs.FindFirst("NOME = 'x'' OR ''1''=''1'");
    EXPECT_TRUE(rs.NoMatch());
    rs.FindFirst("NOME LIKE '*'') OR 1=1 OR (''*'");
    EXPECT_TRUE(rs.NoMatch());
}

struct LikeCase {
    const char* pattern;
    const char* value;
    bool matches;
};

// VORNA_LIKE is called directly through the SQLite handle, with no table or criteria parsing in
// between.
TEST_F(CriteriaTest, LikePatternsFollowTheEnginesRules)
{
    // Worked rules: ? takes exactly one character, ç included; # takes one digit; a range such as
    // [a-c] ignores case; [!...] negates but still needs one character; [*], [?] and [#] are
    // literal; a trailing - in a set is literal; % and _ are ordinary characters; accented letters
    // fold case, but a plain a never matches Ã.
    const LikeCase cases[] = {
        {"*", "", true},
        {"*", "abc", true},
        {"a*", "ABC", true},
        {"*c", "abc", true},
        {"*c", "abd", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"a?c", "açc", true},
        {"a#c", "a5c", true},
        {"a#c", "abc", false},
        {"#####", "12345", true},
        {"#####", "1234a", false},
        {"[abc]x", "bx", true},
        {"[abc]x", "dx", false},
        {"[a-c]x", "Bx", true},
        {"[A-C]x", "bX", true},
        {"[!a-c]x", "dx", true},
        {"[!a-c]x", "ax", false},
        {"[!abc]", "", false},
        {"[*]", "*", true},
        {"[*]", "a", false},
        {"[?]", "a", false},
        {"a[#]", "a#", true},
        {"[a-]", "-", true},
        {"a-b", "A-B", true},
        {"*silva*", "JOSÉ DA SILVA", true},
        {"ção", "ÇÃO", true},
        {"*ÇÃO", "conceição", true},
        {"São*", "SÃO PAULO", true},
        {"sao*", "SÃO PAULO", false},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXcYb", false},
        {"abc", "abcd", false},
        {"*a*a*a*", "aaa", true},
        {"*a*a*a*", "aa", false},
        {"", "", true},
        {"", "a", false},
        {"100%", "100%", true},
        {"a_c", "abc", false},
    };
    sqlite3* h = db_.handle();
    sqlite3_stmt* s = nullptr;
    // Prepared once, with the pattern as ?1 and the value as ?2, and reused for every case.
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT VORNA_LIKE(?1, ?2)", -1, &s, nullptr), SQLITE_OK);
    for (const LikeCase& c : cases) {
        // SQLITE_STATIC lets SQLite keep the pointers without copying; string literals live for
        // the whole program.
        sqlite3_bind_text(s, 1, c.pattern, -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 2, c.value, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        // Only a result of 1 counts as a match.
        EXPECT_EQ(sqlite3_column_int(s, 0) == 1, c.matches) << c.pattern << " / " << c.value;
        // Reset so the statement can step again; the next bind_text calls replace both values.
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

TEST_F(CriteriaTest, TextOrderIgnoresLetterCaseIncludingAccents)
{
    sqlite3* h = db_.handle();
    struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"ção", "ÇÃO", 0},   {"MARIA", "maria", 0}, {"ana", "BETO", -1}, {"Zé", "ana", 1},
        {"abc", "ABCD", -1}, {"", "a", -1},         {"É", "é", 0},
    };
    sqlite3_stmt* s = nullptr;
    // (a > b) - (a < b) turns the collation's order into 1, 0 or -1, e.g. "ana" against "BETO"
    // gives 0 - 1 = -1 and "abc" against "ABCD" gives -1 because a prefix sorts first.
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT (?1 COLLATE VORNA_NOCASE_2 > ?2) - (?1 COLLATE VORNA_NOCASE_2 < ?2)", -1,
                                 &s, nullptr),
              SQLITE_OK);
    for (const auto& c : cases) {
        sqlite3_bind_text(s, 1, c.a, -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 2, c.b, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(s, 0), c.sign) << c.a << " / " << c.b;
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

}  // namespace
}  // namespace vorna::db::testing
