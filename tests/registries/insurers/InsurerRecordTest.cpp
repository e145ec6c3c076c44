/*
 * Drives the insurer window through its widgets against a fresh database, then checks what reaches
 * the CIAS table and what the boxes show afterwards. Each test first stores rows with addInsurer
 * and calls open() before touching a control. It then types and clicks by object name: Command3D1
 * saves, Command3D2 clears, Command3D3 deletes, Command3D5 leaves and Command3D8 shows the first
 * stored insurer. Whether a record is shown is read from the enabled state of Command3D3. Expected
 * dialogs are queued on the fixture's dialogs before the click that raises them.
 */
#include "InsurerFixture.h"

#include "platform/runtime/Runtime.h"

#include <QTest>

namespace vorna {
namespace {

using InsurerRecord = test::InsurerFixture;

// Reads a stored field through rt::CDbl, so numeric columns compare as doubles; textOf does the
// same through rt::CStr.
double number(const db::Recordset& rs, const char* field) { return rt::CDbl(rs.field(field)); }
QString textOf(const db::Recordset& rs, const char* field) { return rt::CStr(rs.field(field)); }

// An addition clears only the code box and moves the focus there, so a second click with a new
// code stores the same values again. Rate boxes left empty are stored as 0, while E2 and SINISTRO,
// whose boxes were not typed, stay Null.
TEST_F(InsurerRecord, AddsTheTypedInsurerAndKeepsTheOtherBoxesForAFurtherOne)
{
    open();
    EXPECT_FALSE(shown());
    type("Text1", "12");
    type("Text2", "PORTO AZUL");
    type("MaskEdBox11", "1500,5");
    type("MaskEdBox10", "15");
    type("Text3", "JOANA");
    type("Text9", "contato@portoazul.com.br");
    type("Text7", "ATE 65 ANOS");
    type("MaskEdBox4", "12,3456");
    click("Command3D1");

    db::Recordset rs = insurer(12);
    EXPECT_EQ(textOf(rs, "NOME"), "PORTO AZUL");
    EXPECT_DOUBLE_EQ(number(rs, "META"), 1500.5);
    EXPECT_DOUBLE_EQ(number(rs, "CHEIA"), 15.0);
    EXPECT_EQ(textOf(rs, "CONTATO"), "JOANA");
    EXPECT_EQ(textOf(rs, "EMAIL"), "contato@portoazul.com.br");
    EXPECT_EQ(textOf(rs, "NORMAS"), "ATE 65 ANOS");
    EXPECT_DOUBLE_EQ(number(rs, "JUR4"), 12.3456);  // stored as typed, not rounded
    for (const char* rate : {"JUR5", "JUR7", "JUR10", "JUR12"})
        EXPECT_DOUBLE_EQ(number(rs, rate), 0.0) << rate;
    EXPECT_TRUE(rs.field("E2").isNull());
    EXPECT_TRUE(rs.field("SINISTRO").isNull());

    // Ready for a further insurer with the same values under another code.
    EXPECT_EQ(text("Text1"), "");
    EXPECT_EQ(focusName(), "Text1");
    EXPECT_FALSE(shown());
    EXPECT_EQ(text("Text2"), "PORTO AZUL");
    // An untouched rate box holds "0" after the save, matching the 0 stored for it.
    EXPECT_EQ(text("MaskEdBox5"), "0");
    type("Text1", "13");
    click("Command3D1");
    // Two rows prove that the second click added a row rather than rewriting code 12.
    EXPECT_EQ(rowCount("CIAS"), 2);
    EXPECT_EQ(textOf(insurer(13), "NOME"), "PORTO AZUL");
    EXPECT_DOUBLE_EQ(number(insurer(13), "JUR4"), 12.3456);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Rates are shown with two decimals after a comma and no leading zero below one: 12.3456 as
// "12,35", 0.994 as ",99", 0.0 as ",00" and 3.0 as "3,00". A Null rate leaves its box empty.
TEST_F(InsurerRecord, ShowsRatesThroughTwoDecimalsAndKeepsThemUnroundedWhenNotChanged)
{
    addInsurer(7, "SUL",
               {{"JUR4", Variant(12.3456)},
                {"JUR5", Variant(0.0)},
                {"JUR12", Variant(3.0)},
                {"JUR10", Variant(0.994)},
                {"META", Variant(1234.5)},
                {"E2", Variant("b@sul")}});
    open();
    click("Command3D8");
    EXPECT_TRUE(shown());
    EXPECT_EQ(text("Text1"), "7");
    EXPECT_EQ(text("Text2"), "SUL");
    EXPECT_EQ(text("MaskEdBox4"), "12,35");
    EXPECT_EQ(text("MaskEdBox5"), ",00");
    EXPECT_EQ(text("MaskEdBox7"), "");  // Null
    EXPECT_EQ(text("MaskEdBox1"), ",99");
    EXPECT_EQ(text("MaskEdBox12"), "3,00");
    EXPECT_EQ(text("MaskEdBox11"), "1234,5");  // the target as the stored value's text
    EXPECT_EQ(text("Text10"), "b@sul");
    EXPECT_EQ(text("Text3"), "");

    // A box left as shown, or typed over with what it showed, is no change:
    // its stored rate stays unrounded and a Null stays Null.
    type("MaskEdBox1", ",99");
    // "3,5" differs from the shown "3,00", so JUR12 alone is rewritten, read with the comma as the
    // decimal point.
    type("MaskEdBox12", "3,5");
    click("Command3D1");
    db::Recordset rs = insurer(7);
    EXPECT_DOUBLE_EQ(number(rs, "JUR4"), 12.3456);
    EXPECT_DOUBLE_EQ(number(rs, "JUR5"), 0.0);
    EXPECT_TRUE(rs.field("JUR7").isNull());
    EXPECT_DOUBLE_EQ(number(rs, "JUR10"), 0.994);
    EXPECT_DOUBLE_EQ(number(rs, "JUR12"), 3.5);
    EXPECT_DOUBLE_EQ(number(rs, "META"), 1234.5);
    EXPECT_EQ(textOf(rs, "E2"), "b@sul");
}

// Saving with a record shown rewrites that row, key included: the row count stays 2 and code 7 no
// longer exists. Blanked optional boxes leave their stored values as they were instead of writing
// empty ones.
TEST_F(InsurerRecord, AlterationWritesTheBoxesOverTheShownRowAndKeepsBlankedOptionalFields)
{
    addInsurer(7, "SUL", {{"EMAIL", Variant("a@sul")}, {"CONTATO", Variant("ANA")}, {"META", Variant(100.0)}});
    addInsurer(8, "NORTE");
    open();
    click("Command3D8");
    type("Text1", "70");  // a new code changes the shown insurer's key
    type("Text2", "SUL NOVO");
    type("Text9", "");        // blanked e-mail: kept
    type("Text3", "   ");     // blanks only: kept
    type("MaskEdBox11", "");  // blanked target: kept
    click("Command3D1");

    EXPECT_EQ(rowCount("CIAS"), 2);
    EXPECT_TRUE(findRow("CIAS", "CODIGO = 7").NoMatch());
    db::Recordset rs = insurer(70);
    EXPECT_EQ(textOf(rs, "NOME"), "SUL NOVO");
    EXPECT_EQ(textOf(rs, "EMAIL"), "a@sul");
    EXPECT_EQ(textOf(rs, "CONTATO"), "ANA");
    EXPECT_DOUBLE_EQ(number(rs, "META"), 100.0);
    EXPECT_EQ(textOf(insurer(8), "NOME"), "NORTE");

    // The window lets go of the record.
    EXPECT_FALSE(shown());
    EXPECT_EQ(text("Text2"), "");
    EXPECT_EQ(text("Text1"), "");
    EXPECT_EQ(focusName(), "Text1");
}

// The name is tested after trimming, so three blanks count as empty. The refusal raises a box
// titled "ATENÇÃO!", puts the focus on Text2 and stores nothing, in an addition and an alteration
// alike. In an alteration the record stays shown.
TEST_F(InsurerRecord, ABlankNameIsRequiredForAdditionAndAlteration)
{
    addInsurer(7, "SUL");
    open();
    type("Text1", "9");
    type("Text2", "   ");
    dialogs.expectOk("PREENCHIMENTO OBRIGATORIO - NOME");
    click("Command3D1");
    EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO!");
    EXPECT_EQ(focusName(), "Text2");
    EXPECT_EQ(rowCount("CIAS"), 1);

    click("Command3D8");
    type("Text2", "");
    dialogs.expectOk("PREENCHIMENTO OBRIGATORIO - NOME");
    click("Command3D1");
    EXPECT_EQ(focusName(), "Text2");
    EXPECT_EQ(textOf(insurer(7), "NOME"), "SUL");
    EXPECT_TRUE(shown());
}

// Command3D2 empties the boxes filled from the row, multi-line and rate boxes included, and leaves
// no record shown.
TEST_F(InsurerRecord, ClearEmptiesEveryBoxAndEndsTheShownRecord)
{
    addInsurer(7, "SUL", {{"NORMAS", Variant("N")}, {"JUR4", Variant(1.0)}, {"CHEIA", Variant(2.0)}});
    open();
    click("Command3D8");
    click("Command3D2");
    EXPECT_FALSE(shown());
    for (const char* box : {"Text1", "Text2", "Text7", "MaskEdBox4", "MaskEdBox10"})
        EXPECT_EQ(text(box), "") << box;
}

// One answer to the deletion question: name becomes the test's suffix, answer is queued for the
// box, and deleted says whether code 7 must be gone afterwards.
struct DeletionCase {
    const char* name;
    dlg::Answer answer;
    bool deleted;
};

class InsurerDeletion : public test::InsurerFixture, public ::testing::WithParamInterface<DeletionCase> {};

// Command3D3 asks in a box titled "ATENÇÃO", without the exclamation mark of the other boxes, with
// Yes and No buttons. Whichever the answer, the window drops the record and empties Text1 and
// Text2, and code 8 is left in place.
TEST_P(InsurerDeletion, AsksFirstAndClearsTheWindowEitherWay)
{
    addInsurer(7, "SUL");
    addInsurer(8, "NORTE");
    open();
    click("Command3D8");
    dialogs.expect(GetParam().answer, "Você tem certeza que deseja excluir?");
    click("Command3D3");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.box(0).title, "ATENÇÃO");
    EXPECT_EQ(dialogs.box(0).buttons, dlg::Buttons::YesNo);
    EXPECT_EQ(findRow("CIAS", "CODIGO = 7").NoMatch(), GetParam().deleted);
    EXPECT_FALSE(findRow("CIAS", "CODIGO = 8").NoMatch());
    EXPECT_FALSE(shown());
    EXPECT_EQ(text("Text1"), "");
    EXPECT_EQ(text("Text2"), "");
}

// The lambda turns each case's name into the suffix of the instantiated test, so the two runs are
// told apart as Yes and No.
INSTANTIATE_TEST_SUITE_P(Answers, InsurerDeletion,
                         ::testing::Values(DeletionCase{"Yes", dlg::Answer::Yes, true},
                                           DeletionCase{"No", dlg::Answer::No, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Command3D5 unloads the window, so the second open() loads it afresh: nothing of the shown record
// survives, and the name list starts hidden.
TEST_F(InsurerRecord, ExitUnloadsAndTheNextOpeningStartsEmpty)
{
    addInsurer(7, "SUL");
    open();
    click("Command3D8");
    click("Command3D5");
    EXPECT_FALSE(window().isLoaded());
    open();
    EXPECT_EQ(text("Text2"), "");
    EXPECT_FALSE(shown());
    EXPECT_FALSE(control("List1")->isVisible());
}

// Refused keys are dropped with one beep each, and the beeps add up across the test. "1a-2." keeps
// the digits and beeps for a, - and the point. The name box then refuses Ã and É, two more for a
// total of 5, while Text3 adds none.
TEST_F(InsurerRecord, CodeAndNameBoxesRefuseKeysOutsideTheirSets)
{
    open();
    type("Text1", "1a-2.");
    EXPECT_EQ(text("Text1"), "12");
    EXPECT_EQ(dialogs.beeps, 3);
    type("Text2", "SÃO/JOSÉ, 2");
    EXPECT_EQ(text("Text2"), "SO/JOS, 2");
    EXPECT_EQ(dialogs.beeps, 5);
    type("Text3", "Ação!");  // the other boxes take any key
    EXPECT_EQ(text("Text3"), "Ação!");
    EXPECT_EQ(dialogs.beeps, 5);
}

// Focus starts on Text1, and each Tab goes to whichever widget holds the focus, one press per
// expected name, so a box out of place changes the visited list.
TEST_F(InsurerRecord, TabGoesThroughTheBoxesInTheirOrder)
{
    open();
    control("Text1")->setFocus(Qt::TabFocusReason);
    const QStringList expected{"Text2",      "MaskEdBox11", "Text3",      "Text13",     "Text4",
                               "Text12",     "Text9",       "Text10",     "Text11",     "Text5",
                               "Text6",      "MaskEdBox10", "MaskEdBox4", "MaskEdBox5", "MaskEdBox7",
                               "MaskEdBox1", "MaskEdBox12", "Text7",      "Text8",      "Command3D1"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusName();
    }
    EXPECT_EQ(visited, expected);
}

// The helper gets each button with its caption, the window, a point just inside the window's lower
// right corner and a lambda reading the labels currently shown. It checks that each button shows
// its own caption and that the surface hides them all.
TEST_F(InsurerRecord, EachButtonShowsItsOwnCaptionAndTheSurfaceHidesThemAll)
{
    addInsurer(7, "SUL");
    open();
    click("Command3D8");  // "Excluir" enabled, so it shows its caption too
    const std::pair<const char*, const char*> captions[] = {
        {"Command3D1", "Gravar"},    {"Command3D2", "Limpar"},          {"Command3D3", "Excluir"},
        {"Command3D4", "Consultar"}, {"Command3D11", "Imprimir Ficha"}, {"Command3D15", "Listar Seguradoras"},
        {"Command3D5", "Sair"},      {"Command3D8", "Primeiro"},        {"Command3D9", "Anterior"},
        {"Command3D6", "Próximo"},   {"Command3D7", "Último"}};
    std::vector<std::pair<QWidget*, QString>> buttons;
    for (const auto& [button, caption] : captions)
        buttons.emplace_back(control(button), QString::fromUtf8(caption));
    test::expectEachButtonsCaption(buttons, &window(), QPoint(window().width() - 3, window().height() - 2),
                                   [&] { return test::shownWindowLabels(window()); });
}

}  // namespace
}  // namespace vorna
