// Plans over the wire: the general request through the built-in model facade, the knowledge
// request with its scope, and the failures before and after the call.

#include "tests/features/preparation/plan_builders.h"
#include "tests/features/preparation/preparation_agent.h"

#include "core/services/common_public_failure.h"
#include "core/services/grpc_error.h"
#include "core/utils/app_errors.h"
#include "features/preparation/data/grpc_preparation_service.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace test;
using testing::waitForTask;

// Runs the gRPC preparation service against a fake node agent and checks both what is sent and
// what comes back. The owner inside a request decides which of two facades is asked, and the
// method paths here serve to count the calls that reached the server on each. Tests that expect an
// answer queue it on the agent first, then call plan and wait on the future inside the returned
// call. Errors show up in two places: a bad scope throws from plan itself, while a bad reply or a
// cancel comes out of the future.
const char* const kPlanMethod = "/brivanta.facade.models.BuiltinModelService/GetPreparationPlan";
const char* const kKnowledgeMethod = "/brivanta.facade.knowledge.KnowledgePreparationService/GetKnowledgePreparationPlan";

// The default revision gives a complete scope; passing 0 gives one that plan refuses. The
// knowledge test reads the 2 back as the profile generation and the 3 as the space revision.
CapabilityRoutingScope scope(std::int64_t spaceRevision = 3)
{
    return CapabilityRoutingScope{QStringLiteral("profile"), 2, QStringLiteral("space"), spaceRevision};
}

fm::PreparationSelection selection(std::initializer_list<fm::PreparationTask> tasks)
{
    // Only the tasks vary between tests. The two input languages and the classification flag are
    // fixed here because the knowledge test looks for them in the sent request.
    fm::PreparationSelection value;
    for (auto task : tasks) {
        value.add_tasks(task);
    }
    value.add_input_language_tags("zh");
    value.add_input_language_tags("en");
    value.set_output_language_tag("zh");
    value.mutable_voice()->set_wake_word(true);
    value.set_classification_requested(true);
    return value;
}

fm::GetPreparationPlanResponse planReply(fm::PreparationPlan plan)
{
    // The response carries a plan and no error; the failure test adds an error on top of it.
    fm::GetPreparationPlanResponse response;
    *response.mutable_plan() = std::move(plan);
    return response;
}

class PreparationServiceTest : public ::testing::Test {
protected:
    // The service is built from the agent's channels and points at its installer, so the agent has
    // to be declared first: it is then created before the service and destroyed after it.
    PreparationAgent agent;
    // The installer is a member of the agent, so the shared pointer gets a deleter that does
    // nothing; the default one would delete an object that was never allocated on its own.
    GrpcPreparationService service{agent.channels,
        std::shared_ptr<const PreparationInstaller>(&agent.installer, [](const PreparationInstaller*) {})};
};

TEST_F(PreparationServiceTest, AGeneralOwnerAsksTheBuiltinFacadeWithTheFrozenSelection)
{
    agent.models.GetPreparationPlanReplies.push(
        UnaryReply<fm::GetPreparationPlanResponse>::success(planReply(makePlan({builtinResource("a", "m")}))));
    auto edited = selection({fm::PREPARATION_TASK_LOCAL_VOICE});
    const PreparationRequest request(PreparationOwner::general(), edited);
    // Clearing the tasks after the request was built shows that the request holds its own copy:
    // one task must still arrive at the server.
    edited.clear_tasks();

    auto call = service.plan(request);
    const PreparationPlanSnapshot snapshot = waitForTask(std::move(call.future));

    EXPECT_EQ(snapshot.plan().resources(0).resource_id(), "a");
    const auto sent = agent.models.GetPreparationPlanRequests.last();
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->selection().tasks_size(), 1);
    EXPECT_EQ(sent->selection().tasks(0), fm::PREPARATION_TASK_LOCAL_VOICE);
    const auto calls = agent.server.callsTo(kPlanMethod);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].deadline);
    // The deadline is a point in time, so it is turned into time left. The call is given 180
    // seconds, and the lower bound leaves 10 seconds for the test itself: 178 passes, 181 does
    // not.
    const auto left = *calls[0].deadline - std::chrono::system_clock::now();
    EXPECT_GT(left, std::chrono::seconds(170));
    EXPECT_LE(left, std::chrono::seconds(180));
}

