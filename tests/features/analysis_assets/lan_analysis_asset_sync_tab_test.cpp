// The asset-sync tab against the sample LAN: the first eligible peer is selected, its comparison
// is shown by group, and an asset's pull button pulls it and reloads the comparison; the set-up
// prompt's password reaches the LAN settings of the moment; a tab torn down with a search and a
// scope runs none of its parts as it goes and leaves both to start afresh; another language or
// scope sets the tab in place, and the peers' column takes its share of the width; with a
// screenshot.

#include "features/analysis_assets/sync_tab/lan_analysis_asset_sync_tab.h"

#include "features/analysis_assets/state/dictionary_query_providers.h"
#include "features/analysis_assets/state/lan_analysis_asset_sync_providers.h"
#include "features/lan_share/state/lan_share_providers.h"
#include "features/lan_share/state/network_settings_providers.h"
#include "features/lan_share/data/lan_global_config_grpc_service.h"
#include "features/lan_share/presentation/common/lan_setup_prompt.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/workspace/active_space_providers.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_lan/sample_lan.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/freed_memory/scribbled_frees.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"
#include "tests/wiring/routed_pages/widget_churn.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tolvane {
namespace {

namespace ls = brivanta::facade::lan_share;
namespace sync = brivanta::client::node_agent::sync;
using test::pumpUntil;

QCoro::Task<LanGlobalConfig> readyLan()
{
    LanGlobalConfig config;
    config.enabled = true;
    config.hasPassword = true;
    config.shareAnalysisAssetSync = true;
    co_return config;
}

QCoro::Task<LanGlobalConfig> lanWithoutPassword()
{
    LanGlobalConfig config;
    config.enabled = true;
    config.shareAnalysisAssetSync = true;
    co_return config;
}

// Counts the widgets put into others while it lives: a part that rebuilds itself inserts some.
class InsertionCount : public QObject {
public:
    InsertionCount() { qApp->installEventFilter(this); }
    ~InsertionCount() override { qApp->removeEventFilter(this); }
    int inserted = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded && watched->isWidgetType()) {
            ++inserted;
        }
        return false;
    }
};

bool showsText(const QWidget* root, const QString& text)
{
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisibleTo(root) && label->text() == text)
            return true;
    }
    return false;
}

class LanAnalysisAssetSyncTabTest : public ::testing::Test {
protected:
    LanAnalysisAssetSyncTabTest()
    {
        lan.addTo(server);
        server.start();
        channels.channel = test::channelTo(server);
        const LanAnalysisAssetSyncService* s = &service;
        const LanNodesGrpcService* n = &nodes;
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            lanAnalysisAssetSyncServiceProvider.overrideWithValue(s), lanNodesServiceProvider.overrideWithValue(n),
            activeSpaceIdProvider.overrideWithValue(QStringLiteral("  ")),
            lanShareConfigProvider.overrideWith([](Ref&) {
                return std::make_unique<LanShareNotifier>(LanShareNotifier::Dependencies{readyLan, nullptr, [] { return true; }});
            })});
    }
    ~LanAnalysisAssetSyncTabTest() override
    {
        placed.reset();
        container.reset();
        test::drainCalls(server, channels.channel);
    }

    test::SampleLanAgent lan;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    LanAnalysisAssetSyncService service{channels};
    LanNodesGrpcService nodes{channels};
    LanGlobalConfigGrpcService globalConfig{channels};
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<test::ThemedPlacement> placed;
};

