#include "features/document_tools/presentation/pages/common/page_grid_section.h"

#include "features/document_tools/presentation/pages/pdf_split/page_thumbnail_tile.h"
#include "features/document_tools/presentation/widgets/thumbnail_load_progress.h"

#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tolvane::document_tools {

QWidget* pageGridSection(const PageGridSectionParams& params)
{
    auto* section = new QWidget;
    auto* column = columnLayout(section, {0, 0, 0, 0}, 8);
    auto* heading = rowLayout(8);
    heading->addWidget(glyphLabel(QStringLiteral("grid_view"), 18, onSurfaceVariant()));
    params.fillHeading(*heading);
    column->addLayout(heading);
    auto* divider = new TintedBox([](const ThemeData& theme) { return theme.colorScheme.outlineVariant; }, 0);
    divider->setObjectName(QStringLiteral("pdf_page_grid_divider"));
    divider->setFixedHeight(1);
    column->addWidget(divider);
    PageThumbnails& thumbnails = params.thumbnails;
    thumbnails.bar = nullptr;
    thumbnails.caption = nullptr;
    if (thumbnails.loading) {
        std::tie(thumbnails.bar, thumbnails.caption) = addThumbnailLoadProgress(*column);
        thumbnails.showProgress();
    } else if (params.hasFile && thumbnails.noneDrawn()) {
        addPreviewUnavailable(*column);
    }
    auto* grid = new PageTileGrid(params.pageCount, QSize(PageThumbnailTile::kWidth, PageThumbnailTile::kHeight), params.tile);
    grid->setObjectName(params.gridName);
    column->addWidget(grid, 1);
    return section;
}

}  // namespace tolvane::document_tools
