/*
 * Tests the resize handle without a shell around it, through its accessibility interface and
 * through focus events. The handle reads and changes the width through two callbacks, so the
 * fixture's width field shows the effect of each action.
 */
#include "features/shell/presentation/pages/shell_layout_rules.h"
#include "features/shell/presentation/widgets/sidebar_resize_handle.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

class ResizeHandleTest : public ::testing::Test {
protected:
    // Declared before the handle, whose callbacks read and write it. The setter clamps as it
    // stores, so tests see the bounded width.
    double width = 240;
    SidebarResizeHandle handle{[this] { return width; },
                               [this](double next) { width = ShellLayoutRules::clampWidth(next); }};
};

TEST_F(ResizeHandleTest, AccessibilityActionsStepByEight)
{
    // Qt keeps and owns the interface, so the test must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&handle);
    ASSERT_NE(accessible, nullptr);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::decreaseAction()));

    // Steps work on the exact width while the descriptions announce the rounded, clamped target:
    // from 240.4 a decrease stores 232.4 but is read out as 232. At the bounds, 400 + 8 stays 400
    // and 203 - 8 = 195 becomes 200.
    const struct {
        double from;
        bool increase;
        double to;
        QString increased;
        QString decreased;
    } cases[] = {
        {240, true, 248, QStringLiteral("248"), QStringLiteral("232")},
        {240.4, false, 232.4, QStringLiteral("248"), QStringLiteral("232")},
        {400, true, 400, QStringLiteral("400"), QStringLiteral("392")},
        {203, false, 200, QStringLiteral("211"), QStringLiteral("200")},
    };
    for (const auto& c : cases) {
        width = c.from;
        // Both descriptions are read before the action runs, because they are worked out from the
        // current width, which the action changes.
        EXPECT_EQ(actions->localizedActionDescription(QAccessibleActionInterface::increaseAction()), c.increased);
        EXPECT_EQ(actions->localizedActionDescription(QAccessibleActionInterface::decreaseAction()), c.decreased);
        actions->doAction(c.increase ? QAccessibleActionInterface::increaseAction()
                                     : QAccessibleActionInterface::decreaseAction());
        EXPECT_DOUBLE_EQ(width, c.to) << c.from;
    }
    // The spoken value is rounded too, so 399.6 is read as 400.
    width = 399.6;
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("侧边栏宽度 400 像素"));
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("调整侧边栏宽度"));
    EXPECT_EQ(accessible->text(QAccessible::Description), SidebarResizeHandle::hintText());
}

TEST_F(ResizeHandleTest, LineAnimatesOverAHundredFiftyMsUnlessMotionIsReduced)
{
    QFocusEvent focusIn(QEvent::FocusIn);
    // Sending the event directly reaches the handle without a shown, active window.
    QCoreApplication::sendEvent(&handle, &focusIn);
    EXPECT_TRUE(handle.handleFocused());
    EXPECT_EQ(handle.lineAnimation().state(), QAbstractAnimation::Running);
    EXPECT_EQ(handle.lineAnimation().duration(), 150);
    EXPECT_EQ(handle.lineAnimation().endValue().toDouble(), 1.0);

    // With reduced motion the line jumps to its end value inside the event itself: 0 on losing the
    // focus and 1 on gaining it, with no animation left running.
    handle.setReducedMotion(true);
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(&handle, &focusOut);
    EXPECT_EQ(handle.lineAnimation().state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(handle.lineProgress(), 0.0);
    QCoreApplication::sendEvent(&handle, &focusIn);
    EXPECT_EQ(handle.lineProgress(), 1.0);
}

}  // namespace
