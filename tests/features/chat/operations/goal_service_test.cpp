// Goals as the run workspace reads and changes them, and guidance of a running run.

#include "tests/features/chat/operations/operations_fixture.h"

#include "features/chat/operations/goal_runtime_mapping.h"
#include "features/chat/operations/llm_goal_service.h"

#include "features/llm/data/common/llm_reply_error.h"

namespace tolvane {
namespace {

using testing::waitForTask;

// Checks how a protobuf Goal becomes a GoalRuntime, and how LlmGoalService turns drafts, status
// changes and guidance into requests. The mapping test needs no service; the others queue replies
// on fakes, run the call and read the recorded request back. Versions link the calls: a goal reply
// brings one, and a later change sends the version held by the GoalRuntime the caller passes in,
// whatever newer replies have said since. Guidance is tied in the same way to the run's version
// and the last sequence of its log.
llm::GoalCriterion criterion(const std::string& id, const std::string& description,
    llm::GoalCriterionStatus status = llm::GOAL_CRITERION_STATUS_UNSPECIFIED)
{
    llm::GoalCriterion c;
    c.set_criterion_id(id);
    c.set_description(description);
    c.set_status(status);
    return c;
}

TEST(GoalRuntimeMapping, DefinitionsShowTheirRuntimeCriterion)
{
    llm::Goal goal;
    // A status number the mapping does not know must become unspecified instead of being passed
    // on.
    goal.set_status(static_cast<llm::GoalStatus>(42));
    goal.set_priority(llm::GOAL_PRIORITY_HIGH);
    *goal.add_completion_criteria() = criterion("a", "Tests pass");
    *goal.add_completion_criteria() = criterion("b", "Docs written");
    // Only the definition of "a" has a verifier; none of its runtime copies do. The merged
    // criterion must keep it while taking text and status from the outcome.
    goal.mutable_completion_criteria(0)->mutable_system_verifier()->set_minimum_artifact_count(2);
    *goal.mutable_progress()->add_criteria() = criterion("a", " ", llm::GOAL_CRITERION_STATUS_PENDING);
    // The outcome's list wins over the progress, and a later copy of one id over an earlier one.
    *goal.mutable_outcome()->add_criteria() = criterion("a", "", llm::GOAL_CRITERION_STATUS_FAILED);
    *goal.mutable_outcome()->add_criteria() = criterion("a", "Evaluated", llm::GOAL_CRITERION_STATUS_SATISFIED);
    goal.mutable_deadline_at()->set_seconds(1'700'000'000);
    goal.mutable_deadline_at()->set_nanos(123'456'789);
    goal.mutable_permission_profile()->set_built_in(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_AUTONOMOUS);

    const auto mapped = GoalRuntimeMapping::goal(goal);
    EXPECT_EQ(mapped.status, GoalRuntimeStatus::unspecified);
    EXPECT_EQ(mapped.priority, GoalRuntimePriority::high);
    // The definitions set the count and the order. The three runtime copies of "a" fold into its
    // definition, and "b", which has no runtime copy, keeps its own text with an unspecified
    // status.
    ASSERT_EQ(mapped.criteria.size(), 2u);
    EXPECT_EQ(mapped.criteria[0].description, "Evaluated");
    EXPECT_EQ(mapped.criteria[0].status, GoalCriterionRuntimeStatus::satisfied);
    ASSERT_TRUE(mapped.criteria[0].systemVerifier);   // from the definition
    EXPECT_EQ(mapped.criteria[0].systemVerifier->minimumArtifactCount, 2);
    EXPECT_EQ(mapped.criteria[1].description, "Docs written");
    EXPECT_EQ(mapped.criteria[1].status, GoalCriterionRuntimeStatus::unspecified);
    // 1'700'000'000 s and 123'456'789 ns become 1'700'000'000'123 ms; what is below a millisecond
    // is cut off.
    EXPECT_EQ(mapped.deadlineAt->toMSecsSinceEpoch(), 1'700'000'000'123);
    EXPECT_EQ(mapped.permissionProfile.kind, GoalPermissionProfileKind::autonomous);

    // Without definitions the runtime list stands as it is; a blank description keeps its text.
    goal.clear_completion_criteria();
    // The outcome has to go as well, since its list would win over the single progress entry
    // expected here.
    goal.clear_outcome();
    const auto runtimeOnly = GoalRuntimeMapping::goal(goal);
    ASSERT_EQ(runtimeOnly.criteria.size(), 1u);
    EXPECT_EQ(runtimeOnly.criteria[0].description, " ");
    // A goal without a deadline maps to no value, not to the epoch that zero seconds would give.
    EXPECT_FALSE(GoalRuntimeMapping::goal(llm::Goal()).deadlineAt);
}

llm::GoalResponse goalReply(const std::string& id, std::int64_t version)
{
    llm::GoalResponse reply;
    // Needed together with the goal: a reply that reports success but holds no goal is treated as
    // a failure, as a test below shows.
    reply.set_success(true);
    reply.mutable_goal()->set_goal_id(id);
    reply.mutable_goal()->set_version(version);
    return reply;
}

TEST_F(OperationsTest, GoalChangesCarryTheVersionLastSeen)
{
    LlmGoalService service(channels);
    goals.createGoal.pushSuccess(goalReply("g1", 1));
    goals.updateGoal.pushSuccess(goalReply("g1", 2));
    goals.setGoalStatus.pushSuccess(goalReply("g1", 3));

    GoalDraft draft;
    draft.objective = " Ship it ";
    // The first criterion is trimmed on sending; the second is blank once trimmed and is dropped.
    draft.criteria = {{"c1", "  Tests pass  "}, {"c2", "   "}};
    draft.constraints = {{"k1", GoalRuntimeConstraintKind::privacy, "  ", true}};
    // The 250 ms past the full second travel as 250'000'000 ns.
    draft.deadline = QDateTime::fromMSecsSinceEpoch(1'700'000'000'250, Qt::UTC);
    draft.permissionProfile = {GoalPermissionProfileKind::configured, "prof"};
    const auto created = waitForTask(service.createGoal("p1", draft));
    EXPECT_EQ(created.version, 1);
    const auto create = goals.createGoal.requests().at(0);
    // Creation sends the objective as typed, spaces included, while the update further down sends
    // it trimmed.
    EXPECT_EQ(create.objective(), " Ship it ");
    ASSERT_EQ(create.completion_criteria_size(), 1);   // the blank one is left out
    EXPECT_EQ(create.completion_criteria(0).description(), "Tests pass");
    EXPECT_EQ(create.constraints_size(), 1);   // a constraint always goes
    EXPECT_EQ(create.deadline_at().nanos(), 250'000'000);
    EXPECT_EQ(create.permission_profile().configured_profile_id(), "prof");
    EXPECT_TRUE(lastDeadlineIs("/brivanta.facade.llm.GoalService/CreateGoal", std::chrono::seconds(15)));

    // An update without a new deadline sends the goal's own.
    GoalRuntime current = created;
    current.deadlineAt = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
    // With the draft's deadline gone, the service falls back to the one in current:
    // 1'800'000'000'000 ms goes out as 1'800'000'000 s.
    draft.deadline.reset();
    waitForTask(service.updateGoal(current, draft, true));
    const auto update = goals.updateGoal.requests().at(0);
    EXPECT_EQ(update.expected_version(), 1);
    EXPECT_EQ(update.deadline_at().seconds(), 1'800'000'000);
    EXPECT_EQ(update.revision_source(), llm::GOAL_REVISION_SOURCE_USER);
    EXPECT_EQ(update.revision_reason(), "Goal definition updated by the user.");
    EXPECT_TRUE(update.unattended_continuation_enabled());
    EXPECT_EQ(update.objective(), "Ship it");

    // Completing without a completion record still sends a verified outcome.
    waitForTask(service.setGoalStatus(current, GoalRuntimeStatus::completed));
    const auto complete = goals.setGoalStatus.requests().at(0);
    EXPECT_EQ(complete.status(), llm::GOAL_STATUS_COMPLETED);
    EXPECT_TRUE(complete.outcome().verified());
    EXPECT_EQ(complete.outcome().summary(), "");
    EXPECT_EQ(complete.outcome().criteria_size(), 0);
    // Still 1, although the update was answered with version 2: the service sends what the passed
    // goal holds and remembers no version itself. A caller has to go on with the goal from the
    // last reply.
    EXPECT_EQ(complete.expected_version(), 1);
}

TEST_F(OperationsTest, GoalListingsAndRepliesThatDoNotCount)
{
    llm::ListGoalsResponse page;
    page.set_success(true);
    page.add_goals()->set_goal_id("g1");
    page.set_next_page_token("n1");
    goals.listGoals.pushSuccess(page);
    // The same page twice: the first hands out token n1, and the page fetched with n1 names n1
    // again. Following it would never end, so the listing fails instead.
    goals.listGoals.pushSuccess(page);
    LlmGoalService service(channels);
    EXPECT_EQ(failureOf<LlmReplyError>(service.listGoals("p1")), "listGoals returned a repeated page token");

    goals.listGoals.pushSuccess(page);
    // A failure on the second page fails the whole listing; the goal from the first page is not
    // returned as a partial result.
    goals.listGoals.pushSuccess(failedWith<llm::ListGoalsResponse>(common::ERROR_CODE_INTERNAL_ERROR));
    EXPECT_THROW(waitForTask(service.listGoals("p1")), CommonPublicFailure);

    llm::GoalResponse noGoal;
    noGoal.set_success(true);
    goals.setGoalStatus.pushSuccess(noGoal);
    // The reply claims success but has no goal, so there is nothing to map and the call must
    // throw.
    EXPECT_THROW(waitForTask(service.setGoalStatus({}, GoalRuntimeStatus::paused)), CommonPublicFailure);
    EXPECT_EQ(goals.listGoals.requests().at(0).page_size(), 100);
}

TEST_F(OperationsTest, GuidanceIsSentAfterTheEndOfTheRunsLog)
{
    llm::GetRunResponse run;
    run.set_success(true);
    run.mutable_run()->set_run_id("r1");
    run.mutable_run()->set_version(7);
    runs.getRun.push(test::UnaryReply<llm::GetRunResponse>::success(run));
    llm::ListRunEventsResponse full;
    full.set_success(true);
    // Sequences 1 to 500 fill the first page and its next position is 500, so the service has to
    // ask once more. The empty second page shows that the log ends there.
    for (int i = 1; i <= 500; ++i)
        full.add_events()->set_sequence(i);
    full.set_next_after_sequence(500);
    llm::ListRunEventsResponse empty;
    empty.set_success(true);
    runs.listRunEvents.push(test::UnaryReply<llm::ListRunEventsResponse>::success(full));
    runs.listRunEvents.push(test::UnaryReply<llm::ListRunEventsResponse>::success(empty));
    llm::GuideRunResponse guided;
    guided.set_success(true);
    // Calling mutable_guidance makes the guidance present in the reply even though the id put into
    // it is empty.
    guided.mutable_guidance()->set_target_sub_agent_id("");
    runs.guideRun.push(test::UnaryReply<llm::GuideRunResponse>::success(guided));

    LlmGoalService service(channels);
    const auto guidance = waitForTask(service.guideRun("r1", "  look again  ", RunGuidanceRuntimeMode::nextSafeBoundary));
    EXPECT_TRUE(guidance.targetSubAgentId.isEmpty());
    const auto sent = runs.guideRequests().at(0);
    // The last sequence read from the log, not the number of pages or a position past the end.
    EXPECT_EQ(sent.expected_sequence(), 500);
    // Comes from the run fetched by getRun; the caller passes only the run's id.
    EXPECT_EQ(sent.expected_run_version(), 7);
    EXPECT_EQ(sent.content(), "look again");
    EXPECT_EQ(sent.mode(), llm::RUN_GUIDANCE_MODE_NEXT_SAFE_BOUNDARY);
    EXPECT_TRUE(lastDeadlineIs("/brivanta.facade.llm.RunService/GuideRun", std::chrono::seconds(15)));
}

} // namespace
} // namespace tolvane
