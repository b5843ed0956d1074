#pragma once

// The page grid of the page-picking PDF tools (split, extraction): a heading after the grid glyph,
// a divider, the thumbnails' progress while they render (or the line that not one page could be
// drawn) and the grid of page tiles. The thumbnails show their progress on the section's bar; the
// page shows them on the section as they come (showPageGrid).
//
//   return document_tools::pageGridSection(
//       {[](QHBoxLayout& heading) { heading.addWidget(title, 1); }, thumbs_, selectedFile_.has_value(),
//        pageCount_, makeTile, QStringLiteral("pdf_split_page_grid")});

#include "features/document_tools/presentation/pages/common/pdf_page_loading.h"
#include "features/document_tools/presentation/widgets/page_tile_grid.h"

#include <functional>

class QHBoxLayout;
class QWidget;

namespace tolvane::document_tools {

struct PageGridSectionParams {
    std::function<void(QHBoxLayout&)> fillHeading;  // the row after the glyph
    PageThumbnails& thumbnails;
    bool hasFile = false;
    int pageCount = 0;
    PageTileGrid::TileBuilder tile;
    QString gridName;
};

QWidget* pageGridSection(const PageGridSectionParams& params);
// What a section shows of its thumbnails now, in place: their progress while they render, the
// line that not one page could be drawn, and each made tile's picture.
void showPageGrid(QWidget* section, const PageThumbnails& thumbnails, bool hasFile);

}  // namespace tolvane::document_tools
