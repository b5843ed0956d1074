// What the asset-sync tab reads off a manifest and a sync event, and how the sync operation turns
// a stream of events and a pull into its state, reloads and feedback.

#include "features/analysis_assets/state/lan_analysis_asset_sync_operation_notifier.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace ls = brivanta::facade::lan_share;
namespace sync = brivanta::client::node_agent::sync;
namespace cc = brivanta::client::common;
using tolvane::testing::waitForTask;
using test::pumpUntil;

TEST(AnalysisAssetManifestViewTest, SizesDigestsNamesAndKeys)
{
    // The sizes sit on both sides of each unit change. The unit is picked before rounding: 1048575
    // bytes is still below 1 MB, and 1023.999 KB then rounds to "1024.0 KB".
    const std::pair<qint64, const char*> sizes[] = {
        {1023, "1023 B"}, {1024, "1.0 KB"}, {1048575, "1024.0 KB"}, {1048576, "1.0 MB"}};
    for (const auto& [bytes, expected] : sizes) {
        AnalysisAssetManifestView view;
        view.sizeBytes = bytes;
        EXPECT_EQ(view.formattedSize(), QString::fromUtf8(expected)) << bytes;
    }
    // A digest of exactly 12 characters comes back whole, and a longer one is cut to its first 12.
    AnalysisAssetManifestView view;
    view.sha256 = QStringLiteral("0123456789ab");
    EXPECT_EQ(view.shortSha(), QStringLiteral("0123456789ab"));
    view.sha256 = QString(64, QLatin1Char('f'));
    EXPECT_EQ(view.shortSha(), QString(12, QLatin1Char('f')));

    // Without a display name the label comes from the type, and an unknown type such as 0 gets a
    // generic text. A display name wins over both.
    view.type = sync::ANALYSIS_ASSET_TYPE_KG_SCHEMA;
    EXPECT_EQ(view.label(), QStringLiteral("图谱 Schema"));
    view.type = 0;
    EXPECT_EQ(view.label(), QStringLiteral("文本分析资产"));
    view.displayName = QStringLiteral("行业词");
    EXPECT_EQ(view.label(), QStringLiteral("行业词"));

    view.spaceId = QStringLiteral("public");
    view.type = sync::ANALYSIS_ASSET_TYPE_DICTIONARY_CUSTOM;
    view.assetId = QStringLiteral("d1");
    // The default language is for reading only. The key is built from the raw field, so an empty
    // language leaves a gap ("public::1:d1") and differs from the key of the same asset marked
    // "zh".
    EXPECT_EQ(view.languageOrDefault(), QStringLiteral("zh"));
    EXPECT_EQ(view.stableKey(), QStringLiteral("public::1:d1"));
    view.language = QStringLiteral("zh");
    EXPECT_EQ(view.stableKey(), QStringLiteral("public:zh:1:d1"));
}

TEST(AnalysisSyncEventViewTest, ErrorsFallbacksAndProgress)
{
    ls::SyncAnalysisAssetsWithPeersEvent event;
    event.set_type(ls::ANALYSIS_SYNC_EVENT_TYPE_ASSET_SKIPPED);
    // An error carrying the success code does not make the event an error. With no message set,
    // the text falls back to one chosen by event type, and without counters the progress text is
    // empty.
    event.mutable_error()->set_code(cc::ERROR_CODE_SUCCESS);
    AnalysisSyncEventView view = AnalysisSyncEventView::fromPb(event);
    EXPECT_FALSE(view.isError);
    EXPECT_EQ(view.messageOrFallback(), QStringLiteral("已按策略跳过"));
    EXPECT_EQ(view.progressText(), QString());

    event.set_type(ls::ANALYSIS_SYNC_EVENT_TYPE_STARTED);
    // A code other than success turns the event into an error. The started type has no text of its
    // own here, so the fallback is the enum name.
    event.mutable_error()->set_code(static_cast<cc::ErrorCode>(5));
    event.set_completed_peers(1);
    event.set_total_peers(2);
    event.set_completed_assets(3);
    event.set_total_assets(10);
    view = AnalysisSyncEventView::fromPb(event);
    EXPECT_TRUE(view.isError);
    EXPECT_EQ(view.messageOrFallback(), QStringLiteral("ANALYSIS_SYNC_EVENT_TYPE_STARTED"));
    EXPECT_EQ(view.progressText(), QStringLiteral("1/2 节点，3/10 资产"));
    EXPECT_EQ(view.assetLabel(), QString());
}

