// The analysis dictionary facade client against the fake node agent: the import stream's frames
// in order, the export stream's pieces in order, and an asset call's path and reply.

#include "features/analysis_assets/data/analysis_dictionary_facade_service_client.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_analysis/fake_analysis_worker.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace fa = brivanta::facade::analysis;
namespace cc = brivanta::client::common;
using tolvane::testing::waitForTask;
using test::pumpUntil;

// Calls the client directly, without providers, over a channel to a server hosting the fake
// facade, and compares what the client hands back with what the facade recorded. The import and
// the asset call are awaited as tasks, whereas the export reports through handlers and needs
// events pumped until its end arrives. The service is added before the server starts and the
// channel is made afterwards; on teardown, calls are drained while the server and channel still
// exist.
class DictionaryFacadeClientTest : public ::testing::Test {
protected:
    DictionaryFacadeClientTest()
    {
        server.addService(&facade);
        server.start();
        channels.channel = test::channelTo(server);
    }
    ~DictionaryFacadeClientTest() override { test::drainCalls(server, channels.channel); }

    test::FakeAnalysisDictionaryFacadeService facade;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    // Initialised before the constructor body sets the channel, so the client is given the
    // provider rather than a channel and finds the channel when it makes a call.
    AnalysisDictionaryFacadeServiceClient client{channels};
};

TEST_F(DictionaryFacadeClientTest, ImportSendsEveryFrameInOrderAndReturnsTheOneReply)
{
    fa::ImportDictionaryResponse reply;
    reply.set_imported_count(7);
    facade.ImportDictionaryReplies.push(test::UnaryReply<fa::ImportDictionaryResponse>::success(reply));

    QList<fa::ImportDictionaryRequest> frames(3);
    // The first frame carries only the metadata; the content follows in frames of its own.
    frames[0].mutable_meta()->set_file_name("words.txt");
    frames[1].set_content_chunk("a 1\n");
    frames[1].set_chunk_index(0);
    frames[2].set_content_chunk("b 2\n");
    // The index counts content chunks from zero and leaves out the metadata frame, so the third
    // frame has index 1.
    frames[2].set_chunk_index(1);

    const auto response = waitForTask(client.importDictionary(frames, std::chrono::seconds(5)));
    EXPECT_EQ(response.imported_count(), 7);
    const auto received = facade.ImportDictionaryFrames.all();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].frame_case(), fa::ImportDictionaryRequest::kMeta);
    EXPECT_EQ(received[1].content_chunk(), "a 1\n");
    EXPECT_EQ(received[2].chunk_index(), 1);
}

TEST_F(DictionaryFacadeClientTest, ExportDeliversEveryPieceInArrivalOrder)
{
    fa::ExportDictionaryResponse first, last;
    first.set_content_chunk("a 1\n");
    last.set_content_chunk("b 2\n");
    // Only the last piece carries done and the count, and it brings content as well, so its bytes
    // must not be lost when the stream ends.
    last.set_done(true);
    last.set_exported_count(2);
    facade.ExportDictionaryScripts.push(
        test::StreamScript<fa::ExportDictionaryResponse>().message(first).message(last).end());

    // The handlers capture bytes and finished by reference, so both are declared before the call
    // and outlive it.
    std::string bytes;
    bool finished = false;
    StreamHandlers<fa::ExportDictionaryResponse> handlers;
    handlers.onMessage = [&bytes](const fa::ExportDictionaryResponse& piece) { bytes += piece.content_chunk(); };
    // Becomes true only for an end with an OK status; after a failed stream the wait below runs
    // out and the test stops there.
    handlers.onFinished = [&finished](const CallStatus& end) { finished = end.ok(); };
    fa::ExportDictionaryRequest request;
    request.set_dictionary_id("d1");
    // The returned call is kept in a local so that it lives until the stream has finished.
    auto call = client.exportDictionary(request, std::chrono::seconds(5), std::move(handlers));
    ASSERT_TRUE(pumpUntil([&finished] { return finished; }));
    EXPECT_EQ(bytes, "a 1\nb 2\n");
    EXPECT_EQ(facade.ExportDictionaryRequests.last()->dictionary_id(), "d1");
}

TEST_F(DictionaryFacadeClientTest, AnAssetCallReachesItsMethodAndHandsBackTheReplysErrorRecord)
{
    fa::DeleteFacadeAnalysisAssetResponse reply;
    // The call succeeds and the error sits in the reply body. The client must hand the reply back
    // as it is and leave judging the record to its caller, instead of turning it into a failed
    // call.
    reply.mutable_error()->set_code(static_cast<cc::ErrorCode>(5));
    facade.DeleteAnalysisAssetReplies.push(test::UnaryReply<fa::DeleteFacadeAnalysisAssetResponse>::success(reply));
    fa::DeleteFacadeAnalysisAssetRequest request;
    request.set_asset_id("rules-1");

    const auto response = waitForTask(client.deleteAnalysisAsset(request, std::nullopt));
    EXPECT_EQ(response.error().code(), 5);
    EXPECT_EQ(facade.DeleteAnalysisAssetRequests.last()->asset_id(), "rules-1");
    // gRPC names a method by package, service and method, so the full path proves that the request
    // went to the right one.
    EXPECT_EQ(server.calls().back().method,
        "/brivanta.facade.analysis.AnalysisDictionaryFacadeService/DeleteAnalysisAsset");
}

} // namespace
} // namespace tolvane
