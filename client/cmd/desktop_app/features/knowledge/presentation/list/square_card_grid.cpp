/*
 * Column count and cell side are worked out from a width alone, so heightForWidth can answer for a
 * width the grid does not have yet, while place applies the same arithmetic to the width it has.
 * New cards and resizes both end in place, which also pins the minimum height to the rows.
 */
#include "features/knowledge/presentation/list/square_card_grid.h"

#include "core/layout/app_layout_constraints.h"

#include <QResizeEvent>

namespace tolvane {

namespace {

int columnsFor(int width)
{
    return AppLayoutConstraints::gridCrossAxisCount(width);
}

// Takes off the outer margins and the gaps between columns: 680 wide in 2 columns leaves 680 - 32
// - 16 = 632, a side of 316. A width smaller than the spacing gives 0, not a negative side.
double cellFor(int width, int columns)
{
    const double inner = width - 2.0 * SquareCardGrid::kSpacing - (columns - 1) * double(SquareCardGrid::kSpacing);
    return std::max(0.0, inner / columns);
}

} // namespace

SquareCardGrid::SquareCardGrid(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SquareCardGrid::setCards(const QList<QWidget*>& cards)
{
    cards_ = cards;
    for (QWidget* card : cards_) {
        card->setParent(this);
        card->show();
    }
    place();
    updateGeometry();
}

int SquareCardGrid::columns() const
{
    return columnsFor(width());
}

int SquareCardGrid::heightForWidth(int width) const
{
    const int count = columnsFor(width);
    // Rounds up: 5 cards in 2 columns make (5 + 2 - 1) / 2 = 3 rows.
    const int rows = (int(cards_.size()) + count - 1) / count;
    if (rows == 0)
        return 2 * kSpacing;
    return int(std::ceil(2 * kSpacing + rows * cellFor(width, count) + (rows - 1) * kSpacing));
}

QSize SquareCardGrid::sizeHint() const
{
    const int width = std::max(this->width(), 300 + 2 * kSpacing);
    return {width, heightForWidth(width)};
}

void SquareCardGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void SquareCardGrid::place()
{
    const int count = columnsFor(width());
    const double cell = cellFor(width(), count);
    for (int i = 0; i < cards_.size(); ++i) {
        const int row = i / count;
        const int column = i % count;
        const double x = kSpacing + column * (cell + kSpacing);
        const double y = kSpacing + row * (cell + kSpacing);
        // Positions stay fractional until here, so rounding does not add up across columns.
        cards_[i]->setGeometry(QRectF(x, y, cell, cell).toRect());
    }
    // A new minimum height can bring on another resize and so another place; the comparison ends
    // that chain once the height fits.
    const int needed = heightForWidth(width());
    if (minimumHeight() != needed)
        setMinimumHeight(needed);
}

} // namespace tolvane