TEST_F(PreparationServiceTest, AKnowledgeOwnerSendsOnlyTheKnowledgeFields)
{
    fm::GetPreparationPlanResponse reply = planReply(makePlan({}));
    // The knowledge facade answers with its own message type but the same plan type, so the plan
    // can be copied over from a general reply.
    fk::GetKnowledgePreparationPlanResponse knowledgeReply;
    *knowledgeReply.mutable_plan() = reply.plan();
    agent.knowledge.GetKnowledgePreparationPlanReplies.push(
        UnaryReply<fk::GetKnowledgePreparationPlanResponse>::success(knowledgeReply));
    const PreparationRequest request(PreparationOwner::knowledgeBase(scope(), QStringLiteral("kb-1")),
        selection({fm::PREPARATION_TASK_TEXT_KNOWLEDGE, fm::PREPARATION_TASK_IMAGE_SEARCH}));

    auto call = service.plan(request);
    // A plan without resources has nothing left to prepare and counts as ready.
    EXPECT_TRUE(waitForTask(std::move(call.future)).ready());

    const auto sent = agent.knowledge.GetKnowledgePreparationPlanRequests.last();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->scope().profile_id(), "profile");
    EXPECT_EQ(sent->scope().profile_generation(), 2u);
    EXPECT_EQ(sent->scope().space_id(), "space");
    EXPECT_EQ(sent->scope().space_revision(), 3u);
    EXPECT_EQ(sent->knowledge_base_id(), "kb-1");
    ASSERT_EQ(sent->input_language_tags_size(), 2);
    // The knowledge request has flags where the selection has tasks: the image search task sets
    // image_search, and scanned_documents stays false because no such task was selected.
    EXPECT_TRUE(sent->classification_requested());
    EXPECT_FALSE(sent->scanned_documents());
    EXPECT_TRUE(sent->image_search());
    EXPECT_TRUE(agent.server.callsTo(kPlanMethod).empty());
}

TEST_F(PreparationServiceTest, AnIncompleteKnowledgeScopeFailsBeforeAnyCall)
{
    // Revision 0 and a null knowledge base ID are passed together, so the test pins the refusal
    // and its message, not which of the two causes it.
    const PreparationRequest request(PreparationOwner::knowledgeBase(scope(0), QString()),
        selection({fm::PREPARATION_TASK_TEXT_KNOWLEDGE}));
    try {
        // The error has to come from plan itself, before there is a future to wait on.
        auto call = service.plan(request);
        FAIL() << "a call was made";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.message(), "Invalid preparation scope");
    }
    EXPECT_TRUE(agent.server.callsTo(kKnowledgeMethod).empty());
}

TEST_F(PreparationServiceTest, FailuresOfTheReplyAndOfThePlan)
{
    // This reply has a plan as well as an error and arrives with a successful gRPC status, so the
    // error record must win over the plan.
    fm::GetPreparationPlanResponse refused = planReply(makePlan({}));
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INVALID_REQUEST);
    agent.models.GetPreparationPlanReplies.push(UnaryReply<fm::GetPreparationPlanResponse>::success(refused));
    agent.models.GetPreparationPlanReplies.push(UnaryReply<fm::GetPreparationPlanResponse>::success(fm::GetPreparationPlanResponse()));
    const PreparationRequest request(PreparationOwner::general(), selection({fm::PREPARATION_TASK_OCR}));

    // The first call is awaited before the second starts, so each one meets the reply queued for
    // it.
    auto first = service.plan(request);
    EXPECT_THROW(waitForTask(std::move(first.future)), CommonPublicFailure);
    auto second = service.plan(request);
    EXPECT_THROW(waitForTask(std::move(second.future)), FormatError);   // a reply without a plan
}

TEST_F(PreparationServiceTest, CancelEndsTheCallAndItsFuture)
{
    auto gate = std::make_shared<ReplyGate>();
    agent.models.GetPreparationPlanReplies.push(
        UnaryReply<fm::GetPreparationPlanResponse>::success(planReply(makePlan({})), gate));
    auto call = service.plan(PreparationRequest(PreparationOwner::general(), selection({fm::PREPARATION_TASK_OCR})));
    // Waiting until the server holds the reply at the gate makes sure the cancel hits a call in
    // flight, not one that has yet to leave.
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));

    call.cancel();

    try {
        // The gate is never opened, so only the cancel can end this future, and it must end with
        // an exception.
        waitForTask(std::move(call.future));
        FAIL() << "a cancelled call resolved";
    } catch (const GrpcError& error) {
        EXPECT_EQ(error.status.error_code(), grpc::StatusCode::CANCELLED);
    }
    EXPECT_TRUE(pumpUntil([&] { return gate->waiting() == 0; }));   // the server saw the cancel
}

} // namespace
} // namespace tolvane
