// The LAN-share clients against the fake node agent: what each call sends and with which
// deadline, refusals with and without an error record, transport failures in the log, the
// streams without deadline, and the delivery pager's stops.

#include "features/lan_share/data/lan_compute_grpc_service.h"
#include "features/lan_share/data/lan_global_config_grpc_service.h"
#include "features/lan_share/data/lan_nodes_grpc_service.h"
#include "features/lan_share/data/lan_remote_browser_grpc_service.h"
#include "features/lan_share/data/lan_transfer_grpc_service.h"
#include "features/lan_share/data/network_status_grpc_service.h"
#include "features/lan_share/data/p2p_monitor_grpc_service.h"

#include "core/services/common_public_failure.h"
#include "core/services/grpc_public_failure.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_lan/sample_lan.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/log_file/process_log_file.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace ls = brivanta::facade::lan_share;
namespace lc = brivanta::facade::lan_share::comput;
using tolvane::testing::waitForTask;
using test::pumpUntil;

// Runs the LAN-share clients over gRPC against a fake agent in the same process. A test queues
// replies on the fake's methods, makes client calls through waitForTask or pumpUntil, then
// inspects the decoded result, the recorded requests and the log. Queued replies are used up in
// order, and a call with nothing queued gets the sample data. The fixture gives every client the
// same channel provider, so a change to its channel reaches all of them. The refused template
// builds a reply whose success flag is false, with a not-found error record on request, to show
// that the flag alone decides.
template <class Response>
Response refused(bool withError)
{
    Response response;
    response.set_success(false);
    if (withError)
        response.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_NOT_FOUND);
    return response;
}

// Builds one page of deliveries that carry just their ids. An empty next token marks the last
// page.
ls::ListCompletedLANDeliveriesResponse deliveryPage(std::initializer_list<const char*> ids, const std::string& next)
{
    ls::ListCompletedLANDeliveriesResponse page;
    for (const char* id : ids)
        page.add_deliveries()->mutable_payload()->set_delivery_id(id);
    page.set_next_page_token(next);
    return page;
}

class LanServicesTest : public ::testing::Test {
protected:
    LanServicesTest()
    {
        // The fake's services are registered before the server starts, and the channel is made
        // after it because it connects to the running server. The clients already exist at this
        // point but have no channel yet, so they have to ask the provider when a call is made.
        lan.addTo(server);
        server.start();
        channels.channel = test::channelTo(server);
    }
    // The body of a destructor runs before the members are destroyed, so calls are drained while
    // the clients, the provider and the server still exist.
    ~LanServicesTest() override { test::drainCalls(server, channels.channel); }

    // Measures how far ahead the deadline of the latest call to this method lies. The time is
    // taken now and not at the call, so the result is a little below the configured value, and
    // callers allow two seconds either way.
    double deadlineSeconds(const std::string& method)
    {
        const auto calls = server.callsTo(method);
        // The result -1 stands for no deadline and also for no call at all. A test that expects -1
        // must first know that the call arrived.
        if (calls.empty() || !calls.back().deadline)
            return -1;
        return std::chrono::duration<double>(*calls.back().deadline - std::chrono::system_clock::now()).count();
    }

    // Members are destroyed in reverse order, so this order matters: the clients go before the
    // provider they refer to, and the server goes before the agent whose services were added to
    // it.
    test::SampleLanAgent lan;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    LanNodesGrpcService nodes{channels};
    NetworkStatusGrpcService network{channels};
    LanRemoteBrowserGrpcService browser{channels};
    LanTransferGrpcService transfer{channels};
    LanComputeGrpcService compute{channels};
    P2PMonitorGrpcService p2p{channels};
    LanGlobalConfigGrpcService config{channels};
};

