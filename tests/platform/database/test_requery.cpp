// A requery: the set read again as the table stands, another workstation's
// additions, deletions and changes included.
#include "EngineFixture.h"

#include <optional>

namespace vorna::db::testing {
namespace {

const char* const Sql = R"(
CREATE TABLE CLIENTES (CODIGO INTEGER PRIMARY KEY AUTOINCREMENT, NOME TEXT(20));
INSERT INTO CLIENTES (CODIGO, NOME) VALUES (1, 'ANA'), (2, 'BETO'), (3, 'CARLA'), (4, 'DAVI');
CREATE TABLE PRODUTOR (CODIGO INTEGER PRIMARY KEY, NOME TEXT(30));
INSERT INTO PRODUTOR VALUES (10, 'A'), (20, 'B'), (30, 'C');
CREATE TABLE VAZIA (ID INTEGER PRIMARY KEY AUTOINCREMENT, NOME TEXT(10));
)";

// Two workstations on one file, each through its own connection.
class RequeryTest : public EngineTest {
protected:
    void SetUp() override
    {
        path_ = makeFile("VORNA.MDB", Sql);
        here_ = Database::open(path_);
        there_ = Database::open(path_);
    }
    // Code and name of every row, walking the whole set forward.
    static std::vector<QString> walk(Recordset& rs, const char* key = "CODIGO")
    {
        std::vector<QString> out;
        rs.MoveFirst();
        for (; !rs.EOF(); rs.MoveNext())
            out.push_back(rs.field(key).toString() + ' ' + rs.field("NOME").toString());
        return out;
    }
    static int code(const Recordset& rs) { return rs.field("CODIGO").toLong(); }
    // A row stored through rs, its key typed or (without code) numbered by the engine.
    static void add(Recordset& rs, const char* name, std::optional<int> code = {})
    {
        rs.AddNew();
        if (code)
            rs["CODIGO"] = Variant(*code);
        rs["NOME"] = Variant(name);
        rs.Update();
    }

    QString path_;
    Database here_, there_;
};

TEST_F(RequeryTest, TheOtherWorkstationsAdditionsDeletionsAndChangesAreSeen)
{
    Recordset rs = here_.openRecordset("CLIENTES");
    EXPECT_EQ(rs.RecordCount(), 4);

    Recordset other = there_.openRecordset("CLIENTES");
    add(other, "EVA");
    other.FindFirst("CODIGO = 2");
    other.Delete();
    other.FindFirst("CODIGO = 3");
    other.Edit();
    other["NOME"] = Variant("CARLINHA");
    other.Update();

    // Before: the set of the open, the added row outside it.
    EXPECT_EQ(walk(rs), (std::vector<QString>{"1 ANA", "3 CARLINHA", "4 DAVI"}));
    rs.FindFirst("NOME = 'EVA'");
    EXPECT_TRUE(rs.NoMatch());

    rs.Requery();
    EXPECT_EQ(code(rs), 1);  // on the first row, as an open leaves it
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(walk(rs), (std::vector<QString>{"1 ANA", "3 CARLINHA", "4 DAVI", "5 EVA"}));
    rs.FindFirst("NOME = 'EVA'");
    EXPECT_FALSE(rs.NoMatch());

    // The other way round: this side's writes reach the other's requery.
    rs.FindFirst("CODIGO = 1");
    rs.Delete();
    other.Requery();
    EXPECT_EQ(code(other), 3);
    EXPECT_EQ(other.RecordCount(), 3);
}

TEST_F(RequeryTest, OwnAdditionsTakeTheirPlaceAmongTheRowsAddedElsewhere)
{
    Recordset rs = here_.openRecordset("PRODUTOR");
    add(rs, "MEU", 15);
    Recordset other = there_.openRecordset("PRODUTOR");
    add(other, "DELE", 35);

    EXPECT_EQ(walk(rs), (std::vector<QString>{"10 A", "20 B", "30 C", "15 MEU"}));
    rs.Requery();
    EXPECT_EQ(walk(rs), (std::vector<QString>{"10 A", "15 MEU", "20 B", "30 C", "35 DELE"}));
    rs.MoveLast();
    rs.MovePrevious();
    EXPECT_EQ(code(rs), 30);
    EXPECT_EQ(rs.RecordCount(), 5);
}

TEST_F(RequeryTest, APendingWriteIsDroppedAndCopiesShareTheNewSet)
{
    Recordset rs = here_.openRecordset("CLIENTES");
    Recordset copy = rs;
    rs.MoveLast();
    rs.Edit();
    rs["NOME"] = Variant("NUNCA");
    Recordset other = there_.openRecordset("CLIENTES");
    add(other, "EVA");

    rs.Requery();
    EXPECT_EQ(rs.editMode(), Recordset::EditMode::None);
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::UpdateWithoutAddNew);
    EXPECT_EQ(rs.field("NOME").toString(), "ANA");
    EXPECT_EQ(errorOf([&] { rs.LastModified(); }), err::NoCurrentRecord);
    copy.MoveLast();
    EXPECT_EQ(code(copy), 5);
    EXPECT_EQ(code(rs), 5);

    rs.AddNew();
    rs["NOME"] = Variant("NUNCA");
    rs.Requery();
    EXPECT_EQ(walk(rs), (std::vector<QString>{"1 ANA", "2 BETO", "3 CARLA", "4 DAVI", "5 EVA"}));
}

TEST_F(RequeryTest, AnEmptyTableLeavesNoCurrentRowUntilARowIsAddedElsewhere)
{
    Recordset rs = here_.openRecordset("VAZIA");
    Recordset other = there_.openRecordset("VAZIA");
    rs.Requery();
    EXPECT_TRUE(rs.BOF());
    EXPECT_TRUE(rs.EOF());
    EXPECT_EQ(errorOf([&] { rs.field("NOME"); }), err::NoCurrentRecord);

    add(other, "UM");
    rs.Requery();
    EXPECT_FALSE(rs.EOF());
    EXPECT_EQ(rs.field("NOME").toString(), "UM");
}

// A requery that cannot read (another workstation holds the file) raises and
// leaves the set as it was: the current row and the set's rows stay.
TEST_F(RequeryTest, AFailedRequeryLeavesTheSetAsItWas)
{
    Recordset rs = here_.openRecordset("CLIENTES");
    rs.MoveNext();
    Other holder(path_);
    holder.exec("INSERT INTO CLIENTES (NOME) VALUES ('EVA')");
    holder.exec("BEGIN EXCLUSIVE");
    EXPECT_EQ(errorOf([&] { rs.Requery(); }), err::RecordLocked);
    holder.exec("ROLLBACK");
    EXPECT_EQ(code(rs), 2);
    EXPECT_EQ(walk(rs), (std::vector<QString>{"1 ANA", "2 BETO", "3 CARLA", "4 DAVI"}));
}

}  // namespace
}  // namespace vorna::db::testing
