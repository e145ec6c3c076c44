// A save measured against the show writes fields one rule keeps consistent
// as a whole or not at all, and never measures a value it computes itself.
#include "EngineFixture.h"

namespace vorna::db::testing {
namespace {

const char* const Sql = R"(
CREATE TABLE PRODUTOR (CODIGO LONG, NOME TEXT(30), FONE TEXT(20), COMISSAO DOUBLE, FIXO DOUBLE,
                       PREMIO DOUBLE, TAXA DOUBLE, VALOR DOUBLE, DTIDENT DATETIME);
INSERT INTO PRODUTOR VALUES (297, 'BIA', '2222', 0, 0, 100, 0, 0, '2024-01-05 10:00:00');
)";

constexpr int DataChanged = 3197;

class SaveUnitsTest : public EngineTest {
protected:
    void SetUp() override
    {
        // Each case of a table of cases starts over on a file of its own.
        path_ = makeFile(QStringLiteral("VORNA%1.MDB").arg(++files_), Sql);
        db_ = Database::open(path_);
        rs_ = db_.openRecordset("PRODUTOR");
        for (const QString& f : rs_.fieldNames())
            rs_.field(f);
        shown_ = rs_.shownRow();
    }
    QString stored(const char* expression)
    {
        return Other(path_).text((QByteArray("SELECT ") + expression + " FROM PRODUTOR WHERE CODIGO = 297").constData());
    }
    void elsewhere(const char* assignments)
    {
        Other(path_).exec((QByteArray("UPDATE PRODUTOR SET ") + assignments + " WHERE CODIGO = 297").constData());
    }

