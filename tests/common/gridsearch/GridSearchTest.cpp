/*
 * Exercises GridSearch, which reads the text of a box, filters the CLIENTES recordset with a
 * contains criterion on the residential address, and lists the chosen columns in a FlexGrid. The
 * fixture builds the window and its controls in each SetUp. design() fills a GridSearchDesign that
 * points at them, and make() builds a search over a fresh recordset, replacing the earlier one.
 * Tests then set the box text, call search() and read the grid cells, which frames are visible and
 * which boxes the fake dialogs recorded. clickCell() drives pick(), and the picked callback
 * appends the chosen name to a list.
 */
#include "common/GridSearch.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/TextBox.h"
#include "platform/controls/Twips.h"
#include "platform/database/CriteriaText.h"
#include "platform/runtime/Runtime.h"
#include "support/ProgramFixture.h"

#include <QFrame>
#include <QWidget>
#include <memory>

namespace vorna {
namespace {

// Texts for the four outcomes a design reports: blank input, no match, a listing stopped by a
// failed step, and a pick whose key no longer finds its row.
const QString Blank = QStringLiteral("DIGITE PRIMEIRO O ENDEREÇO A SER PESQUISADO!");
const QString NoMatch = QStringLiteral("CLIENTES NÃO ENCONTRADOS");
const QString Failed = QStringLiteral("NÃO HÁ MAIS REGISTROS CADASTRADOS");
const QString Gone = QStringLiteral("CLIENTE NAO ENCONTRADO");

// A window with a search box, a result grid beyond its right edge and two
// frames the search hides, searching the client table by residential address.
class GridSearchTest : public test::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Sizes are given in twips and converted with ui::twips, so geometry checks use the same
        // units as the design.
        window.resize(ui::twips(11700), ui::twips(6090));
        box = new ui::TextBox(&window);
        grid = new ui::FlexGrid(&window);
        // The starting place lies past the window's right edge. A match moves the grid to the
        // design's place, and a blank search leaves it here.
        ui::placeTwips(grid, 11715, 3735, 855, 2340);
        frameA = new QFrame(&window);
        frameB = new QFrame(&window);
        shownByPick = new QFrame(&window);
        // Starts hidden, so the pick test can see that a successful pick shows it.
        shownByPick->hide();
        window.show();
    }

    // The default limit of 1000 rows is far above any test's client count, so only
    // RowsGivenLimitTheListing reaches a limit.
    GridSearchDesign design(int rows = 1000)
    {
        GridSearchDesign s;
        s.grid = grid;
        s.box = box;
        s.criteria = GridSearch::contains(QStringLiteral("END-RESIDENCIA"));
        s.columns = {{QStringLiteral("Cliente"), QStringLiteral("NOME"), 3000},
                     {QStringLiteral("Código"), QStringLiteral("CODIGO"), 600},
                     {QStringLiteral("Celular"), QStringLiteral("CELULAR"), 1200}};
        s.rows = rows;
        // Given in twips, which is why the first test converts each value with ui::twips before
        // comparing geometry.
        s.place = QRect(30, 6195, 11640, 2445);
        // Hidden once a search lists matches. A later search with no match does not show them
        // again.
        s.hiddenOnMatch = {frameA, frameB};
        s.blankText = Blank;
        s.noMatchText = NoMatch;
        s.errorText = Failed;
        // The value of this column in the clicked row is used to find the record again, so a row
        // deleted after listing gives notFoundText.
        s.keyField = QStringLiteral("CODIGO");
        s.notFoundText = Gone;
        // Runs after a successful pick with the recordset on the found row, so the NOME read here
        // is the picked client's name.
        s.picked = [this] { picked << rt::CStr(search->recordset().field(QStringLiteral("NOME"))); };
        s.shownByPick = shownByPick;
        return s;
    }
    GridSearch& make(GridSearchDesign s)
    {
        // Each call opens a new recordset and replaces search, which destroys the previous
        // GridSearch. The returned reference is good only until the next make.
        search = std::make_unique<GridSearch>(mainDatabase().openRecordset(QStringLiteral("CLIENTES")), std::move(s));
        return *search;
    }
    int client(const QString& name, const QString& address, const Variant& mobile = Variant::null())
    {
        // Returns the CODIGO the table gave the new row, so expectations name clients by code
        // rather than by a fixed number.
        return rt::CLng(
            addRow(QStringLiteral("CLIENTES"), {{"NOME", name}, {"END-RESIDENCIA", address}, {"CELULAR", mobile}})
                .field(QStringLiteral("CODIGO")));
    }
    QStringList row(int r)
    {
        QStringList cells;
        // Reads every column of row r; row 0 is the header row.
        for (int c = 0; c < grid->Cols(); ++c)
            cells << grid->TextMatrix(r, c);
        return cells;
    }
    void clickCell(int r, int c)
    {
        // The current row and column are set first, because pick() works from the grid's current
        // cell, as a mouse click would leave it.
        grid->setRow(r);
        grid->setCol(c);
        search->pick();
    }

