// The file pool's page loader and deleter and the batch canceller that screens reach through
// providers, against the fake node agent: what they send, what they give back, how they fail.

#include "tests/features/knowledge/knowledge_agent.h"

#include "features/knowledge/data/common/knowledge_call_error.h"
#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/state/provider_container.h"

#include "testing/coro/wait_for_task.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;

// Takes three callables from the container, a page loader, a deleter and a batch canceller, and
// runs each against queued replies. The first two go through the file service and the canceller
// through the ingest service, so both are overridden with objects that share one channel holder.
// Each test compares the result with the reply and the recorded request with the arguments.
class FilePoolAndCancelTest : public ::testing::Test {
protected:
    void SetUp() override { channels.channel = agent.channel(); }

    test::KnowledgeAgent agent;
    test::SwappableChannel channels;
    KBFileGrpcService files{channels};
    KBIngestGrpcService ingest{channels};
    ProviderContainer container{
        {kbFileServiceProvider.overrideWithValue(&files), kbIngestServiceProvider.overrideWithValue(&ingest)}};
};

TEST_F(FilePoolAndCancelTest, ThePoolLoaderSendsItsArgumentsAndGivesAPage)
{
    kb::ListKBFileRecordsResponse page;
    page.set_success(true);
    page.set_total_count(7);
    page.set_next_page_token("next");
    page.add_files()->set_file_record_id("r-1");
    // The same page is queued twice because the loader is called twice, and the second call
    // matters only for what it sends.
    agent.admin.listKBFileRecords.pushSuccess(page);
    agent.admin.listKBFileRecords.pushSuccess(page);

    const KBFileRecordsLoader load = container.read(kbFileRecordsLoaderProvider);
    // The query has spaces around it on purpose: " a " must reach the agent as "a".
    const FileListResult result = waitForTask(load(20, QStringLiteral("t-2"), QStringLiteral(" a "),
        KBFileReferenceFilter::orphaned));
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_EQ(result.files[0].fileRecordId, "r-1");
    // The total is the one the agent reports, 7, and not the number of files on this page, which
    // is 1.
    EXPECT_EQ(result.stats.totalCount, 7);
    EXPECT_EQ(result.nextPageToken, QStringLiteral("next"));
    // The other end of the arguments: no token is sent as an empty string, and the filter "all" as
    // the unspecified value.
    waitForTask(load(50, std::nullopt, QString(), KBFileReferenceFilter::all));

    const auto requests = agent.admin.listKBFileRecords.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].page_size(), 20);
    EXPECT_EQ(requests[0].page_token(), "t-2");
    EXPECT_EQ(requests[0].query(), "a");
    EXPECT_EQ(requests[0].reference_filter(), kb::FILE_REFERENCE_FILTER_ORPHANED);
    EXPECT_TRUE(requests[1].page_token().empty());
    EXPECT_EQ(requests[1].reference_filter(), kb::FILE_REFERENCE_FILTER_UNSPECIFIED);
}

TEST_F(FilePoolAndCancelTest, TheDeleterSendsTheIdsInOrderAndGivesTheCount)
{
    kb::DeleteKBFileRecordsResponse deleted;
    deleted.set_success(true);
    deleted.set_deleted_count(2);
    agent.admin.deleteKBFileRecords.pushSuccess(deleted);

    const KBFileRecordsDeleter remove = container.read(kbFileRecordsDeleterProvider);
    // The ids are given out of sorted order, so sorting them on the way would show in the request.
    // The result is the agent's count.
    EXPECT_EQ(waitForTask(remove({QStringLiteral("r-2"), QStringLiteral("r-1")})), 2);
    const auto request = agent.admin.deleteKBFileRecords.requests().at(0);
    ASSERT_EQ(request.file_record_ids_size(), 2);
    EXPECT_EQ(request.file_record_ids(0), "r-2");
    EXPECT_EQ(request.file_record_ids(1), "r-1");
}

TEST_F(FilePoolAndCancelTest, TheCancellerNamesTheBatchOfItsKnowledgeBase)
{
    kb::CancelIngestBatchResponse reply;
    // A batch that had already ended is a normal outcome and not a failure: the caller gets it as
    // a value, along with the count of 3.
    reply.set_result(kb::CANCEL_INGEST_BATCH_RESULT_ALREADY_TERMINAL);
    reply.set_cancelled_task_count(3);
    agent.ingest.cancelIngestBatch.pushSuccess(reply);
    agent.ingest.cancelIngestBatch.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw transport text"));

    const IngestBatchCanceller cancel = container.read(kbIngestBatchCancellerProvider);
    const CancelIngestBatchResult result = waitForTask(cancel(QStringLiteral("kb-1"), QStringLiteral("batch-9")));
    EXPECT_EQ(result.outcome, CancelIngestBatchOutcome::alreadyTerminal);
    EXPECT_EQ(result.cancelledTaskCount, 3);
    const auto request = agent.ingest.cancelIngestBatch.requests().at(0);
    EXPECT_EQ(request.knowledge_base_id(), "kb-1");
    EXPECT_EQ(request.batch_id(), "batch-9");

    // Caught by hand and not with EXPECT_THROW, because the message is checked as well. An
    // exception of another type would not be caught here and would fail the test.
    try {
        waitForTask(cancel(QStringLiteral("kb-1"), QStringLiteral("batch-9")));
        FAIL() << "a failed cancel must throw";
    } catch (const KnowledgeCallError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QStringLiteral("取消导入失败: ")));
        // The transport's own text must stay out of the message, which can be shown to the user.
        EXPECT_FALSE(QString::fromUtf8(error.what()).contains(QStringLiteral("raw transport text")));
    }
}

} // namespace
} // namespace tolvane
