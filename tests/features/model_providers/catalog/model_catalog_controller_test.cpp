// The catalogue controller: when it calls, what each answer or failure shows, and that answers
// for an older generation, a cancelled call, another scope or a disposed controller change nothing.

#include "features/model_providers/state/catalog/model_catalog_controller.h"
#include "features/model_providers/state/catalog/model_catalog_providers.h"

#include "tests/features/model_providers/catalog/scripted_catalog_gateway.h"

#include "core/async/guarded_launch.h"
#include "core/services/common_public_failure.h"
#include "core/services/grpc_public_failure.h"
#include "core/state/provider_container.h"
#include "core/state/ref.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

using Phase = ModelCatalogPhase;
using Issue = ProviderModelCatalogIssueCode;

// The scope the controllers under test work in. Its spaceId matters most here: an answer naming
// another space is refused as invalid.
const ModelCatalogAuthority kAuthority{3, QStringLiteral("profile-1"), QStringLiteral("space-1"), 5};

// With the defaults this is an answer the controller accepts: provider p1, the space of kAuthority
// and a scope generation that is not empty. Tests spoil one of these fields to provoke a refusal.
// Equal arguments give equal snapshots, so a call can also serve as the expected value.
ProviderModelCatalogSnapshot snapshotFor(const QString& modelId, ProviderCatalogOutcome outcome = ProviderCatalogOutcome::unspecified,
    Issue issue = Issue::none)
{
    ProviderModelCatalogSnapshot snapshot;
    snapshot.providerId = QStringLiteral("p1");
    snapshot.spaceId = kAuthority.spaceId;
    snapshot.scopeGeneration = QStringLiteral("g3");
    snapshot.outcome = outcome;
    snapshot.issueCode = issue;
    ProviderModelCatalogEntry entry;
    entry.modelId = modelId;
    snapshot.models.append(entry);
    return snapshot;
}

// Failure is named by the caller and Kind is deduced. The exception pointer holds the concrete
// failure type, so handlers that catch by type see the same as with a real throw.
template <class Failure, class Kind>
std::exception_ptr failureOf(Kind kind)
{
    Failure failure;
    failure.kind = kind;
    return std::make_exception_ptr(failure);
}

// Runs the queued first load.
void settleEvents()
{
    QCoreApplication::processEvents();
}

class ModelCatalogControllerTest : public ::testing::Test {
protected:
    // start() only queues the first listing, so the event turn is needed before calls.at(0)
    // exists. With no authority nothing is queued and the turn has no effect.
    std::unique_ptr<ModelCatalogController> make(std::optional<ModelCatalogAuthority> authority = kAuthority)
    {
        auto controller = std::make_unique<ModelCatalogController>(QStringLiteral("p1"), authority, gateway);
        controller->start();
        settleEvents();
        return controller;
    }

    // A controller showing the catalogue with model "first".
    std::unique_ptr<ModelCatalogController> makeReady()
    {
        // Reads call 0, so the gateway must not have recorded any call before. A test that uses
        // this more than once has to clear the calls in between.
        auto controller = make();
        gateway->calls.at(0).request->succeed(snapshotFor(QStringLiteral("first")));
        return controller;
    }

    // Shared with the controllers, so the recorded calls can still be examined after a controller
    // is destroyed.
    std::shared_ptr<ScriptedCatalogGateway> gateway = std::make_shared<ScriptedCatalogGateway>();
};

TEST_F(ModelCatalogControllerTest, WithoutAnAuthorityNothingIsCalled)
{
    auto controller = make(std::nullopt);
    // A missing authority is a state of its own, not a failure: the phase is unavailable and the
    // issue stays none.
    EXPECT_EQ(controller->state(), (ModelCatalogState{Phase::unavailable, std::nullopt, Issue::none}));
    launchGuarded(controller->load(true));
    EXPECT_TRUE(gateway->calls.empty());
}

