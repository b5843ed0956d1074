// The self-healing ingest progress watch: retries in fake time after failures and early ends, the
// reset by a snapshot, the last snapshot that reloads the file list, and a new batch id.

#include "tests/features/knowledge/knowledge_agent.h"

#include "features/knowledge/data/common/knowledge_state_error.h"
#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/async/error_text.h"
#include "core/connection/recovery/connection_providers.h"
#include "core/state/provider_container.h"

#include "fake_clock/fake_clock.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;

IngestBatchProgress running(int pending)
{
    IngestBatchProgress progress;
    progress.pendingCount = pending;
    progress.progressPercent = 40;
    return progress;
}

// Hands every opened watch to the test, which plays its snapshots and its end.
struct ScriptedWatcher {
    struct Watch {
        std::optional<std::string> batchId;
        std::function<void(const IngestBatchProgress&)> onProgress;
        std::function<void(const CallStatus&)> onFinished;
    };
    std::vector<Watch> watches;

    IngestProgressWatcher function()
    {
        return [this](std::optional<std::string> batchId, std::string,
                   std::function<void(const IngestBatchProgress&)> onProgress,
                   std::function<void(const CallStatus&)> onFinished) -> IngestProgressStream {
            watches.push_back({std::move(batchId), std::move(onProgress), std::move(onFinished)});
            return nullptr;
        };
    }
    void endLast(grpc::Status status = grpc::Status::OK) { watches.back().onFinished(CallStatus{status, {}, {}}); }
};

class IngestProgressTest : public ::testing::Test {
protected:
    void SetUp() override { channels.channel = agent.channel(); }

    ScopedFakeClock clock;
    test::KnowledgeAgent agent;
    test::SwappableChannel channels;
    KBFileGrpcService files{channels};
    ScriptedWatcher watcher;
    NodeAgentConnector connector;
    ProviderContainer container{{kbFileServiceProvider.overrideWithValue(&files),
        kbIngestProgressWatcherProvider.overrideWithValue(watcher.function()),
        nodeAgentConnectorProvider.overrideWithValue(&connector)}};
};

