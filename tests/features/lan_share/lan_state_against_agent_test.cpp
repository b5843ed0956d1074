// The LAN console's holders over the real clients and the fake node agent: the live peer list
// with an offline event, merged query pages, cached remote listings and a download, and the
// compute and P2P holders fed by the sample streams.

#include "features/lan_share/domain/lan_display_utils.h"
#include "features/lan_share/state/lan_share_providers.h"

#include "core/state/provider_container.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_lan/sample_lan.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_node_agent/reply_gate.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace ls = brivanta::facade::lan_share;
using tolvane::testing::waitForTask;
using test::pumpUntil;

// Builds one successful page of the query reply. The total counts peers over the whole query, not
// this page, so the paging test passes 3 with two peers, and an empty next token marks the last
// page.
ls::QueryPeersResponse queryPage(const std::vector<ls::PeerInfo>& peers, const std::string& next, int total)
{
    ls::QueryPeersResponse page;
    page.set_success(true);
    for (const auto& peer : peers)
        *page.add_items()->mutable_peer() = peer;
    page.set_next_page_token(next);
    page.set_total_count(total);
    return page;
}

// Runs the real clients against an in-process fake agent and hands them to the providers. Member
// order matters: the clients are built on the channel provider, and the container, declared last,
// holds raw pointers to the clients, so it has to be gone before they are destroyed.
class LanStateAgainstAgentTest : public ::testing::Test {
protected:
    // The sample services are added before the server starts, because a gRPC server takes its
    // services when it is built. The clients already exist at this point with the channel still
    // unset. It is filled in here, before a test makes its first call.
    LanStateAgainstAgentTest()
    {
        lan.addTo(server);
        server.start();
        channels.channel = test::channelTo(server);
    }
    // Dropping the container first releases the holders and their stream subscriptions. The drain
    // then runs while server, channel and clients are still alive, which would no longer be true
    // once member destruction begins.
    ~LanStateAgainstAgentTest() override
    {
        container.reset();
        test::drainCalls(server, channels.channel);
    }

    // Called by each test itself rather than by the constructor, so that scripted replies can be
    // queued before a provider is read and sends its first call.
    void makeContainer()
    {
        // Plain pointers to const give the overrides the type they expect, and the two stream
        // lambdas copy the pointer. Capturing these locals by reference would leave the lambdas
        // dangling once this function returns.
        const LanNodesGrpcService* n = &nodes;
        const NetworkStatusGrpcService* s = &network;
        const LanRemoteBrowserGrpcService* b = &browser;
        const LanTransferGrpcService* t = &transfer;
        const LanComputeGrpcService* c = &compute;
        const P2PMonitorGrpcService* p = &p2p;
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            lanNodesServiceProvider.overrideWithValue(n),
            networkStatusServiceProvider.overrideWithValue(s),
            lanRemoteBrowserServiceProvider.overrideWithValue(b),
            lanTransferServiceProvider.overrideWithValue(t),
            capabilityRoutingScopeProvider.overrideWithValue(
                CapabilityRoutingScope{QStringLiteral("profile-1"), 1, QStringLiteral("personal"), 1}),
            computeStatusStreamProvider.overrideWithValue(
                [c](LanStreamHandlers<ComputeStatusEvent> h) { return c->watchComputeStatus(std::move(h)); }),
            p2pStatusStreamProvider.overrideWithValue(
                [p](LanStreamHandlers<P2PStatus> h) { return p->watchP2PStatus(std::move(h)); }),
        });
    }

    test::SampleLanAgent lan;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    LanNodesGrpcService nodes{channels};
    NetworkStatusGrpcService network{channels};
    LanRemoteBrowserGrpcService browser{channels};
    LanTransferGrpcService transfer{channels};
    LanComputeGrpcService compute{channels};
    P2PMonitorGrpcService p2p{channels};
    std::unique_ptr<ProviderContainer> container;
};

