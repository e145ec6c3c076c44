// A save measured against the row as a window showed it, and finds that see
// the rows other workstations added after the set was opened.
#include "EngineFixture.h"

#include <functional>

namespace vorna::db::testing {
namespace {

const char* const Sql = R"(
CREATE TABLE CLIENTES (CODIGO INTEGER PRIMARY KEY AUTOINCREMENT, NOME TEXT(20), BAIRRO TEXT(20),
                       CIDADE TEXT(20), TAXA DOUBLE, DESDE DATETIME);
INSERT INTO CLIENTES (NOME, BAIRRO, CIDADE, TAXA, DESDE) VALUES
    ('ANA', 'CENTRO', 'RECIFE', 1.5, '2024-01-05 00:00:00'), ('BIA', NULL, 'OLINDA', NULL, NULL);
)";

constexpr int DataChanged = 3197;

class ShownRowTest : public EngineTest {
protected:
    void SetUp() override
    {
        path_ = makeFile("VORNA.MDB", Sql);
        db_ = Database::open(path_);
        rs_ = db_.openRecordset("CLIENTES");
    }
    // What a window does at its show: reads the fields it shows.
    ShownRow show()
    {
        for (const char* f : {"CODIGO", "NOME", "BAIRRO", "CIDADE", "TAXA", "DESDE"})
            rs_.field(f);
        return rs_.shownRow();
    }
    // What a window's save does: every box written back, one changed.
    void save(const ShownRow& shown, const char* field, const Variant& value)
    {
        rs_.Edit(shown);
        rs_["NOME"] = Variant("ANA");
        rs_["BAIRRO"] = Variant("CENTRO");
        rs_["CIDADE"] = Variant("RECIFE");
        rs_["TAXA"] = Variant(1.5);
        rs_["DESDE"] = Variant::date(45296.0);  // 05/01/2024
        rs_[field] = value;
        rs_.Update();
    }
    QString path_;
    Database db_;
    Recordset rs_;
};

TEST_F(ShownRowTest, ChangesToDifferentFieldsByTwoWorkstationsBothStay)
{
    const ShownRow shown = show();
    Other other(path_);
    other.exec("UPDATE CLIENTES SET BAIRRO = 'BOA VISTA' WHERE CODIGO = 1");
    save(shown, "CIDADE", Variant("JABOATAO"));
    EXPECT_EQ(other.text("SELECT BAIRRO || '/' || CIDADE FROM CLIENTES WHERE CODIGO = 1"), "BOA VISTA/JABOATAO");
}

TEST_F(ShownRowTest, AChangeToAFieldAnotherWorkstationChangedSinceTheShowIsRefused)
{
    const ShownRow shown = show();
    Other other(path_);
    other.exec("UPDATE CLIENTES SET BAIRRO = 'BOA VISTA' WHERE CODIGO = 1");
    EXPECT_EQ(errorOf([&] { save(shown, "BAIRRO", Variant("DERBY")); }), DataChanged);
    EXPECT_EQ(rs_.editMode(), Recordset::EditMode::None);
    EXPECT_EQ(other.text("SELECT BAIRRO || '/' || CIDADE FROM CLIENTES WHERE CODIGO = 1"), "BOA VISTA/RECIFE");
    // The same value written elsewhere is no conflict.
    other.exec("UPDATE CLIENTES SET BAIRRO = 'DERBY' WHERE CODIGO = 1");
    save(shown, "BAIRRO", Variant("DERBY"));
    EXPECT_EQ(other.text("SELECT BAIRRO FROM CLIENTES WHERE CODIGO = 1"), "DERBY");
}

TEST_F(ShownRowTest, AStoredSaveIsTheBaseOfTheNextOne)
{
    const ShownRow shown = show();
    save(shown, "BAIRRO", Variant("DERBY"));
    Other other(path_);
    other.exec("UPDATE CLIENTES SET CIDADE = 'OLINDA' WHERE CODIGO = 1");
    // The window still holds DERBY and the old city: a second save changes neither.
    rs_.Edit(shown);
    rs_["BAIRRO"] = Variant("DERBY");
    rs_["CIDADE"] = Variant("RECIFE");
    rs_.Update();
    EXPECT_EQ(other.text("SELECT BAIRRO || '/' || CIDADE FROM CLIENTES WHERE CODIGO = 1"), "DERBY/OLINDA");
    // Put back to the first value, the box is written again.
    rs_.Edit(shown);
    rs_["BAIRRO"] = Variant("CENTRO");
    rs_.Update();
    EXPECT_EQ(other.text("SELECT BAIRRO FROM CLIENTES WHERE CODIGO = 1"), "CENTRO");
}

TEST_F(ShownRowTest, ASaveRolledBackLeavesTheBaseAsShown)
{
    const ShownRow shown = show();
    {
        auto t = db_.transaction();
        save(shown, "BAIRRO", Variant("DERBY"));
    }  // rolled back: nothing of it stored
    Other other(path_);
    EXPECT_EQ(other.text("SELECT BAIRRO FROM CLIENTES WHERE CODIGO = 1"), "CENTRO");
    save(shown, "BAIRRO", Variant("DERBY"));
    EXPECT_EQ(other.text("SELECT BAIRRO FROM CLIENTES WHERE CODIGO = 1"), "DERBY");
}

TEST_F(ShownRowTest, NullShownAsAnEmptyBoxAndWrittenBackEmptyIsNoChange)
{
    rs_.MoveNext();  // BIA: no BAIRRO, no TAXA
    const ShownRow shown = show();
    Other other(path_);
    other.exec("UPDATE CLIENTES SET BAIRRO = 'CASA AMARELA' WHERE CODIGO = 2");
    rs_.Edit(shown);
    rs_["BAIRRO"] = Variant("");
    rs_["NOME"] = Variant("BIANCA");
    rs_.Update();
    EXPECT_EQ(other.text("SELECT NOME || '/' || BAIRRO FROM CLIENTES WHERE CODIGO = 2"), "BIANCA/CASA AMARELA");
}

// A later transaction rolled back on the same connection (another window's
// refused save) has nothing to do with a save already stored.
TEST_F(ShownRowTest, ARollbackAfterAStoredSaveKeepsItAsTheBase)
{
    const ShownRow shown = show();
    {
        auto t = db_.transaction();
        save(shown, "BAIRRO", Variant("DERBY"));
        t.commit();
    }
    Database second = Database::open(path_);
    Recordset elsewhere = second.openRecordset("CLIENTES");
    {
        auto refused = db_.transaction();
        Recordset unrelated = db_.openRecordset("CLIENTES");
        unrelated.MoveLast();
        unrelated.Edit();
        unrelated["NOME"] = Variant("BEATRIZ");
        unrelated.Update();
    }  // rolled back
    // The window shows DERBY; typing CENTRO again is a change and is stored.
    save(shown, "BAIRRO", Variant("CENTRO"));
    EXPECT_EQ(rs_.field("BAIRRO").toString(), "CENTRO");
    // Another workstation puts DERBY back; this one changes only the name:
    // the neighbourhood it still shows is no change and is not written.
    elsewhere.FindFirst("CODIGO = 1");
    elsewhere.Edit();
    elsewhere["BAIRRO"] = Variant("DERBY");
    elsewhere.Update();
    {
        auto t = db_.transaction();
        rs_.Edit(shown);
        rs_["NOME"] = Variant("ANITA");
        rs_["BAIRRO"] = Variant("CENTRO");
        rs_.Update();
        t.commit();
    }
    Other other(path_);
    EXPECT_EQ(other.text("SELECT NOME || '/' || BAIRRO FROM CLIENTES WHERE CODIGO = 1"), "ANITA/DERBY");
    EXPECT_EQ(other.text("SELECT NOME FROM CLIENTES WHERE CODIGO = 2"), "BIA");
}

TEST_F(ShownRowTest, ASaveInAScopeRolledBackInsideACommittedTransactionIsUndone)
{
    const ShownRow shown = show();
    {
        auto outer = db_.transaction();
        {
            auto inner = db_.transaction();
            save(shown, "BAIRRO", Variant("DERBY"));
        }  // the inner scope, with the save, rolled back
        outer.commit();
    }
    Other other(path_);
    other.exec("UPDATE CLIENTES SET CIDADE = 'OLINDA' WHERE CODIGO = 1");
    // The base is still the show: CENTRO written back is no change, RECIFE
    // was changed elsewhere and is not this save's.
    rs_.Edit(shown);
    rs_["BAIRRO"] = Variant("CENTRO");
    rs_["CIDADE"] = Variant("RECIFE");
    rs_["NOME"] = Variant("ANITA");
    rs_.Update();
    EXPECT_EQ(other.text("SELECT NOME || '/' || BAIRRO || '/' || CIDADE FROM CLIENTES WHERE CODIGO = 1"),
              "ANITA/CENTRO/OLINDA");
}

// An inner scope's commit hands its save to the enclosing scope: a later
// inner scope rolled back in the same transaction does not undo it.
TEST_F(ShownRowTest, ASaveInACommittedInnerScopeOutlivesALaterInnerScopesRollback)
{
    const ShownRow shown = show();
    {
        auto outer = db_.transaction();
        {
            auto inner = db_.transaction();
            save(shown, "BAIRRO", Variant("DERBY"));
            inner.commit();
        }
        {
            auto refused = db_.transaction();
            Recordset unrelated = db_.openRecordset("CLIENTES");
            unrelated.MoveLast();
            unrelated.Edit();
            unrelated["NOME"] = Variant("BEATRIZ");
            unrelated.Update();
        }  // rolled back
        outer.commit();
    }
    Other other(path_);
    other.exec("UPDATE CLIENTES SET BAIRRO = 'BOA VISTA' WHERE CODIGO = 1");
    // The window still shows DERBY, its stored save: a save of the name alone.
    rs_.Edit(shown);
    rs_["BAIRRO"] = Variant("DERBY");
    rs_["NOME"] = Variant("ANITA");
    rs_.Update();
    EXPECT_EQ(other.text("SELECT NOME || '/' || BAIRRO FROM CLIENTES WHERE CODIGO = 1"), "ANITA/BOA VISTA");
    EXPECT_EQ(other.text("SELECT NOME FROM CLIENTES WHERE CODIGO = 2"), "BIA");
}

TEST_F(ShownRowTest, TwoSavesInOneTransactionMeasureTheSecondAgainstTheFirst)
{
    const ShownRow shown = show();
    {
        auto t = db_.transaction();
        save(shown, "BAIRRO", Variant("DERBY"));
        save(shown, "BAIRRO", Variant("ESPINHEIRO"));
        t.commit();
    }
    Other other(path_);
    EXPECT_EQ(other.text("SELECT BAIRRO FROM CLIENTES WHERE CODIGO = 1"), "ESPINHEIRO");
    other.exec("UPDATE CLIENTES SET BAIRRO = 'DERBY' WHERE CODIGO = 1");
    EXPECT_EQ(errorOf([&] { save(shown, "BAIRRO", Variant("GRACAS")); }), DataChanged);
}

TEST_F(ShownRowTest, AnEmptyTextStoredElsewhereOverANullShownEmptyIsNoChange)
{
    rs_.MoveNext();  // BIA: no BAIRRO
    const ShownRow shown = show();
    Other other(path_);
    other.exec("UPDATE CLIENTES SET BAIRRO = '' WHERE CODIGO = 2");
    rs_.Edit(shown);
    rs_["BAIRRO"] = Variant("DERBY");
    rs_.Update();
    EXPECT_EQ(other.text("SELECT BAIRRO FROM CLIENTES WHERE CODIGO = 2"), "DERBY");
    other.exec("UPDATE CLIENTES SET BAIRRO = 'GRACAS' WHERE CODIGO = 2");
    rs_.MoveFirst();
    rs_.MoveNext();
    const ShownRow again = show();
    other.exec("UPDATE CLIENTES SET BAIRRO = 'ESPINHEIRO' WHERE CODIGO = 2");
    rs_.Edit(again);
    rs_["BAIRRO"] = Variant("DERBY");
    EXPECT_EQ(errorOf([&] { rs_.Update(); }), DataChanged);
}

// A field shown, while Null, as another field's value: wherever it is
// measured while shown Null, the field it showed is measured too, and its Null
// is told apart from the empty text. Holding a value of its own, it showed
// nothing else.
TEST_F(ShownRowTest, AFieldShownAsAnotherWhileNullMeasuresTheFieldItShowed)
{
    const std::vector<ShownFallback> fallback{{"BAIRRO", "CIDADE"}};
    using Write = std::function<void(Recordset&, const ShownRow&)>;
    const Write saveBairro = [](Recordset& rs, const ShownRow& shown) {
        rs.Edit(shown);
        rs["BAIRRO"] = Variant("DERBY");
        rs.Update();
    };
    const Write requireBairro = [](Recordset& rs, const ShownRow& shown) { rs.RequireShown(shown, {"BAIRRO"}); };
    const Write unitLeavingBairro = [](Recordset& rs, const ShownRow& shown) {
        rs.Edit(shown);
        rs.keepTogether({"NOME", "BAIRRO"});
        rs["NOME"] = Variant("BIANCA");
        rs.Update();
    };
    const Write deletion = [](Recordset& rs, const ShownRow& shown) { rs.Delete(shown); };
    struct Case {
        const char* what;
        const char* shown;      // BIA's BAIRRO at the show
        const char* elsewhere;  // the other workstation's change
        Write write;
        int error;
        const char* stored = "";  // the row after a write that succeeds
    } cases[] = {
        {"a save of the field, the one it showed changed", "NULL", "CIDADE = 'PAULISTA'", saveBairro, DataChanged},
        {"a save of the field, emptied elsewhere", "NULL", "BAIRRO = ''", saveBairro, DataChanged},
        {"the field required, the one it showed changed", "NULL", "CIDADE = 'PAULISTA'", requireBairro, DataChanged},
        {"the field required, emptied elsewhere", "NULL", "BAIRRO = ''", requireBairro, DataChanged},
        {"a unit saved leaving the field, the one it showed changed", "NULL", "CIDADE = 'PAULISTA'", unitLeavingBairro,
         DataChanged},
        {"a deletion, the one it showed changed", "NULL", "CIDADE = 'PAULISTA'", deletion, DataChanged},
        {"a save of the field holding its own value", "'CENTRO'", "CIDADE = 'PAULISTA'", saveBairro, 0,
         "1/BIA/'DERBY'/PAULISTA"},
        {"the field holding its own value required", "'CENTRO'", "CIDADE = 'PAULISTA'", requireBairro, 0,
         "1/BIA/'CENTRO'/PAULISTA"},
        {"a save of the field, another field changed", "NULL", "NOME = 'BEATRIZ'", saveBairro, 0,
         "1/BEATRIZ/'DERBY'/OLINDA"},
    };
    Other other(path_);
    const char* const row =
        "SELECT count(*) || '/' || NOME || '/' || quote(BAIRRO) || '/' || CIDADE FROM CLIENTES "
        "WHERE CODIGO = 2";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        other.exec("DELETE FROM CLIENTES WHERE CODIGO = 2");
        other.exec(QStringLiteral("INSERT INTO CLIENTES (CODIGO, NOME, BAIRRO, CIDADE) VALUES (2, 'BIA', %1, 'OLINDA')")
                       .arg(QLatin1String(c.shown))
                       .toUtf8()
                       .constData());
        rs_.Requery();
        rs_.MoveNext();
        for (const char* f : {"CODIGO", "NOME", "BAIRRO", "CIDADE"})
            rs_.field(f);
        const ShownRow shown = rs_.shownRow({}, {}, fallback);
        other.exec(QStringLiteral("UPDATE CLIENTES SET %1 WHERE CODIGO = 2")
                       .arg(QLatin1String(c.elsewhere))
                       .toUtf8()
                       .constData());
        const QString before = other.text(row);
        EXPECT_EQ(errorOf([&] { c.write(rs_, shown); }), c.error);
        if (c.error)
            EXPECT_EQ(other.text(row).toStdString(), before.toStdString()) << "nothing is stored";
        else
            EXPECT_EQ(other.text(row).toStdString(), c.stored);
    }
    // What the show put for the Null is part of it.
    other.exec("UPDATE CLIENTES SET BAIRRO = NULL WHERE CODIGO = 2");
    Recordset unread = db_.openRecordset("CLIENTES");
    unread.MoveFirst();
    unread.MoveNext();
    unread.field("BAIRRO");
    EXPECT_EQ(errorOf([&] { unread.shownRow({}, {}, fallback); }), err::Reserved);
}