    QWidget window;
    ui::TextBox* box = nullptr;
    ui::FlexGrid* grid = nullptr;
    QFrame* frameA = nullptr;
    QFrame* frameB = nullptr;
    QFrame* shownByPick = nullptr;
    std::unique_ptr<GridSearch> search;
    QStringList picked;
};

TEST_F(GridSearchTest, ListsEveryMatchAndLeavesNoCellOfAnEarlierSearch)
{
    const int a = client("ANA", "RUA DAS FLORES 10", "9999-1");
    const int b = client("BETO", "AV FLOR 2", Variant::null());
    const int c = client("CAIO", "RUA FLORES 3", "9999-3");
    const int d = client("DIVA", "AV FLOR 7", Variant::null());
    client("EVA", "PRACA CENTRAL");
    GridSearch& s = make(design());

    box->setText("FLOR");
    ASSERT_TRUE(s.search());
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->geometry(), QRect(ui::twips(30), ui::twips(6195), ui::twips(11640), ui::twips(2445)));
    EXPECT_FALSE(frameA->isVisible());
    EXPECT_FALSE(frameB->isVisible());
    EXPECT_EQ(grid->FixedCols(), 0);
    // Column widths come from the design in twips; Código was given 600.
    EXPECT_EQ(grid->ColWidth(1), 600);
    // EVA does not match, so four clients match: header row 0, matches in rows 1 to 4, and row 5
    // left empty.
    EXPECT_EQ(grid->Rows(), 6);
    EXPECT_EQ(row(0), QStringList({"Cliente", "Código", "Celular"}));
    EXPECT_EQ(row(1), QStringList({"ANA", QString::number(a), "9999-1"}));
    EXPECT_EQ(row(2), QStringList({"BETO", QString::number(b), ""}));
    EXPECT_EQ(row(3), QStringList({"CAIO", QString::number(c), "9999-3"}));
    EXPECT_EQ(row(5), QStringList({"", "", ""}));

    // A shorter search: a Null field and the row below the last match do not
    // show what the longer one listed there.
    box->setText("AV FLOR");
    ASSERT_TRUE(s.search());
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(row(1), QStringList({"BETO", QString::number(b), ""}));
    EXPECT_EQ(row(2), QStringList({"DIVA", QString::number(d), ""}));
    EXPECT_EQ(row(3), QStringList({"", "", ""}));

    box->setText("RUA FLORES");
    ASSERT_TRUE(s.search());
    // RUA DAS FLORES 10 does not contain RUA FLORES, so only CAIO matches, and no empty row
    // follows it.
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(row(1), QStringList({"CAIO", QString::number(c), "9999-3"}));
}

TEST_F(GridSearchTest, BlankTextAndNoMatchGiveTheirTexts)
{
    client("ANA", "RUA A");
    GridSearch& s = make(design());

    box->setText("   ");
    dialogs.expectOk(Blank);
    EXPECT_FALSE(s.search());
    EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO!");
    // A blank search leaves the grid as it was built: two rows, two columns, at its starting
    // place.
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->Cols(), 2);
    EXPECT_EQ(grid->pos(), QPoint(ui::twips(11715), ui::twips(3735)));

    box->setText("RUA");
    ASSERT_TRUE(s.search());
    // Blanks around the text belong to the pattern.
    box->setText(" RUA");
    dialogs.expectOk(NoMatch);
    EXPECT_FALSE(s.search());
    EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO!");
    EXPECT_FALSE(grid->isVisible());
    EXPECT_FALSE(frameA->isVisible());
}

