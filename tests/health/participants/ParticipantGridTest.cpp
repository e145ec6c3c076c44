/*
 * Tests the stipulant search of the participant window. search() puts text into Text34 and clicks
 * Command3D23, which fills the results grid with matching documents. clickCell() clicks a result
 * cell as a user would, which copies that document's policy into Text42 and hides the grid, and
 * row() reads a grid row as text with row 0 as the header. The tests cover blank and unmatched
 * searches, cells left from an earlier search, the thousand-row limit and the two address
 * searches.
 */
#include "ParticipantFixture.h"

#include "platform/controls/Twips.h"
#include "platform/runtime/Runtime.h"

#include <QDate>
#include <QTest>

namespace vorna::test {
namespace {

// The box shown when a search reaches its row limit.
const QString NoMoreRecords = QStringLiteral("NÃO HÁ MAIS REGISTROS CADASTRADOS");

class ParticipantGridTest : public ParticipantFixture {
protected:
    void search(const QString& stipulant)
    {
        // Set directly rather than typed, so no key handling on Text34 runs.
        box("Text34")->setText(stipulant);
        click(button("Command3D23"));
    }
    QStringList row(int r)
    {
        QStringList cells;
        for (int c = 0; c < grid()->Cols(); ++c)
            cells << grid()->TextMatrix(r, c);
        return cells;
    }
    // A user's click on a result cell (row 1 is the first result).
    void clickCell(int r, int c)
    {
        ui::FlexGrid* g = grid();
        // Grid coordinates include the fixed header and model coordinates do not: with one fixed
        // row, result row 1 is model row 0.
        const QModelIndex index = g->model()->index(r - g->FixedRows(), c - g->FixedCols());
        // Scrolling first puts the cell's rectangle inside the viewport, so the click lands on it.
        g->scrollTo(index);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
    }
};

TEST_F(ParticipantGridTest, ListsTheDocumentsOfAStipulantAndPicksAPolicyNumber)
{
    addDocument(10, "100-1", "ALVORADA LTDA", {{"VIGENCIAINICIAL", Variant::date(QDate(2026, 2, 1))}});
    addDocument(11, "100-1", "ALVORADA LTDA", {{"TIPO", "E"}, {"FILIAL", 2}});
    addDocument(12, "300", "ESTRELA SA");
    addDocument(13, "400", "CONSTRUTORA ALVORADA");
    open();
    // Matching ignores case and finds the text anywhere in the stipulant: both ALVORADA LTDA
    // documents and CONSTRUTORA ALVORADA match, and ESTRELA SA does not.
    search("alvorada");
    ASSERT_TRUE(grid()->isVisible());
    EXPECT_EQ(grid()->geometry(), QRect(ui::twips(15), ui::twips(1680), ui::twips(11680), ui::twips(2145)));
    EXPECT_EQ(grid()->Cols(), 4);
    // The header, three results and one trailing empty row.
    EXPECT_EQ(grid()->Rows(), 5);
    EXPECT_EQ(row(0), (QStringList{"Estipulante", "Código", "Apólice", "Vigência Inicial"}));
    for (const auto& [col, width] : {std::pair{0, 3000}, std::pair{1, 1600}, std::pair{3, 1600}})
        EXPECT_EQ(grid()->ColWidth(col), width);
    EXPECT_EQ(row(1), (QStringList{"ALVORADA LTDA", "10", "100-1", "01/02/2026"}));
    EXPECT_EQ(row(2).value(1), "11");
    EXPECT_EQ(row(3).value(0), "CONSTRUTORA ALVORADA");
    EXPECT_EQ(row(4), (QStringList{"", "", "", ""}));

    // Clicking the stipulant column of CONSTRUTORA ALVORADA's row still copies that row's policy,
    // 400, and leaves the search text in Text34.
    clickCell(3, 0);
    EXPECT_EQ(text(box("Text42")), "400");
    EXPECT_EQ(text(box("Text34")), "alvorada");
    EXPECT_FALSE(grid()->isVisible());
    EXPECT_TRUE(control("Frame3D2")->isVisible());
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(ParticipantGridTest, BlankAndUnmatchedStipulants)
{
    addDocument(10, "100", "ALVORADA");
    open();
    const QRect atLoad = grid()->geometry();
    dialogs.expectOk("DIGITE PRIMEIRO O ESTIPULANTE A SER PESQUISADO!");
    // A blank search only prompts, and the grid is neither moved nor resized.
    search("   ");
    EXPECT_EQ(grid()->geometry(), atLoad);

    search("ALVORADA");
    EXPECT_EQ(grid()->Rows(), 2);
    // Typed text is matched as itself: blanks around it count, patterns and
    // apostrophes find only themselves.
    for (const char* typed : {" ALVORADA", "*", "AL?ORADA", "O'B", "[A"}) {
        dialogs.expectOk("ESTIPULANTES NÃO ENCONTRADOS");
        search(typed);
        EXPECT_EQ(dialogs.lastBox().title, msg::TitleAttentionExclaimed);
        EXPECT_FALSE(grid()->isVisible()) << typed;
    }
    search("ALVORADA");
    EXPECT_TRUE(grid()->isVisible());
}

TEST_F(ParticipantGridTest, NoCellOfAnEarlierSearchStaysToBePicked)
{
    addDocument(10, "A-1", "ALFA UM");
    addDocument(11, "A-2", "ALFA DOIS");
    addDocument(12, "A-3", "ALFA TRES");
    addDocument(13, "B-1", "BETA UM");
    addDocument(14, "B-2", "BETA DOIS");
    open();
    search("ALFA");
    ASSERT_EQ(grid()->Rows(), 5);
    search("BETA");
    // The header, two results and an empty row: the third ALFA row from the earlier search is
    // cleared, so clicking it picks nothing and the grid stays.
    ASSERT_EQ(grid()->Rows(), 4);
    EXPECT_EQ(row(3), (QStringList{"", "", "", ""}));
    clickCell(3, 1);
    EXPECT_TRUE(grid()->isVisible());
    EXPECT_EQ(text(box("Text42")), "");
}

TEST_F(ParticipantGridTest, EmptyCellsNullPoliciesAndDeletedDocuments)
{
    addDocument(10, "", "GAMA", {{"APOLICE", Variant::null()}});
    addDocument(11, "G-2", "GAMA DOIS");
    open();
    box("Text6")->setFocus(Qt::TabFocusReason);
    // Set without entering the box, so no policy look-up runs and the text shows whether a click
    // overwrote it.
    box("Text42")->setText("kept");  // not entered: no policy look-up
    search("GAMA");
    EXPECT_EQ(row(1).value(2), "");
    // An empty policy cell is not picked, and the grid stays open.
    clickCell(1, 2);  // the empty policy cell
    EXPECT_TRUE(grid()->isVisible());
    // Another cell of the same row closes the grid but copies nothing, since the row's policy is
    // empty.
    clickCell(1, 0);  // same row, another cell: no policy to copy
    EXPECT_FALSE(grid()->isVisible());
    EXPECT_EQ(text(box("Text42")), "kept");

    search("GAMA");
    // The document is deleted after it was listed, so a click on its row finds no document, shows
    // the message, and leaves the grid and Text42 as they were.
    findRow("DOCUMENTOS", "PROPOSTA = 11").Delete();
    dialogs.expectOk("DOCUMENTO NAO ENCONTRADO");
    clickCell(2, 0);
    EXPECT_TRUE(grid()->isVisible());
    EXPECT_EQ(text(box("Text42")), "kept");
}

TEST_F(ParticipantGridTest, TheThousandthMatchStopsWithTheRowsListed)
{
    {
        // All thousand documents are committed before the window opens.
        auto t = mainDatabase().transaction();
        for (int n = 1; n <= 1000; ++n)
            addDocument(n, QString::number(n), "DELTA");
        t.commit();
    }
    open();
    dialogs.expectOk(NoMoreRecords);
    search("DELTA");
    EXPECT_EQ(dialogs.lastBox().title, msg::TitleAttention);
    EXPECT_TRUE(grid()->isVisible());
    // The header plus 999 results: the search stops at the thousandth match with the message and
    // leaves the rows listed so far visible.
    EXPECT_EQ(grid()->Rows(), 1000);
    EXPECT_EQ(row(999).value(1), "999");
    // Searching creates no participant.
    EXPECT_EQ(rowCount("VIDASAU"), 0);
}

// Their buttons lie outside the window, where no click reaches them: their
// Click is raised as a program would. They name
// client fields the participant table lacks.
TEST_F(ParticipantGridTest, TheAddressSearchesOutsideTheWindowEndOnTheEnginesError)
{
    addHolder("JOAO", {{"AGENCIA", "123"}, {"CIDADE", "SANTOS"}});
    open();
    for (const auto& [boxName, buttonName] : {std::pair{"Text9", "Command3D15"}, std::pair{"Text5", "Command3D22"}}) {
        // A blank address prompts before any search runs.
        box(boxName)->setText(" ");
        dialogs.expectOk("DIGITE PRIMEIRO O ENDEREÇO A SER PESQUISADO!");
        emit button(buttonName)->Click();
        box(boxName)->setText("1");
        dialogs.expectOk(NoMoreRecords);
        emit button(buttonName)->Click();
        EXPECT_EQ(dialogs.lastBox().title, msg::TitleAttention);
        // Each address search ends with an 11-column grid of 1000 rows after the no-more-records
        // box.
        EXPECT_EQ(grid()->Cols(), 11);
        EXPECT_EQ(grid()->Rows(), 1000);
    }
    // Only JOAO remains in VIDASAU after both searches.
    EXPECT_EQ(rowCount("VIDASAU"), 1);
}

}  // namespace
}  // namespace vorna::test
