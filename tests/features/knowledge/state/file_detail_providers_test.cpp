// The file detail's loader and knowledge-graph verdicts against the fake node agent: the request
// names the file, a reply without a file is no detail, a refused reply is a failure even without
// an error record, and a verdict names its target kind.

#include "tests/features/knowledge/knowledge_agent.h"

#include "features/knowledge/state/file_read_providers.h"
#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/services/common_public_failure.h"
#include "core/state/provider_container.h"

#include "testing/coro/wait_for_task.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;

// Calls the detail loader and the feedback action that the container hands out, and checks both
// what comes back and what the agent received. The file service is the only override, and both go
// through it. Each test queues its replies before the first call, and they are used in that order.
class FileDetailProvidersTest : public ::testing::Test {
protected:
    void SetUp() override { channels.channel = agent.channel(); }

    test::KnowledgeAgent agent;
    test::SwappableChannel channels;
    KBFileGrpcService files{channels};
    ProviderContainer container{{kbFileServiceProvider.overrideWithValue(&files)}};
};

TEST_F(FileDetailProvidersTest, TheLoaderGivesTheDetailOrNoneWithoutAFile)
{
    kb::GetFileProcessingDetailResponse detail;
    detail.set_success(true);
    detail.mutable_file()->set_file_record_id("f-1");
    // 60'000 ms is exactly one minute, which the model shows with one decimal as "1.0 分钟".
    detail.mutable_embedding_detail()->set_duration_ms(60'000);
    // Successful but without a file, which has to be told apart from a refusal.
    kb::GetFileProcessingDetailResponse noFile;
    noFile.set_success(true);
    agent.admin.getFileProcessingDetail.pushSuccess(detail);
    agent.admin.getFileProcessingDetail.pushSuccess(noFile);

    // The loader is a plain callable, so one read of the provider serves both calls below.
    const KBDetailLoader load = container.read(kbDetailLoaderProvider);
    const auto result = waitForTask(load(QStringLiteral("kb-1"), QStringLiteral("f-1")));
    ASSERT_TRUE(result && result->embeddingDetail);
    EXPECT_EQ(result->embeddingDetail->formattedDuration(), QStringLiteral("1.0 分钟"));
    // The reply set no OCR part, and that must arrive as an absent value, not as an empty detail.
    EXPECT_FALSE(result->ocrDetail);
    const auto request = agent.admin.getFileProcessingDetail.requests().at(0);
    EXPECT_EQ(request.knowledge_base_id(), "kb-1");
    EXPECT_EQ(request.file_record_id(), "f-1");

    // Takes the second reply: no file means an empty result and no exception, so callers must
    // check the result before using it.
    EXPECT_FALSE(waitForTask(load(QStringLiteral("kb-1"), QStringLiteral("f-2"))));
}

TEST_F(FileDetailProvidersTest, ARefusedReplyIsAFailureEvenWithAFile)
{
    kb::GetFileProcessingDetailResponse refused;
    refused.set_success(false);
    // A file is filled in on purpose. The loader could build a detail from it, so the exception
    // can only come from success being false.
    refused.mutable_file()->set_file_record_id("f-1");
    agent.admin.getFileProcessingDetail.pushSuccess(refused);
    EXPECT_THROW(waitForTask(container.read(kbDetailLoaderProvider)(QStringLiteral("kb-1"), QStringLiteral("f-1"))),
        CommonPublicFailure);
}

TEST_F(FileDetailProvidersTest, AVerdictNamesItsTargetKind)
{
    kb::SubmitKGQualityFeedbackResponse accepted;
    accepted.set_success(true);
    // One reply for each of the two submits below.
    agent.admin.submitKGQualityFeedback.pushSuccess(accepted);
    agent.admin.submitKGQualityFeedback.pushSuccess(accepted);

    const auto action = container.read(kgQualityFeedbackActionProvider);
    // Each submit is waited for before the next, which fixes the order of the recorded requests.
    waitForTask(action->submit(KGQualityFeedbackTargetKind::relation, QStringLiteral("r-1"), -1.0,
        QStringLiteral("wrong_relation")));
    waitForTask(action->submit(KGQualityFeedbackTargetKind::entity, QStringLiteral("e-1"), 1.0, QStringLiteral("confirmed")));

    const auto requests = agent.admin.submitKGQualityFeedback.requests();
    ASSERT_EQ(requests.size(), 2u);
    // The target kind travels with the id, and the negative score passes through unchanged.
    EXPECT_EQ(requests[0].target_kind(), kb::KG_QUALITY_FEEDBACK_TARGET_KIND_RELATION);
    EXPECT_EQ(requests[0].target_id(), "r-1");
    EXPECT_EQ(requests[0].score(), -1.0);
    EXPECT_EQ(requests[0].reason(), "wrong_relation");
    EXPECT_EQ(requests[1].target_kind(), kb::KG_QUALITY_FEEDBACK_TARGET_KIND_ENTITY);
}

} // namespace
} // namespace tolvane