// The offline event is built from the same peer that the snapshot delivered with one knowledge
// base, so the empty list afterwards is the holder's own doing. Position, id and display name have
// to survive the event.
TEST_F(LanStateAgainstAgentTest, APeerGoingOfflineStaysListedWithoutItsKnowledgeBases)
{
    const auto peers = test::sampleLanPeers();
    auto gate = std::make_shared<test::ReplyGate>();
    // The gate keeps the offline event back until the online state has been checked. Without it
    // both events could arrive in one pump and the first expectations would see the peer already
    // offline. The stream stays open so that its end does not become a further event for the
    // holder.
    lan.nodes.watchPeers.push(test::StreamScript<ls::PeerEvent>()
                                  .message(test::peerEvent(ls::PEER_EVENT_SNAPSHOT, peers))
                                  .waitFor(gate)
                                  .message(test::peerEvent(ls::PEER_EVENT_OFFLINE, {peers.at(0)}))
                                  .stayOpen());
    makeContainer();
    LanPeersNotifier& live = container->read(lanPeersProvider);
    ASSERT_TRUE(pumpUntil([&] { return live.peers().size() == 3; }));
    EXPECT_TRUE(live.peers().at(0).online);
    EXPECT_EQ(live.peers().at(0).knowledgeBases.size(), 1);

    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return !live.peers().at(0).online; }));
    EXPECT_EQ(live.peers().size(), 3);
    EXPECT_EQ(live.peers().at(0).peerId, "peer-studio-7f3a91");
    EXPECT_TRUE(live.peers().at(0).knowledgeBases.isEmpty());
    EXPECT_EQ(live.peers().at(0).displayName, "Studio");
    EXPECT_EQ(lan.nodes.listPeers.requests().size(), 0u);  // the stream delivered, no fallback
}

// Two pages of two peers hold four entries but three distinct ids. The repeated peer keeps index 0
// from page one while its data comes from page two, so the new name shows up in the old place.
TEST_F(LanStateAgainstAgentTest, QueryPagesMergeWithARepeatedPeerInItsFirstPlace)
{
    const auto peers = test::sampleLanPeers();
    ls::PeerInfo renamed = peers.at(0);
    renamed.set_display_name("Studio (renamed)");
    lan.nodes.queryPeers.pushSuccess(queryPage({peers.at(0), peers.at(1)}, "p2", 3));
    lan.nodes.queryPeers.pushSuccess(queryPage({renamed, peers.at(2)}, "", 3));
    makeContainer();

    PeerPaging paging;
    const LanPeerQuery first{QStringLiteral("personal"), LanPeerView::all, QString()};
    auto& page1 = container->read(lanPeerQueryProvider(first));
    ASSERT_TRUE(pumpUntil([&] { return !page1.state().isLoading(); }));
    // The token list starts with the empty token of the first page, so the entry at index i
    // fetches page i. Appending "p2" gives {"", "p2"}, and index 1 is what the second query uses.
    appendPeerPageToken(paging, page1.state().value().nextPageToken);
    ASSERT_EQ(paging.pageTokens, (QStringList{"", "p2"}));

    LanPeerQuery second = first;
    second.pageToken = paging.pageTokens.at(1);
    auto& page2 = container->read(lanPeerQueryProvider(second));
    // Checked before any pumping, while the second page is still waiting for its reply: one loaded
    // page plus one loading page counts as loading more.
    EXPECT_TRUE(mergePeerPages({page1.state(), page2.state()}).isLoadingMore);
    ASSERT_TRUE(pumpUntil([&] { return !page2.state().isLoading(); }));

    const PeerPagedResult merged = mergePeerPages({page1.state(), page2.state()});
    ASSERT_EQ(merged.items.size(), 3);
    EXPECT_EQ(merged.items.at(0).peer.displayName, "Studio (renamed)");
    EXPECT_EQ(merged.items.at(1).peer.peerId, "peer-laptop-22c04e");
    EXPECT_EQ(merged.items.at(2).peer.peerId, "peer-archive-0b9d17");
    // The next token comes from the last page, where it is empty, and not from page one, which
    // still carries "p2".
    EXPECT_EQ(merged.nextPageToken, "");
    EXPECT_EQ(merged.totalCount, 3);
    EXPECT_EQ(lan.nodes.queryPeers.requests().at(1).page_token(), "p2");

    // The same key is one member: no second request.
    container->read(lanPeerQueryProvider(first));
    EXPECT_EQ(lan.nodes.queryPeers.requests().size(), 2u);
}

