#include "features/video/presentation/pages/subtitle_generate/subtitle_generate_page.h"
#include "features/video/presentation/pages/subtitle_translate/subtitle_translate_page.h"

#include "features/video/presentation/widgets/processing_widgets.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/theme_context.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tolvane
