// The merge page carries the sponsored-promotion band for the PDF placement, and its settings
// button in the title bar, only when it is given the app's state.

#include "features/document_tools/presentation/pages/pdf_merge/pdf_merge_page.h"

#include "features/promotion/data/local_promotion_preferences.h"
#include "features/promotion/presentation/region/promotion_region_providers.h"
#include "features/promotion/presentation/region/promotion_tile.h"
#include "features/promotion/presentation/region/search_promotion_region.h"
#include "features/promotion/presentation/settings/promotion_settings_button.h"
#include "features/promotion/state/promotion_providers.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/persistence/memory_preference_store.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

class PlacementGateway final : public PromotionGateway {
public:
    struct Call final : PromotionCall {
        void cancel() override {}
    };
    std::unique_ptr<PromotionCall> select(const QString& locale, PromotionPage page,
                                          std::function<void(PromotionResult)> done) override
    {
        pages.append(page);
        locales.append(locale);
        pending = std::move(done);
        return std::make_unique<Call>();
    }
    QList<PromotionPage> pages;
    QStringList locales;
    std::function<void(PromotionResult)> pending;
};

TEST(MergePromotionTest, ThePdfPlacementIsAskedForAndShown)
{
    test::allowShownData({QStringLiteral("文档扫描仪")});
    MemoryPreferenceStore store;
    auto gateway = std::make_shared<PlacementGateway>();
    ProviderContainer scope{{
        promotionPreferencesProvider.overrideWithValue(
            std::shared_ptr<PromotionPreferences>(std::make_shared<LocalPromotionPreferences>(store))),
        promotionGatewayProvider.overrideWithValue(std::shared_ptr<PromotionGateway>(gateway)),
        promotionLauncherProvider.overrideWithValue(PromotionLauncher([](const QUrl&, std::function<void(bool)> done) { done(true); })),
    }};
    scope.read(promotionPreferenceProvider);
    QCoreApplication::processEvents();
    AppFeedbackNotifier feedback;
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    auto* page = new PDFMergePage(feedback, std::make_shared<ScriptedPicker>(), [] {}, &scope);
    ThemedPlacement placed(page, theme);
    ASSERT_TRUE(page->promotionRegion());
    EXPECT_TRUE(page->findChild<PromotionSettingsButton*>());
    ASSERT_EQ(gateway->pages, QList<PromotionPage>{PromotionPage::pdf});
    ASSERT_TRUE(gateway->pending);
    gateway->pending(PromotionResult{SearchPromotion{QStringLiteral("文档扫描仪"), QStringLiteral("CNY 499.00"), QStringLiteral("JD"),
                                                     QUrl(QStringLiteral("https://item.shop.example.cn/1")),
                                                     QDateTime::currentDateTimeUtc().addSecs(600)},
                                     {}});
    EXPECT_TRUE(page->promotionRegion()->tile());

    auto* bare = new PDFMergePage(feedback, std::make_shared<ScriptedPicker>(), [] {});
    ThemedPlacement other(bare, theme);
    EXPECT_FALSE(bare->promotionRegion());
    EXPECT_FALSE(bare->findChild<PromotionSettingsButton*>());
}

}  // namespace
}  // namespace tolvane::test
