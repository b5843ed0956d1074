// The controller in fake time: plans and their phases, a preparation run resource by resource,
// and every answer that arrives after a cancel, a newer request, a scope change or disposal
// being dropped.

#include "features/preparation/state/preparation_controller.h"

#include "tests/features/preparation/fake_preparation_service.h"
#include "tests/features/preparation/plan_builders.h"

#include "fake_clock/fake_clock.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace test;

const auto kReady = fm::PREPARATION_RESOURCE_STATE_READY;

fm::PreparationSelection textKnowledge()
{
    fm::PreparationSelection selection;
    selection.add_tasks(fm::PREPARATION_TASK_TEXT_KNOWLEDGE);
    selection.add_input_language_tags("zh");
    return selection;
}

// A plan of three built-in resources; `ready` names those observed ready.
fm::PreparationPlan threeResources(std::set<std::string> ready = {}, char digest = 'a')
{
    // Ids not named in the set come out missing. The digest does not follow the states, so plans
    // with different ready sets still count as the same plan unless another digest is passed, as a
    // re-read after an install needs.
    auto state = [&](const std::string& id) {
        return ready.contains(id) ? kReady : fm::PREPARATION_RESOURCE_STATE_MISSING;
    };
    return makePlan({builtinResource("a", "ma", state("a")), builtinResource("b", "mb", state("b")),
                        builtinResource("c", "mc", state("c"))},
        digest);
}

// The order of the members matters: make() uses the service, the scope and the phase list, so the
// controller comes last. It is then also destroyed first, while the fake clock and everything its
// callbacks refer to still exist.
class ControllerTest : public ::testing::Test {
protected:
    std::unique_ptr<PreparationController> make(PreparationOwner owner)
    {
        // The scope is read through a callback, so a test that assigns currentScope changes what
        // an existing controller sees next, without any notice being sent.
        auto made = std::make_unique<PreparationController>(std::move(owner), service, [this] { return currentScope; });
        // One entry for each change signal, not for each new phase, so progress within a phase
        // repeats that phase in the list. The controller is its own connection context, so the raw
        // pointer is not used after it is gone.
        QObject::connect(made.get(), &NotifierBase::changed, made.get(), [this, raw = made.get()] {
            phases.push_back(raw->state().phase);
        });
        return made;
    }
    PreparationPhase phase() const { return controller->state().phase; }

    // Plans until the plan is shown.
    void showPlan(fm::PreparationPlan plan)
    {
        // The answer is queued before select() asks for it, and 10 units of fake time are enough
        // for it to arrive. The phases are cleared at the end, so a test lists only what it causes
        // itself. A failed assertion here leaves this helper, not the calling test.
        service->answerPlan(std::move(plan));
        controller->select(textKnowledge());
        clock.advance(10);
        ASSERT_EQ(phase(), PreparationPhase::ready);
        phases.clear();
    }

    ScopedFakeClock clock;
    std::shared_ptr<FakePreparationService> service = std::make_shared<FakePreparationService>();
    std::optional<CapabilityRoutingScope> currentScope;
    std::vector<PreparationPhase> phases;
    std::unique_ptr<PreparationController> controller = make(PreparationOwner::general());
};

TEST_F(ControllerTest, SelectShowsThePlanOrCompletesAReadyOne)
{
    service->answerPlan(threeResources());
    controller->select(textKnowledge());
    EXPECT_EQ(phase(), PreparationPhase::planning);
    EXPECT_FALSE(controller->state().snapshot);
    controller->select(textKnowledge());   // ignored while planning
    clock.advance(10);
    EXPECT_EQ(phase(), PreparationPhase::ready);
    ASSERT_TRUE(controller->state().snapshot);
    EXPECT_EQ(service->requests.size(), 1u);

    // With nothing missing, planning ends in completed without a call to prepare().
    service->answerPlan(threeResources({"a", "b", "c"}));
    controller->select(textKnowledge());
    clock.advance(10);
    EXPECT_EQ(phase(), PreparationPhase::completed);

    // A failed request also takes away the plan shown before it, so no outdated plan can be
    // prepared.
    service->failPlan(std::make_exception_ptr(std::runtime_error("down")));
    controller->select(textKnowledge());
    clock.advance(10);
    EXPECT_EQ(phase(), PreparationPhase::failed);
    EXPECT_FALSE(controller->state().snapshot);
}

