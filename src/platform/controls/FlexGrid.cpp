/*
 * Keeps every cell, fixed ones included, in one row-major vector, and shows it through
 * FlexGridModel: the scrolling cells become the table and the fixed row and column become its
 * headers. Changes of size or fixed counts go through structureChanged, which resets the model,
 * shows or hides the headers and applies the stored widths again. A single cell's change only
 * tells the model which table cell or header section to redraw. The current cell (row_, col_)
 * follows clicks and keyboard moves, except during a reset. Any index outside the grid raises a
 * regional run-time error.
 */
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/RegionalText.h"

#include "platform/controls/Twips.h"
#include "platform/runtime/EngineError.h"
#include "platform/runtime/RegionalText.h"

#include <QAbstractTableModel>
#include <QHeaderView>

namespace vorna::ui {

// Error numbers the grid control reports.
namespace {
}  // namespace

// Shows the grid's cells: the scrolling ones as the table, the fixed row and
// column as the headers.
class FlexGridModel final : public QAbstractTableModel {
public:
    explicit FlexGridModel(FlexGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The fixed rows are left out of the table: 5 rows with 1 fixed row give 4 table rows.
        return parent.isValid() ? 0 : std::max(0, grid_->rows_ - grid_->fixedRows_);
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : std::max(0, grid_->cols_ - grid_->fixedCols_);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // A model index is mapped back to grid coordinates by adding the fixed counts, so model
        // (0,0) with one fixed row and one fixed column is grid cell (1,1).
        return grid_->TextMatrix(index.row() + grid_->fixedRows_, index.column() + grid_->fixedCols_);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // Section s of the column header shows row 0 at column s plus fixedCols_. It is empty when
        // there is no fixed row.
        if (orientation == Qt::Horizontal)
            return grid_->fixedRows_ > 0 ? grid_->TextMatrix(0, section + grid_->fixedCols_) : QString();
        return grid_->fixedCols_ > 0 ? grid_->TextMatrix(section + grid_->fixedRows_, 0) : QString();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    void reset()
    {
        // An empty begin/end pair makes the view fetch the counts, the headers and every cell
        // again.
        beginResetModel();
        endResetModel();
    }
    void cellChanged(int row, int col)
    {
        const int r = row - grid_->fixedRows_;
        const int c = col - grid_->fixedCols_;
        // With one fixed row and one fixed column, cell (0,3) gives r=-1, c=2, so column header
        // section 2 is redrawn. The corner cell (0,0) is shown nowhere, so it redraws nothing.
        if (r < 0 && c >= 0)
            emit headerDataChanged(Qt::Horizontal, c, c);
        else if (c < 0 && r >= 0)
            emit headerDataChanged(Qt::Vertical, r, r);
        else if (r >= 0 && c >= 0)
            emit dataChanged(index(r, c), index(r, c));
    }

private:
    FlexGrid* grid_;
};

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(new FlexGridModel(this))
{
    // The size comes from the member defaults (2 x 2). A width of -1 means the view's default
    // width.
    cells_.resize(static_cast<size_t>(rows_ * cols_));
    widthsTwips_.assign(static_cast<size_t>(cols_), -1);
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab and Shift+Tab go on to the next and previous control; the arrows move
    // between the cells.
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    // The current cell is set before Click is raised, so a handler that reads Row, Col or Text
    // sees the clicked cell.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        cellActivated(index);
        emit Click();
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        cellActivated(index);
        emit DblClick();
    });
    // Keyboard moves in the grid move the current cell too.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // A model reset can move the view's current index. syncing_ keeps that move from
        // overwriting row_ and col_.
        if (!syncing_ && current.isValid()) {
            row_ = current.row() + fixedRows_;
            col_ = current.column() + fixedCols_;
        }
    });
    structureChanged();
}

FlexGrid::~FlexGrid() = default;

void FlexGrid::resize(int rows, int cols)
{
    rows = std::max(0, rows);
    cols = std::max(0, cols);
    // The row stride changes, so the overlapping cells are copied one by one. From 3 x 4 to 3 x 2,
    // cell (1,1) moves from index 5 to index 3.
    std::vector<QString> cells(static_cast<size_t>(rows * cols));
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c)
            cells[static_cast<size_t>(r * cols + c)] = std::move(cells_[static_cast<size_t>(r * cols_ + c)]);
    cells_ = std::move(cells);
    widthsTwips_.resize(static_cast<size_t>(cols), -1);
    rows_ = rows;
    cols_ = cols;
    // The fixed counts and the current cell are clamped to the new size. With zero rows, row_
    // becomes 0.
    fixedRows_ = std::min(fixedRows_, rows_);
    fixedCols_ = std::min(fixedCols_, cols_);
    row_ = std::clamp(row_, 0, std::max(0, rows_ - 1));
    col_ = std::clamp(col_, 0, std::max(0, cols_ - 1));
    structureChanged();
}