TEST_F(LanServicesTest, PeerCallsSendWhatTheFacadeExpects)
{
    const QList<LanPeerInfo> peers = waitForTask(nodes.listPeers());
    ASSERT_EQ(peers.size(), 3);
    EXPECT_EQ(peers.at(2).effectiveName(), "旧文件服务器");
    // Offline peers are asked for explicitly. Without this flag, the list would depend on the
    // agent's default.
    EXPECT_TRUE(lan.nodes.listPeers.requests().at(0).include_offline());

    const LanPeerQueryResult page =
        waitForTask(nodes.queryPeers(QStringLiteral("t1"), QStringLiteral(" stu "), QStringLiteral("personal"),
            LanPeerView::analysisAssetSync));
    EXPECT_EQ(page.items.size(), 3);
    EXPECT_EQ(page.totalCount, 3);
    const auto query = lan.nodes.queryPeers.requests().at(0);
    EXPECT_EQ(query.space_id(), "personal");
    EXPECT_EQ(query.view(), ls::LAN_PEER_VIEW_ANALYSIS_ASSET_SYNC);
    // The search text is sent with its blanks intact; the client does not trim it. The arguments
    // go in the order page token, text, space and view.
    EXPECT_EQ(query.query(), " stu ");
    EXPECT_TRUE(query.include_offline());
    EXPECT_EQ(query.page_size(), 50);
    EXPECT_EQ(query.page_token(), "t1");
    EXPECT_EQ(query.sort(), ls::LAN_PEER_SORT_DEFAULT);

    // A network search leaves the text empty and passes the address as a separate third argument.
    const PeerSearchResult found =
        waitForTask(nodes.searchPeers(PeerSearchMode::network, QString(), QStringLiteral("192.168.1.20")));
    ASSERT_EQ(found.peers.size(), 1);
    EXPECT_EQ(lan.nodes.searchPeers.requests().at(0).mode(), ls::PEER_SEARCH_MODE_NETWORK);

    // Searching gets 20 seconds where the two listings get 10.
    EXPECT_NEAR(deadlineSeconds("/brivanta.facade.lan_share.LANNodesService/ListPeers"), 10, 2);
    EXPECT_NEAR(deadlineSeconds("/brivanta.facade.lan_share.LANNodesService/QueryPeers"), 10, 2);
    EXPECT_NEAR(deadlineSeconds("/brivanta.facade.lan_share.LANNodesService/SearchPeers"), 20, 2);
}

TEST_F(LanServicesTest, RefusalsFailWithOrWithoutAnErrorRecord)
{
    // Both rounds must throw the same type. The second round has no error record, so a client that
    // looked just for the record would take the refusal for an empty success.
    for (bool withError : {true, false}) {
        SCOPED_TRACE(withError);
        lan.nodes.queryPeers.pushSuccess(refused<ls::QueryPeersResponse>(withError));
        lan.nodes.searchPeers.pushSuccess(refused<ls::SearchPeersResponse>(withError));
        lan.browser.listRemoteDirectory.pushSuccess(refused<ls::ListRemoteDirectoryResponse>(withError));
        lan.transfer.createDownloadJob.pushSuccess(refused<ls::CreateDownloadJobResponse>(withError));
        EXPECT_THROW(waitForTask(nodes.queryPeers({}, {}, {}, LanPeerView::all)), CommonPublicFailure);
        EXPECT_THROW(waitForTask(nodes.searchPeers(PeerSearchMode::local, QStringLiteral("x"))), CommonPublicFailure);
        EXPECT_THROW(waitForTask(browser.listDirectory("p", "n", "", "")), CommonPublicFailure);
        EXPECT_THROW(waitForTask(transfer.createDownloadJob("/tmp", "p", "n", false, "a", "s")), CommonPublicFailure);
    }
    // ListPeers trusts what arrives.
    lan.nodes.listPeers.pushSuccess(refused<ls::ListPeersResponse>(true));
    // The refused reply holds no peers, so the caller sees an empty list and no exception, even
    // with the error record set.
    EXPECT_TRUE(waitForTask(nodes.listPeers()).isEmpty());
}

