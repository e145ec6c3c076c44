/*
 * Drives the lines window's search and navigation buttons through LinesFixture and checks three
 * things: what is shown, which message box appears, and where the list of found names opens. Each
 * test adds rows with addLine before open(). It then types into boxes and clicks buttons by object
 * name. shown() tells whether a line is on screen, and dialogs.expectOk is called before the click
 * that should raise a box.
 */
#include "LinesFixture.h"

#include "platform/controls/Twips.h"

namespace vorna {
namespace {

using LinesSearch = test::LinesFixture;

TEST_F(LinesSearch, ACodeShowsItsLineAndTheOtherCasesTellTheirMessages)
{
    addLine(1, "VIDA", {2.0});
    addLine(2, "AUTO");
    open();
    type("Text1", "1");
    click("Command3D4");
    EXPECT_TRUE(shown());
    EXPECT_EQ(text("Text2"), "VIDA");
    // The stored commission 2.0 is shown with a comma and two decimals, so it reads "2,00".
    EXPECT_EQ(text(commission(1)), "2,00");

    type("Text1", "9");
    dialogs.expectOk("PRODUTO NÃO ENCONTRADO");
    click("Command3D4");
    EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO!");
    // A code not found lets go of the shown line, yet the name box keeps "VIDA" from the earlier
    // find.
    EXPECT_FALSE(shown());
    EXPECT_EQ(text("Text2"), "VIDA");

    // After Command3D2 the search has neither a code nor a name, so it asks for one instead of
    // searching.
    click("Command3D2");
    dialogs.expectOk("INFORME O CODIGO OU PEDAÇOS DO NOME");
    click("Command3D4");
    EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO!");
}

TEST_F(LinesSearch, TheListOpensWhereTheLayoutPutsItAndAPickShowsThePickedLine)
{
    addLine(1, "VIDA EM GRUPO");
    addLine(2, "VIDA", {4.0});
    addLine(3, "AUTO");
    open();
    type("Text2", "vida");
    click("Command3D4");
    QWidget* list = control("List1");
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->parentWidget(), &window());
    // The list is placed on the window itself, at a rectangle given in twips and converted by
    // ui::twips.
    EXPECT_EQ(list->geometry(), QRect(ui::twips(2595), ui::twips(1320), ui::twips(7305), ui::twips(900)));
    ASSERT_EQ(listItems(), (QStringList{"VIDA EM GRUPO", "VIDA"}));

    pick(1);  // "VIDA" is also in the earlier "VIDA EM GRUPO"
    EXPECT_TRUE(shown());
    EXPECT_EQ(text("Text1"), "2");
    EXPECT_EQ(text(commission(1)), "4,00");
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(listItems().isEmpty());

    // With the code box emptied the search goes by name, and a name nobody has hides the list and
    // lets go of the shown line.
    type("Text1", "");
    type("Text2", "NADA");
    dialogs.expectOk("PRODUTO NÃO ENCONTRADO");
    click("Command3D4");
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(shown());
}

TEST_F(LinesSearch, NavigationStopsSilentlyAtBothEnds)
{
    addLine(1, "VIDA");
    addLine(2, "AUTO");
    open();
    // Command3D7 reaches the last row and Command3D6 beyond it stays there; Command3D9 steps back
    // and stops at the first row; no box is raised at either end.
    click("Command3D7");
    EXPECT_EQ(text("Text2"), "AUTO");
    click("Command3D6");
    EXPECT_EQ(text("Text2"), "AUTO");
    EXPECT_TRUE(shown());
    click("Command3D9");
    EXPECT_EQ(text("Text2"), "VIDA");
    click("Command3D9");
    EXPECT_EQ(text("Text2"), "VIDA");
    click("Command3D6");
    EXPECT_EQ(text("Text2"), "AUTO");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(LinesSearch, NavigationOverAnEmptyTableDoesNothing)
{
    open();
    // Each of the four navigation buttons is tried in turn on the empty table; none shows a line.
    for (const char* button : {"Command3D8", "Command3D9", "Command3D6", "Command3D7"}) {
        click(button);
        EXPECT_FALSE(shown()) << button;
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace
}  // namespace vorna