    int files_ = 0;
    QString path_;
    Database db_;
    Recordset rs_;
    ShownRow shown_;
};

// The producer's rate and the fixed value it excludes; the premium, its rate
// and the amount computed from them.
TEST_F(SaveUnitsTest, AUnitWrittenIsMeasuredWholeAgainstTheShow)
{
    struct Case {
        const char* name;
        const char* elsewhere;  // another workstation's save since the show
        std::vector<std::pair<const char*, Variant>> assigned;
        QStringList unit;
        int error;
        const char* after;  // COMISSAO/FIXO/PREMIO/TAXA/VALOR/FONE
    };
    const Case cases[] = {
        {"the partner field changed elsewhere",
         "FIXO = 500",
         {{"COMISSAO", Variant(10.0)}, {"FIXO", Variant(0.0)}},
         {"COMISSAO", "FIXO"},
         DataChanged,
         "0/500/100/0/0/2222"},
        {"an unassigned field of the unit changed elsewhere",
         "TAXA = 10, VALOR = 10",
         {{"PREMIO", Variant(200.0)}},
         {"PREMIO", "TAXA", "VALOR"},
         DataChanged,
         "0/0/100/10/10/2222"},
        {"the save leaves the unit as shown",
         "FIXO = 500",
         {{"COMISSAO", Variant(0.0)}, {"FIXO", Variant(0.0)}, {"FONE", Variant("3333")}},
         {"COMISSAO", "FIXO"},
         0,
         "0/500/100/0/0/3333"},
        {"the unit stored elsewhere as this save writes it",
         "COMISSAO = 10",
         {{"COMISSAO", Variant(10.0)}, {"FIXO", Variant(0.0)}},
         {"COMISSAO", "FIXO"},
         0,
         "10/0/100/0/0/2222"},
        {"two units, the one written intact",
         "TAXA = 10",
         {{"COMISSAO", Variant(10.0)}, {"FIXO", Variant(0.0)}, {"TAXA", Variant(0.0)}},
         {"COMISSAO", "FIXO"},
         0,
         "10/0/100/10/0/2222"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        elsewhere(c.elsewhere);
        rs_.Edit(shown_);
        rs_.keepTogether(c.unit);
        rs_.keepTogether({"PREMIO", "TAXA", "VALOR"});
        for (const auto& [field, value] : c.assigned)
            rs_[field] = value;
        EXPECT_EQ(errorOf([&] { rs_.Update(); }), c.error);
        EXPECT_EQ(stored("printf('%g/%g/%g/%g/%g/%s', COMISSAO, FIXO, PREMIO, TAXA, VALOR, FONE)"), c.after);
    }
}

TEST_F(SaveUnitsTest, AFieldOfAWrittenUnitIsWrittenEvenAsShown)
{
    elsewhere("NOME = NULL");
    rs_.MoveFirst();
    const ShownRow shown = rs_.shownRow();
    // An empty box over a Null is no change on its own; in a written unit it is stored.
    rs_.Edit(shown);
    rs_.keepTogether({"NOME", "FONE"});
    rs_["NOME"] = Variant("");
    rs_["FONE"] = Variant("3333");
    rs_.Update();
    EXPECT_EQ(stored("quote(NOME) || '/' || FONE"), "''/3333");
}

TEST_F(SaveUnitsTest, WithoutAShowTheUnitIsMeasuredAgainstEditsRead)
{
    rs_.Edit();
    rs_.keepTogether({"COMISSAO", "FIXO"});
    elsewhere("FIXO = 500");
    rs_["COMISSAO"] = Variant(10.0);
    EXPECT_EQ(errorOf([&] { rs_.Update(); }), DataChanged);
    EXPECT_EQ(stored("printf('%g/%g', COMISSAO, FIXO)"), "0/500");
}

TEST_F(SaveUnitsTest, AUnitIsForgottenAfterUpdateCancelUpdateAndAMove)
{
    for (int end = 0; end < 3; ++end) {
        SCOPED_TRACE(end);
        SetUp();
        rs_.Edit(shown_);
        rs_.keepTogether({"COMISSAO", "FIXO"});
        if (end == 0) {
            rs_["FONE"] = Variant("3333");
            rs_.Update();
        } else if (end == 1) {
            rs_.CancelUpdate();
        } else {
            rs_.MoveFirst();
        }
        elsewhere("FIXO = 500");
        rs_.Edit(shown_);
        rs_["COMISSAO"] = Variant(10.0);
        rs_.Update();
        EXPECT_EQ(stored("printf('%g/%g', COMISSAO, FIXO)"), "10/500");
    }
}

TEST_F(SaveUnitsTest, AUnitNeedsAnEditAndKnownFields)
{
    EXPECT_EQ(errorOf([&] { rs_.keepTogether({"COMISSAO", "FIXO"}); }), err::UpdateWithoutAddNew);
    rs_.Edit(shown_);
    EXPECT_EQ(errorOf([&] { rs_.keepTogether({"COMISSAO", "FIXA"}); }), err::ItemNotFound);
}

TEST_F(SaveUnitsTest, AComputedFieldIsWrittenAndNeverMeasured)
{
    // Another workstation saved the same record, with its own stamp.
    elsewhere("DTIDENT = '2024-02-01 09:00:00'");
    rs_.Edit(shown_);
    rs_.setComputedField("DTIDENT", Variant::date(45296.5));  // 05/01/2024 12:00
    rs_["FONE"] = Variant("3333");
    rs_.Update();
    EXPECT_EQ(stored("FONE || '/' || DTIDENT"), "3333/2024-01-05 12:00:00");
    // Nor against Edit's read, even when read during the edit.
    rs_.MoveFirst();
    rs_.Edit();
    rs_.field("DTIDENT");
    elsewhere("DTIDENT = '2024-05-01 09:00:00'");
    rs_.setComputedField("DTIDENT", Variant::date(45297.5));
    rs_.Update();
    EXPECT_EQ(stored("DTIDENT"), "2024-01-06 12:00:00");
    // A field the save computes that a unit names is written, never measured.
    rs_.MoveFirst();
    const ShownRow shown = rs_.shownRow();
    elsewhere("DTIDENT = '2024-06-01 09:00:00', FIXO = 500");
    rs_.Edit(shown);
    rs_.keepTogether({"COMISSAO", "FIXO", "DTIDENT"});
    rs_.setComputedField("DTIDENT", Variant::date(45298.5));
    rs_["FONE"] = Variant("4444");
    rs_.Update();
    EXPECT_EQ(stored("printf('%s/%g', FONE, FIXO)"), "4444/500");
}

}  // namespace
}  // namespace vorna::db::testing
