/*
 * Lays tiles out row by row and moves them to new cells when a resize changes how many columns
 * fit. tiles_ keeps the order of adding, from which any arrangement can be worked out again.
 */
#include "features/video/presentation/pages/video_filter/filter_tile_grid.h"

#include "core/layout/app_layout_constraints.h"

#include <QGridLayout>
#include <QResizeEvent>

namespace tolvane {

FilterTileGrid::FilterTileGrid(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this))
{
    setObjectName(QStringLiteral("video_filter_grid"));
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(8);
}

int FilterTileGrid::columnsFor(double width)
{
    return AppLayoutConstraints::gridCrossAxisCount(width, kMaxColumns, kMinTileWidth);
}

void FilterTileGrid::addTile(QWidget* tile)
{
    tiles_.append(tile);
    const int index = int(tiles_.size()) - 1;
    // With two columns, index 3 goes to row 1, column 1.
    grid_->addWidget(tile, index / columns_, index % columns_);
}

void FilterTileGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int wanted = columnsFor(event->size().width());
    if (wanted != columns_) {
        arrange(wanted);
    }
}

void FilterTileGrid::arrange(int columns)
{
    columns_ = columns;
    for (QWidget* tile : tiles_) {
        grid_->removeWidget(tile);
    }
    // Columns no longer used are set back to 0; otherwise an empty second column would still claim
    // half the width.
    for (int c = 0; c < kMaxColumns; ++c) {
        grid_->setColumnStretch(c, c < columns ? 1 : 0);
    }
    for (int i = 0; i < tiles_.size(); ++i) {
        grid_->addWidget(tiles_[i], i / columns, i % columns);
    }
}

}  // namespace tolvane
