/*
 * Builds the section once and refreshes it in place afterwards. pageGridSection ends by calling
 * showPageGrid, so the first state and every later one follow the same rules. The view class stays
 * private to this file, and callers hold it as a plain QWidget.
 */
#include "features/document_tools/presentation/pages/common/page_grid_section.h"

#include "features/document_tools/presentation/pages/pdf_split/page_thumbnail_tile.h"
#include "features/document_tools/presentation/widgets/thumbnail_load_progress.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/divider_line.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QProgressBar>

#include <tuple>

namespace tolvane::document_tools {

namespace {

// The parts of a section its thumbnails change.
class PageGridSectionView : public QWidget {
public:
    // Null until pageGridSection fills them; showPageGrid uses all four unchecked, so they must be
    // set before it runs.
    QProgressBar* bar = nullptr;
    QLabel* caption = nullptr;
    QLabel* unavailable = nullptr;
    PageTileGrid* grid = nullptr;
};

}  // namespace

QWidget* pageGridSection(const PageGridSectionParams& params)
{
    auto* section = new PageGridSectionView;
    auto* column = columnLayout(section, {0, 0, 0, 0}, 8);
    auto* heading = rowLayout(8);
    heading->addWidget(glyphLabel(QStringLiteral("grid_view"), 18, onSurfaceVariant()));
    // Called without a check, so an empty function throws here.
    params.fillHeading(*heading);
    column->addLayout(heading);
    QWidget* divider = dividerLine();
    divider->setObjectName(QStringLiteral("pdf_page_grid_divider"));
    column->addWidget(divider);
    // `params` is const, but this member is a reference, so the page's own thumbnails are changed:
    // they point at the bar and caption of the section built last.
    PageThumbnails& thumbnails = params.thumbnails;
    std::tie(section->bar, section->caption) = addThumbnailLoadProgress(*column);
    thumbnails.bar = section->bar;
    thumbnails.caption = section->caption;
    thumbnails.showProgress();
    section->unavailable = addPreviewUnavailable(*column);
    section->grid = new PageTileGrid(params.pageCount, QSize(PageThumbnailTile::kWidth, PageThumbnailTile::kHeight), params.tile);
    section->grid->setObjectName(params.gridName);
    column->addWidget(section->grid, 1);
    showPageGrid(section, thumbnails, params.hasFile);
    return section;
}

void showPageGrid(QWidget* shown, const PageThumbnails& thumbnails, bool hasFile)
{
    // The view has no Q_OBJECT, which rules out qobject_cast. Null or a widget of another kind is
    // left alone.
    auto* section = dynamic_cast<PageGridSectionView*>(shown);
    if (section == nullptr) {
        return;
    }
    section->bar->setVisible(thumbnails.loading);
    section->caption->setVisible(thumbnails.loading);
    // Without a file, or while pages still render, having no picture is no failure, so the line
    // stays hidden.
    section->unavailable->setVisible(!thumbnails.loading && hasFile && thumbnails.noneDrawn());
    // Pages count from 1 here. A page without a thumbnail tile is passed over.
    for (int page = 1; page <= section->grid->count(); ++page) {
        if (auto* tile = qobject_cast<PageThumbnailTile*>(section->grid->tileOf(page))) {
            tile->setThumbnail(thumbnails.image(page), thumbnails.loading);
        }
    }
}

}  // namespace tolvane::document_tools
