#pragma once

// The work area of a composition page is rebuilt whole when its images change: the content shown
// before leaves its holder (retired, so a click that asked for the rebuild finishes first) and a
// new, empty column takes its place in `content`. The page fills the column and then adds
// `content` to the holder's layout.
//
//   QVBoxLayout* column = renewCompositionContent(contentHolder_, content_);
//   column->addWidget(buildToolbar());
//   contentHolder_->layout()->addWidget(content_);

class QVBoxLayout;
class QWidget;

namespace tolvane {

QVBoxLayout* renewCompositionContent(QWidget* holder, QWidget*& content);

}  // namespace tolvane