// An error on the first page counts as settled: the merge reports it as the initial error and not
// as initial loading, even though a later page is still on its way.
TEST_F(LanStateAgainstAgentTest, AFailedFirstPageAndALoadingLaterPage)
{
    lan.nodes.queryPeers.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, ""));
    makeContainer();
    auto& page1 = container->read(lanPeerQueryProvider(LanPeerQuery{QStringLiteral("s"), LanPeerView::compute}));
    ASSERT_TRUE(pumpUntil([&] { return page1.state().hasError(); }));
    const PeerPagedResult merged = mergePeerPages({page1.state(), AsyncValue<LanPeerQueryResult>::loading()});
    EXPECT_TRUE(merged.items.isEmpty());
    EXPECT_TRUE(merged.initialError != nullptr);
    EXPECT_TRUE(merged.isLoadingMore);
    EXPECT_FALSE(merged.isInitialLoading);
    // No page has a value, so the total stays unset instead of reading as zero peers.
    EXPECT_FALSE(merged.totalCount.has_value());
    // The search text is trimmed before it goes into the key, so " a " and "a" share one scope.
    EXPECT_EQ(buildPeerQueryScopeKey(QStringLiteral("s"), LanPeerView::fileSharing, QStringLiteral(" a ")),
        "s|fileSharing|a");
}

// The display name is no part of the cache key. Two reads that differ only in that name must give
// the same holder and send a single request.
TEST_F(LanStateAgainstAgentTest, RemoteListingsAreCachedByPeerShareAndPath)
{
    makeContainer();
    auto& top = container->read(remoteBrowseProvider(BrowseParams{"peer-studio-7f3a91", "Studio", "", ""}));
    ASSERT_TRUE(pumpUntil([&] { return top.state().hasValue(); }));
    auto& again = container->read(remoteBrowseProvider(BrowseParams{"peer-studio-7f3a91", "Studio (192.168.1.20)", "", ""}));
    EXPECT_EQ(&top, &again);
    EXPECT_EQ(lan.browser.listRemoteDirectory.requests().size(), 1u);

    top.refresh();
    EXPECT_TRUE(top.state().isLoading());
    EXPECT_TRUE(top.state().hasValue());  // the earlier listing stays while it reloads
    // Waiting for a value would pass at once here, since the old listing is kept during the
    // reload. The end of loading is what shows that the second reply has arrived.
    ASSERT_TRUE(pumpUntil([&] { return !top.state().isLoading(); }));
    EXPECT_EQ(lan.browser.listRemoteDirectory.requests().size(), 2u);

    const QString jobId = waitForTask(container->read(lanDownloadActionsProvider)
                                          .startDownload("/tmp/out", "peer-studio-7f3a91", "Studio", false,
                                              "handbook.pdf", "share-docs"));
    EXPECT_EQ(jobId, "job-handbook.pdf");
}

// Nothing is scripted here, so the holders live on what the sample agent sends by default. The
// three sources answer independently, which is why one wait covers them all before any value is
// read.
TEST_F(LanStateAgainstAgentTest, ComputeAndP2PHoldersFollowTheSampleStreams)
{
    makeContainer();
    auto& computeStatus = container->read(computeStatusProvider);
    auto& p2pStatus = container->read(p2pStatusProvider);
    auto& network = container->read(lanNetworkStatusProvider);
    ASSERT_TRUE(pumpUntil([&] {
        return computeStatus.state().hasValue() && p2pStatus.state().hasValue() && network.state().hasValue();
    }));
    EXPECT_EQ(computeStatus.state().value().remoteNodes.at(0).displayNameWithAddress(), "Studio (192.168.1.20)");
    EXPECT_EQ(p2pStatus.state().value().relayStatusLabel, "已连接中继");
    EXPECT_EQ(formatLocalLanNodeLabel(QStringLiteral("Desk"), network.state().value()), "Desk (192.168.1.7)");
    // Receiving a first value must not end the subscription; both holders keep listening for later
    // updates.
    EXPECT_TRUE(computeStatus.isSubscribed());
    EXPECT_TRUE(p2pStatus.isSubscribed());
}

} // namespace
} // namespace tolvane
