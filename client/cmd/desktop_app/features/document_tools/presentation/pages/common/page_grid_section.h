#pragma once

// The page grid of the page-picking PDF tools (split, extraction): a heading after the grid glyph,
// a divider, the thumbnails' progress while they render (or the line that not one page could be
// drawn) and the grid of page tiles.
//
//   const auto section = document_tools::pageGridSection(
//       {[](QHBoxLayout& heading) { heading.addWidget(title, 1); }, thumbs_, selectedFile_.has_value(),
//        pageCount_, makeTile, QStringLiteral("pdf_split_page_grid")});
//   thumbnailBar_ = section.progressBar;
//   thumbnailLabel_ = section.progressLabel;

#include "features/document_tools/presentation/pages/common/pdf_page_loading.h"
#include "features/document_tools/presentation/widgets/page_tile_grid.h"

#include <functional>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QWidget;

namespace tolvane::document_tools {

struct PageGridSectionParams {
    std::function<void(QHBoxLayout&)> fillHeading;  // the row after the glyph
    const PageThumbnails& thumbnails;
    bool hasFile = false;
    int pageCount = 0;
    PageTileGrid::TileBuilder tile;
    QString gridName;
};

struct PageGridSection {
    QWidget* widget = nullptr;
    // While the thumbnails render; null otherwise. The page sets their value and caption.
    QProgressBar* progressBar = nullptr;
    QLabel* progressLabel = nullptr;
};

PageGridSection pageGridSection(const PageGridSectionParams& params);

}  // namespace tolvane::document_tools