void FlexGrid::setRows(int rows) { resize(rows, cols_); }
void FlexGrid::setCols(int cols) { resize(rows_, cols); }

// More than one fixed row or column is not used by the program's grids; the
// first one shows as the header and the count stays at most one.
void FlexGrid::setFixedRows(int fixedRows)
{
    // setFixedRows(3) on 5 rows gives 1; on 0 rows it gives 0.
    fixedRows_ = std::clamp(fixedRows, 0, std::min(1, rows_));
    structureChanged();
}

void FlexGrid::setFixedCols(int fixedCols)
{
    fixedCols_ = std::clamp(fixedCols, 0, std::min(1, cols_));
    structureChanged();
}

void FlexGrid::structureChanged()
{
    syncing_ = true;
    model_->reset();
    horizontalHeader()->setVisible(fixedRows_ > 0);
    verticalHeader()->setVisible(fixedCols_ > 0);
    // Each stored width is applied again after the reset. A fixed column sizes the row header; a
    // scrolling column sizes its own section.
    for (int c = 0; c < cols_; ++c) {
        const int width = widthsTwips_[static_cast<size_t>(c)];
        if (width < 0)
            continue;
        if (c < fixedCols_)
            verticalHeader()->setFixedWidth(twips(width));
        else
            horizontalHeader()->resizeSection(c - fixedCols_, twips(width));
    }
    syncing_ = false;
}

int FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= cols_)
        regional::raise(err::InvalidPropertyArrayIndex);
    const int width = widthsTwips_[static_cast<size_t>(col)];
    // With no stored width, the width the view has now is measured and converted from pixels to
    // twips.
    if (width >= 0)
        return width;
    if (col < fixedCols_)
        return pixelsToTwips(verticalHeader()->width());
    return pixelsToTwips(horizontalHeader()->sectionSize(col - fixedCols_));
}

void FlexGrid::setColWidth(int col, int widthTwips)
{
    if (col < 0 || col >= cols_)
        regional::raise(err::InvalidPropertyArrayIndex);
    // The width is stored first, so a later structureChanged applies it again.
    widthsTwips_[static_cast<size_t>(col)] = widthTwips;
    if (col < fixedCols_)
        verticalHeader()->setFixedWidth(twips(widthTwips));
    else
        horizontalHeader()->resizeSection(col - fixedCols_, twips(widthTwips));
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    if (!inRange(row, col))
        regional::raise(err::InvalidPropertyArrayIndex);
    // With 4 columns, cell (2,1) is at index 2*4+1 = 9.
    return cells_[static_cast<size_t>(row * cols_ + col)];
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (!inRange(row, col))
        regional::raise(err::InvalidPropertyArrayIndex);
    cells_[static_cast<size_t>(row * cols_ + col)] = text;
    model_->cellChanged(row, col);
}

void FlexGrid::setRow(int row)
{
    if (row < 0 || row >= rows_)
        regional::raise(err::InvalidRowValue);
    row_ = row;
}

void FlexGrid::setCol(int col)
{
    if (col < 0 || col >= cols_)
        regional::raise(err::InvalidColValue);
    col_ = col;
}

void FlexGrid::Clear()
{
    for (QString& cell : cells_)
        cell.clear();
    model_->reset();
}

void FlexGrid::setVisible(bool visible)
{
    // hiding_ is only set when the grid hides while it has the focus. Its old value is put back
    // afterwards, so nested calls keep the outer state.
    const bool wasHiding = hiding_;
    hiding_ = !visible && hasFocus();
    QTableView::setVisible(visible);
    hiding_ = wasHiding;
}

bool FlexGrid::focusNextPrevChild(bool next)
{
    // While the focused grid hides, true reports the focus move as done without moving it, so the
    // grid keeps the focus.
    if (hiding_)
        return true;
    return QTableView::focusNextPrevChild(next);
}

void FlexGrid::cellActivated(const QModelIndex& index)
{
    // A click on empty space gives an invalid index and leaves the current cell as it was.
    if (!index.isValid())
        return;
    row_ = index.row() + fixedRows_;
    col_ = index.column() + fixedCols_;
}

}  // namespace vorna::ui
