// A save or a deletion from a show acts only on the row shown: never on a row
// put in its place since under the same row id or key, however it got there.
#include "EngineFixture.h"

namespace vorna::db::testing {
namespace {

// The producers' table as the schema steps leave it: the key is not the row
// id, and every row added gets a fresh stamp from the trigger.
const char* const Sql = R"(
CREATE TABLE PRODUTOR (FILIAL LONG, CODIGO LONG, NOME TEXT(30), FONE TEXT(20), COMISSAO DOUBLE, FIXO DOUBLE);
ALTER TABLE PRODUTOR ADD COLUMN _CARIMBO INTEGER;
CREATE TRIGGER PRODUTOR_CARIMBO AFTER INSERT ON PRODUTOR BEGIN
    UPDATE PRODUTOR SET _CARIMBO = random() WHERE rowid = new.rowid;
END;
INSERT INTO PRODUTOR (FILIAL, CODIGO, NOME, FONE, COMISSAO, FIXO) VALUES
    (1, 296, 'ANA', '1111', 0, 0), (1, 297, 'BIA', '2222', 0, 0), (1, 298, 'CAIO', '3333', 0, 0);
)";

constexpr int DataChanged = 3197;

// How another workstation or program puts a row where the shown one (297,
// row id 2) was.
enum class Replacement {
    // Deletes 297 and the last row, adds one: SQLite gives it the freed row id.
    PlainInsertReusingTheRowid,
    // Deletes 297 and adds it again, same row id, key and values.
    SameRowidAndKey,
    // Deletes 297 and puts back a copy of it, stamp and all.
    CopyOfTheRowWithItsStamp,
    // Through another recordset of this program: deletes 297 and 298, adds 297.
    AnotherRecordset,
};

// What the window does with the row it shows.
enum class Action {
    Save,
    SaveReplacedBetweenEditAndUpdate,
    PlainEditReplacedBeforeUpdate,
    DeleteShown,
    DeleteAfterTheMove,
    RequireShown,
};

class RowIdentityTest : public EngineTest, public ::testing::WithParamInterface<std::tuple<Replacement, Action>> {
protected:
    void SetUp() override
    {
        path_ = makeFile("VORNA.MDB", Sql);
        db_ = Database::open(path_);
        rs_ = db_.openRecordset("PRODUTOR");
        rs_.FindFirst("CODIGO = 297");
        for (const QString& f : rs_.fieldNames())
            rs_.field(f);
        shown_ = rs_.shownRow();
    }

    void replace(Replacement how)
    {
        Other other(path_);
        switch (how) {
        case Replacement::PlainInsertReusingTheRowid:
            other.exec("DELETE FROM PRODUTOR WHERE CODIGO IN (297, 298);"
                       "INSERT INTO PRODUTOR (FILIAL, CODIGO, NOME, FONE, COMISSAO, FIXO)"
                       " VALUES (1, 297, 'DINA', '4444', 0, 0)");
            break;
        case Replacement::SameRowidAndKey:
            other.exec("DELETE FROM PRODUTOR WHERE rowid = 2;"
                       "INSERT INTO PRODUTOR (rowid, FILIAL, CODIGO, NOME, FONE, COMISSAO, FIXO)"
                       " VALUES (2, 1, 297, 'BIA', '2222', 0, 0)");
            break;
        case Replacement::CopyOfTheRowWithItsStamp:
            other.exec("CREATE TEMP TABLE KEPT AS SELECT rowid AS R, * FROM PRODUTOR WHERE rowid = 2;"
                       "DELETE FROM PRODUTOR WHERE rowid = 2;"
                       "INSERT INTO PRODUTOR (rowid, FILIAL, CODIGO, NOME, FONE, COMISSAO, FIXO, _CARIMBO)"
                       " SELECT R, FILIAL, CODIGO, NOME, FONE, COMISSAO, FIXO, _CARIMBO FROM KEPT");
            break;
        case Replacement::AnotherRecordset: {
            Database second = Database::open(path_);
            Recordset elsewhere = second.openRecordset("PRODUTOR");
            for (const char* code : {"CODIGO = 298", "CODIGO = 297"}) {
                elsewhere.FindFirst(code);
                elsewhere.Delete();
            }
            elsewhere.AddNew();
            elsewhere["FILIAL"] = Variant(1);
            elsewhere["CODIGO"] = Variant(297);
            elsewhere["NOME"] = Variant("DINA");
            elsewhere.Update();
            break;
        }
        }
        ASSERT_EQ(other.number("SELECT count(*) FROM PRODUTOR WHERE rowid = 2"), 1);
        replaced_ = stored();
    }