TEST_F(LanServicesTest, TransportFailuresAreLoggedWithTheMethodAndTheCode)
{
    test::ProcessLogFile log;
    lan.nodes.queryPeers.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "gone"));
    lan.networkStatus.getNetworkStatus.pushFailure(grpc::Status(grpc::StatusCode::DEADLINE_EXCEEDED, "slow"));
    lan.transfer.listCompletedDeliveries.pushFailure(grpc::Status(grpc::StatusCode::INTERNAL, "x"));
    // A failed transport surfaces as GrpcPublicFailure, whereas a refusal inside a delivered reply
    // surfaces as CommonPublicFailure. Callers can tell the two apart by type.
    EXPECT_THROW(waitForTask(nodes.queryPeers({}, {}, {}, LanPeerView::all)), GrpcPublicFailure);
    EXPECT_THROW(waitForTask(network.getStatus()), GrpcPublicFailure);
    EXPECT_THROW(waitForTask(transfer.listCompletedDeliveries()), GrpcPublicFailure);
    // Exactly one line per failure is expected, so logging the same error again at a second layer
    // would break the test.
    EXPECT_EQ(log.linesWith(QStringLiteral("queryPeers 失败: code=UNAVAILABLE")).size(), 1);
    // The log uses the name of the remote method, getNetworkStatus, although the client's own
    // method is called getStatus.
    EXPECT_EQ(log.linesWith(QStringLiteral("getNetworkStatus 失败: code=DEADLINE_EXCEEDED")).size(), 1);
    EXPECT_EQ(log.linesWith(QStringLiteral("listCompletedDeliveries 失败: code=INTERNAL")).size(), 1);
}

TEST_F(LanServicesTest, WithoutAChannelCallsFailAtOnce)
{
    // The clients were built long before this reset, which shows that the channel is looked up for
    // each call and not stored at construction.
    channels.channel.reset();
    EXPECT_THROW(waitForTask(nodes.listPeers()), ChannelNotInitializedError);
    // This throws straight from the call, with no task to wait for. In listPeers, the error is
    // seen by waiting on the task.
    EXPECT_THROW(compute.watchComputeStatus({}), ChannelNotInitializedError);
    // The P2P stream stands in with the default status once, then ends.
    std::vector<P2PStatus> statuses;
    bool done = false;
    // The callbacks hold references to the locals above. The handle is declared after them, so it
    // is destroyed first.
    auto handle = p2p.watchP2PStatus({.onData = [&](const P2PStatus& s) { statuses.push_back(s); },
        .onError = nullptr, .onDone = [&] { done = true; }});
    // Nothing may be delivered from inside watchP2PStatus itself, since the caller doesn't hold
    // the handle yet. The default status arrives once the event loop runs.
    EXPECT_TRUE(statuses.empty());
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses.at(0), P2PStatus::defaultStatus());
    // The channel pointer is empty now, so the fixture's destructor has no live channel to pass
    // on; the server is stopped here beforehand.
    server.shutdown();
}

TEST_F(LanServicesTest, TheLanPasswordIsSentButNeverLogged)
{
    test::ProcessLogFile log;
    // The password could reach the log in two ways, and both are tried: through a transport
    // failure and through a refusal whose message repeats the password.
    lan.globalConfig.setLANPassword.pushFailure(grpc::Status(grpc::StatusCode::INVALID_ARGUMENT, "bad"));
    EXPECT_THROW(waitForTask(config.setLANPassword(QStringLiteral("hunter2-lan"))), GrpcPublicFailure);
    ls::SetLANPasswordResponse refusedReply;
    refusedReply.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INVALID_REQUEST);
    refusedReply.mutable_error()->set_message("password hunter2-lan too weak");
    lan.globalConfig.setLANPassword.pushSuccess(refusedReply);
    EXPECT_THROW(waitForTask(config.setLANPassword(QStringLiteral("hunter2-lan"))), CommonPublicFailure);
    EXPECT_EQ(lan.globalConfig.setLANPassword.requests().at(0).password(), "hunter2-lan");
    // Without this check, an empty log would satisfy the next one and prove nothing. The search
    // there uses just the beginning of the password, so a shortened copy would be found too.
    EXPECT_FALSE(log.lines().isEmpty());
    EXPECT_TRUE(log.linesWith(QStringLiteral("hunter2")).isEmpty()) << log.lines().join('\n').toStdString();
}

