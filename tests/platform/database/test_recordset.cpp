// The dynaset: opening, moves, finds, writes, failures and other workstations.
#include "EngineFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <functional>
#include <limits>

namespace vorna::db::testing {
namespace {

// CLIENTES has one column of each field type the tests write. NOME allows 10 characters and CPF is
// UNIQUE, so length and duplicate refusals can be provoked. Rows 1 to 4 leave OBS and ATIVO Null.
// PRODUTOR's keys are inserted as 20, 10, 30, so walks can show that moves follow the key and not
// the insertion order.
const char* const Sql = R"(
CREATE TABLE CLIENTES (
  CODIGO INTEGER PRIMARY KEY AUTOINCREMENT,
  NOME TEXT(10),
  OBS TEXT,
  PROPOSTA LONG,
  FILIAL INTEGER,
  VALOR DOUBLE,
  PREMIO CURRENCY,
  NASC DATETIME,
  ATIVO YESNO,
  CPF TEXT(14) UNIQUE);
INSERT INTO CLIENTES (CODIGO, NOME, CPF) VALUES (1, 'ANA', '111'), (2, 'BETO', '222'), (3, 'CARLA', '333'),
                                                (4, 'DAVI', '444');
CREATE TABLE VAZIA (ID INTEGER PRIMARY KEY AUTOINCREMENT, NOME TEXT(10));
CREATE TABLE PRODUTOR (CODIGO INTEGER PRIMARY KEY, NOME TEXT(30));
INSERT INTO PRODUTOR VALUES (20, 'B'), (10, 'A'), (30, 'C');
)";

// Each test gets a fresh file built from Sql, with db_ opened on it. Tests that need a second
// workstation open an Other on the same path_.
class RecordsetTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The file is built with the schema and rows before Database::open, so every Recordset
        // opened from db_ starts from those four CLIENTES rows.
        path_ = makeFile("VORNA.MDB", Sql);
        db_ = Database::open(path_);
    }
    // The codes met walking the whole set forward from the first row.
    static std::vector<int> walk(Recordset& rs, const char* key = "CODIGO")
    {
        std::vector<int> out;
        // The walk starts with MoveFirst whatever the current position, and it leaves rs at EOF.
        // On an empty set MoveFirst raises NoCurrentRecord, so walk cannot be used there.
        rs.MoveFirst();
        while (!rs.EOF()) {
            out.push_back(rs.field(key).toLong());
            rs.MoveNext();
        }
        return out;
    }
    // This reads the current row, so it raises NoCurrentRecord or RecordDeleted whenever field()
    // would.
    int code(Recordset& rs) { return rs.field("CODIGO").toLong(); }

    QString path_;
    Database db_;
};