TEST_F(LanAnalysisAssetSyncTabTest, TheFirstPeerIsSelectedAndAnAssetIsPulledFromItsComparison)
{
    test::allowShownData({QStringLiteral("行业词")});
    sync::AnalysisAssetManifest remote;
    remote.mutable_key()->set_space_id("public");
    remote.mutable_key()->set_type(sync::ANALYSIS_ASSET_TYPE_DICTIONARY_CUSTOM);
    remote.mutable_key()->set_language("zh");
    remote.mutable_key()->set_asset_id("d1");
    remote.set_display_name("<b>行业词</b>");
    remote.set_size_bytes(2048);
    remote.set_sha256("0123456789abcdef");
    ls::DiffAnalysisAssetsWithPeerResponse diff;
    *diff.add_remote_only() = remote;
    lan.assetSync.diffAnalysisAssets.setFallback(test::UnaryReply<ls::DiffAnalysisAssetsWithPeerResponse>::success(diff));
    ls::ApplyAnalysisAssetResponse applied;
    applied.set_success(true);
    lan.assetSync.pullAnalysisAsset.pushSuccess(applied);

    container->read(lanPeersProvider);
    auto* tab = new LanAnalysisAssetSyncTab(*container);
    placed = std::make_unique<test::ThemedPlacement>(tab,
        AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed->view()->window()->resize(1200, 800);

    ASSERT_TRUE(pumpUntil([&] {
        return container->read(selectedAnalysisAssetSyncPeerProvider).state() == QStringLiteral("peer-studio-7f3a91");
    }));
    QToolButton* pull = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        // Automation keys go through the slug rule: no ":" of the asset key survives.
        pull = tab->findChild<QToolButton*>(QStringLiteral("text_analysis_asset_sync_pull_public_zh_1_d1"));
        return pull != nullptr;
    }));
    EXPECT_NE(tab->findChild<QWidget*>(QStringLiteral("text_analysis_asset_sync_peer_peer_studio_7f3a91")), nullptr);
    // Chips added to a shown layout appear once the event loop has run.
    EXPECT_TRUE(pumpUntil([&] { return showsText(tab, QStringLiteral("2.0 KB")); }));
    EXPECT_TRUE(showsText(tab, QStringLiteral("<b>行业词</b>")));
    EXPECT_FALSE(showsText(tab, QStringLiteral("仅本机存在")));
    EXPECT_EQ(lan.assetSync.diffAnalysisAssets.requests().at(0).filter().space_id(), "public");
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("text_analysis_asset_sync_tab.png")));

    pull->click();
    ASSERT_TRUE(pumpUntil([&] {
        const auto& event = container->read(appFeedbackProvider).state();
        return event && event->message == QStringLiteral("已拉取 <b>行业词</b>");
    }));
    EXPECT_EQ(lan.assetSync.pullAnalysisAsset.requests().at(0).key().asset_id(), "d1");
    ASSERT_TRUE(pumpUntil([&] { return lan.assetSync.diffAnalysisAssets.requests().size() >= 2; }));
}

