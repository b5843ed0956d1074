#pragma once

// Places `content` in the middle of `outer`: it takes the width up to its own limit, centred,
// and never holds the window wider.
//
//   centreContent(new QVBoxLayout(this), content_);

class QBoxLayout;
class QWidget;

namespace tolvane {

void centreContent(QBoxLayout* outer, QWidget* content);

}  // namespace tolvane
