// The router's page stacks lay out and measure the page in front alone.

#include "core/router/front_page_stack.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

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
    QSize minimumSizeHint() const override
    {
        ++measured;
        return minimum_;
    }
    QSize sizeHint() const override
    {
        ++measured;
        return minimum_ * 2;
    }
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

TEST(FrontPageStack, ThePageInFrontIsLaidOutAndMeasuredAndThePagesBehindAreNot)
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
    EXPECT_EQ(stack->currentWidget(), small) << "the first page is in front";
    EXPECT_TRUE(small->isVisible());
    EXPECT_FALSE(large->isVisible());

    large->measured = 0;
    window.resize(500, 400);
    layout->activate();
    QCoreApplication::processEvents();
    EXPECT_EQ(large->measured, 0) << "a page behind was measured";
    EXPECT_EQ(small->size(), QSize(500, 400));
    EXPECT_LT(window.minimumSizeHint().width(), 900);

    stack->setCurrentWidget(large);
    QCoreApplication::processEvents();
    EXPECT_TRUE(large->isVisible());
    EXPECT_FALSE(small->isVisible());
    EXPECT_GE(window.minimumSizeHint().width(), 900) << "the window's layout took the new page's size";
    EXPECT_TRUE(stack->contains(small));
    delete large;
    EXPECT_EQ(stack->currentWidget(), nullptr);
    EXPECT_FALSE(stack->contains(large));
}

// The focus on the page that leaves moves into the page put in front, as a stacked widget moves it.
TEST(FrontPageStack, TheFocusOfThePageThatLeavesMovesIntoTheOneInFront)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* stack = new FrontPageStack;
    layout->addWidget(stack);
    auto* first = new QWidget;
    auto* firstField = new QLineEdit(first);
    auto* second = new QWidget;
    auto* secondField = new QLineEdit(second);
    stack->addWidget(first);
    stack->addWidget(second);
    window.show();
    QApplication::setActiveWindow(&window);
    firstField->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(window.focusWidget(), firstField);

    stack->setCurrentWidget(second);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.focusWidget(), secondField);
}

// The field a page focused last may have been hidden or disabled while the page was behind: the
// focus then goes to the page's first field that takes it, not outside the page.
TEST(FrontPageStack, APageInFrontWhoseLastFocusCannotTakeItAgainGivesItToItsNextField)
{
    const struct {
        const char* change;
        std::function<void(QWidget*)> apply;
    } changes[] = {
        {"hidden", [](QWidget* field) { field->hide(); }},
        {"disabled", [](QWidget* field) { field->setEnabled(false); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* outside = new QPushButton(QStringLiteral("outside"));
        layout->addWidget(outside);
        auto* stack = new FrontPageStack;
        layout->addWidget(stack);
        auto* first = new QWidget;
        auto* firstColumn = new QVBoxLayout(first);
        auto* lastFocused = new QLineEdit;
        auto* nextField = new QLineEdit;
        firstColumn->addWidget(lastFocused);
        firstColumn->addWidget(nextField);
        auto* second = new QWidget;
        auto* secondField = new QLineEdit(second);
        stack->addWidget(first);
        stack->addWidget(second);
        window.show();
        QApplication::setActiveWindow(&window);
        lastFocused->setFocus();
        QCoreApplication::processEvents();
        stack->setCurrentWidget(second);
        secondField->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(window.focusWidget(), secondField);

        change.apply(lastFocused);
        stack->setCurrentWidget(first);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.focusWidget(), nextField);
    }
}

// A page taken out of the stack by a click on its own button: the button and the page live until
// the click has returned, out of sight and no longer the stack's, and go once the loop turns.
TEST(FrontPageStack, APageTakenOutInsideItsOwnClickGoesOnceTheLoopTurns)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* stack = new FrontPageStack;
    layout->addWidget(stack);
    auto* page = new QWidget;
    auto* leave = new QPushButton(QStringLiteral("leave"), page);
    auto* other = new QWidget;
    stack->addWidget(page);
    stack->addWidget(other);
    window.show();
    QCoreApplication::processEvents();
    QPointer<QWidget> pageAlive(page);
    QPointer<QWidget> buttonAlive(leave);
    bool aliveAtTheEndOfTheClick = false;
    QObject::connect(leave, &QPushButton::clicked, [&] {
        stack->removeWidget(page);
        aliveAtTheEndOfTheClick = !pageAlive.isNull() && !buttonAlive.isNull();
    });
    leave->click();
    EXPECT_TRUE(aliveAtTheEndOfTheClick);
    ASSERT_FALSE(pageAlive.isNull());
    EXPECT_FALSE(page->isVisible());
    EXPECT_FALSE(stack->contains(page));
    EXPECT_EQ(stack->currentWidget(), nullptr) << "the page in front left";
    stack->setCurrentWidget(other);
    EXPECT_EQ(stack->currentWidget(), other);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pageAlive.isNull());
    EXPECT_TRUE(stack->contains(other));
}

}  // namespace