TEST_F(LanServicesTest, ListingAFolderAndStartingADownload)
{
    // An empty path and an empty share id ask for the peer's top level, which lists its shares.
    // The share id found there is what opens the share in the second call.
    const RemoteDirectoryResult top = waitForTask(browser.listDirectory("peer-studio-7f3a91", "Studio", "", ""));
    ASSERT_EQ(top.entries.size(), 1);
    EXPECT_EQ(top.entries.at(0).shareId(), "share-docs");
    const RemoteDirectoryResult share =
        waitForTask(browser.listDirectory("peer-studio-7f3a91", "Studio", "", top.entries.at(0).shareId()));
    ASSERT_EQ(share.entries.size(), 3);
    EXPECT_TRUE(share.entries.at(0).isDirectory);
    EXPECT_EQ(share.entries.at(1).formattedSize(), "2.5 MB");
    // Index 1 is the second request, the one made inside the share. A fresh listing has an empty
    // page token and a page size of 200.
    const auto sent = lan.browser.listRemoteDirectory.requests().at(1);
    EXPECT_EQ(sent.directory().peer().display_name(), "Studio");
    EXPECT_EQ(sent.directory().share_id(), "share-docs");
    EXPECT_EQ(sent.page_size(), 200);
    EXPECT_TRUE(sent.page_token().empty());
    EXPECT_NEAR(deadlineSeconds("/brivanta.facade.lan_share.LANRemoteBrowserService/ListRemoteDirectory"), 15, 2);

    const DownloadJobResult job =
        waitForTask(transfer.createDownloadJob("/home/me/Downloads", "peer-studio-7f3a91", "Studio", true, "reports",
            "share-docs"));
    // The fourth argument says whether the source is a directory. It is sent as
    // preserve_structure: true for this folder, false for the single file further down.
    EXPECT_EQ(job.jobId, "job-reports");
    ASSERT_TRUE(job.job.has_value());
    EXPECT_EQ(job.job->status, TransferJobStatus::pending);
    const auto spec = lan.transfer.createDownloadJob.requests().at(0).spec();
    EXPECT_TRUE(spec.preserve_structure());
    // Overwriting is off, the output name is empty and no network section is sent, so those
    // choices are left to the agent.
    EXPECT_FALSE(spec.overwrite());
    EXPECT_EQ(spec.output_name(), "");
    EXPECT_FALSE(spec.has_network());
    EXPECT_EQ(spec.output_dir(), "/home/me/Downloads");
    EXPECT_NEAR(deadlineSeconds("/brivanta.facade.lan_share.LANTransferService/CreateDownloadJob"), 30, 2);

    // A successful reply may hold an id and no job record. The id is still returned, and the
    // missing record appears as an empty optional, not as a job with default values.
    ls::CreateDownloadJobResponse bare;
    bare.set_success(true);
    bare.set_job_id("j2");
    lan.transfer.createDownloadJob.pushSuccess(bare);
    const DownloadJobResult idOnly = waitForTask(transfer.createDownloadJob("/tmp", "p", "n", false, "a.txt", "s"));
    EXPECT_EQ(idOnly.jobId, "j2");
    EXPECT_FALSE(idOnly.job.has_value());
    EXPECT_FALSE(lan.transfer.createDownloadJob.requests().at(1).spec().preserve_structure());
}

TEST_F(LanServicesTest, DeliveriesAreReadPageByPageAndThePagerStops)
{
    lan.transfer.listCompletedDeliveries.pushSuccess(deliveryPage({"d1", "d2"}, "p2"));
    // A page without deliveries does not end the listing; the next token decides. The requests
    // carry an empty token, then p2, then p3, and the empty token on the third page stops the
    // pager with d1, d2 and d3.
    lan.transfer.listCompletedDeliveries.pushSuccess(deliveryPage({}, "p3"));
    lan.transfer.listCompletedDeliveries.pushSuccess(deliveryPage({"d3"}, ""));
    const auto receipts = waitForTask(transfer.listCompletedDeliveries());
    ASSERT_EQ(receipts.size(), 3);
    EXPECT_EQ(receipts.at(2).payload().delivery_id(), "d3");
    const auto requests = lan.transfer.listCompletedDeliveries.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests.at(0).page_token(), "");
    EXPECT_EQ(requests.at(1).page_token(), "p2");
    EXPECT_EQ(requests.at(2).page_token(), "p3");
    EXPECT_EQ(requests.at(0).page_size(), 100);

    // A token seen before, or one padded with blanks, ends the listing with what was read.
    lan.transfer.listCompletedDeliveries.pushSuccess(deliveryPage({"a"}, "loop"));
    // The second request already carried this token, so following it again could go on without
    // end. Two requests give two receipts.
    lan.transfer.listCompletedDeliveries.pushSuccess(deliveryPage({"b"}, "loop"));
    EXPECT_EQ(waitForTask(transfer.listCompletedDeliveries()).size(), 2);
    // The blank token ends the listing after one request. With the three and two requests made
    // before, the fake has seen six.
    lan.transfer.listCompletedDeliveries.pushSuccess(deliveryPage({"c"}, "  "));
    EXPECT_EQ(waitForTask(transfer.listCompletedDeliveries()).size(), 1);
    EXPECT_EQ(lan.transfer.listCompletedDeliveries.requests().size(), 6u);

    // A failed page drops the pages read before it.
    lan.transfer.listCompletedDeliveries.pushSuccess(deliveryPage({"x"}, "n"));
    // The page holding x was read successfully, but the caller gets the exception and no partial
    // list.
    lan.transfer.listCompletedDeliveries.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, ""));
    EXPECT_THROW(waitForTask(transfer.listCompletedDeliveries()), GrpcPublicFailure);
}