AnalysisSyncEventView eventOf(bool failing, const char* message = "")
{
    AnalysisSyncEventView event;
    event.isError = failing;
    event.message = QString::fromUtf8(message);
    return event;
}

// The operation with its stream, reloads and feedback recorded instead of reaching the node agent.
struct OperationRig {
    // The hooks capture this, so a rig has to stay where it was built; moving it would leave them
    // pointing at the old object.
    OperationRig()
    {
        LanAnalysisAssetSyncOperationNotifier::Hooks hooks;
        hooks.sync = [this](const AnalysisAssetSyncRequest& request, AnalysisAssetSyncPolicy policy,
                         LanStreamHandlers<AnalysisSyncEventView> handlers) {
            requests.append(request);
            policies.append(policy);
            // Keeping the handlers lets a test play the stream by hand, calling onData, onDone or
            // onError when it wants. They are only there once syncPeers has run.
            stream = handlers;
            return std::make_shared<int>(0);
        };
        // The coroutine takes its arguments by value, so its frame owns them. It reads pullApplied
        // when it runs, which lets a test change the answer between two pulls.
        hooks.pull = [this](AnalysisAssetManifestView, QString, AnalysisAssetSyncPolicy policy)
            -> QCoro::Task<AnalysisAssetPullResult> {
            policies.append(policy);
            co_return AnalysisAssetPullResult{pullApplied};
        };
        hooks.selectedPeer = [this] { return selected; };
        hooks.refreshDiff = [this](const LanAnalysisAssetSyncDiffQuery& query) { refreshedDiffs.append(query); };
        hooks.refreshSpaceDictionaries = [this](const QString& language, const QString& spaceId) {
            refreshedSpaces.append(language + QLatin1Char('/') + spaceId);
        };
        // All three kinds go into one list with a prefix, so a test can check the kind, the text,
        // the order and that nothing else was reported.
        hooks.success = [this](const QString& text) { feedback.append(QStringLiteral("success:") + text); };
        hooks.warning = [this](const QString& text) { feedback.append(QStringLiteral("warning:") + text); };
        hooks.error = [this](const QString& text) { feedback.append(QStringLiteral("error:") + text); };
        operation = std::make_unique<LanAnalysisAssetSyncOperationNotifier>(std::move(hooks));
    }

    QList<AnalysisAssetSyncRequest> requests;
    QList<AnalysisAssetSyncPolicy> policies;
    LanStreamHandlers<AnalysisSyncEventView> stream;
    QString selected;
    bool pullApplied = true;
    QList<LanAnalysisAssetSyncDiffQuery> refreshedDiffs;
    QStringList refreshedSpaces;
    QStringList feedback;
    // Declared last and so destroyed first, while the lists its hooks write to still exist.
    std::unique_ptr<LanAnalysisAssetSyncOperationNotifier> operation;
};

TEST(LanAnalysisAssetSyncOperationTest, AStreamWithoutEventsCompletesAndNothingSelectedReloadsNothing)
{
    OperationRig rig;
    // No peer is selected in this rig, so there is no comparison to reload, and the dictionaries
    // are left alone as well.
    rig.operation->syncPeers({QStringLiteral("zh"), {}, AnalysisAssetSyncScope::all, QStringLiteral("public"), true});
    EXPECT_TRUE(rig.operation->state().isLoading);
    rig.stream.onDone();
    // Loading is set as soon as syncPeers returns, but the end of the stream is handled later, so
    // the test has to pump before checking the result.
    ASSERT_TRUE(pumpUntil([&] { return !rig.operation->state().isLoading; }));
    EXPECT_EQ(rig.feedback, QStringList{QStringLiteral("success:同步完成")});
    EXPECT_TRUE(rig.refreshedDiffs.isEmpty());
    EXPECT_TRUE(rig.refreshedSpaces.isEmpty());
}