TEST_F(RecordsetTest, OpeningAMissingFileFailsAndCreatesNothing)
{
    // Besides the FileNotFound error, the QFileInfo check proves that open does not create the
    // missing file as a side effect.
    const QString missing = dir_.filePath("NADA.MDB");
    EXPECT_EQ(errorOf([&] { Database::open(missing); }), err::FileNotFound);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(RecordsetTest, AFileThatIsNotADatabaseIsRefusedAtOpen)
{
    QFile f(dir_.filePath("TEXTO.MDB"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file holds 4096 bytes of 'x' and no database. The failure must come from open itself,
    // with error 3049, not from a later read.
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_EQ(errorOf([&] { Database::open(f.fileName()); }), 3049);
}

TEST_F(RecordsetTest, TablesAndFieldsAreNamedInAnyLetterCase)
{
    // The lower-case name resolves, but tableName gives back the stored spelling. A misspelt field
    // raises ItemNotFound and a misspelt table raises TableNotFound. fieldNames starts with
    // CODIGO, the first declared column.
    Recordset rs = db_.openRecordset("clientes");
    EXPECT_EQ(rs.tableName(), "CLIENTES");
    EXPECT_EQ(rs.field("nome").toString(), "ANA");
    EXPECT_EQ(rs["Nome"].value().toString(), "ANA");
    EXPECT_EQ(errorOf([&] { rs.field("SOBRENOME"); }), err::ItemNotFound);
    EXPECT_EQ(errorOf([&] { db_.openRecordset("CLIENTE"); }), err::TableNotFound);
    EXPECT_EQ(rs.fieldNames().first(), "CODIGO");
}

// A view names its row id in a column called rowid; it is read and searched like
// a table and refuses writes.
TEST_F(RecordsetTest, AViewOpensForReadingAndFinding)
{
    Other other(path_);
    // The view's rowid is 10 times CODIGO, so it differs from every table key. Only codes 2, 3 and
    // 4 pass the WHERE, which is why the walk reads the CLIENTE column and the count is 3.
    other.exec(
        "CREATE VIEW NOMES AS SELECT 10 * CODIGO AS rowid, CODIGO AS CLIENTE, NOME FROM CLIENTES"
        " WHERE CODIGO > 1");
    Recordset rs = db_.openRecordset("nomes");
    EXPECT_EQ(walk(rs, "CLIENTE"), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(rs.RecordCount(), 3);
    // A LIKE with no wildcard against a number column matches on the value: '3' finds client 3,
    // and '1' finds nothing because the view excludes code 1.
    rs.FindFirst(QStringLiteral("CLIENTE LIKE '3'"));
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.field("NOME").toString(), "CARLA");
    rs.FindFirst(QStringLiteral("CLIENTE LIKE '1'"));
    EXPECT_TRUE(rs.NoMatch());
    rs.MoveFirst();
    EXPECT_NE(errorOf([&] {
                  rs.Edit();
                  rs.setField("NOME", Variant("X"));
                  rs.Update();
              }),
              0);
    EXPECT_EQ(other.text("SELECT NOME FROM CLIENTES WHERE CODIGO = 2"), "BETO");
}

TEST_F(RecordsetTest, AnEmptyTableHasNoCurrentRow)
{
    // An empty set is both BOF and EOF from the start. Every move, read, Edit and Delete raises
    // NoCurrentRecord, but a find only sets NoMatch and raises nothing.
    Recordset rs = db_.openRecordset("VAZIA");
    EXPECT_TRUE(rs.BOF());
    EXPECT_TRUE(rs.EOF());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(errorOf([&] { rs.MoveFirst(); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.MoveLast(); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.MovePrevious(); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.field("NOME"); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.Edit(); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.Delete(); }), err::NoCurrentRecord);
    rs.FindFirst("NOME = 'X'");
    EXPECT_TRUE(rs.NoMatch());
}

TEST_F(RecordsetTest, MovesFollowTheKeyAndStopAtEitherEnd)
{
    Recordset rs = db_.openRecordset("PRODUTOR");  // inserted 20, 10, 30
    // The walk comes out 10, 20, 30 although the rows were inserted as 20, 10, 30.
    EXPECT_EQ(walk(rs), (std::vector<int>{10, 20, 30}));
    EXPECT_TRUE(rs.EOF());
    EXPECT_FALSE(rs.BOF());
    // Past the end is a position and not an error state. Reading or stepping further raises, but
    // MovePrevious brings the set back to 30.
    EXPECT_EQ(errorOf([&] { rs.field("NOME"); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), err::NoCurrentRecord);
    rs.MovePrevious();
    EXPECT_EQ(code(rs), 30);
    rs.MoveFirst();
    // MovePrevious from the first row lands on BOF, and a second MovePrevious raises. MoveNext
    // from BOF returns to the first row, 10.
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF());
    EXPECT_EQ(errorOf([&] { rs.MovePrevious(); }), err::NoCurrentRecord);
    rs.MoveNext();
    EXPECT_EQ(code(rs), 10);
    rs.MoveLast();
    EXPECT_EQ(code(rs), 30);
    EXPECT_EQ(rs.RecordCount(), 3);
}

TEST_F(RecordsetTest, CopiesShareOnePositionAndBookmarksReturnToARow)
{
    Recordset a = db_.openRecordset("CLIENTES");
    // The copy shares one position, so b.MoveNext also puts a on row 2. The bookmark taken there
    // brings a back after MoveLast. A text Variant that bookmark() did not produce is refused with
    // 3159.
    Recordset b = a;
    b.MoveNext();
    EXPECT_EQ(code(a), 2);
    const Variant mark = a.bookmark();
    a.MoveLast();
    a.setBookmark(mark);
    EXPECT_EQ(code(a), 2);
    EXPECT_EQ(errorOf([&] { a.setBookmark(Variant("x")); }), 3159);
}

TEST_F(RecordsetTest, EachFieldTypeIsStoredAndReadBackAsItsType)
{
    Recordset rs = db_.openRecordset("CLIENTES");
    rs.AddNew();
    rs["NOME"] = Variant("Zé");
    rs["OBS"] = Variant("0123");  // a memo of digits keeps its zero
    rs["PROPOSTA"] = Variant("123456");
    rs["FILIAL"] = Variant(7.5);    // half to even
    rs["VALOR"] = Variant("12,5");  // the decimal comma
    // PREMIO is read back as Variant::currency(10.1235), so the stored value keeps four decimal
    // places: 10.123456 rounds up at the fifth decimal.
    rs["PREMIO"] = Variant(10.123456);
    // The text is read as day/month/year, becoming QDate(1999, 12, 31). An impossible day such as
    // 32/01 is refused in ValuesThatDoNotFitTheirFieldAreRefused.
    rs["NASC"] = Variant("31/12/1999");
    rs["ATIVO"] = Variant(true);
    rs["CPF"] = Variant("");
    EXPECT_EQ(rs.field("VALOR").toDouble(), 12.5);  // visible before Update
    rs.Update();
    rs.MoveLast();
    // The new row comes last, so MoveLast reaches it. Its code 5 was assigned by the engine and
    // read back.
    EXPECT_EQ(code(rs), 5);
    EXPECT_TRUE(rs.field("NOME").identical(Variant("Zé")));
    EXPECT_TRUE(rs.field("OBS").identical(Variant("0123")));
    EXPECT_TRUE(rs.field("PROPOSTA").identical(Variant(123456)));
    EXPECT_TRUE(rs.field("FILIAL").identical(Variant::integer(8)));
    EXPECT_TRUE(rs.field("VALOR").identical(Variant(12.5)));
    EXPECT_TRUE(rs.field("PREMIO").identical(Variant::currency(10.1235)));
    EXPECT_TRUE(rs.field("NASC").identical(Variant::date(QDate(1999, 12, 31))));
    EXPECT_TRUE(rs.field("ATIVO").identical(Variant(true)));
    EXPECT_TRUE(rs.field("CPF").identical(Variant("")));  // the empty text is not Null
    EXPECT_TRUE(rs.field("CODIGO").identical(Variant(5)));

    Other other(path_);
    // The other connection sees the raw stored form: the date as the text "1999-12-31 00:00:00",
    // the yes/no as 1, and the memo of digits typed as text, so its leading zero survives.
    EXPECT_EQ(other.text("SELECT NASC FROM CLIENTES WHERE CODIGO = 5"), "1999-12-31 00:00:00");
    EXPECT_EQ(other.text("SELECT ATIVO FROM CLIENTES WHERE CODIGO = 5"), "1");
    EXPECT_EQ(other.text("SELECT typeof(OBS) FROM CLIENTES WHERE CODIGO = 5"), "text");

    // Row 1 was inserted without OBS or ATIVO, so both read as Null and not as empty text or
    // false.
    rs.MoveFirst();
    EXPECT_TRUE(rs.field("OBS").isNull());
    EXPECT_TRUE(rs.field("ATIVO").isNull());
}

// Another program may store any real in a whole-number field: one that fits
// reads as the whole number it truncates to, one beyond 64 bits as the real.
TEST_F(RecordsetTest, AWholeNumberFieldHoldingAnyRealIsRead)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // Each case is a literal stored directly by SQL, followed by the values expected from the LONG
    // field PROPOSTA and the INTEGER field FILIAL. 7.9 and -7.9 truncate toward zero, to 7 and -7.
    // The other cases, including 9223372036854775808.0 (2 to the 63rd, one past the largest signed
    // 64-bit integer), come back as the double itself in both fields.
    struct Case {
        const char* stored;
        Variant asLong, asInteger;
    } cases[] = {
        {"7.9", Variant(7), Variant::integer(7)},
        {"-7.9", Variant(-7), Variant::integer(-7)},
        {"15000000000.0", Variant(15000000000.0), Variant(15000000000.0)},
        {"8.9e59", Variant(8.9e59), Variant(8.9e59)},
        {"-1e30", Variant(-1e30), Variant(-1e30)},
        {"9223372036854775808.0", Variant(9223372036854775808.0), Variant(9223372036854775808.0)},
        {"1e999", Variant(infinity), Variant(infinity)},
    };
    Other other(path_);
    for (const Case& c : cases) {
        // The one literal fills both columns. The recordset is reopened on each pass, so row 1 is
        // read fresh after every UPDATE.
        other.exec(QStringLiteral("UPDATE CLIENTES SET PROPOSTA = %1, FILIAL = %1 WHERE CODIGO = 1")
                       .arg(QLatin1String(c.stored))
                       .toUtf8()
                       .constData());
        Recordset rs = db_.openRecordset("CLIENTES");
        EXPECT_TRUE(rs.field("PROPOSTA").identical(c.asLong)) << c.stored;
        EXPECT_TRUE(rs.field("FILIAL").identical(c.asInteger)) << c.stored;
    }
}

TEST_F(RecordsetTest, ValuesThatDoNotFitTheirFieldAreRefused)
{
    struct Case {
        const char* field;
        Variant value;
        int error;
    } cases[] = {
        {"PROPOSTA", Variant("abc"), err::TypeMismatch},    {"VALOR", Variant("1,2,3"), err::TypeMismatch},
        {"NASC", Variant("32/01/2000"), err::TypeMismatch}, {"ATIVO", Variant("talvez"), err::TypeMismatch},
        {"FILIAL", Variant(70000), err::Overflow},          {"NOME", Variant("ONZE LETRAS"), err::FieldTooSmall},
        {"NAOEXISTE", Variant(1), err::ItemNotFound},
    };
    // Each case starts its own AddNew, because a refused assignment abandons the pending row (see
    // AFailedWriteStoresNoPartOfTheRow). The final count of 4 proves that no case stored anything.
    Recordset rs = db_.openRecordset("CLIENTES");
    for (const Case& c : cases) {
        rs.AddNew();
        EXPECT_EQ(errorOf([&] { rs.setField(c.field, c.value); }), c.error) << c.field;
    }
    rs.AddNew();
    // "DEZ LETRAS" is exactly 10 characters and fits NOME(10). "ONZE LETRAS" above has 11 and
    // raises FieldTooSmall.
    EXPECT_EQ(errorOf([&] { rs.setField("NOME", Variant("DEZ LETRAS")); }), 0);
    rs.CancelUpdate();
    // Once CancelUpdate has cleared the pending row, both an assignment and an Update report
    // UpdateWithoutAddNew.
    EXPECT_EQ(errorOf([&] { rs.setField("NOME", Variant("X")); }), err::UpdateWithoutAddNew);
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::UpdateWithoutAddNew);
    Other other(path_);
    EXPECT_EQ(other.number("SELECT count(*) FROM CLIENTES"), 4);
}

TEST_F(RecordsetTest, AFailedWriteStoresNoPartOfTheRow)
{
    Recordset rs = db_.openRecordset("CLIENTES");
    Other other(path_);
    // A failed third assignment abandons the row: the Update that follows has nothing to store.
    rs.AddNew();
    rs["NOME"] = Variant("NOVO");
    rs["CPF"] = Variant("555");
    EXPECT_EQ(errorOf([&] { rs["PROPOSTA"] = Variant("abc"); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::UpdateWithoutAddNew);
    EXPECT_EQ(other.number("SELECT count(*) FROM CLIENTES"), 4);

    // AddNew never moved the position, so the Edit applies to row 1. The later refused assignment
    // also discards the ALTERADO already accepted, and both the store and the recordset keep ANA.
    rs.Edit();
    rs["NOME"] = Variant("ALTERADO");
    EXPECT_EQ(errorOf([&] { rs["NOME"] = Variant("LONGO DEMAIS"); }), err::FieldTooSmall);
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::UpdateWithoutAddNew);
    EXPECT_EQ(other.text("SELECT NOME FROM CLIENTES WHERE CODIGO = 1"), "ANA");
    EXPECT_EQ(rs.field("NOME").toString(), "ANA");

    // A duplicate refused at Update: nothing stored, nothing left pending.
    rs.AddNew();
    rs["NOME"] = Variant("DUPLO");
    rs["CPF"] = Variant("222");
    // CPF '222' already belongs to BETO. The refusal comes only at Update, and it also leaves
    // editMode at None, so no half-finished row lingers.
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::DuplicateKey);
    EXPECT_EQ(rs.editMode(), Recordset::EditMode::None);
    EXPECT_EQ(other.number("SELECT count(*) FROM CLIENTES"), 4);
    EXPECT_EQ(other.number("SELECT count(*) FROM CLIENTES WHERE NOME = 'DUPLO'"), 0);
}

TEST_F(RecordsetTest, ADuplicateKeyRaises3022)
{
    // PRODUTOR's CODIGO is a plain primary key with no AUTOINCREMENT. Typing 20 collides on
    // insert, changing row 10 to 30 collides on edit, and the current row stays 10.
    Recordset rs = db_.openRecordset("PRODUTOR");
    rs.AddNew();
    rs["CODIGO"] = Variant(20);
    rs["NOME"] = Variant("REPETIDO");
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::DuplicateKey);
    rs.MoveFirst();
    rs.Edit();
    rs["CODIGO"] = Variant(30);
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::DuplicateKey);
    EXPECT_EQ(code(rs), 10);
}