TEST_F(ModelCatalogControllerTest, FirstListingStartsOnTheNextTurnAndALoadMeanwhileIsIgnored)
{
    auto controller = std::make_unique<ModelCatalogController>(QStringLiteral("p1"), kAuthority, gateway);
    controller->start();
    EXPECT_EQ(controller->state().phase, Phase::loading);
    // The phase is already loading while no call has been made. Code that reads the state right
    // after start() therefore sees the wait, not an empty catalogue.
    EXPECT_TRUE(gateway->calls.empty());
    settleEvents();
    ASSERT_EQ(gateway->calls.size(), 1u);
    EXPECT_EQ(gateway->calls.at(0).providerId, QStringLiteral("p1"));
    EXPECT_FALSE(gateway->calls.at(0).refresh);

    // The second load is dropped, not kept for later: once the first answer is in, the state below
    // is ready and not refreshing.
    launchGuarded(controller->load(true));
    EXPECT_EQ(gateway->calls.size(), 1u);

    // The state is checked right after succeed() without an event turn, so the answer must reach
    // the controller within that call.
    gateway->calls.at(0).request->succeed(snapshotFor(QStringLiteral("first")));
    EXPECT_EQ(controller->state(), (ModelCatalogState{Phase::ready, snapshotFor(QStringLiteral("first")), Issue::none}));

    launchGuarded(controller->load(true));
    ASSERT_EQ(gateway->calls.size(), 2u);
    EXPECT_TRUE(gateway->calls.at(1).refresh);
    // A refresh keeps the earlier snapshot visible until its answer arrives.
    EXPECT_EQ(controller->state().phase, Phase::refreshing);
    EXPECT_EQ(controller->state().snapshot, snapshotFor(QStringLiteral("first")));
}