TEST_F(ControllerTest, LateAnswersChangeNothing)
{
    // The fake is told to ignore cancels, so a late answer has to be dropped by the controller and
    // not by the stopped call.
    service->ignoreCancel = true;

    // Cancelled while planning: the late plan is dropped and no snapshot is kept.
    service->answerPlan(threeResources(), 100);
    controller->select(textKnowledge());
    controller->cancel();
    EXPECT_EQ(phase(), PreparationPhase::cancelled);
    EXPECT_EQ(*service->planCancels, 1);
    clock.advance(100);
    EXPECT_EQ(phase(), PreparationPhase::cancelled);
    EXPECT_FALSE(controller->state().snapshot);
    controller->prepare();   // nothing to prepare without a plan
    EXPECT_EQ(phase(), PreparationPhase::cancelled);

    // A slow answer of an older request loses to the newer one.
    service->answerPlan(threeResources({}, 'o'), 100);
    // Answers are used in the order queued: 'o' goes to the first request and is due after 100,
    // 'n' goes to the second and is due after 10. The cancel between the two selects is needed
    // because a select is ignored while planning.
    service->answerPlan(threeResources({}, 'n'), 10);
    controller->select(textKnowledge());
    controller->cancel();
    controller->select(textKnowledge());
    clock.advance(10);
    ASSERT_EQ(phase(), PreparationPhase::ready);
    EXPECT_EQ(controller->state().snapshot->plan().plan_sha256(), std::string(32, 'n'));
    // Passes the moment when 'o' was due; the plan shown must still be 'n'.
    clock.advance(100);
    EXPECT_EQ(controller->state().snapshot->plan().plan_sha256(), std::string(32, 'n'));

    // An edit after the plan drops it, and nothing brings it back.
    controller->invalidateSelection();
    EXPECT_EQ(phase(), PreparationPhase::selecting);
    EXPECT_FALSE(controller->state().snapshot);
    clock.advance(1000);
    EXPECT_EQ(phase(), PreparationPhase::selecting);
}

TEST_F(ControllerTest, PrepareInstallsWhatIsNotReadyInPlanOrderAndVerifiesEach)
{
    showPlan(threeResources({"a"}));
    // The two events are 5 of 10 and then the closing 10 of 10. The answers queued below are used
    // up in order, one for each re-read, so adding or removing a re-read in the controller shifts
    // the later ones.
    service->installs["b"] = {{PreparationProgress{"b", false, 5, 10}, PreparationProgress{"b", true, 10, 10}}};
    service->answerPlan(threeResources({"a"}));             // re-read before the first resource
    service->answerPlan(threeResources({"a", "b"}));        // after b
    service->answerPlan(threeResources({"a", "b", "c"}));   // after c
    service->answerPlan(threeResources({"a", "b", "c"}));   // final

    controller->prepare();
    EXPECT_EQ(phase(), PreparationPhase::verifying);
    clock.advance(10);
    EXPECT_EQ(phase(), PreparationPhase::preparing);
    // The resource is announced at 0 of 0 as its install starts, before the stream has sent its
    // first event.
    EXPECT_EQ(controller->state().progress, (PreparationProgress{"b", false, 0, 0}));
    clock.advance(10);
    EXPECT_EQ(controller->state().progress, (PreparationProgress{"b", false, 5, 10}));
    clock.advance(1000);

    EXPECT_EQ(phase(), PreparationPhase::completed);
    EXPECT_EQ(service->installed, (std::vector<QString>{"b", "c"}));
    // One request from showPlan, one before b, one after b, one after c and the final one make
    // five.
    EXPECT_EQ(service->requests.size(), 5u);
    // Verifying is the first re-read. The three preparing entries for b are its start, 5 of 10 and
    // 10 of 10; then comes the check after b. c adds two preparing entries and its own check. The
    // final re-read adds no entry of its own before completed.
    EXPECT_EQ(phases, (std::vector<PreparationPhase>{PreparationPhase::verifying, PreparationPhase::preparing,
                          PreparationPhase::preparing, PreparationPhase::preparing, PreparationPhase::verifying,
                          PreparationPhase::preparing, PreparationPhase::preparing, PreparationPhase::verifying,
                          PreparationPhase::completed}));
}