TEST_F(RecordsetTest, RowsAddedHereComeLastAndTheCurrentRowStays)
{
    Recordset rs = db_.openRecordset("CLIENTES");
    rs.MoveNext();  // on 2
    Other other(path_);
    // This row takes code 5 first, so the recordset's own row becomes 6. The other's row 5 never
    // joins the set: the walk gives 1, 2, 3, 4, 6 and the count is 5.
    other.exec("INSERT INTO CLIENTES (NOME) VALUES ('OUTRO')");  // numbered 5 meanwhile
    rs.AddNew();
    rs["NOME"] = Variant("MEU");
    EXPECT_TRUE(rs.field("CODIGO").isNull());
    rs.Update();
    // Update does not move to the added row. The position stays on row 2, where it was before
    // AddNew.
    EXPECT_EQ(code(rs), 2);
    rs.MoveLast();
    EXPECT_EQ(code(rs), 6);  // the engine's number, read back after MoveLast
    EXPECT_EQ(rs.field("NOME").toString(), "MEU");
    EXPECT_EQ(rs.RecordCount(), 5);
    EXPECT_EQ(walk(rs), (std::vector<int>{1, 2, 3, 4, 6}));

    // A key typed below the others still joins the end of this set.
    Recordset p = db_.openRecordset("PRODUTOR");
    p.AddNew();
    p["CODIGO"] = Variant(15);
    p.Update();
    p.AddNew();
    p["CODIGO"] = Variant(5);
    p.Update();
    EXPECT_EQ(walk(p), (std::vector<int>{10, 20, 30, 15, 5}));
    p.MoveLast();
    p.MovePrevious();
    EXPECT_EQ(code(p), 15);
    p.MovePrevious();
    EXPECT_EQ(code(p), 30);
    p.FindLast("CODIGO < 18");
    EXPECT_EQ(code(p), 5);
    p.FindPrevious("CODIGO < 18");
    EXPECT_EQ(code(p), 15);
    p.FindPrevious("CODIGO < 18");
    EXPECT_EQ(code(p), 10);
    EXPECT_EQ(p.RecordCount(), 5);
}

