// The router's page stacks are sized by the page in front, never by the pages kept behind it.

#include "core/router/front_page_stack.h"

#include <QApplication>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// A page of a fixed minimum and a height for each width, counting how often it is measured.
class Page : public QWidget {
public:
    Page(QSize minimum, int heightPerWidth) : minimum_(minimum), heightPerWidth_(heightPerWidth)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    QSize minimumSizeHint() const override { return minimum_; }
    QSize sizeHint() const override { return minimum_ * 2; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        ++measured;
        return width * heightPerWidth_;
    }
    mutable int measured = 0;

private:
    QSize minimum_;
    int heightPerWidth_;
};

TEST(FrontPageStack, ItsSizesFollowThePageInFrontAndThePagesBehindAreNotMeasured)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* stack = new FrontPageStack;
    auto* small = new Page({100, 50}, 1);
    auto* large = new Page({900, 700}, 3);
    stack->addWidget(small);
    stack->addWidget(large);
    layout->addWidget(stack);
    window.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(stack->minimumSizeHint(), QSize(100, 50));
    EXPECT_EQ(stack->sizeHint(), QSize(200, 100));
    EXPECT_EQ(stack->heightForWidth(40), 40);
    large->measured = 0;
    window.resize(500, 400);
    layout->activate();
    QCoreApplication::processEvents();
    EXPECT_EQ(large->measured, 0) << "a page behind was measured";
    EXPECT_LT(window.minimumSizeHint().width(), 900);

    stack->setCurrentWidget(large);
    QCoreApplication::processEvents();
    EXPECT_EQ(stack->minimumSizeHint(), QSize(900, 700));
    EXPECT_EQ(stack->heightForWidth(40), 120);
    EXPECT_GE(window.minimumSizeHint().width(), 900) << "the window's layout took the new page's size";
}

}  // namespace