    // The table as the other workstation reads it.
    QString stored()
    {
        Other other(path_);
        return other.text("SELECT group_concat(CODIGO || ':' || NOME || ':' || FONE, ' ') FROM"
                          " (SELECT * FROM PRODUTOR ORDER BY rowid)");
    }

    QString path_;
    Database db_;
    Recordset rs_;
    ShownRow shown_;
    QString replaced_;  // the table once the row was put in place
};

TEST_P(RowIdentityTest, ARowPutInTheShownOnesPlaceIsToldAsDeletedAndLeftAlone)
{
    const auto [how, action] = GetParam();
    const bool meanwhile =
        action == Action::SaveReplacedBetweenEditAndUpdate || action == Action::PlainEditReplacedBeforeUpdate;
    if (!meanwhile)
        replace(how);
    const int error = errorOf([&] {
        switch (action) {
        case Action::Save:
        case Action::SaveReplacedBetweenEditAndUpdate:
        case Action::PlainEditReplacedBeforeUpdate:
            action == Action::PlainEditReplacedBeforeUpdate ? rs_.Edit() : rs_.Edit(shown_);
            if (meanwhile)
                replace(how);
            rs_["FONE"] = Variant("9999");
            rs_.Update();
            break;
        case Action::DeleteShown: rs_.Delete(shown_); break;
        case Action::DeleteAfterTheMove: rs_.Delete(); break;
        case Action::RequireShown: rs_.RequireShown(shown_, {"NOME"}); break;
        }
    });
    EXPECT_EQ(error, err::RecordDeleted);
    EXPECT_EQ(stored(), replaced_);
    EXPECT_EQ(rs_.editMode(), Recordset::EditMode::None);
    EXPECT_EQ(errorOf([&] { rs_.field("NOME"); }), err::RecordDeleted);
}

INSTANTIATE_TEST_SUITE_P(
    Replacements, RowIdentityTest,
    ::testing::Combine(::testing::Values(Replacement::PlainInsertReusingTheRowid, Replacement::SameRowidAndKey,
                                         Replacement::CopyOfTheRowWithItsStamp, Replacement::AnotherRecordset),
                       ::testing::Values(Action::Save, Action::SaveReplacedBetweenEditAndUpdate,
                                         Action::PlainEditReplacedBeforeUpdate, Action::DeleteShown,
                                         Action::DeleteAfterTheMove, Action::RequireShown)));

class ShownDeletionTest : public EngineTest {
protected:
    void SetUp() override
    {
        path_ = makeFile("VORNA.MDB", Sql);
        db_ = Database::open(path_);
        rs_ = db_.openRecordset("PRODUTOR");
        rs_.FindFirst("CODIGO = 297");
        for (const char* f : {"CODIGO", "NOME", "FONE", "COMISSAO", "FIXO"})
            rs_.field(f);
    }
    long long count() { return Other(path_).number("SELECT count(*) FROM PRODUTOR WHERE CODIGO = 297"); }