TEST_F(RecordsetTest, AnotherWorkstationsChangesAreSeen)
{
    Recordset rs = db_.openRecordset("CLIENTES");
    Other other(path_);
    // The recordset holds no copy of these rows. The next MoveNext reads BETINHO, the following
    // one steps from 2 straight to 4, and the find's comparison ignores letter case.
    other.exec("UPDATE CLIENTES SET NOME = 'BETINHO' WHERE CODIGO = 2");
    other.exec("DELETE FROM CLIENTES WHERE CODIGO = 3");
    rs.MoveNext();
    EXPECT_EQ(rs.field("NOME").toString(), "BETINHO");
    rs.MoveNext();
    EXPECT_EQ(code(rs), 4);  // the deleted row is passed over
    rs.FindFirst("NOME = 'betinho'");
    EXPECT_EQ(code(rs), 2);

    // The current row deleted elsewhere: writing to it reports the deletion.
    other.exec("DELETE FROM CLIENTES WHERE CODIGO = 2");
    // Edit and field() both report the deletion of row 2 rather than showing stale values.
    EXPECT_EQ(errorOf([&] { rs.Edit(); }), err::RecordDeleted);
    EXPECT_EQ(errorOf([&] { rs.field("NOME"); }), err::RecordDeleted);
    rs.MoveFirst();
    // The Edit starts while row 1 exists, and only the Update notices that it was deleted
    // meanwhile. Afterwards only row 4 remains.
    rs.Edit();
    other.exec("DELETE FROM CLIENTES WHERE CODIGO = 1");
    rs["NOME"] = Variant("X");
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::RecordDeleted);
    EXPECT_EQ(other.number("SELECT count(*) FROM CLIENTES"), 1);
}