TEST_F(IngestProgressTest, RetriesAfter1_2_4_8_16_30_30SecondsAndASnapshotResetsTheDelay)
{
    auto& progress = container.read(ingestProgressProvider("kb-1"));
    ASSERT_EQ(watcher.watches.size(), 1u);
    EXPECT_FALSE(watcher.watches[0].batchId) << "no import of this run: no batch";
    // The file list the holder reads is loaded by a real call; it must end before this test's
    // service goes, or its late answer reaches a freed service in the next test.
    auto& fileList = container.read(kbFileListProvider("kb-1"));
    ASSERT_TRUE(pumpUntil([&] { return !fileList.state().isLoading(); }));

    for (qint64 delay : {1'000, 2'000, 4'000, 8'000, 16'000, 30'000, 30'000}) {
        const auto opened = watcher.watches.size();
        watcher.endLast();
        ASSERT_TRUE(progress.state().hasError());
        // The failure kept is the early end (the banner words it from its own table text; its
        // own text goes to the log only).
        EXPECT_EQ(describeError(progress.state().error()), IngestProgressNotifier::kEndedEarly);
        clock.advance(delay - 1);
        EXPECT_EQ(watcher.watches.size(), opened) << delay;
        clock.advance(1);
        EXPECT_EQ(watcher.watches.size(), opened + 1) << delay;
    }

    watcher.watches.back().onProgress(running(3));
    EXPECT_EQ(progress.state().value(), running(3));
    watcher.endLast(grpc::Status(grpc::StatusCode::DEADLINE_EXCEEDED, "raw"));
    EXPECT_TRUE(progress.state().hasError());
    EXPECT_EQ(progress.state().value(), running(3)) << "the last snapshot stays visible";
    const auto opened = watcher.watches.size();
    // A late end or snapshot of the abandoned attempt neither retries twice nor shows.
    watcher.watches.back().onFinished(CallStatus{});
    watcher.watches.back().onProgress(running(9));
    clock.advance(1'000);
    EXPECT_EQ(watcher.watches.size(), opened + 1) << "a snapshot brought the delay back to 1 s";
    EXPECT_TRUE(progress.state().hasError());
}

TEST_F(IngestProgressTest, TheLastSnapshotReloadsTheFileListAndStopsAndANewBatchRebuilds)
{
    kb::ListKnowledgeBaseFilesResponse listing;
    listing.set_success(true);
    agent.admin.listKnowledgeBaseFiles.pushSuccess(listing);
    agent.admin.listKnowledgeBaseFiles.pushSuccess(listing);
    auto* progress = &container.read(ingestProgressProvider("kb-1"));
    auto& fileList = container.read(kbFileListProvider("kb-1"));
    // Every load is awaited to its end: none may outlive the service it runs on.
    ASSERT_TRUE(pumpUntil([&] { return fileList.state().hasValue(); }));

    IngestBatchProgress over;
    over.failedCount = 2;   // failures only: nothing left to wait for
    watcher.watches.back().onProgress(over);
    EXPECT_EQ(progress->state().value(), over);
    EXPECT_TRUE(fileList.state().isLoading()) << "the last snapshot reloads the files";
    ASSERT_TRUE(pumpUntil([&] { return !fileList.state().isLoading(); }));
    EXPECT_EQ(agent.admin.listKnowledgeBaseFiles.requests().size(), 2u);
    watcher.endLast();
    clock.advance(60'000);
    EXPECT_EQ(watcher.watches.size(), 1u) << "a finished batch is not watched again";
    EXPECT_FALSE(progress->state().hasError());

    container.read(activeIngestBatchIdProvider("kb-1")).setState(QStringLiteral("batch-2"));
    progress = &container.read(ingestProgressProvider("kb-1"));
    ASSERT_EQ(watcher.watches.size(), 2u);
    EXPECT_EQ(watcher.watches.back().batchId, "batch-2");
    EXPECT_TRUE(progress->state().isLoading());
}

// The base's figures and rows are read from the file list: a snapshot in which files moved on has
// it read again, one that only moved the percentage leaves it.
TEST_F(IngestProgressTest, ASnapshotWhoseFilesMovedOnReloadsTheFileList)
{
    kb::ListKnowledgeBaseFilesResponse listing;
    listing.set_success(true);
    for (int i = 0; i < 2; ++i)
        agent.admin.listKnowledgeBaseFiles.pushSuccess(listing);
    container.read(ingestProgressProvider("kb-1"));
    auto& fileList = container.read(kbFileListProvider("kb-1"));
    ASSERT_TRUE(pumpUntil([&] { return fileList.state().hasValue(); }));
    const auto loads = [&] { return agent.admin.listKnowledgeBaseFiles.requests().size(); };
    ASSERT_EQ(loads(), 1u);

    IngestBatchProgress started = running(2);
    started.processingCount = 1;
    watcher.watches.back().onProgress(started);
    IngestBatchProgress further = started;
    further.progressPercent = 55;
    watcher.watches.back().onProgress(further);
    EXPECT_FALSE(fileList.state().isLoading()) << "the same files in the same states";

    IngestBatchProgress moved = further;
    moved.pendingCount = 1;
    moved.completedCount = 1;
    watcher.watches.back().onProgress(moved);
    EXPECT_TRUE(fileList.state().isLoading()) << "a file done and the next begun";
    ASSERT_TRUE(pumpUntil([&] { return !fileList.state().isLoading(); }));
    EXPECT_EQ(loads(), 2u);
}

TEST_F(IngestProgressTest, AChangeOfTheConnectionReopensTheWatchAtOnce)
{
    container.read(ingestProgressProvider("kb-1"));
    // Awaited to its end: no load may outlive the service it runs on.
    auto& fileList = container.read(kbFileListProvider("kb-1"));
    ASSERT_TRUE(pumpUntil([&] { return !fileList.state().isLoading(); }));
    watcher.endLast(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    ASSERT_EQ(watcher.watches.size(), 1u);

    emit connector.connectionStatusChanged(NodeAgentConnectionStatus::connected);
    auto& progress = container.read(ingestProgressProvider("kb-1"));
    EXPECT_EQ(watcher.watches.size(), 2u) << "no retry delay after a reconnect";
    EXPECT_TRUE(progress.state().isLoading());
    clock.advance(1'000);
    EXPECT_EQ(watcher.watches.size(), 2u) << "the old holder's retry died with it";
}

} // namespace
} // namespace tolvane