    QString path_;
    Database db_;
    Recordset rs_;
};

TEST_F(ShownDeletionTest, AShownRowStillAsShownIsDeleted)
{
    const ShownRow shown = rs_.shownRow();
    Other(path_).exec("UPDATE PRODUTOR SET NOME = 'ANITA' WHERE CODIGO = 296");
    rs_.Delete(shown);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(errorOf([&] { rs_.field("NOME"); }), err::RecordDeleted);
    rs_.MoveNext();
    EXPECT_EQ(rs_.field("NOME").toString(), "CAIO");
}

TEST_F(ShownDeletionTest, ARowChangedElsewhereSinceTheShowIsKeptAndReadAgain)
{
    const ShownRow shown = rs_.shownRow();
    Other(path_).exec("UPDATE PRODUTOR SET FIXO = 500 WHERE CODIGO = 297");
    EXPECT_EQ(errorOf([&] { rs_.Delete(shown); }), DataChanged);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(rs_.field("FIXO").toDouble(), 500.0);
    // Shown again, it goes.
    rs_.Delete(rs_.shownRow());
    EXPECT_EQ(count(), 0);
}

TEST_F(ShownDeletionTest, AnEmptyTextStoredOverANullShownAsAnEmptyBoxIsNoChange)
{
    Other(path_).exec("UPDATE PRODUTOR SET FONE = NULL WHERE CODIGO = 297");
    rs_.FindFirst("CODIGO = 297");
    rs_.field("FONE");
    const ShownRow shown = rs_.shownRow();
    Other(path_).exec("UPDATE PRODUTOR SET FONE = '' WHERE CODIGO = 297");
    rs_.Delete(shown);
    EXPECT_EQ(count(), 0);
}

TEST_F(ShownDeletionTest, TheWindowsOwnStoredSavesAreTheBase)
{
    const ShownRow shown = rs_.shownRow();
    rs_.Edit(shown);
    rs_["FONE"] = Variant("5555");
    rs_.Update();
    {
        auto t = db_.transaction();
        rs_.Edit(shown);
        rs_["NOME"] = Variant("BEATRIZ");
        rs_.Update();
    }  // rolled back: the name stays as shown
    rs_.Delete(shown);
    EXPECT_EQ(count(), 0);
}

TEST_F(ShownDeletionTest, AnEmptyShowIsAPlainDeleteAndAnotherRowsShowIsRefused)
{
    const ShownRow shown = rs_.shownRow();
    rs_.MoveNext();
    EXPECT_EQ(errorOf([&] { rs_.Delete(shown); }), err::Reserved);
    EXPECT_EQ(Other(path_).number("SELECT count(*) FROM PRODUTOR"), 3);
    Other(path_).exec("UPDATE PRODUTOR SET FIXO = 500 WHERE CODIGO = 298");
    rs_.Delete(ShownRow{});
    EXPECT_EQ(Other(path_).number("SELECT count(*) FROM PRODUTOR WHERE CODIGO = 298"), 0);
}

// A routine writing other rows from the show (a schedule, a copy) first
// requires the fields it relies on to be as shown, from wherever the set stands.
TEST_F(ShownDeletionTest, ARoutineRequiresTheFieldsItReliesOnAsShown)
{
    const ShownRow shown = rs_.shownRow();
    rs_.Edit(shown);
    rs_["FONE"] = Variant("5555");
    rs_.Update();  // the window's own save is part of what it shows
    Other(path_).exec("UPDATE PRODUTOR SET NOME = 'BEATRIZ' WHERE CODIGO = 297");
    rs_.MoveFirst();
    rs_.RequireShown(shown, {"FONE", "COMISSAO"});
    EXPECT_EQ(rs_.field("CODIGO").toLong(), 297);
    EXPECT_EQ(errorOf([&] { rs_.RequireShown(shown, {"NOME", "FONE"}); }), DataChanged);
    EXPECT_EQ(rs_.field("NOME").toString(), "BEATRIZ");  // current as stored
    EXPECT_EQ(errorOf([&] { rs_.RequireShown(shown); }), DataChanged);
    EXPECT_EQ(errorOf([&] { rs_.RequireShown(shown, {"FILIAL"}); }), err::Reserved);  // not shown
    EXPECT_EQ(errorOf([&] { rs_.RequireShown(ShownRow{}); }), err::NoCurrentRecord);
    EXPECT_EQ(count(), 1);
}

// A value every save computes afresh is no part of the show: another
// workstation's save rewriting only it refuses neither a deletion nor a routine.
TEST_F(ShownDeletionTest, AComputedValueLeftOutOfTheShowIsNeverMeasured)
{
    const ShownRow shown = rs_.shownRow({"FIXO"});
    Other(path_).exec("UPDATE PRODUTOR SET FIXO = 500 WHERE CODIGO = 297");
    rs_.RequireShown(shown);
    EXPECT_EQ(errorOf([&] { rs_.RequireShown(shown, {"FIXO"}); }), err::Reserved);
    rs_.Delete(shown);
    EXPECT_EQ(count(), 0);
}

// The stamp is the engine's own: no field list shows it, and a copy of the
// recordset's fields into another table never carries it along.
TEST_F(ShownDeletionTest, TheStampIsNoField)
{
    EXPECT_EQ(rs_.fieldNames(), (QStringList{"FILIAL", "CODIGO", "NOME", "FONE", "COMISSAO", "FIXO"}));
    EXPECT_EQ(errorOf([&] { rs_.field("_CARIMBO"); }), err::ItemNotFound);
    rs_.Edit();
    EXPECT_EQ(errorOf([&] { rs_["_carimbo"] = Variant(1); }), err::ItemNotFound);
    // Rows added through the engine get distinct stamps.
    rs_.AddNew();
    rs_["CODIGO"] = Variant(299);
    rs_.Update();
    rs_.AddNew();
    rs_["CODIGO"] = Variant(300);
    rs_.Update();
    Other other(path_);
    EXPECT_EQ(other.number("SELECT count(DISTINCT _CARIMBO) FROM PRODUTOR"), 5);
}

// A save computes FIXO afresh and the window never shows it, as a record
// window's binding neither reads nor lists it.
TEST_F(ShownDeletionTest, AComputedValueTheWindowsOwnSaveWroteIsNeverMeasured)
{
    const ShownRow shown = rs_.shownRow({"FIXO"});
    rs_.Edit(shown);
    rs_["FONE"] = Variant("5555");
    rs_.setComputedField("FIXO", Variant(7.0));
    rs_.Update();
    Other(path_).exec("UPDATE PRODUTOR SET FIXO = 500 WHERE CODIGO = 297");
    rs_.RequireShown(shown);
    rs_.Delete(shown);
    EXPECT_EQ(count(), 0);
}

// The show is what the window read of the row, whether the row came whole
// from a find or among rows read ahead for a walk.
enum class Reached { ByAFindReadingItWhole, ByAnAnnouncedWalk, ByALongRunOfMoves };

class ShowReadTest : public EngineTest, public ::testing::WithParamInterface<std::tuple<Reached, bool>> {
protected:
    void SetUp() override
    {
        path_ = makeFile("VORNA.MDB", R"(
CREATE TABLE PRODUTOR (FILIAL LONG, CODIGO LONG, NOME TEXT(30), FONE TEXT(20), COMISSAO DOUBLE, FIXO DOUBLE,
                       _CARIMBO INTEGER);
CREATE TRIGGER PRODUTOR_CARIMBO AFTER INSERT ON PRODUTOR BEGIN
    UPDATE PRODUTOR SET _CARIMBO = random() WHERE rowid = new.rowid;
END;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)
INSERT INTO PRODUTOR (FILIAL, CODIGO, NOME, FONE, COMISSAO, FIXO) SELECT 1, i, 'NOME ' || i, '1111', 10, 0 FROM n;
)");
        db_ = Database::open(path_);
    }
    // What a record window's show reads: never FIXO, which every save computes.
    static void readShownFields(Recordset& rs)
    {
        for (const char* f : {"CODIGO", "NOME", "FONE", "COMISSAO"})
            rs.field(f);
    }
    long long stored(const char* sql) { return Other(path_).number(sql); }