TEST_F(RecordsetTest, EditWritesOnlyTheFieldsAssigned)
{
    Recordset rs = db_.openRecordset("CLIENTES");
    // The Edit begins before the other workstation sets PROPOSTA to 77. Update writes NOME alone,
    // so 77 survives, and the row reads ANINHA77 both here and elsewhere.
    rs.Edit();
    Other other(path_);
    other.exec("UPDATE CLIENTES SET PROPOSTA = 77 WHERE CODIGO = 1");
    rs["NOME"] = Variant("ANINHA");
    rs.Update();
    EXPECT_EQ(rs.field("NOME").toString(), "ANINHA");
    EXPECT_EQ(rs.field("PROPOSTA").toLong(), 77);
    EXPECT_EQ(other.text("SELECT NOME || PROPOSTA FROM CLIENTES WHERE CODIGO = 1"), "ANINHA77");
}

TEST_F(RecordsetTest, AfterDeleteThePositionIsTheDeletedRowsPlace)
{
    Recordset rs = db_.openRecordset("CLIENTES");
    rs.MoveNext();
    // After Delete the position stays on the deleted row's place, where reading and deleting again
    // raise RecordDeleted. Moves step off it to the neighbouring live rows, 3 next and later 1
    // before.
    rs.Delete();
    EXPECT_EQ(errorOf([&] { rs.field("NOME"); }), err::RecordDeleted);
    EXPECT_EQ(errorOf([&] { rs.Delete(); }), err::RecordDeleted);
    rs.MoveNext();
    EXPECT_EQ(code(rs), 3);
    rs.Delete();
    rs.MovePrevious();
    EXPECT_EQ(code(rs), 1);
    rs.MoveLast();
    rs.Delete();
    rs.MoveNext();
    // Rows 2, 3 and 4 are gone, so MoveNext from the deleted last place reaches EOF, and both
    // counts agree on 1.
    EXPECT_TRUE(rs.EOF());
    EXPECT_EQ(rs.RecordCount(), 1);
    Other other(path_);
    EXPECT_EQ(other.number("SELECT count(*) FROM CLIENTES"), 1);
}

TEST_F(RecordsetTest, AFailedFindKeepsTheCurrentRow)
{
    Recordset rs = db_.openRecordset("CLIENTES");
    rs.FindFirst("CODIGO = 3");
    EXPECT_FALSE(rs.NoMatch());
    // FindNext searches after the current row, and * is the wildcard. After CARLA only DAVI
    // remains, so there is no match and row 3 stays current. FindPrevious with 'A*' passes over
    // BETO to reach ANA.
    rs.FindNext("NOME LIKE 'A*'");
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(code(rs), 3);
    rs.FindPrevious("NOME LIKE 'Z*'");
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(code(rs), 3);
    rs.FindPrevious("NOME LIKE 'A*'");
    EXPECT_FALSE(rs.NoMatch());
    EXPECT_EQ(code(rs), 1);
    // A find discards a pending edit, as a move does.
    rs.Edit();
    rs["NOME"] = Variant("PERDIDO");
    rs.FindLast("CODIGO > 0");
    EXPECT_EQ(code(rs), 4);
    EXPECT_EQ(rs.editMode(), Recordset::EditMode::None);
    // PERDIDO was never stored, because FindLast discarded the pending edit.
    rs.FindFirst("CODIGO = 1");
    EXPECT_EQ(rs.field("NOME").toString(), "ANA");
}

