// The LAN analysis-asset sync: what the filter covers for each scope, which peers the tab offers,
// and the comparison, pull and sync calls against the fake node agent.

#include "features/analysis_assets/state/lan_analysis_asset_sync_providers.h"

#include "features/lan_share/state/lan_share_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/services/common_public_failure.h"
#include "core/state/provider_container.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_lan/sample_lan.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace ls = brivanta::facade::lan_share;
namespace sync = brivanta::client::node_agent::sync;
namespace cc = brivanta::client::common;
using tolvane::testing::waitForTask;
using test::pumpUntil;

// The result keeps the order in the message, so comparing it with a vector checks the sequence of
// types as well as which ones are present.
std::vector<int> typesOf(const ls::AnalysisAssetFilter& filter)
{
    return {filter.types().begin(), filter.types().end()};
}

// Derives the digest from the id, so a test can tell which manifest a later request carries:
// "custom-words" gives the sha256 "abcustom-words".
sync::AnalysisAssetManifest manifest(const std::string& id, sync::AnalysisAssetType type)
{
    sync::AnalysisAssetManifest m;
    m.mutable_key()->set_space_id("personal");
    m.mutable_key()->set_type(type);
    m.mutable_key()->set_language("zh");
    m.mutable_key()->set_asset_id(id);
    m.mutable_key()->set_worker_type(cc::WORKER_TYPE_ANALYSIS);
    m.set_sha256("ab" + id);
    m.set_display_name(id);
    return m;
}

TEST(LanAnalysisAssetSyncFilterTest, ScopesAndTheFilter)
{
    // An empty type list widens to the full set instead of matching nothing: the same eleven types
    // that the scope "all" yields below.
    const auto all = LanAnalysisAssetSyncService::filter({}, QStringLiteral("zh"), QStringLiteral("personal"));
    EXPECT_EQ(typesOf(all), (std::vector<int>{1, 2, 3, 10, 11, 12, 20, 21, 22, 30, 40}));
    EXPECT_EQ(all.worker_type(), cc::WORKER_TYPE_ANALYSIS);
    EXPECT_TRUE(all.model_id().empty());
    EXPECT_EQ(all.language(), "zh");
    EXPECT_EQ(all.space_id(), "personal");

    // The lists are compared element by element, so they pin the order too. Relations put 30
    // before 22, while the full set has 22 before 30.
    const std::pair<AnalysisAssetSyncScope, std::vector<int>> scopes[] = {
        {AnalysisAssetSyncScope::all, {1, 2, 3, 10, 11, 12, 20, 21, 22, 30, 40}},
        {AnalysisAssetSyncScope::dictionaries, {1, 2, 3}},
        {AnalysisAssetSyncScope::entities, {10, 11, 12}},
        {AnalysisAssetSyncScope::relations, {20, 21, 30, 22}},
    };
    for (const auto& [scope, expected] : scopes) {
        SCOPED_TRACE(static_cast<int>(scope));
        EXPECT_EQ(typesOf(LanAnalysisAssetSyncService::filter(analysisAssetTypesOf(scope), {}, {})), expected);
    }
    EXPECT_EQ(LanAnalysisAssetSyncService::policyOf(AnalysisAssetSyncPolicy::rejectOlder),
        ls::ANALYSIS_SYNC_CONFLICT_POLICY_REJECT_IF_REMOTE_OLDER);
    // The comparison provider is looked up by this query, so the scope has to count in equality.
    // Otherwise two scopes of the same peer, space and language would be taken for one comparison.
    EXPECT_NE(LanAnalysisAssetSyncDiffQuery({"p", "s", "zh", AnalysisAssetSyncScope::all}),
        LanAnalysisAssetSyncDiffQuery({"p", "s", "zh", AnalysisAssetSyncScope::entities}));
}

TEST(LanAnalysisAssetSyncFilterTest, OnlyOnlinePeersWithTheServiceAvailable)
{
    QList<LanPeerInfo> peers;
    for (const auto& message : test::sampleLanPeers())
        peers.append(LanPeerInfo::fromPb(message));
    // The copy differs from its sample peer only in id and capabilities. It does list the sync
    // service, but as degraded, and being listed is not enough to be offered.
    LanPeerInfo degraded = peers.at(0);
    degraded.peerId = QStringLiteral("degraded");
    degraded.serviceCapabilities = {{LanServiceCapabilityType::analysisAssetSync, LanServiceCapabilityStatus::degraded}};
    peers.append(degraded);

    const auto eligible = analysisAssetSyncPeersOf(AsyncValue<QList<LanPeerInfo>>::data(peers));
    ASSERT_EQ(eligible.size(), 1);  // the archive offers it but is offline
    EXPECT_EQ(eligible.at(0).peerId, "peer-studio-7f3a91");
    // Both values start from the same peer list that just gave one eligible peer, so the empty
    // results come from the loading and error states alone.
    EXPECT_TRUE(analysisAssetSyncPeersOf(AsyncValue<QList<LanPeerInfo>>::data(peers).toLoading()).isEmpty());
    EXPECT_TRUE(analysisAssetSyncPeersOf(
        AsyncValue<QList<LanPeerInfo>>::data(peers).toError(std::make_exception_ptr(std::runtime_error("x"))))
                    .isEmpty());
}

