/*
 * Tests the list-style controls: FlexGrid cell addressing, resizing, bounds errors, twip widths,
 * and mouse and keyboard movement. It also covers PickList sorting, choice changes and editing,
 * ListBox focus and clicks, grouped OptionButtons, and CheckBox clicks. errorNumberOf turns an
 * EngineError into its number so run-time errors can be compared. fill builds the captioned grid
 * most grid tests start from, and it leaves the current cell at row 3, column 2.
 */
#include "ControlsTest.h"

#include "platform/controls/CheckBox.h"
#include "platform/controls/ControlEvents.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/PickList.h"
#include "platform/runtime/EngineError.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

using namespace vorna::ui;

namespace {

class ListControlsTest : public ControlsTest {};

int errorNumberOf(const std::function<void()>& code)
{
    // Returns the thrown EngineError's number, or 0 when the code completes; other exceptions pass
    // through.
    try {
        code();
    } catch (const vorna::EngineError& e) {
        return e.number();
    }
    return 0;
}

// A search result as the grid searches write it: captions in row 0, results from row 1.
void fill(FlexGrid& grid)
{
    // 10 rows with 1 fixed row, so grid rows 0..9 exist. Rows 1..3 get "r<row>c<col>" and rows
    // 4..9 stay empty.
    grid.setCols(3);
    grid.setRows(10);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    const char* captions[] = {"Cliente", "Código", "Cidade"};
    for (int c = 0; c < 3; ++c)
        grid.setTextMatrix(0, c, QString::fromUtf8(captions[c]));
    grid.setRow(1);
    for (int r = 1; r <= 3; ++r) {
        // Cells are written through the current row and column, so the last one written, row 3
        // column 2, stays current.
        grid.setRow(r);
        for (int c = 0; c < 3; ++c) {
            grid.setCol(c);
            grid.setText(QStringLiteral("r%1c%2").arg(r).arg(c));
        }
    }
}

TEST_F(ListControlsTest, GridCellsByRowAndColumnWithTheFixedRowAsCaptions)
{
    FlexGrid grid;
    fill(grid);
    EXPECT_EQ(grid.TextMatrix(2, 1), "r2c1");
    // The fixed row becomes the header, so the model has 10 - 1 = 9 rows, and model index (1,1) is
    // grid row 2.
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "Código");
    EXPECT_EQ(grid.model()->rowCount(), 9);
    EXPECT_EQ(grid.model()->index(1, 1).data().toString(), "r2c1");

    // Fewer rows keep the cells that remain; more rows come empty.
    grid.setRows(3);
    EXPECT_EQ(grid.TextMatrix(2, 2), "r2c2");
    grid.setRows(5);
    // Row 3 held "r3c0" before the shrink to 3 rows; grown back, it comes empty.
    EXPECT_EQ(grid.TextMatrix(3, 0), "");
    grid.setCols(1);
    grid.setRows(1);
    EXPECT_EQ(grid.TextMatrix(0, 0), "Cliente");

    // Clear empties the caption but keeps the single row left by setRows(1).
    grid.Clear();
    EXPECT_EQ(grid.TextMatrix(0, 0), "");
    EXPECT_EQ(grid.Rows(), 1);
}

TEST_F(ListControlsTest, GridRowPastTheLastIsARunTimeError)
{
    FlexGrid grid;
    fill(grid);
    // Valid rows are 0..9 and columns 0..2, so 10 and 3 are each one past the last.
    EXPECT_EQ(errorNumberOf([&] { grid.setRow(10); }), 30009);
    EXPECT_EQ(errorNumberOf([&] { grid.setCol(3); }), 30010);
    EXPECT_EQ(errorNumberOf([&] { grid.TextMatrix(10, 0); }), 381);
    // Still row 3, where fill left it.
    EXPECT_EQ(grid.Row(), 3);  // unchanged by the failed move
}

TEST_F(ListControlsTest, GridColumnWidthsAreInTwips)
{
    FlexGrid grid;
    fill(grid);
    // The widths are read back in twips, while the header shows 3000 as 200 and 600 as 40, 15
    // twips to a pixel.
    grid.setColWidth(0, 3000);
    grid.setColWidth(1, 600);
    EXPECT_EQ(grid.ColWidth(0), 3000);
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(0), 200);
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(1), 40);
}

