// The promotion band and tile over a scripted gateway in fake time: paused promotions request
// nothing, late answers and expired offers show nothing, the tile disappears at its expiry, and
// opening goes once through the launcher with its 5 s limit.

#include "features/promotion/data/local_promotion_preferences.h"
#include "features/promotion/presentation/region/promotion_region_providers.h"
#include "features/promotion/presentation/region/promotion_tile.h"
#include "features/promotion/presentation/region/search_promotion_region.h"
#include "features/promotion/state/promotion_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/persistence/memory_preference_store.h"
#include "core/state/provider_container.h"

#include "fake_clock/fake_clock.h"
#include "testing/coro/wait_for_task.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Plays the gateway by hand: select() stores the callback without answering, and a later answer()
// runs it synchronously. One slot holds the callback, so a new select() replaces the one before
// it.
class ScriptedGateway final : public PromotionGateway {
public:
    struct Call final : PromotionCall {
        // Points at the gateway's flag instead of owning one, so the gateway must outlive the
        // call.
        explicit Call(bool* cancelled) : cancelled(cancelled) {}
        void cancel() override { *cancelled = true; }
        bool* cancelled;
    };

    std::unique_ptr<PromotionCall> select(const QString& locale, PromotionPage, std::function<void(PromotionResult)> done) override
    {
        locales.append(locale);
        pending = std::move(done);
        // One flag serves all calls, so it starts afresh with each request. Cancelling an older
        // call after this point would also silence the newer one.
        cancelled = false;
        return std::make_unique<Call>(&cancelled);
    }
    void answer(std::optional<SearchPromotion> promotion)
    {
        // The callback leaves the slot before it runs, so a select() made from inside it can store
        // its own without being wiped. A cancelled or repeated answer delivers nothing.
        auto done = std::move(pending);
        pending = nullptr;
        if (done && !cancelled)
            done(PromotionResult{std::move(promotion), {}});
    }

    QStringList locales;
    std::function<void(PromotionResult)> pending;
    bool cancelled = false;
};

class PromotionRegionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        // The first read creates the preference controller, whose load runs on the event loop.
        // Processing events here lets that load finish before a test builds a band.
        scope.read(promotionPreferenceProvider);
        QCoreApplication::processEvents();
    }
    // The translation table is global, so it is cleared to keep it out of later tests.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // The expiry counts from the fake clock: the default is ten minutes ahead, and 0 gives an
    // offer that expires at this very moment.
    SearchPromotion offer(qint64 lifetimeMs = 600'000)
    {
        return SearchPromotion{QStringLiteral("便携文档扫描仪"), QStringLiteral("CNY 499.00"), QStringLiteral("JD"),
            QUrl(QStringLiteral("https://item.shop.example.cn/1")), fake.nowUtc().addMSecs(lifetimeMs)};
    }
    std::unique_ptr<SearchPromotionRegion> region()
    {
        auto made = std::make_unique<SearchPromotionRegion>(scope, &fallback);
        // Setting the key is what makes the band ask the gateway, unless promotions are paused.
        made->setKey({QStringLiteral("q1"), QStringLiteral("zh-CN"), PromotionPage::search});
        return made;
    }

    // Members are destroyed in reverse order, so the clock, store, gateway and launcher fields
    // must stay above the scope that uses them.
    FakeClock fake{QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC)};
    ScopedClock useFake{fake};
    MemoryPreferenceStore store;
    std::shared_ptr<ScriptedGateway> gateway = std::make_shared<ScriptedGateway>();
    QList<QUrl> launched;
    // The latest launcher callback. A test calls it to finish a launch, or leaves it alone to let
    // the launch time out.
    std::function<void(bool)> launchDone;
    ProviderContainer scope{{
        promotionPreferencesProvider.overrideWithValue(
            std::shared_ptr<PromotionPreferences>(std::make_shared<LocalPromotionPreferences>(store))),
        promotionGatewayProvider.overrideWithValue(std::shared_ptr<PromotionGateway>(gateway)),
        promotionLauncherProvider.overrideWithValue(PromotionLauncher([this](const QUrl& url, std::function<void(bool)> done) {
            launched.append(url);
            launchDone = std::move(done);
        })),
    }};
    QWidget fallback;
};

TEST_F(PromotionRegionTest, PausedRequestsNothingAndResumingShowsADismissedBandAgain)
{
    scope.read(promotionPreferenceProvider).pause();
    auto band = region();
    EXPECT_TRUE(gateway->locales.isEmpty());
    EXPECT_EQ(band->tile(), nullptr);

    // Resuming makes the existing band send its request at once, with no new key and no event
    // processing.
    scope.read(promotionPreferenceProvider).resume();
    ASSERT_EQ(gateway->locales, QStringList{"zh-CN"});
    gateway->answer(offer());
    ASSERT_NE(band->tile(), nullptr);
    EXPECT_EQ(band->tile()->findChild<QLabel*>(QStringLiteral("search_ad_price"))->text(), QStringLiteral("CNY 499.00"));
    EXPECT_EQ(band->tile()->findChild<QLabel*>(QStringLiteral("search_ad_disclosure"))->text(),
        QStringLiteral("广告 · 来源：JD"));

    band->tile()->findChild<QToolButton*>(QStringLiteral("search_ad_close"))->click();
    EXPECT_EQ(band->tile(), nullptr);
    EXPECT_TRUE(band->dismissed());
    EXPECT_EQ(scope.read(appFeedbackProvider).state()->message, QStringLiteral("已关闭此推广"));
    band->setKey({QStringLiteral("q2"), QStringLiteral("zh-CN"), PromotionPage::search});
    EXPECT_EQ(gateway->locales.size(), 1);  // stays closed for this band

    // A pause and resume clears the dismissal and the same band asks again, which takes the count
    // from 1 to 2.
    scope.read(promotionPreferenceProvider).pause();
    scope.read(promotionPreferenceProvider).resume();
    EXPECT_FALSE(band->dismissed());
    EXPECT_EQ(gateway->locales.size(), 2);
}