// A show naming the fields it read is those alone: a field the set read for
// an earlier row, there the one a Null showed instead, is no part of it, while
// every field named is measured.
TEST_F(ShownRowTest, AShowOfTheFieldsItReadMeasuresThoseAndNoFieldReadForAnotherRow)
{
    const std::vector<ShownFallback> fallback{{"BAIRRO", "CIDADE"}};
    using Write = std::function<void(Recordset&, const ShownRow&)>;
    const Write require = [](Recordset& rs, const ShownRow& shown) { rs.RequireShown(shown); };
    const Write deletion = [](Recordset& rs, const ShownRow& shown) { rs.Delete(shown); };
    const Write saveName = [](Recordset& rs, const ShownRow& shown) {
        rs.Edit(shown);
        rs["NOME"] = Variant("ANITA");
        rs.Update();
    };
    struct Case {
        const char* what;
        const char* elsewhere;  // the other workstation's change to ANA
        Write write;
        int error;
        const char* stored = "<no row>";  // ANA after a write that succeeds
    } cases[] = {
        {"required, a field read for another row changed", "CIDADE = 'PAULISTA'", require, 0, "ANA/CENTRO/PAULISTA"},
        {"deleted, a field read for another row changed", "CIDADE = 'PAULISTA'", deletion, 0},
        {"saved, a field read for another row changed", "CIDADE = 'PAULISTA'", saveName, 0, "ANITA/CENTRO/PAULISTA"},
        {"required, a field it read changed", "BAIRRO = 'DERBY'", require, DataChanged},
        {"deleted, a field it read changed", "BAIRRO = 'DERBY'", deletion, DataChanged},
        {"saved over a field it read changed", "NOME = 'ANINHA'", saveName, DataChanged},
    };
    Other other(path_);
    const char* const ana = "SELECT NOME || '/' || BAIRRO || '/' || CIDADE FROM CLIENTES WHERE CODIGO = 1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        other.exec("DELETE FROM CLIENTES WHERE CODIGO = 1");
        other.exec("INSERT INTO CLIENTES (CODIGO, NOME, BAIRRO, CIDADE) VALUES (1, 'ANA', 'CENTRO', 'RECIFE')");
        rs_.Requery();
        rs_.MoveNext();  // BIA: no BAIRRO, CIDADE shown instead
        for (const char* f : {"CODIGO", "NOME", "BAIRRO", "CIDADE"})
            rs_.field(f);
        rs_.shownRow({}, {}, fallback, {"CODIGO", "NOME", "BAIRRO", "CIDADE"});
        rs_.MoveFirst();  // ANA shows her own BAIRRO
        const QStringList read{"CODIGO", "NOME", "BAIRRO"};
        for (const QString& f : read)
            rs_.field(f);
        const ShownRow shown = rs_.shownRow({}, {}, fallback, read);
        other.exec(QStringLiteral("UPDATE CLIENTES SET %1 WHERE CODIGO = 1").arg(c.elsewhere).toUtf8().constData());
        const QString before = other.text(ana);
        EXPECT_EQ(errorOf([&] { c.write(rs_, shown); }), c.error);
        if (c.error)
            EXPECT_EQ(other.text(ana).toStdString(), before.toStdString()) << "nothing is stored";
        else
            EXPECT_EQ(other.text(ana).toStdString(), c.stored);
    }
}