TEST_F(ModelCatalogControllerTest, EachRefreshAnswerOrFailureShowsItsPhaseIssueAndSnapshot)
{
    // What remains visible after the answer: nothing, the "first" snapshot from makeReady, or the
    // "next" one just delivered.
    enum class Shown { none, previous, answered };
    struct Case {
        const char* name;
        std::function<void(ProviderCatalogRequest&)> answer;
        Issue issue;
        Phase phase;
        Shown shown;
    };
    // The snapshot is captured by value because the returned function runs long after this
    // parameter is gone. The same holds for the failure below.
    const auto answer = [](ProviderModelCatalogSnapshot snapshot) {
        return [snapshot](ProviderCatalogRequest& request) { request.succeed(snapshot); };
    };
    const auto fail = [](std::exception_ptr failure) {
        return [failure](ProviderCatalogRequest& request) { request.fail(failure); };
    };
    const QString next = QStringLiteral("next");
    auto otherSpace = snapshotFor(next);
    otherSpace.spaceId = QStringLiteral("space-2");
    // Wrong space and no generation at once, yet the table expects providerNotFound and not
    // responseInvalid. That issue must be recognised before the scope of the answer is checked.
    auto notFoundElsewhere = snapshotFor(next, ProviderCatalogOutcome::unspecified, Issue::providerNotFound);
    notFoundElsewhere.spaceId = QStringLiteral("space-2");
    notFoundElsewhere.scopeGeneration.clear();
    auto noGeneration = snapshotFor(next);
    noGeneration.scopeGeneration.clear();
    auto otherProvider = snapshotFor(next);
    otherProvider.providerId = QStringLiteral("p2");

    // Phase and snapshot are decided separately. A rate-limited fetch has failed but still shows
    // its models, and so does the outcome failed without any issue. When the answer may belong to
    // another scope, as with discarded, superseded, a wrong space or a transport conflict, nothing
    // stays visible. Other transport failures keep the previous snapshot. A transport notFound
    // becomes internal, since only the answer itself can report providerNotFound. A StateError
    // clears the snapshot, while an unknown exception keeps it.
    const Case cases[] = {
        {"cached, no issue", answer(snapshotFor(next, ProviderCatalogOutcome::cached)), Issue::none, Phase::ready,
            Shown::answered},
        {"discarded", answer(snapshotFor(next, ProviderCatalogOutcome::discarded)), Issue::none, Phase::failed,
            Shown::none},
        {"superseded", answer(snapshotFor(next, ProviderCatalogOutcome::fetched, Issue::superseded)),
            Issue::superseded, Phase::failed, Shown::none},
        {"fetched but rate limited", answer(snapshotFor(next, ProviderCatalogOutcome::fetched, Issue::rateLimited)),
            Issue::rateLimited, Phase::failed, Shown::answered},
        {"fetch failed", answer(snapshotFor(next, ProviderCatalogOutcome::failed)), Issue::none, Phase::failed,
            Shown::answered},
        {"another space", answer(otherSpace), Issue::responseInvalid, Phase::failed, Shown::none},
        {"another provider", answer(otherProvider), Issue::responseInvalid, Phase::failed, Shown::none},
        {"no scope generation", answer(noGeneration), Issue::responseInvalid, Phase::failed, Shown::none},
        {"provider not found, space unchecked", answer(notFoundElsewhere), Issue::providerNotFound, Phase::failed,
            Shown::none},
        {"transport timeout", fail(failureOf<GrpcPublicFailure>(GrpcPublicFailureKind::timeout)), Issue::timeout,
            Phase::failed, Shown::previous},
        {"transport conflict", fail(failureOf<GrpcPublicFailure>(GrpcPublicFailureKind::conflict)),
            Issue::superseded, Phase::failed, Shown::none},
        {"transport refused sign-in", fail(failureOf<GrpcPublicFailure>(GrpcPublicFailureKind::authentication)),
            Issue::credentialRejected, Phase::failed, Shown::previous},
        {"transport not found", fail(failureOf<GrpcPublicFailure>(GrpcPublicFailureKind::notFound)),
            Issue::internal, Phase::failed, Shown::previous},
        {"reply out of quota", fail(failureOf<CommonPublicFailure>(CommonPublicFailureKind::resourceExhausted)),
            Issue::quotaExhausted, Phase::failed, Shown::previous},
        {"reply without snapshot", fail(std::make_exception_ptr(StateError(QStringLiteral("目录响应缺失")))),
            Issue::responseInvalid, Phase::failed, Shown::none},
        {"anything else", fail(std::make_exception_ptr(std::runtime_error("x"))), Issue::internal, Phase::failed,
            Shown::previous},
    };
    for (const Case& c : cases) {
        // All rows share one gateway. Without clearing, makeReady would answer call 0 of the first
        // row again and the counts below would be wrong.
        gateway->calls.clear();
        auto controller = makeReady();
        launchGuarded(controller->load(true));
        ASSERT_EQ(gateway->calls.size(), 2u) << c.name;
        c.answer(*gateway->calls.at(1).request);
        const auto& state = controller->state();
        EXPECT_EQ(state.phase, c.phase) << c.name;
        EXPECT_EQ(state.issue, c.issue) << c.name;
        switch (c.shown) {
        case Shown::none: EXPECT_FALSE(state.snapshot) << c.name; break;
        case Shown::previous: EXPECT_EQ(state.snapshot->models.at(0).modelId, QStringLiteral("first")) << c.name; break;
        case Shown::answered: EXPECT_EQ(state.snapshot->models.at(0).modelId, next) << c.name; break;
        }
        // The call is over: the next load goes out.
        launchGuarded(controller->load());
        // Three calls are the first listing, the refresh and this load. The count would stay at 2
        // if the controller still believed the refresh to be running.
        EXPECT_EQ(gateway->calls.size(), 3u) << c.name;
    }
}

TEST_F(ModelCatalogControllerTest, WithoutAConnectionALoadFailsAtOnceWithoutSnapshot)
{
    auto controller = makeReady();
    gateway->connected = false;
    launchGuarded(controller->load(true));
    // The same result as a StateError in the table: the issue is responseInvalid and "first" is no
    // longer shown.
    EXPECT_EQ(controller->state(), (ModelCatalogState{Phase::failed, std::nullopt, Issue::responseInvalid}));
}

