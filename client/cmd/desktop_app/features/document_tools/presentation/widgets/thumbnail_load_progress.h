#pragma once

// The thin bar and its caption that the page-picking PDF tools show above their page grid while
// the thumbnails render; the page sets the value (0 to 1000) and the caption's text. A document
// of which no page could be drawn gets a line that says so instead.
//
//   std::tie(thumbnailBar_, thumbnailLabel_) = document_tools::addThumbnailLoadProgress(*column);

#include <utility>

class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace tolvane::document_tools {

std::pair<QProgressBar*, QLabel*> addThumbnailLoadProgress(QVBoxLayout& column);
// In its place once the thumbnails are there and not one page could be drawn: "无法预览此文件".
QLabel* addPreviewUnavailable(QVBoxLayout& column);

}  // namespace tolvane::document_tools