TEST_F(ListControlsTest, ClickOnAGridCellMakesItCurrentThenRaisesClick)
{
    QWidget window;
    window.resize(400, 300);
    auto* grid = new FlexGrid(&window);
    grid->setGeometry(0, 0, 400, 300);
    fill(*grid);
    QString clickedText;
    on(grid).Click([&] { clickedText = grid->Text(); });
    activate(&window);

    // Model row 1 is grid row 2, because the fixed row is the header. The cell is made current
    // before Click runs, so Text reads it.
    const QRect cell = grid->visualRect(grid->model()->index(1, 2));  // row 2, column 2
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(clickedText, "r2c2");
}

TEST_F(ListControlsTest, TabLeavesTheGridAsOneStopAndTheArrowsMoveBetweenItsCells)
{
    QWidget window;
    window.resize(400, 300);
    auto* before = new QLineEdit(&window);
    auto* grid = new FlexGrid(&window);
    auto* after = new QLineEdit(&window);
    grid->setGeometry(0, 30, 400, 200);
    after->move(0, 240);
    fill(*grid);
    activate(&window);

    grid->setFocus(Qt::TabFocusReason);
    // Model (0,0) is grid row 1, column 0; Right moves to column 1 inside the grid.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(focused(), grid);

    // Tab and Shift+Tab leave the grid as a single stop, and Backtab comes back to it.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(focused(), after);
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_EQ(focused(), grid);
    QTest::keyClick(grid, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), before);
    EXPECT_EQ(grid->Col(), 1);  // the cell the user left

    // Put away while it has the focus, the grid keeps it until the user moves on.
    grid->setFocus(Qt::TabFocusReason);
    // Hidden while focused, the grid keeps the focus and its column until the next Tab.
    grid->setVisible(false);
    EXPECT_EQ(focused(), grid);
    EXPECT_EQ(grid->Col(), 1);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(focused(), after);
}

TEST_F(ListControlsTest, SortedPickListOrdersItsItemsAndChoosesNone)
{
    PickList list;
    // The sort ignores case, so "casado" comes first and "VIUVO" last. Filling neither chooses an
    // item nor raises Click.
    list.setSorted(true);
    int clicks = 0;
    on(&list).Click([&] { ++clicks; });
    for (const char* item : {"VIUVO", "casado", "Divorciado", "Estagiário(a)", "Estudante"})
        list.AddItem(QString::fromUtf8(item));
    QStringList order;
    for (int i = 0; i < list.ListCount(); ++i)
        order << list.List(i);
    EXPECT_EQ(order, (QStringList{"casado", "Divorciado", "Estagiário(a)", "Estudante", "VIUVO"}));
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.Text(), "");
    EXPECT_EQ(clicks, 0);
    // Reading past the last item returns empty text rather than an error.
    EXPECT_EQ(list.List(9), "");
}

TEST_F(ListControlsTest, UnsortedPickListKeepsTheOrderOfFilling)
{
    PickList list;
    for (const char* item : {"F", "J", "A"})
        list.AddItem(QString::fromUtf8(item));
    EXPECT_EQ(list.List(0), "F");
    EXPECT_EQ(list.List(2), "A");
    // AddItem with an index inserts there and returns the index used.
    EXPECT_EQ(list.AddItem(QStringLiteral("X"), 1), 1);
    EXPECT_EQ(list.List(1), "X");
}

TEST_F(ListControlsTest, PickListClickRunsWhenCodeChangesTheChoiceButNotWhenFilling)
{
    PickList list;
    int clicks = 0;
    on(&list).Click([&] { ++clicks; });
    list.AddItem(QStringLiteral("VIGENTE"));
    list.AddItem(QStringLiteral("CANCELADO"));
    // Each change made by code raises Click: choosing 1, clearing to -1, and setText matching
    // "VIGENTE" without regard to case.
    list.setListIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.Text(), "CANCELADO");
    list.setListIndex(-1);  // clearing the choice is a change too
    EXPECT_EQ(clicks, 2);
    list.setText(QStringLiteral("vigente"));  // a list-only list chooses the item
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(clicks, 3);
    // Clear raises no Click, and afterwards index 0 no longer exists, so choosing it fails.
    list.Clear();
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(errorNumberOf([&] { list.setListIndex(0); }), 380);
}