TEST(LanAnalysisAssetSyncOperationTest, ErrorEventsAreCountedAndTheLatestEventIsShown)
{
    OperationRig rig;
    rig.selected = QStringLiteral("peer-1");
    // The policy is set before the sync because it is handed over with the request. It must also
    // survive the end of the run, unlike the last event, which is cleared.
    rig.operation->setPolicy(AnalysisAssetSyncPolicy::overwrite);
    rig.operation->syncPeers({QStringLiteral("en"), {QStringLiteral("peer-1")}, AnalysisAssetSyncScope::entities,
        QStringLiteral("s1")});
    EXPECT_EQ(rig.policies, QList<AnalysisAssetSyncPolicy>{AnalysisAssetSyncPolicy::overwrite});
    // The count goes by failing events, not by distinct peers: three identical events give 3 in
    // the warning, and the later good event replaces the last one shown without lowering it.
    for (int i = 0; i < 3; ++i)
        rig.stream.onData(eventOf(true, "failed"));
    EXPECT_TRUE(rig.operation->state().lastEvent->isError);
    rig.stream.onData(eventOf(false, "applied"));
    EXPECT_FALSE(rig.operation->state().lastEvent->isError);
    rig.stream.onDone();
    ASSERT_TRUE(pumpUntil([&] { return !rig.operation->state().isLoading; }));
    EXPECT_FALSE(rig.operation->state().lastEvent.has_value());
    EXPECT_EQ(rig.operation->state().policy, AnalysisAssetSyncPolicy::overwrite);
    EXPECT_EQ(rig.feedback, QStringList{QStringLiteral("warning:同步完成，3 个节点存在失败事件")});
    // Failing events do not stop the reload. The query joins the selected peer with the space,
    // language and scope of the request.
    ASSERT_EQ(rig.refreshedDiffs.size(), 1);
    EXPECT_EQ(rig.refreshedDiffs.front(), (LanAnalysisAssetSyncDiffQuery{QStringLiteral("peer-1"), QStringLiteral("s1"),
                                              QStringLiteral("en"), AnalysisAssetSyncScope::entities}));
    EXPECT_EQ(rig.refreshedSpaces, QStringList{QStringLiteral("en/s1")});
}

TEST(LanAnalysisAssetSyncOperationTest, AFailedStreamEndsWithAnErrorAndReloadsNothing)
{
    OperationRig rig;
    // With a peer selected, a finished stream would reload the comparison, so the empty list at
    // the end is due to the failure alone.
    rig.selected = QStringLiteral("peer-1");
    rig.operation->syncPeers({QStringLiteral("zh"), {QStringLiteral("peer-1")}, AnalysisAssetSyncScope::all,
        QStringLiteral("public")});
    rig.stream.onError(std::make_exception_ptr(std::runtime_error("lost")));
    ASSERT_TRUE(pumpUntil([&] { return !rig.operation->state().isLoading; }));
    ASSERT_EQ(rig.feedback.size(), 1);
    EXPECT_TRUE(rig.feedback.front().startsWith(QStringLiteral("error:")));
    EXPECT_TRUE(rig.refreshedDiffs.isEmpty());
}

TEST(LanAnalysisAssetSyncOperationTest, APullThatIsNotAcceptedLeavesTheDiffAndSaysSo)
{
    OperationRig rig;
    rig.pullApplied = false;
    const LanAnalysisAssetSyncDiffQuery query{QStringLiteral("peer-1"), QStringLiteral("public"), QStringLiteral("zh"),
        AnalysisAssetSyncScope::dictionaries};
    AnalysisAssetManifestView asset;
    asset.displayName = QStringLiteral("行业词");
    waitForTask(rig.operation->pull(query, asset));
    EXPECT_FALSE(rig.operation->state().isLoading);
    ASSERT_EQ(rig.feedback.size(), 1);
    EXPECT_TRUE(rig.feedback.front().startsWith(QStringLiteral("error:")));
    // The refusal has to reach the user in some other wording than this bare text; beyond that,
    // only the error prefix is fixed.
    EXPECT_NE(rig.feedback.front(), QStringLiteral("error:同步操作未被接受"));
    EXPECT_TRUE(rig.refreshedDiffs.isEmpty());

    rig.pullApplied = true;
    // The same rig is used again, so exactly one reloaded query also shows that the refused pull
    // added none. No peer is selected here: a pull reloads the query it was given.
    waitForTask(rig.operation->pull(query, asset));
    EXPECT_EQ(rig.feedback.back(), QStringLiteral("success:已拉取 行业词"));
    EXPECT_EQ(rig.refreshedDiffs, QList<LanAnalysisAssetSyncDiffQuery>{query});
    EXPECT_EQ(rig.refreshedSpaces, QStringList{QStringLiteral("zh/public")});
}

} // namespace
} // namespace tolvane