TEST_F(ModelCatalogControllerTest, CancelShowsCancelledAtOnceAndTheLateAnswerChangesNothing)
{
    auto controller = makeReady();
    launchGuarded(controller->load(true));
    // A copy, so the call can still be answered after later loads have added to the list.
    auto abandoned = gateway->calls.at(1);
    launchGuarded(controller->cancel());
    EXPECT_EQ(*abandoned.cancels, 1);
    // Unlike a failed scope check, cancelling keeps the previous snapshot. The phase has changed
    // before any answer came.
    EXPECT_EQ(controller->state(), (ModelCatalogState{Phase::cancelled, snapshotFor(QStringLiteral("first")), Issue::cancelled}));

    // The late success must not bring back ready or replace the snapshot.
    abandoned.request->succeed(snapshotFor(QStringLiteral("late")));
    EXPECT_EQ(controller->state().phase, Phase::cancelled);

    // A cancel without a call does nothing; a new load goes out and its answer counts.
    launchGuarded(controller->cancel());
    launchGuarded(controller->load());
    ASSERT_EQ(gateway->calls.size(), 3u);
    gateway->calls.at(2).request->succeed(snapshotFor(QStringLiteral("again")));
    EXPECT_EQ(controller->state().snapshot->models.at(0).modelId, QStringLiteral("again"));
}

TEST_F(ModelCatalogControllerTest, DisposalCancelsTheCallAndItsAnswerIsDropped)
{
    auto controller = make();
    auto call = gateway->calls.at(0);
    controller->dispose();
    EXPECT_EQ(*call.cancels, 1);
    // Disposal publishes nothing: the phase stays loading instead of turning to cancelled, which
    // is what cancel() would show.
    EXPECT_EQ(controller->state().phase, Phase::loading);
    launchGuarded(controller->load());
    EXPECT_EQ(gateway->calls.size(), 1u);

    // Destroyed with a call in flight: the call is stopped too.
    auto other = make();
    // Index 1, because both controllers record into the same gateway and call 0 belongs to the
    // disposed one.
    auto second = gateway->calls.at(1);
    other.reset();
    EXPECT_EQ(*second.cancels, 1);
}

using AuthorityHolder = StateHolder<std::optional<ModelCatalogAuthority>>;
// Holds an authority that a test can change while the container is alive. It starts with
// kAuthority.
const NotifierProvider<AuthorityHolder> testAuthorityProvider{
    "testAuthorityProvider", [](Ref&) { return std::make_unique<AuthorityHolder>(kAuthority); }};

TEST_F(ModelCatalogControllerTest, AScopeChangeReplacesTheControllerAndDropsTheOldAnswer)
{
    // The authority override watches the holder above, so setState on it travels the same way as a
    // real scope change and rebuilds whatever depends on it.
    ProviderContainer container({
        providerCatalogGatewayProvider.overrideWithValue(gateway),
        modelCatalogAuthorityProvider.overrideWith(
            [](Ref& ref) { return ref.watch(testAuthorityProvider); }),
    });
    container.read(modelCatalogProvider(QStringLiteral("p1")));
    settleEvents();
    ASSERT_EQ(gateway->calls.size(), 1u);
    auto old = gateway->calls.at(0);

    auto moved = kAuthority;
    moved.spaceId = QStringLiteral("space-2");
    container.read(testAuthorityProvider).setState(moved);
    // The old call is cancelled by the change itself, before anyone reads the catalogue provider
    // again.
    EXPECT_EQ(*old.cancels, 1);

    // The controller has to be read anew, because the one from the first read has been replaced.
    auto& fresh = container.read(modelCatalogProvider(QStringLiteral("p1")));
    EXPECT_EQ(fresh.state().phase, Phase::loading);
    settleEvents();
    ASSERT_EQ(gateway->calls.size(), 2u);
    // Answered only after the new call is out, so the new controller must not take the old answer
    // for its own.
    old.request->succeed(snapshotFor(QStringLiteral("old")));
    EXPECT_EQ(fresh.state().phase, Phase::loading);

    auto answer = snapshotFor(QStringLiteral("new"));
    // snapshotFor fills in space-1, which the new controller would refuse as responseInvalid. The
    // answer needs the space of the new authority.
    answer.spaceId = QStringLiteral("space-2");
    gateway->calls.at(1).request->succeed(answer);
    EXPECT_EQ(fresh.state(), (ModelCatalogState{Phase::ready, answer, Issue::none}));

    // Losing the authority leads to the same state as starting without one.
    container.read(testAuthorityProvider).setState(std::nullopt);
    EXPECT_EQ(container.read(modelCatalogProvider(QStringLiteral("p1"))).state(),
        (ModelCatalogState{Phase::unavailable, std::nullopt, Issue::none}));
}

} // namespace
} // namespace tolvane
