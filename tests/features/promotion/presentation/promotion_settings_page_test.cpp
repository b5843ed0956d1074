// The promotion settings page: status, remaining time refreshed every 60 s in fake time, the
// actions of each phase and their messages, and the button that opens it.

#include "features/promotion/presentation/settings/promotion_settings_button.h"
#include "features/promotion/presentation/settings/promotion_settings_page.h"
#include "features/promotion/data/local_promotion_preferences.h"
#include "features/promotion/state/promotion_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/persistence/memory_preference_store.h"
#include "core/state/provider_container.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include "fake_clock/fake_clock.h"
#include "testing/coro/wait_for_task.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

class PromotionSettingsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expectations compare Chinese texts, so this table must be in place before a page is
        // built.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        QCoreApplication::processEvents();  // the preference's first load
    }
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // Finds a button by object name. The result is null for an unknown name, and the tests use it
    // unchecked.
    QPushButton* action(QWidget& page, const char* key)
    {
        return page.findChild<QPushButton*>(QString::fromLatin1(key));
    }

    // The scope comes last so that it is destroyed before the store and clock its controller works
    // with.
    FakeClock fake{QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC)};
    ScopedClock useFake{fake};
    MemoryPreferenceStore store;
    ProviderContainer scope{{
        promotionPreferencesProvider.overrideWithValue(std::shared_ptr<PromotionPreferences>(
            std::make_shared<LocalPromotionPreferences>(store))),
    }};
};

TEST_F(PromotionSettingsPageTest, PauseShowsTheRemainingTimeAndResumeEnables)
{
    // Reading creates the controller and processing events runs its load, so the page starts from
    // a settled preference.
    scope.read(promotionPreferenceProvider);
    QCoreApplication::processEvents();
    PromotionSettingsPage page(scope);
    EXPECT_EQ(page.statusLine()->text(), QStringLiteral("推广已开启"));
    EXPECT_FALSE(action(page, "ad_pause")->isHidden());
    EXPECT_TRUE(action(page, "ad_resume")->isHidden());
    EXPECT_TRUE(action(page, "ad_retry")->isHidden());

    // The page and the feedback message follow the click synchronously, so no events are processed
    // before the checks.
    action(page, "ad_pause")->click();
    EXPECT_EQ(page.statusLine()->text(), QStringLiteral("推广已暂停"));
    // A full pause is 24 hours, 24 × 60 = 1440 minutes.
    EXPECT_EQ(page.remainingLine()->text(), QStringLiteral("剩余 1440 分钟"));
    EXPECT_FALSE(page.untilLine()->isHidden());
    // The notice stays hidden because this pause is the user's own choice, not one carried over
    // from the older setting.
    EXPECT_TRUE(page.migrationNotice()->isHidden());
    EXPECT_FALSE(action(page, "ad_resume")->isHidden());
    EXPECT_EQ(scope.read(appFeedbackProvider).state()->message, QStringLiteral("推广已暂停"));

    // After 59 s the truncated remainder would already be 1439, but the line is recomputed once
    // every 60 s and so still shows 1440.
    fake.advance(59'000);
    EXPECT_EQ(page.remainingLine()->text(), QStringLiteral("剩余 1440 分钟"));
    fake.advance(1'000);  // the minute's refresh
    EXPECT_EQ(page.remainingLine()->text(), QStringLiteral("剩余 1439 分钟"));

    action(page, "ad_resume")->click();
    EXPECT_EQ(page.statusLine()->text(), QStringLiteral("推广已开启"));
    EXPECT_TRUE(page.remainingLine()->isHidden());
    EXPECT_EQ(scope.read(appFeedbackProvider).state()->message, QStringLiteral("推广已开启"));
}

TEST_F(PromotionSettingsPageTest, AFailedPreferenceOffersOnlyRetry)
{
    // A record with version "9" fails to decode. It must be stored before the provider is read,
    // since that read leads to the load.
    store.setStringList(LocalPromotionPreferences::keyFor(QStringLiteral("guest")), {"9", "0", "on"});
    scope.read(promotionPreferenceProvider);
    QCoreApplication::processEvents();
    PromotionSettingsPage page(scope);
    EXPECT_EQ(page.statusLine()->text(), QStringLiteral("推广设置读取或保存失败"));
    EXPECT_TRUE(action(page, "ad_pause")->isHidden());
    EXPECT_FALSE(action(page, "ad_retry")->isHidden());

    // Without a record the preference falls back to enabled, so the retry can succeed. It reads
    // the store again within the click.
    store.remove(LocalPromotionPreferences::keyFor(QStringLiteral("guest")));
    action(page, "ad_retry")->click();
    EXPECT_EQ(page.statusLine()->text(), QStringLiteral("推广已开启"));
}

TEST_F(PromotionSettingsPageTest, TheButtonOpensTheSettingsAndTakesFocusBack)
{
    QWidget host;
    host.resize(900, 700);
    auto* button = new PromotionSettingsButton(scope, &host);
    host.show();
    // Focus can be checked only on a window that is really shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_EQ(button->button()->objectName(), QStringLiteral("ad_settings"));
    EXPECT_EQ(button->button()->toolTip(), QStringLiteral("推广设置"));

    button->button()->click();
    QCoreApplication::processEvents();
    auto* page = host.findChild<PromotionSettingsPage*>();
    ASSERT_NE(page, nullptr);
    auto* dialog = host.findChild<ResponsiveDialog*>();
    ASSERT_NE(dialog, nullptr);
    // A widget has focus only in an active window, so the host is activated before the dialog
    // closes and hands focus back.
    host.activateWindow();
    dialog->finishWith(std::nullopt);
    // Plain event processing outside an event loop does not carry out deferred deletions, so they
    // are sent explicitly before the page is expected to be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(host.findChild<PromotionSettingsPage*>(), nullptr);
    EXPECT_TRUE(button->button()->hasFocus());
}

}  // namespace
}  // namespace tolvane