TEST_F(ControllerTest, ARunFailsAtTheFirstInconsistency)
{
    // The re-reads are answered in order after the plan shown. When a run stops before an install
    // begins, nothing is installed and no resource is named as failed; from the install of b
    // onwards the failure names b.
    struct Case {
        const char* name;
        std::vector<fm::PreparationPlan> rereads;
        FakePreparationService::InstallScript install;
        std::vector<QString> installed;
        std::optional<QString> failedResource;
    };
    // The closing event of an install; the sizes may be 0 of 0, since the flag and not the byte
    // count ends it.
    const PreparationProgress bDone{"b", true, 0, 0};
    const std::vector<Case> cases = {
        {"plan changed before the first install", {threeResources({"a"}, 'z')}, {{bDone}}, {}, std::nullopt},
        {"blocked on re-read", {withBlocker(threeResources({"a"}))}, {{bDone}}, {}, std::nullopt},
        {"stream without terminal", {threeResources({"a"})}, {{PreparationProgress{"b", false, 1, 2}}}, {"b"}, "b"},
        {"event after the terminal", {threeResources({"a"})}, {{bDone, PreparationProgress{"b", false, 0, 0}}}, {"b"}, "b"},
        {"event of another resource", {threeResources({"a"})}, {{PreparationProgress{"c", true, 0, 0}}}, {"b"}, "b"},
        {"install failed", {threeResources({"a"})}, {{}, std::make_exception_ptr(std::runtime_error("x"))}, {"b"}, "b"},
        {"not ready after install", {threeResources({"a"}), threeResources({"a"})}, {{bDone}}, {"b"}, "b"},
        {"plan changed after install", {threeResources({"a"}), threeResources({"a", "b"}, 'z')}, {{bDone}}, {"b"}, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new service for each case, so no leftover answer or recorded install reaches the next
        // one. It must be replaced before make(), which hands the current service to the
        // controller.
        service = std::make_shared<FakePreparationService>();
        controller = make(PreparationOwner::general());
        showPlan(threeResources({"a"}));
        for (const auto& plan : c.rereads) {
            // Queued after showPlan, which uses the first answer for its own request.
            service->answerPlan(plan);
        }
        service->installs["b"] = c.install;

        controller->prepare();
        clock.advance(1000);

        EXPECT_EQ(phase(), PreparationPhase::failed);
        ASSERT_TRUE(controller->state().snapshot);   // the plan stays shown
        EXPECT_EQ(controller->state().failedResourceId, c.failedResource);
        EXPECT_EQ(service->installed, c.installed);
    }
}

TEST_F(ControllerTest, AProviderPrerequisiteThatIsNotReadyStopsTheRun)
{
    // No observation is set, so it does not count as ready. It refers to a provider and not to a
    // built-in model, and the run must fail without asking the service to install it.
    fm::PreparationResource provider;
    provider.set_resource_id("cloud");
    provider.mutable_provider()->set_provider_id("p");
    const auto plan = makePlan({provider});
    showPlan(plan);
    // The same plan again, so the re-read finds the same digest and the run fails because of the
    // prerequisite, not a changed plan.
    service->answerPlan(plan);

    controller->prepare();
    clock.advance(1000);

    EXPECT_EQ(phase(), PreparationPhase::failed);
    EXPECT_TRUE(service->installed.empty());
}

TEST_F(ControllerTest, CancelDuringAnInstallStopsItAndKeepsThePlan)
{
    showPlan(threeResources({"a"}));
    service->answerPlan(threeResources({"a"}));
    // The closing true keeps the stream open after its one event, so the run waits at 1 of 2.
    // Without it the stream would end with no terminal event and the run would fail before the
    // cancel.
    service->installs["b"] = {{PreparationProgress{"b", false, 1, 2}}, nullptr, true};
    controller->prepare();
    clock.advance(20);
    ASSERT_EQ(phase(), PreparationPhase::preparing);
    phases.clear();

    // Both phases are passed inside this call; the clock does not move between the cancel and the
    // checks.
    controller->cancel();

    EXPECT_EQ(phases, (std::vector<PreparationPhase>{PreparationPhase::cancelling, PreparationPhase::cancelled}));
    EXPECT_EQ(*service->installCancels, 1);
    ASSERT_TRUE(controller->state().snapshot);
    EXPECT_FALSE(controller->state().progress);
    clock.advance(1000);
    EXPECT_EQ(phase(), PreparationPhase::cancelled);

    // The kept plan may be prepared again.
    service->answerPlan(threeResources({"a", "b", "c"}));
    // Two answers are enough here: the re-read before the first resource and the final one. All
    // three resources are ready by then, so no install comes between them.
    service->answerPlan(threeResources({"a", "b", "c"}));
    controller->prepare();
    clock.advance(1000);
    EXPECT_EQ(phase(), PreparationPhase::completed);
}

TEST_F(ControllerTest, AKnowledgeOwnerActsOnlyUnderItsOwnScope)
{
    const CapabilityRoutingScope scope{QStringLiteral("p"), 1, QStringLiteral("s"), 1};
    currentScope = scope;
    controller = make(PreparationOwner::knowledgeBase(scope, QStringLiteral("kb")));
    EXPECT_EQ(phase(), PreparationPhase::selecting);

    // The scope moves on while a plan is on its way: the answer is dropped.
    service->answerPlan(threeResources());
    controller->select(textKnowledge());
    // Only the variable changes and nobody is told, so the controller meets the new scope when the
    // answer arrives. It drops the plan and stays in planning; it does not turn to revoked by
    // itself here.
    currentScope = CapabilityRoutingScope{QStringLiteral("p"), 1, QStringLiteral("other"), 1};
    clock.advance(1000);
    EXPECT_EQ(phase(), PreparationPhase::planning);
    EXPECT_FALSE(controller->state().snapshot);

    // A controller made while the scope differs starts revoked and stays so.
    auto revoked = make(PreparationOwner::knowledgeBase(scope, QString()));
    EXPECT_EQ(revoked->state().phase, PreparationPhase::revoked);
    revoked->select(textKnowledge());
    EXPECT_EQ(revoked->state().phase, PreparationPhase::revoked);
    // The one request is the first controller's; select() on a revoked controller sends none.
    EXPECT_EQ(service->requests.size(), 1u);
}

TEST_F(ControllerTest, DisposalStopsThePlanCallAndTheInstall)
{
    service->answerPlan(threeResources(), 100);
    controller->select(textKnowledge());
    // Disposed by hand while the plan call is open: the call is cancelled, and the state can still
    // be read afterwards.
    controller->dispose();
    EXPECT_EQ(*service->planCancels, 1);
    EXPECT_EQ(phase(), PreparationPhase::planning);   // no state change after disposal

    controller = make(PreparationOwner::general());
    showPlan(threeResources({"a"}));
    service->answerPlan(threeResources({"a"}));
    service->installs["b"] = {{PreparationProgress{"b", false, 1, 2}}, nullptr, true};
    controller->prepare();
    clock.advance(20);
    ASSERT_EQ(phase(), PreparationPhase::preparing);
    // Destroyed without a call to dispose(), so the destructor has to stop the running install
    // itself.
    controller.reset();
    EXPECT_EQ(*service->installCancels, 1);
    // Lets whatever is still due run after the controller is gone; nothing may reach back into it.
    clock.advance(1000);
}

} // namespace
} // namespace tolvane