// Runs the real services over a channel to a fake server. Tests can go through the providers or
// call the service directly, and both reach the same scripted replies in lan.
class LanAnalysisAssetSyncTest : public ::testing::Test {
protected:
    LanAnalysisAssetSyncTest()
    {
        lan.addTo(server);
        server.start();
        channels.channel = test::channelTo(server);
        // The overrides take plain pointers to fixture members, so the container does not own the
        // services and must be gone before they are.
        const LanAnalysisAssetSyncService* s = &service;
        const LanNodesGrpcService* n = &nodes;
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            lanAnalysisAssetSyncServiceProvider.overrideWithValue(s), lanNodesServiceProvider.overrideWithValue(n)});
    }
    ~LanAnalysisAssetSyncTest() override
    {
        // The container goes first, so its providers are torn down before the remaining calls are
        // drained. Draining needs the server and the channel, which are still alive here.
        container.reset();
        test::drainCalls(server, channels.channel);
    }

    test::SampleLanAgent lan;
    test::FakeNodeAgentServer server;
    // Both services are built from this provider while its channel is still unset; the constructor
    // body fills it in afterwards. It has to stay declared before them so that it also outlives
    // them.
    test::SettableChannelProvider channels;
    LanAnalysisAssetSyncService service{channels};
    LanNodesGrpcService nodes{channels};
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(LanAnalysisAssetSyncTest, TheTabsPeerListsFollowTheLivePeers)
{
    // The first read starts the provider. The peers arrive asynchronously, hence the wait before
    // the derived lists are checked.
    container->read(lanPeersProvider);
    ASSERT_TRUE(pumpUntil([&] { return container->read(lanPeersProvider).peers().size() == 3; }));
    EXPECT_EQ(container->read(analysisAssetSyncPeersProvider).size(), 1);
    // A search of blanks only counts as no search, so the one eligible peer stays. "laptop" does
    // not match it and empties the list.
    container->read(analysisAssetSyncPeerSearchProvider).setState(QStringLiteral("   "));
    EXPECT_EQ(container->read(filteredAnalysisAssetSyncPeersProvider).size(), 1);
    container->read(analysisAssetSyncPeerSearchProvider).setState(QStringLiteral("laptop"));
    EXPECT_TRUE(container->read(filteredAnalysisAssetSyncPeersProvider).isEmpty());
    EXPECT_EQ(container->read(selectedAnalysisAssetSyncScopeProvider).state(), AnalysisAssetSyncScope::all);
}