// A field named that the set never read is a caller's mistake, whether the
// row was read whole (the first row at the open) or with the fields read.
TEST_F(ShownRowTest, AShowNamingAFieldTheSetNeverReadIsRefused)
{
    Recordset rs = db_.openRecordset("CLIENTES");
    rs.field("NOME");
    EXPECT_EQ(errorOf([&] { rs.shownRow({}, {}, {}, {"NOME", "TAXA"}); }), err::Reserved);
    rs.MoveNext();
    rs.field("NOME");
    EXPECT_EQ(errorOf([&] { rs.shownRow({}, {}, {}, {"NOME", "TAXA"}); }), err::Reserved);
    EXPECT_EQ(errorOf([&] { rs.shownRow({}, {}, {}, {"NOME"}); }), 0);
}

TEST_F(ShownRowTest, AnEditMeasuredAgainstAnotherRowsShowIsRefusedAndNoShownRowIsAPlainEdit)
{
    const ShownRow shown = show();
    rs_.MoveNext();
    EXPECT_EQ(errorOf([&] { rs_.Edit(shown); }), err::Reserved);
    EXPECT_EQ(rs_.editMode(), Recordset::EditMode::None);
    rs_.Edit(ShownRow{});
    rs_["CIDADE"] = Variant("PAULISTA");
    rs_.Update();
    Other other(path_);
    EXPECT_EQ(other.text("SELECT NOME || '/' || CIDADE FROM CLIENTES WHERE CODIGO = 2"), "BIA/PAULISTA");
    EXPECT_EQ(other.text("SELECT NOME FROM CLIENTES WHERE CODIGO = 1"), "ANA");
}