// The tab goes (alone, or with the window around it as on quit) with a search typed that hides every
// peer and a scope chosen: no part of it or of its detail panel runs as it goes, and both start
// afresh on the next turn, while the selected peer stays.
TEST_F(LanAnalysisAssetSyncTabTest, ATabTornDownWithASearchAndAScopeRunsNoneOfItsPartsAndLeavesThemToStartAfresh)
{
    ls::DiffAnalysisAssetsWithPeerResponse diff;
    lan.assetSync.diffAnalysisAssets.setFallback(test::UnaryReply<ls::DiffAnalysisAssetsWithPeerResponse>::success(diff));
    container->read(lanPeersProvider);
    const QString peer = QStringLiteral("peer-studio-7f3a91");
    for (const bool withTheWindow : {false, true}) {
        SCOPED_TRACE(withTheWindow ? "the window around it" : "the tab alone");
        test::ScribbledFrees scribbled;
        QPointer<LanAnalysisAssetSyncTab> tab = new LanAnalysisAssetSyncTab(*container);
        placed = std::make_unique<test::ThemedPlacement>(tab,
            AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed->view()->window()->resize(1200, 800);
        const QString scopeKey = QStringLiteral("text_analysis_asset_sync_scope_%1")
                                     .arg(static_cast<int>(AnalysisAssetSyncScope::entities));
        ASSERT_TRUE(pumpUntil([&] { return tab->findChild<QPushButton*>(scopeKey) != nullptr; }));
        // The tab stores the first eligible peer on the turn after the peers arrive.
        ASSERT_TRUE(pumpUntil([&] { return container->read(selectedAnalysisAssetSyncPeerProvider).state() == peer; }));
        auto* search = tab->findChild<QLineEdit*>(QStringLiteral("text_analysis_asset_sync_peer_search"));
        ASSERT_NE(search, nullptr);
        search->setText(QStringLiteral("no such peer"));
        EXPECT_TRUE(pumpUntil([&] { return showsText(tab, QStringLiteral("没有匹配节点")); }));
        tab->findChild<QPushButton*>(scopeKey)->click();
        ASSERT_EQ(container->read(selectedAnalysisAssetSyncScopeProvider).state(), AnalysisAssetSyncScope::entities);
        ASSERT_EQ(container->read(selectedAnalysisAssetSyncPeerProvider).state(), peer);

        InsertionCount count;
        if (withTheWindow) {
            placed.reset();
        } else {
            delete tab.data();
        }
        ASSERT_TRUE(tab.isNull());
        EXPECT_EQ(count.inserted, 0) << "a part of the tab rebuilt itself while it went";
        EXPECT_EQ(container->read(analysisAssetSyncPeerSearchProvider).state(), QStringLiteral("no such peer"))
            << "nothing is written as the tab goes";
        // Once the parts it retired on the way have gone too. They were retired inside events
        // the test sent itself, outside any loop: the app's main loop deletes such parts on its
        // next turn, while the loop of a wait started here would hold them, and their watches, to
        // the end of the test.
        EXPECT_TRUE(pumpUntil([&] {
            return container->read(analysisAssetSyncPeerSearchProvider).state().isEmpty()
                && container->read(selectedAnalysisAssetSyncScopeProvider).state() == AnalysisAssetSyncScope::all;
        }));
        EXPECT_EQ(container->read(selectedAnalysisAssetSyncPeerProvider).state(), peer);
        placed.reset();
    }
}

// In English the tab shows no Chinese text but the peer's own asset names, and a switch while it
// is open redraws it, both ways.
TEST_F(LanAnalysisAssetSyncTabTest, InEnglishTheTabShowsNoChineseTextAndFollowsASwitch)
{
    test::allowShownData({QStringLiteral("行业停用词")});
    setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    sync::AnalysisAssetManifest remote;
    remote.mutable_key()->set_space_id("public");
    remote.mutable_key()->set_type(sync::ANALYSIS_ASSET_TYPE_DICTIONARY_STOPWORDS);
    remote.mutable_key()->set_language("zh");
    remote.mutable_key()->set_asset_id("s1");
    remote.set_display_name("行业停用词");
    remote.set_entry_count(12);
    ls::DiffAnalysisAssetsWithPeerResponse diff;
    *diff.add_remote_only() = remote;
    lan.assetSync.diffAnalysisAssets.setFallback(test::UnaryReply<ls::DiffAnalysisAssetsWithPeerResponse>::success(diff));

    container->read(lanPeersProvider);
    auto* tab = new LanAnalysisAssetSyncTab(*container);
    placed = std::make_unique<test::ThemedPlacement>(tab,
        AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed->view()->window()->resize(1200, 800);
    ASSERT_TRUE(pumpUntil([&] { return showsText(tab, QStringLiteral("12 entries")); }));
    const auto chineseShown = [&] {
        QStringList texts = test::chineseTextsShown(tab);
        texts.removeAll(QStringLiteral("行业停用词"));
        return texts.join(QStringLiteral(" | ")).toStdString();
    };
    EXPECT_EQ(chineseShown(), "");
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("text_analysis_asset_sync_tab_en.png")));

    const auto switchTo = [&](brivanta::common::Language language) {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        QEvent change(QEvent::LanguageChange);
        for (QWidget* widget : tab->findChildren<QWidget*>())
            QCoreApplication::sendEvent(widget, &change);
        QCoreApplication::processEvents();
    };
    switchTo(brivanta::common::LANGUAGE_ZH_CN);
    EXPECT_TRUE(pumpUntil([&] { return showsText(tab, QStringLiteral("12 条")); }));
    switchTo(brivanta::common::LANGUAGE_EN_US);
    EXPECT_TRUE(pumpUntil([&] { return showsText(tab, QStringLiteral("12 entries")); }));
    EXPECT_EQ(chineseShown(), "");
}

