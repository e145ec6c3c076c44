// Two workstations on one register: a save writes only what its window changed
// since the show, never over another workstation's change, and every refusal
// is told by its cause.
#include "RecordWindowFixture.h"

namespace vorna::test {
namespace {

// Describes one register window for the parameterized tests; the last entry of `stored` is the
// field that otherField names, which the refusal test reads back.
struct RegisterCase {
    const char* what;
    RecordTestWindow::Declaration declare;
    const char* table;
    Fields stored;           // the one row, code 1
    const char* otherField;  // a field another workstation changes
    const char* otherValue;
    QString recordGone;  // the window's words for a deleted record
    // Whether a successful save adds a LOGUI row; the insurer-like register writes none.
    bool audited;
};

const RegisterCase RegisterCases[] = {
    {"InsurerLike", declareInsurerLike, "CIAS", {{"CODIGO", 1}, {"NOME", "ALFA"}, {"CONTATO", "ANA"}}, "CONTATO",
     "BIA", msg::InsurerNotFound, false},
    {"ProducerLike",
     declareProducerLike,
     "PRODUTOR",
     {{"CODIGO", 1}, {"FILIAL", 1}, {"NOME", "ALFA"}, {"TELEFONE", "111"}},
     "TELEFONE",
     "222",
     msg::ProducerNotFoundPlain,
     true},
};

class ConcurrentSaveTest : public RecordWindowFixture, public ::testing::WithParamInterface<RegisterCase> {
protected:
    // The row stored, the window open on it, and another workstation on the file.
    RecordTestWindow& showStored()
    {
        addRow(GetParam().table, GetParam().stored);
        auto& w = open(GetParam().declare);
        // Command3D8 shows the stored row, which becomes what a later save is measured against.
        click(w.Command3D8);
        EXPECT_TRUE(shown());
        // The second workstation is opened after the show, so its changes come after what the
        // window read.
        other_ = std::make_unique<SecondWorkstation>(pathOf("VORNA.MDB"));
        return w;
    }
    void otherSets(const QString& field, const QString& value)
    {
        // Builds the statement from the case's table and the test's own field and value.
        other_->exec(QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE CODIGO = 1")
                         .arg(GetParam().table, field, value)
                         .toUtf8()
                         .constData());
    }
    QString stored(const char* field) { return row(GetParam().table, "CODIGO = 1").field(field).toString(); }

    std::unique_ptr<SecondWorkstation> other_;
};

TEST_P(ConcurrentSaveTest, ChangesToDifferentBoxesByTwoWorkstationsBothStay)
{
    auto& w = showStored();
    // The other workstation changes one field and the window another; the save keeps both.
    otherSets(GetParam().otherField, GetParam().otherValue);
    type(w.Text2, "OMEGA");
    click(w.Command3D1);
    EXPECT_EQ(stored("NOME"), "OMEGA");
    EXPECT_EQ(stored(GetParam().otherField), GetParam().otherValue);
    EXPECT_EQ(rowCount("LOGUI"), GetParam().audited ? 1 : 0);
}

TEST_P(ConcurrentSaveTest, AChangeToABoxAnotherWorkstationChangedIsRefusedAndKeepsTheTypedValues)
{
    auto& w = showStored();
    otherSets("NOME", "BETA");
    type(w.Text2, "OMEGA");
    type(w.Text3, "CARLA");
    // The refusal names the code and the typed name, for instance "1 - OMEGA", between the two
    // fixed texts.
    const QString told = msg::ChangedElsewhere + "1 - OMEGA\n" + msg::ChangedElsewhereNothingStored;
    dialogs.expectOk(told);
    click(w.Command3D1);
    EXPECT_EQ(dialogs.lastBox().title, msg::TitleAttentionExclaimed);
    EXPECT_EQ(stored("NOME"), "BETA");
    // Nothing typed is written, not even the Text3 change that no other workstation touched.
    EXPECT_EQ(stored(GetParam().otherField), GetParam().stored.back().second.toString());
    EXPECT_EQ(rowCount("LOGUI"), 0);
    EXPECT_EQ(text(w.Text2), "OMEGA");
    EXPECT_EQ(text(w.Text3), "CARLA");
    EXPECT_TRUE(shown());
    // Pressed again, the window is still measured against what it showed.
    dialogs.expectOk(told);
    click(w.Command3D1);
    EXPECT_EQ(stored("NOME"), "BETA");
}

TEST_P(ConcurrentSaveTest, ASaveOfARecordAnotherWorkstationDeletedSaysItIsGone)
{
    auto& w = showStored();
    // Removes every row of the register's table.
    other_->exec(QStringLiteral("DELETE FROM %1").arg(GetParam().table).toUtf8().constData());
    type(w.Text2, "OMEGA");
    // Each register has its own words for a deleted record.
    dialogs.expectOk(GetParam().recordGone);
    click(w.Command3D1);
    EXPECT_EQ(dialogs.lastBox().title, msg::TitleAttentionExclaimed);
    EXPECT_EQ(rowCount(GetParam().table), 0);
    EXPECT_EQ(rowCount("LOGUI"), 0);
}

TEST_P(ConcurrentSaveTest, ARecordStoredElsewhereAfterTheWindowOpenedIsFoundByItsCode)
{
    auto& w = showStored();
    // Copies the stored row as code 7 named "NOVA", added after the window opened.
    Fields added = GetParam().stored;
    for (auto& [field, value] : added) {
        if (field == "CODIGO")
            value = Variant(7);
        if (field == "NOME")
            value = Variant("NOVA");
    }
    addRow(GetParam().table, added);
    type(w.Text1, "7");
    // Command3D4 searches by the typed code.
    click(w.Command3D4);
    EXPECT_TRUE(shown());
    EXPECT_EQ(text(w.Text2), "NOVA");
}

// Names each instance by `what`, so tests end in InsurerLike or ProducerLike.
INSTANTIATE_TEST_SUITE_P(Registers, ConcurrentSaveTest, ::testing::ValuesIn(RegisterCases),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- refusals told by their cause ------------------------------------------------------

TEST_F(RecordWindowFixture, AValueAFieldCannotTakeIsNamedAndNothingIsStored)
{
    addRow("CIAS", {{"CODIGO", 1}, {"NOME", "ALFA"}});
    auto& w = open(declareInsurerLike);
    struct Case {
        const char* what;
        QWidget* box;
        QString typed;
        QString told;
    };
    // Sixty characters are too long for CONTATO, number 3163; "12a" is refused for JUR4, number
    // 13.
    for (const Case& c : {Case{"too long", w.Text3, QString(60, u'X'), msg::TextTooLong + "CONTATO: 3163"},
                          Case{"not a number", w.MaskEdBox4, "12a", msg::ValueNotAccepted + "JUR4: 13"}}) {
        SCOPED_TRACE(c.what);
        click(w.Command3D8);
        type(w.Text2, "OMEGA");
        type(c.box, c.typed);
        dialogs.expectOk(c.told);
        click(w.Command3D1);
        // These refusals show no title.
        EXPECT_EQ(dialogs.lastBox().title, "");
        EXPECT_EQ(row("CIAS", "CODIGO = 1").field("NOME").toString(), "ALFA");
        // Empties the box so the next case's save does not fail on this case's value.
        type(c.box, "");
    }
}

}  // namespace
}  // namespace vorna::test