TEST_F(LanAnalysisAssetSyncTest, ComparePullAndSync)
{
    // Each of the three lists gets one manifest. The need_pull entry must not leak into the other
    // two, which are expected to hold exactly one each.
    ls::DiffAnalysisAssetsWithPeerResponse diff;
    *diff.add_remote_only() = manifest("custom-words", sync::ANALYSIS_ASSET_TYPE_DICTIONARY_CUSTOM);
    *diff.add_modified() = manifest("stopwords", sync::ANALYSIS_ASSET_TYPE_DICTIONARY_STOPWORDS);
    *diff.add_need_pull() = manifest("ignored", sync::ANALYSIS_ASSET_TYPE_DICTIONARY_CUSTOM);
    // An error message that is present but carries the success code is not a failure: the
    // comparison below still ends with a value.
    diff.mutable_error()->set_code(cc::ERROR_CODE_SUCCESS);
    // A fallback answers every diff call. One queued reply would not do, because the pull further
    // down triggers a second comparison.
    lan.assetSync.diffAnalysisAssets.setFallback(test::UnaryReply<ls::DiffAnalysisAssetsWithPeerResponse>::success(diff));

    const LanAnalysisAssetSyncDiffQuery query{QStringLiteral("peer-studio-7f3a91"), QStringLiteral("personal"),
        QStringLiteral("zh"), AnalysisAssetSyncScope::dictionaries};
    auto& comparison = container->read(lanAnalysisAssetSyncDiffProvider(query));
    ASSERT_TRUE(pumpUntil([&] { return !comparison.state().isLoading(); }));
    ASSERT_TRUE(comparison.state().hasValue());
    EXPECT_EQ(comparison.state().value().remoteOnly.size(), 1);
    EXPECT_EQ(comparison.state().value().modified.size(), 1);
    const auto sent = lan.assetSync.diffAnalysisAssets.requests().at(0);
    EXPECT_TRUE(sent.prefer_remote());
    EXPECT_EQ(typesOf(sent.filter()), (std::vector<int>{1, 2, 3}));

    ls::ApplyAnalysisAssetResponse applied;
    applied.set_success(true);
    lan.assetSync.pullAnalysisAsset.pushSuccess(applied);
    auto& operation = container->read(lanAnalysisAssetSyncOperationProvider);
    EXPECT_EQ(operation.state().policy, AnalysisAssetSyncPolicy::mergeAppendOnly);
    // The manifest comes from the comparison result, so its key and digest travel from the diff
    // reply through the view and back out in the pull request checked below.
    waitForTask(operation.pull(query, comparison.state().value().remoteOnly.at(0)));
    EXPECT_EQ(container->read(appFeedbackProvider).state()->message, QStringLiteral("已拉取 custom-words"));
    EXPECT_FALSE(operation.state().isLoading);
    const auto pulled = lan.assetSync.pullAnalysisAsset.requests().at(0);
    EXPECT_EQ(pulled.key().asset_id(), "custom-words");
    EXPECT_EQ(pulled.sha256(), "abcustom-words");
    EXPECT_EQ(pulled.conflict_policy(), ls::ANALYSIS_SYNC_CONFLICT_POLICY_MERGE_APPEND_ONLY);
    // The first request was the initial comparison; the second is the reload after the accepted
    // pull, which may arrive after the pull's task has finished.
    ASSERT_TRUE(pumpUntil([&] { return lan.assetSync.diffAnalysisAssets.requests().size() == 2; }));

    // Queued replies are used up in order. A reply with success false and no error returns
    // normally with applied false, while an error code makes the next call throw.
    ls::ApplyAnalysisAssetResponse notApplied;
    notApplied.set_success(false);
    lan.assetSync.pullAnalysisAsset.pushSuccess(notApplied);
    ls::ApplyAnalysisAssetResponse refused;
    refused.mutable_error()->set_code(cc::ERROR_CODE_PERMISSION_DENIED);
    lan.assetSync.pullAnalysisAsset.pushSuccess(refused);
    EXPECT_FALSE(waitForTask(service.pullFromPeer({}, QStringLiteral("p"), AnalysisAssetSyncPolicy::overwrite)).applied);
    EXPECT_THROW(waitForTask(service.pullFromPeer({}, QStringLiteral("p"), AnalysisAssetSyncPolicy::overwrite)),
        CommonPublicFailure);

    ls::SyncAnalysisAssetsWithPeersEvent finished;
    finished.set_type(ls::ANALYSIS_SYNC_EVENT_TYPE_FINISHED);
    finished.set_total_peers(1);
    lan.assetSync.syncAnalysisAssets.push(test::StreamScript<ls::SyncAnalysisAssetsWithPeersEvent>().message(finished));
    std::vector<ls::SyncAnalysisAssetsWithPeersEvent> events;
    bool done = false;
    // The empty peer list is paired with true, which reaches the wire as the all-eligible peer
    // scope. The concurrency limit of 2 is not passed here, so it comes from the service.
    auto handle = service.syncWithPeers({}, QStringLiteral("zh"), QStringLiteral("personal"), {}, true,
        AnalysisAssetSyncPolicy::rejectOlder,
        {.onData = [&](const auto& e) { events.push_back(e); }, .onError = nullptr, .onDone = [&] { done = true; }});
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.at(0).total_peers(), 1);
    const auto syncRequest = lan.assetSync.syncAnalysisAssets.requests().at(0);
    EXPECT_EQ(syncRequest.peer_scope(), ls::ANALYSIS_SYNC_PEER_SCOPE_ALL_ELIGIBLE);
    EXPECT_EQ(syncRequest.concurrency_limit(), 2);
    EXPECT_FALSE(syncRequest.dry_run());
    const auto calls = server.callsTo("/brivanta.facade.lan_share.LANAnalysisAssetSyncFacadeService/SyncAnalysisAssetsWithPeers");
    ASSERT_TRUE(calls.at(0).deadline.has_value());
    // The deadline is absolute, so the time left shrinks while the test runs. If one second has
    // passed, 599 remain, which is within the tolerance of 5.
    EXPECT_NEAR(std::chrono::duration<double>(*calls.at(0).deadline - std::chrono::system_clock::now()).count(), 600, 5);
}

} // namespace
} // namespace tolvane
