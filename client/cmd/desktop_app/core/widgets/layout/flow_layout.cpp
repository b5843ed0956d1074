/*
 * Lays items out in wrapping lines, or in equal columns once a greatest column width is set.
 * Measuring and placing share one walk, arrange(): heightForWidth() runs it without touching an
 * item, setGeometry() runs it and moves them, so the height told to the parent matches the one
 * used at that width. The layout owns its items until takeAt() hands one out.
 */
#include "core/widgets/layout/flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace tolvane {

FlowLayout::FlowLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent)
    : QLayout(parent), horizontalSpacing_(horizontalSpacing), verticalSpacing_(verticalSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    while (auto* item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::setItemSpacing(int horizontal, int vertical)
{
    if (horizontal == horizontalSpacing_ && vertical == verticalSpacing_) {
        return;
    }
    horizontalSpacing_ = horizontal;
    verticalSpacing_ = vertical;
    invalidate();
}

void FlowLayout::setColumnsAtMost(int width)
{
    if (width != columnsAtMost_) {
        columnsAtMost_ = width;
        invalidate();
    }
}

// Rounds (width + gap) / (limit + gap) up, since n columns have only n - 1 gaps between them. With
// a limit of 240 and gaps of 10, a width of 490 gives 749 / 250 = 2 columns of 240; a width of 500
// gives 759 / 250 = 3, because two would be 245 wide.
int FlowLayout::columnsFor(int width) const
{
    if (columnsAtMost_ <= 0 || width <= 0) {
        return 1;
    }
    // The fewest columns none of which is wider than allowed.
    return std::max(1, (width + horizontalSpacing_ + columnsAtMost_ + horizontalSpacing_ - 1) / (columnsAtMost_ + horizontalSpacing_));
}

void FlowLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize FlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const auto* item : items_) {
        // A hidden item adds neither width nor a gap, as in arrange().
        if (item->widget() && item->widget()->isHidden()) {
            continue;
        }
        width += item->sizeHint().width();
        height = qMax(height, item->sizeHint().height());
        ++shown;
    }
    const auto m = contentsMargins();
    return {width + qMax(0, shown - 1) * horizontalSpacing_ + m.left() + m.right(),
            height + m.top() + m.bottom()};
}

QSize FlowLayout::minimumSize() const
{
    // However narrow, a line is as high as the items the flow lays there at their preferred
    // height: an item's own least height would have the row cut them at their bottom.
    QSize size;
    for (const auto* item : items_) {
        size = size.expandedTo(item->minimumSize());
        if (!item->hasHeightForWidth()) {
            size.setHeight(qMax(size.height(), item->sizeHint().height()));
        }
    }
    const auto m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

namespace {

// The size an item takes: its preferred width, never more than a whole line (what it holds wraps
// there, instead of running past the row's edge), and at that width the height its text needs.
QSize placedSize(const QLayoutItem* item, int lineWidth, int columnWidth)
{
    QSize hint = item->sizeHint();
    if (columnWidth > 0) {
        hint.setWidth(columnWidth);
    } else if (lineWidth > 0) {
        hint.setWidth(qMin(hint.width(), lineWidth));
    }
    if (!item->hasHeightForWidth()) {
        return hint;
    }
    return {hint.width(), qMax(item->minimumSize().height(), item->heightForWidth(hint.width()))};
}

}  // namespace

int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    const auto m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    const int columns = columnsFor(area.width());
    // The gaps come off before the division: 500 wide with 3 columns and gaps of 10 leaves 480, so
    // 160 each. Pixels lost to rounding stay free at the line's end. Zero tells placedSize() to go
    // by the item's own hint.
    const int columnWidth = columnsAtMost_ > 0 ? std::max(1, (area.width() - (columns - 1) * horizontalSpacing_) / columns) : 0;
    QList<std::pair<QLayoutItem*, QRect>> line;
    // Items wait in `line` until it is complete: the line's height is known only after its last
    // item, and filling needs it for the first one too.
    const auto placeLine = [&] {
        for (auto& [item, place] : line) {
            if (itemsFillTheirLine_) {
                place.setHeight(lineHeight);
            }
            item->setGeometry(place);
        }
        line.clear();
    };
    for (auto* item : items_) {
        if (item->widget() && item->widget()->isHidden()) {
            continue;
        }
        const QSize size = placedSize(item, area.width(), columnWidth);
        // QRect::right() is x + width - 1, hence the + 1: an item that ends exactly at the edge
        // still fits. The first item of a line never wraps, so no empty line is left above it.
        if (x > area.x() && x + size.width() > area.right() + 1) {
            if (apply) {
                placeLine();
            }
            x = area.x();
            y += lineHeight + verticalSpacing_;
            lineHeight = 0;
        }
        if (apply) {
            line.append({item, QRect(QPoint(x, y), size)});
        }
        x += size.width() + horizontalSpacing_;
        lineHeight = qMax(lineHeight, size.height());
    }
    // No wrap follows the last line, so it is placed here.
    if (apply) {
        placeLine();
    }
    // y already includes the top margin; with no item shown, the result is the two margins alone.
    return y + lineHeight - rect.y() + m.bottom();
}

}  // namespace tolvane
