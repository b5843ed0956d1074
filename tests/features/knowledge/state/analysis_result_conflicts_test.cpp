// A knowledge base's conflicts and decisions against the fake node agent: the first page kept,
// a taken decision reading that knowledge base's conflicts again (and no other's), a refused one
// reaching the caller and reading nothing.

#include "tests/features/knowledge/knowledge_agent.h"

#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/services/common_public_failure.h"
#include "core/state/provider_container.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;
using testing::waitForTask;

// Runs the conflict list and the action that decides on a candidate through one container, over an
// agent that answers from queued replies. The queued lists carry different keys, so the key a read
// gives back shows which reply filled it, and the number of recorded requests shows whether a read
// went out at all. Replies must be queued in the order in which the reads will happen.
kb::ListAnalysisResultConflictsResponse conflicts(const char* key)
{
    kb::ListAnalysisResultConflictsResponse reply;
    reply.set_success(true);
    reply.set_total_count(1);
    reply.add_conflicts()->set_result_key(key);
    return reply;
}

class AnalysisResultConflictsTest : public ::testing::Test {
protected:
    // The service is built on the channel holder first; the agent's channel goes in here, before a
    // test makes its first call.
    void SetUp() override { channels.channel = agent.channel(); }

    // Reads the holder of one knowledge base and pumps events until it has settled. An error or an
    // empty list gives an empty string, so a failed load shows up as a wrong key and not as a
    // crash.
    QString firstKey(const QString& knowledgeBaseId)
    {
        auto& holder = container.read(analysisResultConflictsProvider(knowledgeBaseId));
        EXPECT_TRUE(pumpUntil([&] { return !holder.state().isLoading(); }));
        return holder.state().hasValue() && !holder.state().value().conflicts.empty()
            ? holder.state().value().conflicts[0].resultKey
            : QString();
    }
    // Counts list requests for all knowledge bases together.
    std::size_t listed() const { return agent.admin.listAnalysisResultConflicts.requests().size(); }

    test::KnowledgeAgent agent;
    test::SwappableChannel channels;
    KnowledgeBaseGrpcService bases{channels};
    ProviderContainer container{{knowledgeBaseServiceProvider.overrideWithValue(&bases)}};
};

TEST_F(AnalysisResultConflictsTest, ATakenDecisionReadsThatKnowledgeBasesConflictsAgain)
{
    // Used up in this order: the first read of kb-a, the first read of kb-b, then the second read
    // of kb-a. The third reply stays queued until the decision has been taken.
    agent.admin.listAnalysisResultConflicts.pushSuccess(conflicts("a-1"));
    agent.admin.listAnalysisResultConflicts.pushSuccess(conflicts("b-1"));
    agent.admin.listAnalysisResultConflicts.pushSuccess(conflicts("a-2"));
    EXPECT_EQ(firstKey(QStringLiteral("kb-a")), "a-1");
    EXPECT_EQ(firstKey(QStringLiteral("kb-b")), "b-1");
    EXPECT_EQ(firstKey(QStringLiteral("kb-a")), "a-1") << "kept until a decision";
    // Three reads made two requests, so the repeated read of kb-a was answered from the kept
    // state.
    ASSERT_EQ(listed(), 2u);
    EXPECT_EQ(agent.admin.listAnalysisResultConflicts.requests().at(0).page_size(), 50);

    kb::UpdateAnalysisResultConflictCandidateResponse taken;
    taken.set_success(true);
    agent.admin.updateAnalysisResultConflictCandidate.pushSuccess(taken);
    const AnalysisResultConflictCandidate candidate{.resultSha = "sha", .sourceChannel = "lan",
        .producerNodeId = "node", .producerPeerId = "peer"};
    // The knowledge base id passed here also picks the list that is read again afterwards.
    waitForTask(container.read(analysisResultConflictActionProvider)
                    ->updateCandidate(AnalysisResultConflictCandidateAction::reject, candidate, QStringLiteral("kb-a"),
                        QStringLiteral("a-1"), QStringLiteral("这个结果不对")));

    const auto update = agent.admin.updateAnalysisResultConflictCandidate.requests().at(0);
    EXPECT_EQ(update.action(), kb::ANALYSIS_RESULT_CONFLICT_CANDIDATE_ACTION_REJECT);
    EXPECT_EQ(update.result_key(), "a-1");
    EXPECT_EQ(update.result_sha(), "sha");
    EXPECT_EQ(update.producer_peer_id(), "peer");
    EXPECT_EQ(update.user_feedback(), "这个结果不对");
    // Had kb-a not been read again this would still be a-1; had kb-b been read again, the count
    // below would be 4 and not 3.
    EXPECT_EQ(firstKey(QStringLiteral("kb-a")), "a-2");
    EXPECT_EQ(firstKey(QStringLiteral("kb-b")), "b-1");
    EXPECT_EQ(listed(), 3u) << "only the decided knowledge base is read again";
}

TEST_F(AnalysisResultConflictsTest, ARefusedDecisionReachesTheCallerAndReadsNothing)
{
    agent.admin.listAnalysisResultConflicts.pushSuccess(conflicts("a-1"));
    EXPECT_EQ(firstKey(QStringLiteral("kb-a")), "a-1");
    kb::UpdateAnalysisResultConflictCandidateResponse refused;
    // The call itself succeeds and only the reply says no, and that too has to reach the caller as
    // an exception.
    refused.set_success(false);
    agent.admin.updateAnalysisResultConflictCandidate.pushSuccess(refused);

    EXPECT_THROW(waitForTask(container.read(analysisResultConflictActionProvider)
                                 ->updateCandidate(AnalysisResultConflictCandidateAction::accept, {},
                                     QStringLiteral("kb-a"), QStringLiteral("a-1"), QString())),
        CommonPublicFailure);
    EXPECT_EQ(firstKey(QStringLiteral("kb-a")), "a-1");
    // The one request is the read made before the decision, so the refusal did not cause another.
    EXPECT_EQ(listed(), 1u);
}

} // namespace
} // namespace tolvane