TEST_F(RecordsetTest, AWriteMeetingAnotherWorkstationsLockRaises3260)
{
    Recordset rs = db_.openRecordset("CLIENTES");
    Other other(path_);
    // BEGIN IMMEDIATE plus the UPDATE holds the other connection's write lock until ROLLBACK.
    // Meanwhile AddNew, Edit and Delete on row 1 each raise RecordLocked, while reads still work.
    other.exec("BEGIN IMMEDIATE");
    other.exec("UPDATE CLIENTES SET NOME = 'TRAVADO' WHERE CODIGO = 4");

    rs.AddNew();
    rs["NOME"] = Variant("NOVO");
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::RecordLocked);
    rs.Edit();
    rs["NOME"] = Variant("MUDADO");
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::RecordLocked);
    EXPECT_EQ(errorOf([&] { rs.Delete(); }), err::RecordLocked);
    EXPECT_EQ(rs.field("NOME").toString(), "ANA");  // reading goes on meanwhile

    other.exec("ROLLBACK");
    // After the rollback, neither the refused writes nor TRAVADO are in the store. The same AddNew
    // then succeeds, bringing the count to 5.
    EXPECT_EQ(other.number("SELECT count(*) FROM CLIENTES"), 4);
    EXPECT_EQ(other.text("SELECT NOME FROM CLIENTES WHERE CODIGO = 1"), "ANA");
    rs.AddNew();
    rs["NOME"] = Variant("NOVO");
    rs.Update();
    EXPECT_EQ(other.number("SELECT count(*) FROM CLIENTES"), 5);
}

TEST_F(RecordsetTest, NoReadIsLeftOpenBetweenCalls)
{
    // The moves, finds and count leave rs somewhere in the middle of the set before the write is
    // tried.
    Recordset rs = db_.openRecordset("CLIENTES");
    rs.MoveNext();
    rs.FindFirst("NOME LIKE '*A*'");
    rs.FindNext("NOME LIKE '*A*'");
    rs.MoveLast();
    (void)rs.RecordCount();
    // A workstation without any wait must be able to write at once.
    Other other(path_);
    // This calls sqlite3_exec on the raw handle with no retry, so it must succeed on its first
    // attempt. The test takes that as proof that none of the calls above left a read of the file
    // open.
    EXPECT_EQ(sqlite3_exec(other.db, "UPDATE CLIENTES SET NOME = 'LIVRE' WHERE CODIGO = 1", nullptr, nullptr, nullptr),
              SQLITE_OK);
}

// ---- long runs (rows read ahead) ---------------------------------------------------

const char* const LongSql = R"(
CREATE TABLE LONGA (ID INTEGER PRIMARY KEY, NOME TEXT(20), N LONG);
WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 300)
INSERT INTO LONGA SELECT 2 * x, 'NOME ' || (2 * x), x FROM c;
)";

// LONGA holds 300 rows with the even IDs 2 to 600, NOME 'NOME ' followed by the ID, and N equal to
// half the ID. That is enough rows for the recordset to read ahead in batches.
class LongRunTest : public EngineTest {
protected:
    void SetUp() override
    {
        path_ = makeFile("LONGA.MDB", LongSql);
        db_ = Database::open(path_);
    }
    // Both ends are included, stepping by 2. For example evens(2, 600) gives 2, 4, ..., 600, the
    // 300 IDs of LONGA.
    static std::vector<int> evens(int from, int to)
    {
        std::vector<int> v;
        for (int i = from; i <= to; i += 2)
            v.push_back(i);
        return v;
    }
    QString path_;
    Database db_;
};

TEST_F(LongRunTest, EveryRowIsVisitedOnceInOrderBothWays)
{
    Recordset rs = db_.openRecordset("LONGA");
    rs.AddNew();
    // ID 1001 is added after 151, so the expected order ends 600, 151, 1001: own rows come last in
    // the order added.
    rs["ID"] = Variant(151);  // inside the table's range, still one of ours
    rs.Update();
    rs.AddNew();
    rs["ID"] = Variant(1001);
    rs.Update();

    std::vector<int> expected = evens(2, 600);
    expected.push_back(151);
    expected.push_back(1001);
    std::vector<int> forward;
    rs.MoveFirst();
    while (!rs.EOF()) {
        const int id = rs.field("ID").toLong();
        forward.push_back(id);
        if (id == 400) {
            // N for ID 400 must be 200, since N is half the ID.
            EXPECT_EQ(rs.field("N").toLong(), 200);  // a field not read so far
        }
        // Only the original rows carry 'NOME ' and their ID. The added rows 151 and 1001 were
        // given no NOME.
        if (id % 2 == 0 && id <= 600) {
            EXPECT_EQ(rs.field("NOME").toString(), QStringLiteral("NOME %1").arg(id));
        }
        rs.MoveNext();
    }
    EXPECT_EQ(forward, expected);

    std::vector<int> backward;
    // From EOF the first MovePrevious lands on 1001, and the walk back to BOF must be the exact
    // reverse of the forward walk.
    rs.MovePrevious();
    while (!rs.BOF()) {
        backward.push_back(rs.field("ID").toLong());
        rs.MovePrevious();
    }
    EXPECT_EQ(backward, std::vector<int>(expected.rbegin(), expected.rend()));
}

