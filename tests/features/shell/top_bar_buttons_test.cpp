/*
 * Puts a real top bar at set widths, with a fake navigation behind it, and checks what the layout
 * gives: the order of the buttons, the compact user menu, the place of the title, and its text
 * after a language switch. Each test builds its own container, navigation and bar in that order,
 * so the bar is destroyed before the two it refers to. Geometry is read only after the bar was
 * shown, resized and its events processed; read earlier, it could still be that of the previous
 * width.
 */
#include "fake_shell_navigation.h"

#include "features/support/presentation/support_inbox_button.h"
#include "core/state/provider_container.h"
#include "features/shell/presentation/widgets/app_top_bar.h"
#include "features/shell/presentation/widgets/credit_balance_badge.h"
#include "features/shell/presentation/widgets/user_menu_button.h"

#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::testing::FakeShellNavigation;

TEST(TopBarButtonsTest, GlobalButtonsCarryTheirKeysInOrder)
{
    ProviderContainer scope;
    FakeShellNavigation navigation;
    AppTopBar bar(scope, navigation);
    bar.resize(1000, TopBarLayout::barHeight);
    bar.show();
    QCoreApplication::processEvents();

    const QStringList keys{QStringLiteral("top_bar_credit_balance"), QStringLiteral("client_update_open"),
                           QStringLiteral("top_bar_notifications"), QStringLiteral("top_bar_support_inbox"),
                           QStringLiteral("user_menu_button")};
    // One less than the bar's first pixel, so that a first button at x = 0 would still pass.
    int previousRight = -1;
    for (const QString& key : keys) {
        auto* widget = bar.findChild<QWidget*>(key);
        ASSERT_NE(widget, nullptr) << key.toStdString();
        if (key == QStringLiteral("client_update_open")) {
            continue;  // takes no space while updates are not offered
        }
        // Mapped to the bar, since x() alone counts from the widget's own parent and could not be
        // compared across containers.
        const int left = widget->mapTo(&bar, QPoint(0, 0)).x();
        EXPECT_GT(left, previousRight) << key.toStdString();
        // The last pixel the widget covers: one at 10 with width 20 ends at 29, and the next may
        // start at 30 at the earliest.
        previousRight = left + widget->width() - 1;
    }

    // The user menu shows the whole name when there is room.
    auto* name = bar.userMenu()->nameLabel();
    // At least the width the label asks for, so nothing of the name is cut.
    EXPECT_GE(name->width(), name->sizeHint().width());
    bar.supportButton()->click();
    EXPECT_EQ(navigation.wentTo, QStringList{SupportInboxButton::supportRoute});
    EXPECT_EQ(bar.supportButton()->refreshInterval(), std::chrono::seconds(30));
}

TEST(TopBarButtonsTest, UserMenuTurnsCompactBelow520)
{
    ProviderContainer scope;
    FakeShellNavigation navigation;
    AppTopBar bar(scope, navigation);
    bar.show();
    // 519 and 520 are the two sides of the limit; 300 comes last so that the way back from full to
    // compact is taken as well.
    for (const auto& [width, compact] : {std::pair{519, true}, std::pair{520, false}, std::pair{300, true}}) {
        bar.resize(width, TopBarLayout::barHeight);
        QCoreApplication::processEvents();
        EXPECT_EQ(bar.userMenu()->compact(), compact) << width;
    }
}

TEST(TopBarButtonsTest, TitleIsCentredWhenThereIsRoomAndNeverRunsUnderTheButtons)
{
    ProviderContainer scope;
    FakeShellNavigation navigation;
    AppTopBar bar(scope, navigation);
    bar.show();
    for (const auto& [width, centredOnBar] : {std::pair{900, false}, std::pair{1000, false},
                                              std::pair{1400, true}, std::pair{2000, true}}) {
        bar.resize(width, TopBarLayout::barHeight);
        QCoreApplication::processEvents();
        const QRect title = bar.title()->geometry();
        // The badge comes first in the order checked above, so its left edge is where the row of
        // buttons begins.
        const int rowLeft = bar.badge()->mapTo(&bar, QPoint(0, 0)).x();
        EXPECT_TRUE(bar.title()->isVisible()) << width;
        EXPECT_FALSE(bar.title()->text().isEmpty()) << width;
        EXPECT_LT(title.right(), rowLeft) << width;
        // QRect::center() rounds down, so both pixels at the middle count: at 1400, a title from
        // 600 to 799 has its centre at 699, one from 600 to 800 at 700.
        EXPECT_EQ(title.center().x() == width / 2 || title.center().x() == width / 2 - 1, centredOnBar) << width;
    }
}

#include "core/i18n/i18n_service.h"
#include "testing/coro/wait_for_task.h"

TEST(TopBarButtonsTest, TheTitleFollowsALanguageSwitch)
{
    ProviderContainer scope;
    FakeShellNavigation navigation;
    navigation.path = QStringLiteral("/settings");
    setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    AppTopBar bar(scope, navigation);
    bar.resize(1400, TopBarLayout::barHeight);
    bar.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.title()->text(), QStringLiteral("设置"));

    setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers before it returns, so the new text can be read on the next line.
    QCoreApplication::sendEvent(&bar, &change);
    EXPECT_EQ(bar.title()->text(), QStringLiteral("Settings"));
    // Takes the English table out again, so that tests run later in the same process do not get
    // it.
    setEffectiveTranslationTable(nullptr);
}