    QString path_;
    Database db_;
};

TEST_P(ShowReadTest, NeitherADeletionNorARoutineMeasuresAValueTheShowLeftOut)
{
    const auto [reached, listedAsComputed] = GetParam();
    Recordset rs = db_.openRecordset("PRODUTOR");
    switch (reached) {
    case Reached::ByAFindReadingItWhole: rs.FindFirst("CODIGO = 30"); break;
    case Reached::ByAnAnnouncedWalk:
    case Reached::ByALongRunOfMoves:
        rs.MoveFirst();
        readShownFields(rs);
        if (reached == Reached::ByAnAnnouncedWalk)
            rs.ReadAhead(29);
        for (int i = 0; i < 29; ++i) {
            rs.MoveNext();
            rs.field("CODIGO");
        }
        break;
    }
    ASSERT_EQ(rs.field("CODIGO").toLong(), 30);
    readShownFields(rs);
    if (listedAsComputed)
        rs.field("FIXO");
    const ShownRow shown = listedAsComputed ? rs.shownRow({"FIXO"}) : rs.shownRow();

    // Another workstation's save rewrote only the value it computes.
    Other(path_).exec("UPDATE PRODUTOR SET FIXO = 500 WHERE CODIGO = 30");
    rs.RequireShown(shown);
    rs.RequireShown(shown, {"NOME", "COMISSAO"});
    // A field the show did not read is a caller's mistake, however the row was read.
    EXPECT_EQ(errorOf([&] { rs.RequireShown(shown, {"FILIAL"}); }), err::Reserved);
    EXPECT_EQ(errorOf([&] { rs.RequireShown(shown, {"FIXO"}); }), err::Reserved);
    // A change to a shown field is measured, however the row was read.
    Other(path_).exec("UPDATE PRODUTOR SET FONE = '2222' WHERE CODIGO = 30");
    EXPECT_EQ(errorOf([&] { rs.Delete(shown); }), DataChanged);
    Other(path_).exec("UPDATE PRODUTOR SET FONE = '1111' WHERE CODIGO = 30");
    rs.Delete(shown);
    EXPECT_EQ(stored("SELECT count(*) FROM PRODUTOR WHERE CODIGO = 30"), 0);
}

INSTANTIATE_TEST_SUITE_P(Reads, ShowReadTest,
                         ::testing::Combine(::testing::Values(Reached::ByAFindReadingItWhole,
                                                              Reached::ByAnAnnouncedWalk, Reached::ByALongRunOfMoves),
                                            ::testing::Bool()));

}  // namespace
}  // namespace vorna::db::testing