TEST_F(LanServicesTest, StatusStreamsOpenWithoutDeadline)
{
    std::vector<ComputeStatusEvent> computeEvents;
    std::vector<P2PStatus> p2pStatuses;
    lc::ComputeStatusEvent keepAlive;
    keepAlive.set_event_type(lc::COMPUTE_STATUS_EVENT_TYPE_KEEPALIVE);
    lc::ComputeStatusEvent full;
    *full.mutable_full_state() = test::sampleComputeStatus();
    // The script stays open after its two messages, so the stream is still alive while the test
    // checks it. A finished stream would add an ending that this test doesn't expect.
    lan.compute.watchComputeStatus.push(
        test::StreamScript<lc::ComputeStatusEvent>().message(full).message(keepAlive).stayOpen());
    auto computeHandle = compute.watchComputeStatus(
        {.onData = [&](const ComputeStatusEvent& e) { computeEvents.push_back(e); }, .onError = nullptr, .onDone = nullptr});
    auto p2pHandle = p2p.watchP2PStatus({.onData = [&](const P2PStatus& s) { p2pStatuses.push_back(s); },
                                            .onError = nullptr, .onDone = nullptr},
        std::chrono::milliseconds(5700));
    // Waiting for data from both streams also proves that both calls reached the server, which
    // gives the -1 results below their meaning of no deadline.
    ASSERT_TRUE(pumpUntil([&] { return computeEvents.size() == 2 && p2pStatuses.size() == 1; }));
    EXPECT_TRUE(computeEvents.at(0).status.has_value());
    // The keepalive is delivered as an event without a status, so a receiver must check the
    // optional before replacing what it shows.
    EXPECT_FALSE(computeEvents.at(1).status.has_value());
    EXPECT_EQ(p2pStatuses.at(0).peerId, "12D3KooWDemoNode");
    // The sub-second part of the 5700 ms is cut here too, this time as seen by the agent.
    EXPECT_EQ(lan.p2pMonitor.watchP2PStatus.requests().at(0).interval().seconds(), 5);
    EXPECT_EQ(deadlineSeconds("/brivanta.facade.lan_share.comput.LANComputeService/WatchComputeStatus"), -1);
    EXPECT_EQ(deadlineSeconds("/brivanta.facade.lan_share.P2PMonitorService/WatchP2PStatus"), -1);

    std::exception_ptr failure;
    lan.nodes.watchPeers.push(test::StreamScript<ls::PeerEvent>().end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")));
    // The data and done callbacks are null, so the failure has to arrive through onError alone.
    // Its type is GrpcError, not the GrpcPublicFailure that the single calls above throw.
    auto peersHandle = nodes.watchPeers({.onData = nullptr, .onError = [&](std::exception_ptr e) { failure = e; },
        .onDone = nullptr});
    ASSERT_TRUE(pumpUntil([&] { return failure != nullptr; }));
    EXPECT_THROW(std::rethrow_exception(failure), GrpcError);
    EXPECT_TRUE(lan.nodes.watchPeers.requests().at(0).include_offline());
}

} // namespace
} // namespace tolvane