TEST_F(ShownRowTest, ASaveOfARowDeletedElsewhereRaisesRecordDeleted)
{
    const ShownRow shown = show();
    Other other(path_);
    other.exec("DELETE FROM CLIENTES WHERE CODIGO = 1");
    EXPECT_EQ(errorOf([&] { save(shown, "BAIRRO", Variant("DERBY")); }), err::RecordDeleted);
}

TEST_F(ShownRowTest, AValueAFieldCannotTakeNamesTheField)
{
    rs_.Edit();
    try {
        rs_["CIDADE"] = Variant(QStringLiteral("SAO LOURENCO DA MATA E ALEM"));
        ADD_FAILURE() << "a text longer than its field was taken";
    } catch (const FieldValueError& e) {
        EXPECT_EQ(e.number(), err::FieldTooSmall);
        EXPECT_EQ(e.field(), "CIDADE");
    }
    rs_.Edit();
    try {
        rs_["TAXA"] = Variant(QStringLiteral("abc"));
        ADD_FAILURE() << "a text was taken as a number";
    } catch (const FieldValueError& e) {
        EXPECT_EQ(e.number(), err::TypeMismatch);
        EXPECT_EQ(e.field(), "TAXA");
    }
}

TEST_F(ShownRowTest, AFindByKeySeesARowAnotherWorkstationAddedAfterTheOpen)
{
    rs_.AddNew();
    rs_["NOME"] = Variant("OWN");
    rs_.Update();
    Other other(path_);
    other.exec("INSERT INTO CLIENTES (NOME) VALUES ('NOVA')");
    rs_.FindFirst("CODIGO = 4");
    EXPECT_TRUE(rs_.NoMatch());
    rs_.FindFirstAsStored("CODIGO = 4");
    ASSERT_FALSE(rs_.NoMatch());
    EXPECT_EQ(rs_.field("NOME").toString(), "NOVA");
    // The set is the table as it stands, this set's own row in its place.
    EXPECT_EQ(rs_.RecordCount(), 4);
    std::vector<QString> names;
    for (rs_.MoveFirst(); !rs_.EOF(); rs_.MoveNext())
        names.push_back(rs_.field("NOME").toString());
    EXPECT_EQ(names, (std::vector<QString>{"ANA", "BIA", "OWN", "NOVA"}));
    // A key that is nowhere is still a miss, the current row kept.
    rs_.FindFirst("CODIGO = 2");
    rs_.FindFirstAsStored("CODIGO = 99");
    EXPECT_TRUE(rs_.NoMatch());
    EXPECT_EQ(rs_.field("NOME").toString(), "BIA");
}

}  // namespace
}  // namespace vorna::db::testing
