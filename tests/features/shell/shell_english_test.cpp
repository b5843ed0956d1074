// The shell in English under the packaged English table: sidebar rows, top bar, status bar and
// the resize handle's hint; a language switch with the shell open rewrites them each way.

#include "fake_shell_navigation.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/qt_translations.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "features/shell/presentation/pages/shell_page.h"
#include "features/shell/state/resource_usage_notifier.h"
#include "features/shell/presentation/widgets/navigation_sidebar.h"
#include "features/shell/presentation/widgets/navigation_sidebar_item.h"
#include "features/shell/presentation/widgets/sidebar_resize_handle.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::chineseTextsShown;
using tolvane::testing::FakeShellNavigation;
using tolvane::testing::waitForTask;

class ShellInEnglish : public ::testing::Test {
protected:
    void SetUp() override { use(brivanta::common::LANGUAGE_EN_US); }
    void TearDown() override { setEffectiveTranslationTable(nullptr); }
    static void use(brivanta::common::Language language)
    {
        setEffectiveTranslationTable(waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        QApplication::processEvents();
    }
    static std::string chinese(const QWidget* view) { return chineseTextsShown(view).join(QStringLiteral(" | ")).toStdString(); }

    // No node agent here: the usage stream never delivers.
    ProviderContainer scope{{resourceUsageStartProvider.overrideWithValue(
        [](auto, auto) { return std::shared_ptr<void>(); })}};
    FakeShellNavigation navigation;
};

TEST_F(ShellInEnglish, SidebarTopBarAndStatusBarShowNoChineseTextAndFollowASwitch)
{
    navigation.path = QStringLiteral("/");
    auto* page = new ShellPage(scope, navigation, new QWidget);
    test::ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    page->window()->resize(1280, 800);
    QApplication::processEvents();
    EXPECT_EQ(chinese(page), "");
    EXPECT_EQ(test::cutTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "");
    EXPECT_FALSE(page->resizeHandle()->toolTip().contains(QStringLiteral("侧边栏"))) << page->resizeHandle()->toolTip().toStdString();
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), QStringLiteral("shell_en.png")));

    use(brivanta::common::LANGUAGE_ZH_CN);
    EXPECT_NE(chinese(page), "");
    use(brivanta::common::LANGUAGE_EN_US);
    EXPECT_EQ(chinese(page), "");
}

// Another view gave the same Chinese text from its own key before the shell was built: the
// sidebar's row still reads its own English name after the switch, not the other key's.
TEST_F(ShellInEnglish, ARowWhoseChineseNameAnotherKeyGivesTooKeepsItsOwnNameAfterASwitch)
{
    use(brivanta::common::LANGUAGE_ZH_CN);
    applyQtTranslations(QLocale(QLocale::Chinese, QLocale::China));
    QLabel convertCard(tolvane::tr(QStringLiteral("home.feature.convert")));
    QLabel meetingList(tolvane::tr(QStringLiteral("meeting.list_title")));
    navigation.path = QStringLiteral("/");
    auto* page = new ShellPage(scope, navigation, new QWidget);
    test::ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    QApplication::processEvents();

    use(brivanta::common::LANGUAGE_EN_US);
    applyQtTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication::processEvents();

    for (const NavigationSidebarItem* row : page->sidebar()->items()) {
        EXPECT_EQ(row->text().toStdString(), row->item().translatedLabel().toStdString()) << row->item().route.toStdString();
    }
}

}  // namespace
}  // namespace tolvane