TEST_F(PromotionRegionTest, LateAndExpiredAnswersShowNothingAndATileGoesAtItsExpiry)
{
    auto band = region();
    // The band cancels its request exactly when the limit is reached.
    fake.advance(SearchPromotionRegion::kResultLimitMs);
    EXPECT_TRUE(gateway->cancelled);
    // With the flag cleared the gateway delivers despite the cancellation, so the band itself has
    // to drop the late result.
    gateway->cancelled = false;  // even if it still arrived
    gateway->answer(offer());
    EXPECT_EQ(band->tile(), nullptr);

    band->setKey({QStringLiteral("q2"), QStringLiteral("zh-CN"), PromotionPage::search});
    // A lifetime of 0 puts the expiry equal to now, which already counts as expired.
    gateway->answer(offer(0));
    EXPECT_EQ(band->tile(), nullptr);

    band->setKey({QStringLiteral("q3"), QStringLiteral("zh-CN"), PromotionPage::search});
    gateway->answer(offer(2'000));
    ASSERT_NE(band->tile(), nullptr);
    EXPECT_FALSE(band->tile()->isHidden());
    fake.advance(1'999);
    EXPECT_FALSE(band->tile()->isHidden());
    // Expiry takes effect at 2'000 ms exactly, while 1'999 ms still shows the tile. The tile
    // object stays in the band, hidden and marked expired.
    fake.advance(1);
    EXPECT_EQ(band->tile()->opening(), PromotionTile::Opening::expired);
    EXPECT_TRUE(band->tile()->isHidden());
}

TEST_F(PromotionRegionTest, PriceAndActionsStackWhenNarrowOrTheTextIsScaledAboveOneAndAHalf)
{
    // Either condition alone is enough to stack, and both limits are exclusive: 600 wide and scale
    // 1.5 stay side by side, while 599 or 1.51 stack.
    const struct {
        double width;
        double textScale;
        bool stacked;
    } cases[] = {{599, 1.0, true}, {600, 1.0, false}, {900, 1.5, false}, {900, 1.51, true}, {599, 2.0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(PromotionTile::stacksActions(c.width, c.textScale), c.stacked) << c.width << " at " << c.textScale;

    auto band = region();
    gateway->answer(offer());
    PromotionTile* tile = band->tile();
    ASSERT_NE(tile, nullptr);
    band->resize(900, 200);
    band->show();
    // The layout gives the tile its width through events, so they must run before the width is
    // read.
    QCoreApplication::processEvents();
    ASSERT_GE(tile->width(), 600);
    EXPECT_FALSE(tile->actionsStacked());
    band->resize(599, 200);
    QCoreApplication::processEvents();
    EXPECT_TRUE(tile->actionsStacked());
}

TEST_F(PromotionRegionTest, OpeningGoesOnceThroughTheLauncherWithinFiveSeconds)
{
    auto band = region();
    gateway->answer(offer());
    ASSERT_NE(band->tile(), nullptr);
    auto* open = band->tile()->findChild<QPushButton*>(QStringLiteral("search_ad_open"));
    open->click();
    // The second click falls while the first launch is pending and the button is disabled, so the
    // launcher sees one URL.
    open->click();
    EXPECT_EQ(launched, QList<QUrl>{QUrl(QStringLiteral("https://item.shop.example.cn/1"))});
    EXPECT_FALSE(open->isEnabled());
    launchDone(true);
    EXPECT_EQ(band->tile()->opening(), PromotionTile::Opening::idle);

    open->click();  // a launcher that never answers
    // One millisecond before the limit the launch is still pending. The next one fails it and
    // enables the button for another try.
    fake.advance(PromotionTile::kLaunchLimitMs - 1);
    EXPECT_EQ(band->tile()->opening(), PromotionTile::Opening::pending);
    fake.advance(1);
    EXPECT_EQ(band->tile()->opening(), PromotionTile::Opening::failed);
    EXPECT_TRUE(open->isEnabled());
    EXPECT_FALSE(band->tile()->findChild<QLabel*>(QStringLiteral("search_ad_open_failed"))->isHidden());
    // The callback of the timed-out launch can still be called, and its success must not turn the
    // failure back to idle.
    launchDone(true);  // too late
    EXPECT_EQ(band->tile()->opening(), PromotionTile::Opening::failed);
}

}  // namespace
}  // namespace tolvane
