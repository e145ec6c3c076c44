/*
 * Runs the navigation, deletion and addition tests once for each of two register kinds through a
 * value-parameterized suite: the insurer-like table whose ends pass silently, and the
 * attendant-like table whose ends and empty table raise a message box. Each Kind carries the
 * declaration to open the window with, plus the table and name field that the helpers use to add
 * rows. addNamed adds rows in the form each table needs. clickAtAnEnd holds the expectation for a
 * click that finds no further row.
 */
#include "RecordWindowFixture.h"

namespace vorna::test {
namespace {

// One register kind the suite runs against; message chooses whether a click at an end must raise
// exactly one box.
struct Kind {
    const char* name;
    RecordTestWindow::Declaration declare;
    QString table;
    QString nameField;
    bool message;  // the ends and an empty table show "NAO HA REGISTROS CADASTRADOS"
};

const Kind Silent{"silent", declareInsurerLike, "CIAS", "NOME", false};
// The attendant declaration keeps its name in XCONTA, so the rows added for it fill that field
// instead of NOME.
const Kind WithMessage{"with message", declareAttendantLike, "ATENDE", "XCONTA", true};

class RecordNavigationTest : public RecordWindowFixture, public ::testing::WithParamInterface<Kind> {
protected:
    void addNamed(const QString& name)
    {
        const Kind& k = GetParam();
        Fields fields{{k.nameField, Variant(name)}};
        // CIAS keys are typed, not numbered by the table, so each row gets the row count plus one:
        // three names get codes 1, 2 and 3. ATENDE rows get the name only.
        if (k.table == "CIAS")
            fields.push_back({"CODIGO", Variant(int(rowCount("CIAS")) + 1)});
        addRow(k.table, fields);
    }
    // Clicks a button that meets an end (or an empty table): the window keeps
    // what it showed, with or without the message.
    void clickAtAnEnd(QWidget* button)
    {
        // The answer is registered before the click because the box opens inside it; counting
        // boxes checks that exactly one appeared.
        if (GetParam().message)
            dialogs.expectOk(msg::NoRecords);
        const size_t before = dialogs.boxes.size();
        click(button);
        if (GetParam().message) {
            ASSERT_EQ(dialogs.boxes.size(), before + 1);
            EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO");
        }
    }
};

TEST_P(RecordNavigationTest, TheFourButtonsOnAnEmptyTableShowNothing)
{
    auto& w = open(GetParam().declare);
    // Primeiro, Anterior, Próximo and Último in turn, each meeting the empty table.
    for (QWidget* button : std::initializer_list<QWidget*>{w.Command3D8, w.Command3D9, w.Command3D6, w.Command3D7})
        clickAtAnEnd(button);
    EXPECT_FALSE(shown());
}

TEST_P(RecordNavigationTest, MovesStepBackAtBothEndsKeepingTheRowShown)
{
    for (const char* name : {"ANA", "BIA", "CAIO"})
        addNamed(name);
    auto& w = open(GetParam().declare);

    // A window just opened stands on the first row without showing it.
    click(w.Command3D6);
    EXPECT_EQ(text(w.Text2), "BIA");

    // Primeiro, then Anterior at the first row: the window stays on ANA and still counts it as
    // shown.
    click(w.Command3D8);
    EXPECT_EQ(text(w.Text2), "ANA");
    clickAtAnEnd(w.Command3D9);
    EXPECT_EQ(text(w.Text2), "ANA");
    EXPECT_TRUE(shown());
    click(w.Command3D6);
    EXPECT_EQ(text(w.Text2), "BIA");

    click(w.Command3D7);
    EXPECT_EQ(text(w.Text2), "CAIO");
    clickAtAnEnd(w.Command3D6);
    EXPECT_EQ(text(w.Text2), "CAIO");
    click(w.Command3D9);
    EXPECT_EQ(text(w.Text2), "BIA");
}

TEST_P(RecordNavigationTest, ADeletionLeavesThePositionAtTheDeletedRowsPlace)
{
    for (const char* name : {"ANA", "BIA", "CAIO"})
        addNamed(name);
    auto& w = open(GetParam().declare);
    // Delete BIA (First, Next); Next then gives CAIO. Delete CAIO the same way; Previous then
    // gives ANA, the row before the deleted one.
    click(w.Command3D8);
    click(w.Command3D6);
    dialogs.expectYes(msg::ConfirmDeletion);
    click(w.Command3D3);
    click(w.Command3D6);
    EXPECT_EQ(text(w.Text2), "CAIO");
    click(w.Command3D8);
    click(w.Command3D6);
    dialogs.expectYes(msg::ConfirmDeletion);
    click(w.Command3D3);
    click(w.Command3D9);
    EXPECT_EQ(text(w.Text2), "ANA");
}

TEST_P(RecordNavigationTest, AfterAnAdditionTheNewRowIsTheLast)
{
    addNamed("ANA");
    auto& w = open(GetParam().declare);
    if (GetParam().table == "CIAS")
        type(w.Text1, "9");
    type(w.Text2, "ZECA");
    // The attendant kind reports the new key in an OK box.
    if (GetParam().message)
        dialogs.expectOk();  // the new key
    click(w.Command3D1);
    // ZECA was added last, so Next meets the end and Previous from ZECA reaches ANA.
    clickAtAnEnd(w.Command3D6);
    click(w.Command3D9);
    EXPECT_EQ(text(w.Text2), "ANA");
}

INSTANTIATE_TEST_SUITE_P(Kinds, RecordNavigationTest, ::testing::Values(Silent, WithMessage),
                         [](const auto& info) { return std::string(info.param.message ? "WithMessage" : "Silent"); });

}  // namespace
}  // namespace vorna::test
