/*
 * Checks how a credit balance turns into what the badge shows and speaks, first through plain
 * functions and then on the widget itself. creditBadgeInputs maps a balance to a visual state and
 * a text, creditBadgeSpokenText makes the screen reader's sentence from those two, and setInputs
 * hands the same inputs to the badge. The widget tests find the badge's parts through its child
 * widgets and Qt's accessibility interfaces. Announcements depend on the order of the setInputs
 * calls, because a new balance is compared with the one before.
 */
#include "features/shell/presentation/widgets/credit_badge_model.h"
#include "features/shell/presentation/widgets/credit_balance_badge.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QGraphicsEffect>
#include <QLabel>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tolvane;

TEST(CreditBadgeModel, StateAndTextPerBalanceValue)
{
    // Data without a value counts as loading, not as zero or an error, and a dash stands in for
    // the number.
    const auto signedOut = creditBadgeInputs(CreditBalanceValue::data(std::nullopt));
    EXPECT_EQ(signedOut.state, PowerVisualState::loading);
    EXPECT_EQ(signedOut.balanceText, QStringLiteral("剩余积分 —"));
    EXPECT_EQ(creditBadgeSpokenText(signedOut.state, signedOut.balanceText),
              QStringLiteral("正在读取积分，打开积分详情"));

    const auto loaded = creditBadgeInputs(CreditBalanceValue::data(1200));
    EXPECT_EQ(loaded.state, PowerVisualState::normal);
    EXPECT_EQ(loaded.balanceText, QStringLiteral("剩余积分 1200"));
    EXPECT_EQ(creditBadgeSpokenText(loaded.state, loaded.balanceText),
              QStringLiteral("剩余积分 1200，打开积分详情"));

    // The exception's own text, "boom", must not reach the spoken sentence.
    const auto failed = creditBadgeInputs(
        CreditBalanceValue::error(std::make_exception_ptr(std::runtime_error("boom"))));
    EXPECT_EQ(failed.state, PowerVisualState::error);
    EXPECT_EQ(creditBadgeSpokenText(failed.state, failed.balanceText), QStringLiteral("无法读取积分，打开积分详情"));
    // A known balance of 5 that is being read again also shows as loading.
    EXPECT_EQ(creditBadgeInputs(CreditBalanceValue::data(5).toLoading()).state, PowerVisualState::loading);
}

// What a screen reader reads for the one part of the badge that Tab reaches.
QString focusableNameOf(QWidget& badge)
{
    QList<QWidget*> focusable;
    for (QWidget* child : badge.findChildren<QWidget*>()) {
        // Qt::TabFocus is one bit of StrongFocus and WheelFocus, so those policies match too,
        // while ClickFocus does not.
        if (child->focusPolicy() & Qt::TabFocus) {
            focusable.append(child);
        }
    }
    // Two Tab stops would give "<2 focusable parts>", so the caller's comparison fails with the
    // count in its message.
    if (focusable.size() != 1) {
        return QStringLiteral("<%1 focusable parts>").arg(focusable.size());
    }
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(focusable.first());
    return spoken ? spoken->text(QAccessible::Name) : QStringLiteral("<not accessible>");
}

TEST(CreditBalanceBadge, AnnouncesAChangedLoadedBalanceOnce)
{
    int taps = 0;
    CreditBalanceBadge badge([&taps] { ++taps; });
    badge.setInputs(creditBadgeInputs(CreditBalanceValue::data(1200)), false);
    badge.setInputs(creditBadgeInputs(CreditBalanceValue::data(1180)), false);
    // Must be checked before events run: the announcement stays pending, and the badge a live
    // region, only until the event loop turns.
    EXPECT_TRUE(badge.announcePending());
    EXPECT_TRUE(badge.isLiveRegion());
    QCoreApplication::processEvents();
    EXPECT_FALSE(badge.announcePending());
    EXPECT_FALSE(badge.isLiveRegion());
    // The same 1180 again is no change, so nothing is announced.
    badge.setInputs(creditBadgeInputs(CreditBalanceValue::data(1180)), false);
    EXPECT_FALSE(badge.announcePending());
    // A loading badge is always a live region.
    badge.setInputs(creditBadgeInputs(CreditBalanceValue::data(std::nullopt)), false);
    EXPECT_TRUE(badge.isLiveRegion());
    EXPECT_EQ(focusableNameOf(badge), QStringLiteral("正在读取积分，打开积分详情"));
    badge.setInputs(creditBadgeInputs(CreditBalanceValue::data(1180)), false);
    EXPECT_EQ(focusableNameOf(badge), QStringLiteral("剩余积分 1180，打开积分详情"));
}

// The part Tab reaches is a button to a screen reader, which presses it as a click does; a bare
// area that takes the focus tells the user neither what it is nor that it can be pressed.
TEST(CreditBalanceBadge, TheFocusedPartIsAButtonThatOpensTheLedger)
{
    int taps = 0;
    CreditBalanceBadge badge([&taps] { ++taps; });
    badge.setInputs(creditBadgeInputs(CreditBalanceValue::data(1280)), false);
    QWidget* focused = nullptr;
    for (QWidget* child : badge.findChildren<QWidget*>()) {
        if (child->focusPolicy() & Qt::TabFocus) {
            focused = child;
        }
    }
    ASSERT_NE(focused, nullptr);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(focused);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::Button);
    ASSERT_NE(spoken->actionInterface(), nullptr);
    // Presses the part as assistive technology would; the callback runs within the call, so taps
    // can be read without processing events.
    spoken->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 1);
}

TEST(CreditBalanceBadge, NewTextFadesInUnlessMotionIsReduced)
{
    CreditBalanceBadge badge({});
    // The balance text is the last label found; the pointer is kept across both updates.
    auto* text = badge.findChildren<QLabel*>().last();
    badge.setInputs(creditBadgeInputs(CreditBalanceValue::data(1200)), false);
    EXPECT_NE(text->graphicsEffect(), nullptr);
    badge.setReducedMotion(true);
    // Removes the effect left by the first fade, so that one found later could only come from the
    // second update.
    text->setGraphicsEffect(nullptr);
    badge.setInputs(creditBadgeInputs(CreditBalanceValue::data(1180)), false);
    EXPECT_EQ(text->text(), QStringLiteral("剩余积分 1180"));
    EXPECT_EQ(text->graphicsEffect(), nullptr);
}
