// The merge page carries the sponsored-promotion band for the PDF placement, and its settings
// button in the title bar, only when it is given the app's state; the band is read where it
// stands, above the files, though it comes once the page stands.

#include "features/document_tools/presentation/pages/pdf_merge/pdf_merge_page.h"

#include "features/promotion/data/local_promotion_preferences.h"
#include "features/promotion/presentation/region/promotion_region_providers.h"
#include "features/promotion/presentation/region/promotion_tile.h"
#include "features/promotion/presentation/region/search_promotion_region.h"
#include "features/promotion/presentation/settings/promotion_settings_button.h"
#include "features/promotion/state/promotion_providers.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "tests/features/document_tools/pages/kept_cards.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_document/sample_pdfs.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/persistence/memory_preference_store.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

// Stands in for the promotion service: select() notes what was asked and parks the callback
// instead of answering, so the test decides when the promotion arrives, here after the page is
// already built.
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
        // One slot holds the latest callback: a second select() would replace the first, and the
        // first could then no longer be answered.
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
    // The test keeps this pointer beside the one handed to the container, so it can read the
    // recorded requests and answer through the same object the page uses.
    auto gateway = std::make_shared<PlacementGateway>();
    ProviderContainer scope{{
        promotionPreferencesProvider.overrideWithValue(
            std::shared_ptr<PromotionPreferences>(std::make_shared<LocalPromotionPreferences>(store))),
        promotionGatewayProvider.overrideWithValue(std::shared_ptr<PromotionGateway>(gateway)),
        promotionLauncherProvider.overrideWithValue(PromotionLauncher([](const QUrl&, std::function<void(bool)> done) { done(true); })),
    }};
    // The preference is read and the queued events run before the page exists, so whatever the
    // read has queued by then is delivered before the page is built.
    scope.read(promotionPreferenceProvider);
    QCoreApplication::processEvents();
    AppFeedbackNotifier feedback;
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    auto* page = new PDFMergePage(feedback, std::make_shared<ScriptedPicker>(), [] {}, &scope);
    ThemedPlacement placed(page, theme);
    ASSERT_TRUE(page->promotionRegion());
    EXPECT_TRUE(page->findChild<PromotionSettingsButton*>());
    // Comparing the whole list also rules out a second request: two asks for the PDF placement
    // would give two entries and fail.
    ASSERT_EQ(gateway->pages, QList<PromotionPage>{PromotionPage::pdf});
    // Calling an empty std::function throws, so the test stops here if no callback was handed
    // over.
    ASSERT_TRUE(gateway->pending);
    // The expiry lies 600 seconds ahead of now, so the promotion doesn't lapse while the test
    // runs. The tile is looked for directly after this call, with no turn of the event loop
    // between.
    gateway->pending(PromotionResult{SearchPromotion{QStringLiteral("文档扫描仪"), QStringLiteral("CNY 499.00"), QStringLiteral("JD"),
                                                     QUrl(QStringLiteral("https://item.shop.example.cn/1")),
                                                     QDateTime::currentDateTimeUtc().addSecs(600)},
                                     {}});
    EXPECT_TRUE(page->promotionRegion()->tile());
    // The promotion came once the page stood: it is read where it stands, above the files.
    QTemporaryDir dir;
    waitForTask(page->addFilesFromPaths({writeSamplePdf(dir.filePath(QStringLiteral("a.pdf")), 2)}));
    QCoreApplication::processEvents();
    const QStringList stops = tabStopKeys(page);
    const qsizetype open = stops.indexOf(QStringLiteral("search_ad_open"));
    // indexOf() gives -1 for a missing stop. Without this check, a page lacking the open button
    // but with its close button at 0 would still satisfy the open + 1 comparison below.
    ASSERT_GE(open, 0) << stops.join(u' ').toStdString();
    EXPECT_EQ(stops.indexOf(QStringLiteral("search_ad_close")), open + 1);
    EXPECT_EQ(stops.indexOf(QStringLiteral("document_tool_merge_pdf_action_add_files")), open + 2)
        << stops.join(u' ').toStdString();

    // The container argument is left out here, while feedback, picker and theme are as before, so
    // the container alone accounts for the missing band and button.
    auto* bare = new PDFMergePage(feedback, std::make_shared<ScriptedPicker>(), [] {});
    ThemedPlacement other(bare, theme);
    EXPECT_FALSE(bare->promotionRegion());
    EXPECT_FALSE(bare->findChild<PromotionSettingsButton*>());
}

}  // namespace
}  // namespace tolvane::test
