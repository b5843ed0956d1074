#include "features/video/presentation/pages/subtitle_generate/subtitle_generate_page.h"
#include "features/video/presentation/pages/subtitle_translate/subtitle_translate_page.h"

#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/retranslate_widgets.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/tool_page/tool_run_button.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

TEST(SubtitleGeneratePage, AnIdleSurfaceOffersOnlyTheLanguageAndNeverStartsARecognition)
{
    ProviderContainer scope;
    AppFeedbackNotifier feedback;
    auto* page = new SubtitleGeneratePage(scope, feedback, {});
    test::ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    EXPECT_TRUE(page->statusText().isEmpty());
    ASSERT_EQ(page->processButton()->objectName(), QStringLiteral("media_subtitle_recognition_start"));
    EXPECT_FALSE(page->processButton()->isEnabled());
    auto* english = page->findChild<QPushButton*>(QStringLiteral("subtitle_generate_language_en"));
    ASSERT_NE(english, nullptr);
    english->click();
    EXPECT_EQ(page->language(), QStringLiteral("en"));
    EXPECT_FALSE(page->processButton()->isEnabled());
    auto* status = page->findChild<QLabel*>(QStringLiteral("subtitle_generate_status"));
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->text().isEmpty());
}

TEST(SubtitleGeneratePage, BothSubtitlePagesTakeTheirColoursFromTheThemeWhereTheyOpen)
{
    ProviderContainer scope;
    AppFeedbackNotifier feedback;
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::aiCore, 0xff2e7d32);
    test::ThemedPlacement anchor(new QWidget, dark);
    const ColorScheme& scheme = dark.colorScheme;
    auto* generate = new SubtitleGeneratePage(scope, feedback, {}, anchor.view());
    EXPECT_EQ(generate->accent(), scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary);
    auto* translate = new SubtitleTranslatePage(scope, feedback, nullptr, {}, anchor.view());
    EXPECT_EQ(translate->accent(), scheme.secondary);
    EXPECT_NE(translate->accent(), themeOf(nullptr).colorScheme.secondary);
    delete generate;
    delete translate;
}

// In English both subtitle pages read in English, the recognition page with a language chosen,
// and follow a switch to simplified Chinese and back while open.
TEST(SubtitlePagesInEnglish, ShowNoChineseTextAndFollowASwitch)
{
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        QApplication::processEvents();
    };
    const auto chinese = [](const QWidget* view) { return test::chineseTextsShown(view).join(QStringLiteral(" | ")).toStdString(); };
    use(brivanta::common::LANGUAGE_EN_US);
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    ProviderContainer scope;
    AppFeedbackNotifier feedback;
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> pages{
        {"generate", [&] { return new SubtitleGeneratePage(scope, feedback, {}); }},
        {"translate", [&] { return new SubtitleTranslatePage(scope, feedback, nullptr, {}); }},
    };
    for (const auto& [name, make] : pages) {
        SCOPED_TRACE(name);
        test::ThemedPlacement placed(make(), light);
        placed.view()->window()->resize(1200, 900);
        if (auto* english = placed.view()->findChild<QPushButton*>(QStringLiteral("subtitle_generate_language_en"))) {
            english->click();
        }
        QApplication::processEvents();
        EXPECT_EQ(chinese(placed.view()), "");
        EXPECT_EQ(test::cutTextsShown(placed.view()).join(QStringLiteral(" | ")).toStdString(), "");
        EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), QStringLiteral("video_subtitle_%1_en.png").arg(QLatin1String(name))));
        use(brivanta::common::LANGUAGE_ZH_CN);
        EXPECT_NE(chinese(placed.view()), "");
        use(brivanta::common::LANGUAGE_EN_US);
        EXPECT_EQ(chinese(placed.view()), "") << "after a switch back";
    }
}

}  // namespace
}  // namespace tolvane
