// The import limits (asked once, kept) and the chunk loader, against the fake node agent.

#include "tests/features/knowledge/knowledge_agent.h"

#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/state/provider_container.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

#include <limits>

namespace tolvane {
namespace {

using test::pumpUntil;
using testing::waitForTask;

// Reads the import limits and file chunks through the container, with real gRPC services behind it
// and a fake agent answering from queued replies. The limits go through a holder that loads once
// and keeps the result, while the chunk loader is a plain function that sends a request per call
// and leaves paging to its caller, who passes each page's token to the next call. The container is
// the last member, so it is destroyed before the services its overrides use.
class LimitsAndChunksTest : public ::testing::Test {
protected:
    void SetUp() override { channels.channel = agent.channel(); }

    test::KnowledgeAgent agent;
    test::SwappableChannel channels;
    KBFileGrpcService files{channels};
    KBIngestGrpcService ingest{channels};
    ProviderContainer container{{kbFileServiceProvider.overrideWithValue(&files),
        knowledgeImportLimitsLoaderProvider.overrideWithValue([this]() -> QCoro::Task<KnowledgeImportLimits> {
            co_return convertToKnowledgeImportLimits(co_await ingest.getImportLimits());
        })}};
};

TEST_F(LimitsAndChunksTest, LimitsAreAskedOnceAndKeptInBytes)
{
    kb::GetImportLimitsResponse reply;
    reply.set_max_file_size_bytes(536'870'912);
    // The wire field is unsigned 64-bit and the record's is signed. The largest value does not
    // fit: it must be held at the signed maximum, where a plain cast would give -1.
    reply.set_recommended_total_source_bytes(std::numeric_limits<std::uint64_t>::max());
    reply.set_recommended_files_per_kb(1000);
    reply.set_max_entries_per_message(500);
    reply.set_max_concurrent_ai_runs(2);
    agent.ingest.getImportLimits.pushSuccess(reply);

    auto& limits = container.read(knowledgeImportLimitsProvider);
    ASSERT_TRUE(pumpUntil([&] { return !limits.state().isLoading(); }));
    const KnowledgeImportLimits& value = limits.state().value();
    EXPECT_EQ(value.maxFileSizeBytes, 536'870'912);
    EXPECT_EQ(value.recommendedTotalSourceBytes, std::numeric_limits<qint64>::max());
    EXPECT_EQ(value.recommendedFilesPerKb, 1000);
    EXPECT_EQ(value.maxConcurrentAiRuns, 2);
    // A second read finds the kept limits, so the request count below stays at one.
    container.read(knowledgeImportLimitsProvider);
    EXPECT_EQ(agent.ingest.getImportLimits.requests().size(), 1u);
}

TEST_F(LimitsAndChunksTest, TheChunkLoaderGivesRecordsAndEndsOnAnEmptyToken)
{
    kb::ListFileChunksResponse page;
    page.set_success(true);
    page.set_total_count(3);
    page.set_next_page_token("p2");
    auto* chunk = page.add_chunks();
    chunk->set_chunk_index(0);
    chunk->set_chunk_text("first");
    chunk->set_embedding_status(kb::FILE_STATUS_COMPLETED);
    chunk->set_token_count(12);
    agent.admin.listFileChunks.pushSuccess(page);
    // The same message serves as the second page: success and the total of 3 stay, while the
    // chunks and the token are cleared.
    page.clear_chunks();
    page.clear_next_page_token();
    // 99 stands for a status this client does not know. Such a number survives the wire and has to
    // become pending in the record.
    page.add_chunks()->set_embedding_status(static_cast<kb::FileProcessingStatus>(99));
    agent.admin.listFileChunks.pushSuccess(page);

    const KBChunksLoader& load = container.read(kbChunksLoaderProvider);
    // No token asks for the first page and is sent as an empty string, as the first recorded
    // request shows.
    const ChunkListResult first = waitForTask(load("kb-1", "f-1", 2, std::nullopt));
    EXPECT_EQ(first.chunks, (std::vector<ChunkItem>{{0, "first", FileProcessingStatus::completed, 12}}));
    EXPECT_EQ(first.totalCount, 3);
    EXPECT_EQ(first.nextPageToken, QString("p2"));
    const ChunkListResult second = waitForTask(load("kb-1", "f-1", 2, first.nextPageToken));
    EXPECT_EQ(second.chunks.at(0).embeddingStatus, FileProcessingStatus::pending);
    // An empty token in the reply becomes no token at all, which tells the caller to stop; passing
    // an empty one on would ask for the first page again.
    EXPECT_FALSE(second.nextPageToken);

    const auto requests = agent.admin.listFileChunks.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].page_token().empty());
    EXPECT_EQ(requests[1].page_token(), "p2");
    EXPECT_EQ(requests[1].page_size(), 2);
}

} // namespace
} // namespace tolvane