TEST_F(LongRunTest, ALongFindNextRunFindsEveryMatch)
{
    Recordset rs = db_.openRecordset("LONGA");
    // N > 10 drops the IDs up to 20, and '*4*' keeps IDs containing a 4. For example 24 (N 12)
    // matches, while 14 (N 7) is dropped.
    const QString criteria = QStringLiteral("N > 10 AND NOME LIKE '*4*'");
    std::vector<int> found, expected;
    for (int x = 11; x <= 300; ++x)
        if (QString::number(2 * x).contains(u'4'))
            expected.push_back(2 * x);
    rs.FindFirst(criteria);
    while (!rs.NoMatch()) {
        found.push_back(rs.field("ID").toLong());
        rs.FindNext(criteria);
    }
    EXPECT_EQ(found, expected);
    // The last FindNext finds nothing and does not move, so the final match is still current.
    EXPECT_EQ(rs.field("ID").toLong(), expected.back());  // the last match stays current
}

TEST_F(LongRunTest, AWriteThroughTheSameFileIsSeenInTheMiddleOfARun)
{
    // Both recordsets come from the same Database. A hundred steps from ID 2 leave rs on 202, with
    // 210 just ahead.
    Recordset rs = db_.openRecordset("LONGA");
    Recordset writer = db_.openRecordset("LONGA");
    for (int i = 0; i < 100; ++i) {
        (void)rs.field("ID");
        (void)rs.field("NOME");
        rs.MoveNext();
    }
    writer.FindFirst("ID = 210");  // among the rows already read ahead
    writer.Edit();
    writer["NOME"] = Variant("MUDOU");
    writer.Update();
    // Even though row 210 was already read ahead, the walk must show the writer's MUDOU when it
    // gets there.
    while (rs.field("ID").toLong() != 210)
        rs.MoveNext();
    EXPECT_EQ(rs.field("NOME").toString(), "MUDOU");
}

// A walk that writes as it goes (a row of another table, its own current row)
// still reads ahead; a write that may reach a row ahead makes it read again:
// one to that row, one to a table whose trigger changes it, one made other than
// through a recordset, and any write under a view's walk.
class WritingWalkTest : public LongRunTest {
protected:
    // The trace installed here records every statement run on db_'s handle into statements_, so
    // tests can see which reads of LONGA each step ran.
    void SetUp() override
    {
        LongRunTest::SetUp();
        sqlite3_exec(db_.handle(),
                     "CREATE TABLE OUTRA (ID INTEGER PRIMARY KEY, N LONG);"
                     // A table with a row stamp, whose trigger writes only the row added.
                     "CREATE TABLE CARIMBADA (ID INTEGER PRIMARY KEY, N LONG, _CARIMBO INTEGER);"
                     "CREATE TRIGGER CARIMBADA_CARIMBO AFTER INSERT ON CARIMBADA BEGIN"
                     " UPDATE CARIMBADA SET _CARIMBO = random() WHERE rowid = new.rowid; END;"
                     "CREATE TABLE GATILHO (ID INTEGER PRIMARY KEY, N LONG);"
                     "CREATE TRIGGER GATILHO_MUDA AFTER INSERT ON GATILHO BEGIN"
                     " UPDATE LONGA SET NOME = 'GATILHO' WHERE ID = new.N; END;"
                     "CREATE VIEW VLONGA AS SELECT ID AS rowid, ID, NOME FROM LONGA;",
                     nullptr, nullptr, nullptr);
        sqlite3_trace_v2(db_.handle(), SQLITE_TRACE_STMT, traceInto, &statements_);
    }
    // statements_ belongs to this derived fixture and is destroyed before the base fixture's db_.
    // Removing the trace first stops the handle from writing into it.
    void TearDown() override { sqlite3_trace_v2(db_.handle(), 0, nullptr, nullptr); }

    // Walks a hundred rows of rs reading ID and NOME (so that rows are read
    // ahead), runs afterHundred, and gives the NOME of row 210 when reached.
    QString nameReached(Recordset& rs, const std::function<void()>& afterHundred)
    {
        // After the hundred steps the current row is 202. afterHundred therefore runs while 210
        // sits among the rows read ahead.
        for (int i = 0; i < 100; ++i) {
            (void)rs.field("ID");
            (void)rs.field("NOME");
            rs.MoveNext();
        }
        afterHundred();
        while (rs.field("ID").toLong() != 210)
            rs.MoveNext();
        return rs.field("NOME").toString();
    }
    void add(const char* table, int n)
    {
        // Only N is assigned, and the engine numbers ID. For GATILHO, N names the LONGA row its
        // trigger rewrites.
        Recordset w = db_.openRecordset(table);
        w.AddNew();
        w["N"] = Variant(n);
        w.Update();
    }