TEST_F(GridSearchTest, TypedTextStandsForItself)
{
    // OUTRO's address holds text that each typed pattern would match if its special character were
    // not taken literally, so one listed row shows the character stood for itself.
    client("APOSTROFO", "RUA D'AJUDA");
    client("ASTERISCO", "LOJA *1");
    client("COLCHETE", "BLOCO [B]");
    client("INTERROGA", "CASA ?");
    client("CERQUILHA", "SALA #5");
    client("OUTRO", "RUA DA AJUDA 1 LOJA X1 BLOCO B CASA A SALA 55");
    GridSearch& s = make(design());

    const struct {
        QString typed;
        QString found;
    } cases[] = {
        {"D'AJ", "APOSTROFO"}, {"*1", "ASTERISCO"}, {"[B]", "COLCHETE"}, {"?", "INTERROGA"}, {"#5", "CERQUILHA"}};
    for (const auto& c : cases) {
        box->setText(c.typed);
        ASSERT_TRUE(s.search()) << c.typed.toStdString();
        EXPECT_EQ(grid->Rows(), 2) << c.typed.toStdString();
        EXPECT_EQ(grid->TextMatrix(1, 0), c.found);
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(GridSearchTest, RowsGivenLimitTheListing)
{
    for (int i = 1; i <= 5; ++i)
        client(QStringLiteral("C%1").arg(i), "RUA X");
    // Five matches against a limit of 4 rows: the header plus C1 to C3 fill the grid, the
    // failed-step text is shown and the grid stays visible.
    GridSearchDesign stopping = design(4);
    GridSearch& s = make(stopping);
    box->setText("RUA");
    dialogs.expectOk(Failed);
    s.search();
    EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO");
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(3, 0), "C3");

    // Skipping failed steps ends the listing quietly once the grid is full:
    // no later match is written over the last row.
    GridSearchDesign skipping = design(4);
    skipping.errors = GridSearchDesign::Errors::SkipFailedSteps;
    make(skipping).search();
    EXPECT_EQ(grid->TextMatrix(3, 0), "C3");
    // Rows reaches 5, one past the limit, while row 3 still holds C3.
    EXPECT_EQ(grid->Rows(), 5);

    GridSearchDesign backwards = design(1000);
    // The recordset is walked from its end, so the last client added, C5, is listed first and C1
    // last.
    backwards.backwards = true;
    make(backwards).search();
    EXPECT_EQ(grid->TextMatrix(1, 0), "C5");
    EXPECT_EQ(grid->TextMatrix(5, 0), "C1");
}

TEST_F(GridSearchTest, ThePickFindsTheListedRowAgainByItsKey)
{
    client("ANA", "RUA A", "1");
    const int b = client("BETO", "RUA B");
    GridSearch& s = make(design());
    box->setText("RUA");
    ASSERT_TRUE(s.search());
    frameB->setVisible(false);

    // An empty cell: nothing.
    clickCell(2, 2);
    EXPECT_TRUE(picked.isEmpty());
    EXPECT_TRUE(grid->isVisible());

    // Row 2 is BETO's. Its key finds the record, the callback records the name, the grid hides and
    // shownByPick appears.
    clickCell(2, 0);
    EXPECT_EQ(picked, QStringList({"BETO"}));
    EXPECT_FALSE(grid->isVisible());
    EXPECT_TRUE(shownByPick->isVisible());
    EXPECT_FALSE(frameA->isVisible());

    // Deleted since it was listed: the not-found text, and nothing changes.
    ASSERT_TRUE(s.search());
    shownByPick->hide();
    db::Recordset gone = findRow(QStringLiteral("CLIENTES"), QStringLiteral("CODIGO = ") + QString::number(b));
    gone.Delete();
    dialogs.expectOk(Gone);
    // The cell still lists BETO, but the key lookup fails. The callback does not run and
    // shownByPick stays hidden.
    clickCell(2, 0);
    EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO!");
    EXPECT_EQ(picked.size(), 1);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(shownByPick->isVisible());
}

}  // namespace
}  // namespace vorna
