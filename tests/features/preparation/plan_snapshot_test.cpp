// What a received plan must satisfy before the app holds it, and what "ready" and "blocked" mean.

#include "features/preparation/domain/preparation_plan_snapshot.h"

#include "core/utils/app_errors.h"
#include "tests/features/preparation/plan_builders.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

using namespace test;

// Compared in full with the thrown message, so a rewording in the snapshot's checks must be
// repeated here.
const char* const kIdentity = "Invalid preparation plan identity";
const char* const kResource = "Invalid preparation resource or dependency";

struct ValidationCase {
    const char* name;
    // Called inside the running test, so each case builds its plan when it runs and not when the
    // table is set up.
    std::function<fm::PreparationPlan()> plan;
    const char* error;   // null: accepted
};

class PlanValidationTest : public ::testing::TestWithParam<ValidationCase> {};

// Only FormatError is caught. An exception of another type leaves the test body and fails it, so
// the type is checked along with the text.
TEST_P(PlanValidationTest, AcceptsOrRejectsWithTheFixedMessage)
{
    const ValidationCase& c = GetParam();
    if (!c.error) {
        EXPECT_NO_THROW(PreparationPlanSnapshot{c.plan()});
        return;
    }
    try {
        PreparationPlanSnapshot snapshot(c.plan());
        FAIL() << "accepted";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.message(), QString::fromUtf8(c.error));
    }
}

// Changes the length alone: the plan underneath has a revision and no resources, so 31 or 33 bytes
// are the one reason for a refusal.
fm::PreparationPlan withDigestLength(std::size_t length)
{
    auto plan = makePlan({});
    plan.set_plan_sha256(std::string(length, 'x'));
    return plan;
}

// Dependencies may only point backwards: a then b needing a is accepted, while b needing a
// followed by a is refused, although the ids are the same. A run can therefore take the resources
// in plan order. The case names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Table, PlanValidationTest, ::testing::Values(
    ValidationCase{"Digest32Empty", [] { return makePlan({}); }, nullptr},
    ValidationCase{"Digest31", [] { return withDigestLength(31); }, kIdentity},
    ValidationCase{"Digest33", [] { return withDigestLength(33); }, kIdentity},
    ValidationCase{"NoPlanAtAll", [] { return fm::PreparationPlan(); }, kIdentity},
    ValidationCase{"EmptyRevision", [] { return makePlan({}, 'a', ""); }, kIdentity},
    ValidationCase{"DependencyListedEarlier",
        [] { return makePlan({builtinResource("a", "m1"), withDependency(builtinResource("b", "m2"), "a")}); }, nullptr},
    ValidationCase{"ForwardDependency",
        [] { return makePlan({withDependency(builtinResource("b", "m2"), "a"), builtinResource("a", "m1")}); }, kResource},
    ValidationCase{"SelfDependency", [] { return makePlan({withDependency(builtinResource("a", "m1"), "a")}); }, kResource},
    ValidationCase{"UnknownDependency", [] { return makePlan({withDependency(builtinResource("a", "m1"), "z")}); }, kResource},
    ValidationCase{"EmptyId", [] { return makePlan({builtinResource("", "m1")}); }, kResource},
    ValidationCase{"RepeatedId", [] { return makePlan({builtinResource("a", "m1"), builtinResource("a", "m2")}); }, kResource},
    ValidationCase{"NoReference", [] {
        // An id with neither a built-in model nor a provider set: the id alone does not make a
        // valid resource.
        fm::PreparationResource bare;
        bare.set_resource_id("a");
        return makePlan({bare});
    }, kResource},
    ValidationCase{"BlockersAreNotChecked", [] { return withBlocker(makePlan({}), ""); }, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A plan without resources has nothing left to prepare, so it is ready. One missing resource is
// enough to make a plan not ready.
TEST(PlanSnapshotTest, ReadyAndBlockedFollowObservationsAndBlockers)
{
    const auto ready = fm::PREPARATION_RESOURCE_STATE_READY;
    EXPECT_TRUE(PreparationPlanSnapshot(makePlan({})).ready());
    EXPECT_FALSE(PreparationPlanSnapshot(makePlan({})).blocked());

    const PreparationPlanSnapshot allReady(makePlan({builtinResource("a", "m", ready), builtinResource("b", "n", ready)}));
    EXPECT_TRUE(allReady.ready());

    const PreparationPlanSnapshot oneMissing(makePlan({builtinResource("a", "m", ready), builtinResource("b", "n")}));
    EXPECT_FALSE(oneMissing.ready());

    // Its only resource is ready, so the blocker alone turns ready() off.
    const PreparationPlanSnapshot readyButBlocked(withBlocker(makePlan({builtinResource("a", "m", ready)}), "no"));
    EXPECT_TRUE(readyButBlocked.blocked());
    EXPECT_FALSE(readyButBlocked.ready());
}

// A new catalogue revision with the same digest is still the same plan; the same revision with
// another digest is not.
TEST(PlanSnapshotTest, IdentityIsTheDigestAlone)
{
    const PreparationPlanSnapshot first(makePlan({}, 'a', "rev-1"));
    EXPECT_TRUE(first.sameIdentity(PreparationPlanSnapshot(makePlan({}, 'a', "rev-2"))));
    EXPECT_FALSE(first.sameIdentity(PreparationPlanSnapshot(makePlan({}, 'b', "rev-1"))));
}

TEST(PlanSnapshotTest, KeepsItsOwnCopyOfThePlan)
{
    auto plan = makePlan({builtinResource("a", "m")});
    const PreparationPlanSnapshot snapshot(plan);
    // The snapshot was built from a named plan, which the caller can still change; the held id
    // must stay "a".
    plan.mutable_resources(0)->set_resource_id("changed");
    EXPECT_EQ(snapshot.plan().resources(0).resource_id(), "a");
}

} // namespace
} // namespace tolvane