// The LAN settings holder may be rebuilt while the password dialog of the set-up prompt is open:
// the typed password goes to the holder of the moment, never to the one that went.
TEST_F(LanAnalysisAssetSyncTabTest, APasswordTypedWhileTheLanSettingsWereRebuiltIsSavedThroughTheNewOnes)
{
    test::ScribbledFrees scribbled;
    const LanAnalysisAssetSyncService* s = &service;
    const LanNodesGrpcService* n = &nodes;
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        lanAnalysisAssetSyncServiceProvider.overrideWithValue(s), lanNodesServiceProvider.overrideWithValue(n),
        activeSpaceIdProvider.overrideWithValue(QStringLiteral("  ")),
        lanShareConfigProvider.overrideWith([this](Ref&) {
            return std::make_unique<LanShareNotifier>(
                LanShareNotifier::Dependencies{lanWithoutPassword, &globalConfig, [] { return true; }});
        })});
    ls::SetLANPasswordResponse saved;
    saved.set_success(true);
    lan.globalConfig.setLANPassword.pushSuccess(saved);
    auto* tab = new LanAnalysisAssetSyncTab(*container);
    placed = std::make_unique<test::ThemedPlacement>(tab,
        AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed->view()->window()->resize(1200, 800);
    const QString setPassword = lanSetupPromptActionKey(LanSetupPromptAction::setPassword);
    ASSERT_TRUE(pumpUntil([&] { return tab->findChild<QPushButton*>(setPassword) != nullptr; }));
    tab->findChild<QPushButton*>(setPassword)->click();
    // The dialog is a layer of the window, not of the tab.
    QWidget* window = tab->window();
    ASSERT_TRUE(pumpUntil([&] { return window->findChild<QWidget*>(QStringLiteral("lan_password_dialog")) != nullptr; }));

    QPointer<LanShareNotifier> before(&container->read(lanShareConfigProvider));
    container->invalidate(lanShareConfigProvider);
    ASSERT_TRUE(pumpUntil([&] { return before.isNull(); }));
    QWidget* dialog = window->findChild<QWidget*>(QStringLiteral("lan_password_dialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>(QStringLiteral("lan_password_field"))->setText(QStringLiteral("secret-123"));
    dialog->findChild<QLineEdit*>(QStringLiteral("lan_password_confirm_field"))->setText(QStringLiteral("secret-123"));
    dialog->findChild<QPushButton*>(QStringLiteral("lan_password_submit"))->click();
    ASSERT_TRUE(pumpUntil([&] { return lan.globalConfig.setLANPassword.requests().size() == 1; }));
    EXPECT_EQ(lan.globalConfig.setLANPassword.requests().front().password(), "secret-123");
}

// Another analysis language, another scope, and back: the tab keeps every widget, the tiles of
// the comparison read for the language left showing the assets of the one chosen, and the
// peer's chips and the pull buttons are for the comparison shown.
TEST_F(LanAnalysisAssetSyncTabTest, AnotherLanguageOrScopeSetsTheTabInPlace)
{
    test::allowShownData({QStringLiteral("行业词")});
    // The peer holds one dictionary in each language.
    lan.assetSync.diffAnalysisAssets.answerWith(
        [](const ls::DiffAnalysisAssetsWithPeerRequest& request, ls::DiffAnalysisAssetsWithPeerResponse* reply) {
            sync::AnalysisAssetManifest remote;
            remote.mutable_key()->set_space_id("public");
            remote.mutable_key()->set_type(sync::ANALYSIS_ASSET_TYPE_DICTIONARY_CUSTOM);
            remote.mutable_key()->set_language(request.filter().language());
            remote.mutable_key()->set_asset_id("d1");
            remote.set_display_name("行业词 " + request.filter().language());
            remote.set_size_bytes(2048);
            remote.set_sha256("0123456789abcdef");
            *reply->add_remote_only() = remote;
            return grpc::Status::OK;
        });
    container->read(lanPeersProvider);
    auto* tab = new LanAnalysisAssetSyncTab(*container);
    placed = std::make_unique<test::ThemedPlacement>(tab, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed->view()->window()->resize(1200, 800);
    const auto pullFor = [tab](const char* language) {
        return tab->findChild<QToolButton*>(QStringLiteral("text_analysis_asset_sync_pull_public_%1_1_d1").arg(QLatin1String(language)));
    };
    ASSERT_TRUE(pumpUntil([&] { return pullFor("zh") != nullptr && pullFor("zh")->isVisibleTo(tab); }));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const struct {
        const char* what;
        std::function<void()> choose;
        const char* language;
        AnalysisAssetSyncScope scope;
    } steps[] = {
        {"another language", [&] { container->read(selectedLanguageProvider).setState(QStringLiteral("en")); }, "en",
            AnalysisAssetSyncScope::all},
        {"another scope", [&] { container->read(selectedAnalysisAssetSyncScopeProvider).setState(AnalysisAssetSyncScope::dictionaries); },
            "en", AnalysisAssetSyncScope::dictionaries},
        {"back to the first language", [&] { container->read(selectedLanguageProvider).setState(QStringLiteral("zh")); }, "zh",
            AnalysisAssetSyncScope::dictionaries},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const std::size_t readsBefore = lan.assetSync.diffAnalysisAssets.requests().size();
        const test::WidgetChurn churn(tab);
        step.choose();
        ASSERT_TRUE(pumpUntil([&] {
            QToolButton* pull = pullFor(step.language);
            return lan.assetSync.diffAnalysisAssets.requests().size() > readsBefore && pull != nullptr && pull->isVisibleTo(tab);
        }));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(churn.destroyed(), 0) << churn.destroyedKinds().toStdString();
        EXPECT_EQ(churn.madeAndGone(), 0);
        const auto asked = lan.assetSync.diffAnalysisAssets.requests().back().filter();
        EXPECT_EQ(asked.language(), step.language);
        EXPECT_TRUE(showsText(tab, QStringLiteral("行业词 ") + QLatin1String(step.language)));
        EXPECT_TRUE(showsText(tab, QLatin1String(step.language))) << "the language's chip";
        EXPECT_TRUE(tab->findChild<QPushButton*>(QStringLiteral("text_analysis_asset_sync_scope_%1").arg(int(step.scope)))->isChecked());
        for (const char* other : {"zh", "en"}) {
            if (QLatin1String(other) != QLatin1String(step.language)) {
                EXPECT_EQ(pullFor(other), nullptr) << "a pull button of the comparison left";
            }
        }
    }
}

// The peers' column takes its share of the tab's width, as the width is now: 0.32 of it, from
// 280 to 360.
TEST_F(LanAnalysisAssetSyncTabTest, ThePeersColumnTakesItsShareOfTheTabsWidth)
{
    container->read(lanPeersProvider);
    auto* tab = new LanAnalysisAssetSyncTab(*container);
    placed = std::make_unique<test::ThemedPlacement>(tab, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed->view()->window()->resize(1200, 800);
    ASSERT_TRUE(pumpUntil([&] {
        return container->read(selectedAnalysisAssetSyncPeerProvider).state() == QStringLiteral("peer-studio-7f3a91");
    }));
    const auto peersColumn = [tab]() -> QWidget* {
        for (QWidget* up = tab->findChild<QLineEdit*>(QStringLiteral("text_analysis_asset_sync_peer_search")); up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up))
                return scroll;
        }
        return nullptr;
    };
    for (const int width : {1200, 1000, 1200}) {
        SCOPED_TRACE(width);
        placed->view()->window()->resize(width, 800);
        QCoreApplication::processEvents();
        ASSERT_NE(peersColumn(), nullptr);
        const int expected = int(std::clamp(tab->width() * 0.32, 280.0, 360.0));
        EXPECT_TRUE(pumpUntil([&] { return peersColumn()->width() == expected; })) << peersColumn()->width() << " against " << expected;
    }
}

} // namespace
} // namespace tolvane