TEST_F(ListControlsTest, EditablePickListKeepsWhatIsTypedWithoutCompletingIt)
{
    QWidget window;
    auto* list = new PickList(&window);
    // Editable and sorted: the typed "Eng" is kept without completion to "Engenheiro(a)", no item
    // is chosen, and each of the three characters raises Change.
    list->setListOnly(false);
    list->setSorted(true);
    list->AddItem(QStringLiteral("Engenheiro(a)"));
    list->AddItem(QStringLiteral("Economista"));
    int changes = 0;
    on(list).Change([&] { ++changes; });
    activate(&window);
    list->setFocus();
    QTest::keyClicks(list, "Eng");
    EXPECT_EQ(list->Text(), "Eng");
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(list->ListCount(), 2);
    EXPECT_EQ(changes, 3);
    list->setText(QString());
    EXPECT_EQ(list->Text(), "");
}

// A palette changed while the popup is closed reaches the popup when it opens,
// as a plain combo box passes it on; the typed text takes it at once.
TEST_F(ListControlsTest, PickListPopupOpensInTheListsPalette)
{
    // Each control, the PickList and a plain QComboBox, gets a popup made in blue and then the red
    // palette; after both reopen, the PickList popup must match the plain one.
    for (bool editable : {true, false}) {
        SCOPED_TRACE(editable ? "editable" : "list only");
        QWidget window;
        window.resize(300, 200);
        auto* list = new PickList(&window);
        auto* plain = new QComboBox(&window);
        plain->move(0, 40);
        activate(&window);
        for (QComboBox* box : {static_cast<QComboBox*>(list), plain}) {
            QPalette blue = box->palette();
            blue.setColor(QPalette::Text, Qt::blue);
            box->setPalette(blue);
            box->setEditable(editable);
            box->addItem(QStringLiteral("UM"));
            box->showPopup();  // the popup made in blue
            box->hidePopup();
            QPalette red = box->palette();
            red.setColor(QPalette::Text, Qt::red);
            box->setPalette(red);
            if (editable) {
                // Only an editable box has a line edit, and it takes the new colour before any
                // popup opens.
                EXPECT_EQ(box->lineEdit()->palette().color(QPalette::Text), QColor(Qt::red));
            }
            box->showPopup();
        }
        EXPECT_EQ(list->view()->window()->palette(), plain->view()->window()->palette());
        EXPECT_EQ(list->view()->palette().color(QPalette::Text), plain->view()->palette().color(QPalette::Text));
        list->hidePopup();
        plain->hidePopup();
    }
}

TEST_F(ListControlsTest, ListBoxTakesTheFocusWithoutChoosingAndAClickChooses)
{
    QWidget window;
    window.resize(200, 200);
    auto* first = new QLineEdit(&window);
    first->setGeometry(0, 0, 100, 20);
    auto* list = new ListBox(&window);
    list->setGeometry(0, 30, 150, 150);
    // Sorted, the items are ALMEIDA then SILVA, so item(1) is SILVA. Tabbing in gives the focus
    // without choosing or clicking.
    list->setSorted(true);
    list->AddItem(QStringLiteral("SILVA"));
    list->AddItem(QStringLiteral("ALMEIDA"));
    int clicks = 0;
    on(list).Click([&] { ++clicks; });
    activate(&window);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_EQ(focused(), list);
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(clicks, 0);

    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list->Text(), "SILVA");
    // The item already chosen, clicked again, is picked again.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ListControlsTest, OptionButtonsOfAGroupCanAllBeClearedByCode)
{
    QWidget frame;
    auto* first = new OptionButton(QStringLiteral("Física"), &frame);
    auto* second = new OptionButton(QStringLiteral("Jurídica"), &frame);
    int clicks = 0;
    on(first).Click([&] { ++clicks; });
    // Setting first raises its Click. Choosing second clears first, and clearing second leaves
    // none chosen; no further Click reaches first.
    first->setValue(true);
    EXPECT_EQ(clicks, 1);
    second->setValue(true);
    EXPECT_FALSE(first->Value());
    second->setValue(false);
    EXPECT_FALSE(first->Value());
    EXPECT_FALSE(second->Value());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ListControlsTest, CheckBoxClickRunsWhenTheValueChanges)
{
    CheckBox box;
    int clicks = 0;
    on(&box).Click([&] { ++clicks; });
    // Setting Checked twice raises Click once; click() toggles back to 0 and raises it again.
    box.setValue(CheckBox::Checked);
    box.setValue(CheckBox::Checked);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(box.Value(), 1);
    box.click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(box.Value(), 0);
}

}  // namespace
