// A plan that arrives after its flight was stopped is cancelled at the node agent when it
// arrives, through a gateway whose calls the test answers by hand.

#include "features/translation/state/operation/translation_operation_controller.h"

#include "tests/features/translation/operation/translation_fixture.h"

namespace tolvane {
namespace {

using namespace test;

// Each prepare call returns the same shared `prepared` result, so the test decides when the plan
// arrives. The other calls return results that nobody completes, and `cancelled` records the
// operation ids the controller asks to cancel.
class HeldGateway final : public TranslationGateway {
public:
    TranslationCall<TranslationDirectory> list(const CapabilityRoutingScope&) override { return {std::make_shared<OneShot<TranslationDirectory>>(), [] {}}; }
    TranslationCall<Frozen<tl::PreparedTranslation>> prepare(const tl::PrepareTranslationRequest&) override
    {
        // The local cancel does not stop an answer already on its way.
        return {prepared, [] {}};
    }
    std::shared_ptr<TranslationStream> execute(const tl::ExecuteTranslationRequest&, TranslationStreamHandlers) override
    {
        // No stream is needed, as the flight is stopped before it has a plan to execute.
        return nullptr;
    }
    TranslationCall<Frozen<tl::TranslationOperation>> get(const CapabilityRoutingScope&, const tl::TranslationPlanReference&) override
    {
        return {std::make_shared<OneShot<Frozen<tl::TranslationOperation>>>(), [] {}};
    }
    TranslationCall<Frozen<tl::TranslationOperation>> cancel(const CapabilityRoutingScope&,
        const tl::TranslationPlanReference& reference) override
    {
        cancelled.push_back(reference.operation_id());
        return {std::make_shared<OneShot<Frozen<tl::TranslationOperation>>>(), [] {}};
    }

    std::shared_ptr<OneShot<Frozen<tl::PreparedTranslation>>> prepared = std::make_shared<OneShot<Frozen<tl::PreparedTranslation>>>();
    std::vector<std::string> cancelled;
};

TEST(LateTranslationPlan, IsCancelledWhenItArrivesAfterTheStop)
{
    auto gateway = std::make_shared<HeldGateway>();
    TranslationOperationController controller(kTranslationScope, gateway);
    const auto request = textsRequest({"a"});
    auto run = startTask(controller.run({request}));
    EXPECT_EQ(controller.state().phase, TranslationPhase::preparing);
    controller.cancel();
    // No events are pumped here: cancel() itself has to end the run, without waiting for the held
    // answer.
    ASSERT_TRUE(run->done);
    EXPECT_EQ(kindOf(run->error), TranslationFailureKind::cancelled);
    // The operation id comes with the plan, so at this point there is nothing to name in a cancel.
    EXPECT_TRUE(gateway->cancelled.empty());

    // Completing the result resumes the controller at once, so the cancel is recorded before the
    // next line. The stopped flight must still take the late plan's id, or the plan would stay
    // open at the agent.
    gateway->prepared->complete(frozenTranslation(samplePlan(request, "op-late")));
    EXPECT_EQ(gateway->cancelled, std::vector<std::string>{"op-late"});
    EXPECT_EQ(controller.state().phase, TranslationPhase::cancelled);
}

} // namespace
} // namespace tolvane