    QStringList statements_;
};

TEST_F(WritingWalkTest, WritingAnotherTableAndTheCurrentRowKeepsTheRowsAhead)
{
    for (const char* table : {"OUTRA", "CARIMBADA"}) {
        SCOPED_TRACE(table);
        // The first pass stamps VISTO on every row, so NOME is reset before the second pass counts
        // the stamps again.
        sqlite3_exec(db_.handle(), "UPDATE LONGA SET NOME = 'NOME ' || ID", nullptr, nullptr, nullptr);
        Recordset rs = db_.openRecordset("LONGA");
        Recordset other = db_.openRecordset(table);
        // readAhead matches a range read of LONGA with a LIMIT of two or more digits, a batch
        // read. tableReads catches any range read of LONGA, whether a batch or not.
        const QRegularExpression readAhead("FROM \"LONGA\" WHERE rowid BETWEEN .* LIMIT [0-9]{2,}$");
        const auto tableReads = [&] {
            return statements_.filter(QStringLiteral("FROM \"LONGA\" WHERE rowid BETWEEN"));
        };
        std::vector<int> seen;
        // A row of the other table written, the current row written, and a step on.
        const auto writeAndStep = [&] {
            seen.push_back(rs.field("ID").toLong());
            other.AddNew();
            other["N"] = rs.field("N");
            other.Update();
            rs.Edit();
            rs["NOME"] = Variant("VISTO");
            rs.Update();
            // Clearing just before MoveNext leaves statements_ holding only what that step ran.
            statements_.clear();
            rs.MoveNext();
        };
        bool checked = false;
        // As a batch routine writes: many rows to a transaction, none waiting on the disk.
        auto batch = db_.transaction();
        rs.MoveFirst();
        while (!rs.EOF()) {
            writeAndStep();
            // Right after a step that read rows ahead, the writes leave them to the next step.
            if (!checked && !statements_.filter(readAhead).isEmpty() && !rs.EOF()) {
                // A second step taken at once must run no range read of LONGA. This shows that
                // writes to OUTRA or CARIMBADA, and to the current row, kept the batch.
                writeAndStep();
                EXPECT_TRUE(tableReads().isEmpty()) << tableReads().join('\n').toStdString();
                checked = true;
            }
        }
        batch.commit();
        EXPECT_TRUE(checked);
        // Every row is visited exactly once, and each pass adds 300 rows to the other table.
        EXPECT_EQ(seen, evens(2, 600));
        Other check(path_);
        EXPECT_EQ(check.number("SELECT count(*) FROM LONGA WHERE NOME = 'VISTO'"), 300);
        EXPECT_EQ(check.number((QByteArray("SELECT count(*) FROM ") + table).constData()), 300);
    }
}

TEST_F(WritingWalkTest, AWriteThatMayReachARowAheadIsSeen)
{
    {
        Recordset rs = db_.openRecordset("LONGA");
        // GATILHO's trigger rewrites LONGA row 210, so the walk must read that row again and show
        // GATILHO.
        EXPECT_EQ(nameReached(rs, [&] { add("GATILHO", 210); }), "GATILHO");
    }
    {
        Recordset rs = db_.openRecordset("LONGA");
        EXPECT_EQ(nameReached(rs,
                              [&] {
                                  // This UPDATE bypasses every recordset and goes straight to the
                                  // shared handle, yet the walk must still see DIRETO.
                                  sqlite3_exec(db_.handle(), "UPDATE LONGA SET NOME = 'DIRETO' WHERE ID = 210", nullptr,
                                               nullptr, nullptr);
                              }),
                  "DIRETO");
    }
    {
        Recordset view = db_.openRecordset("VLONGA");
        EXPECT_EQ(nameReached(view,
                              [&] {
                                  // The walk is on the view VLONGA, while this write goes through
                                  // a LONGA recordset, so it reaches the view's row 210 only
                                  // through the table.
                                  Recordset w = db_.openRecordset("LONGA");
                                  w.FindFirst("ID = 210");
                                  w.Edit();
                                  w["NOME"] = Variant("PELA TABELA");
                                  w.Update();
                              }),
                  "PELA TABELA");
    }
}

TEST_F(LongRunTest, AnotherWorkstationsChangeIsSeenOnceRowsReadAheadHaveAged)
{
    Recordset rs = db_.openRecordset("LONGA");
    for (int i = 0; i < 100; ++i) {
        (void)rs.field("ID");
        (void)rs.field("NOME");
        rs.MoveNext();
    }
    Other other(path_);
    // This change comes through another connection, not db_'s handle. Row 210 shows it only after
    // the wait below.
    other.exec("UPDATE LONGA SET NOME = 'DE FORA' WHERE ID = 210");
    QThread::msleep(200);  // well past the read-ahead lifetime
    while (rs.field("ID").toLong() != 210)
        rs.MoveNext();
    EXPECT_EQ(rs.field("NOME").toString(), "DE FORA");
}

}  // namespace
}  // namespace vorna::db::testing
