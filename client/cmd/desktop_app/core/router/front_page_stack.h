#pragma once

// A stack of pages sized by the page in front. A plain stacked widget asks every page it holds for
// its sizes, so each layout pass of the window measured the text of every page ever visited,
// nobody seeing them: a theme switch or a resize spent a tenth of its time there.
//
//   auto* pages = new FrontPageStack(parent);
//   pages->addWidget(page);
//   pages->setCurrentWidget(page);   // the stack's sizes follow the page in front

#include <QStackedWidget>

namespace tolvane {

class FrontPageStack : public QStackedWidget {
public:
    explicit FrontPageStack(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
};

}  // namespace tolvane
