// The recovery controller against the fake recovery service over a real channel: load and watch,
// the snapshots it refuses, single read recoveries, reloads on reconnection, and late answers of
// an older generation or an older authority dropped.

#include "core/workspace/active_space_providers.h"
#include "core/state/provider_container.h"
#include "features/recovery/data/recovery_grpc_gateway.h"
#include "features/recovery/state/recovery_providers.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_recovery/fake_recovery_service.h"
#include "testing/fake_recovery/recovery_messages.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;
using test::ReplyGate;
using test::StreamScript;
using test::UnaryReply;
using Phase = RecoveryPhase;
using Code = RecoveryFailureReasonCode;
namespace rpb = brivanta::facade::recovery;

// Stands behind the active space revision, so that a test can move the space from 7 to another
// revision and thereby change the authority.
const NotifierProvider<StateHolder<qint64>> testSpaceRevision{
    "testSpaceRevision", [](Ref&) { return std::make_unique<StateHolder<qint64>>(7); }};

// Profile, generation and space stay fixed, so two of these authorities differ in the space
// revision alone.
RecoveryAuthority authorityAt(qint64 spaceRevision)
{
    return {{QStringLiteral("p-1"), 3}, QStringLiteral("space-a"), spaceRevision};
}

// The first number is the revision of the snapshot itself, the second the space revision it was
// taken under. The two advance independently.
rpb::RecoverySnapshot message(std::uint64_t revision, std::uint64_t spaceRevision = 7)
{
    return test::recoveryMessage({"p-1", 3, "space-a", spaceRevision}, revision);
}

// LAN offline (read recovery allowed), model source offline but manual only, local offline but
// inactive, dht offline.
rpb::RecoverySnapshot degraded(std::uint64_t revision)
{
    // Each domain also carries its own revision, the last argument here. It is 2 for the four
    // domains that are down, and the watch cases below step back from it or move past it.
    auto m = message(revision);
    test::setDomainDown(m, rpb::RECOVERY_FAULT_DOMAIN_LAN, rpb::RECOVERY_CONNECTIVITY_STATE_OFFLINE,
                        rpb::RECOVERY_FAILURE_REASON_UNREACHABLE, 2);
    test::setDomainDown(m, rpb::RECOVERY_FAULT_DOMAIN_MODEL_SOURCE, rpb::RECOVERY_CONNECTIVITY_STATE_OFFLINE,
                        rpb::RECOVERY_FAILURE_REASON_UNREACHABLE, 2);
    // Domains are addressed by their position in the message: 1 is the model source and 4 is
    // local. These edits depend on the order in which recoveryMessage fills them.
    m.mutable_domains(1)->set_replay_policy(rpb::RECOVERY_REPLAY_POLICY_SIDE_EFFECT_MANUAL_ONLY);
    test::setDomainDown(m, rpb::RECOVERY_FAULT_DOMAIN_LOCAL, rpb::RECOVERY_CONNECTIVITY_STATE_OFFLINE,
                        rpb::RECOVERY_FAILURE_REASON_UNREACHABLE, 2);
    m.mutable_domains(4)->set_applicability(rpb::RECOVERY_DOMAIN_APPLICABILITY_INACTIVE);
    test::setDomainDown(m, rpb::RECOVERY_FAULT_DOMAIN_DHT, rpb::RECOVERY_CONNECTIVITY_STATE_OFFLINE,
                        rpb::RECOVERY_FAILURE_REASON_UNREACHABLE, 2);
    return m;
}

// A watch that sends nothing and never ends. Tests that are not about the watch need it, because a
// stream that ends puts the controller into the failed phase.
StreamScript<rpb::RecoveryWatchEvent> openWatch()
{
    return StreamScript<rpb::RecoveryWatchEvent>().stayOpen();
}

class RecoveryControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service is registered before the server starts, and the channel is made once there
        // is a running server to reach.
        server.addService(&recovery);
        server.start();
        channels.channel = test::channelTo(server);
        newContainer();
    }

    void newContainer()
    {
        // The old container goes first. Assigning the new one directly would build it while the
        // old controllers were still alive and calling the same server.
        container.reset();
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            profileIdentityScopeProvider.overrideWithValue(ProfileIdentityScope{QStringLiteral("p-1"), 3}),
            activeSpaceIdProvider.overrideWithValue(QStringLiteral("space-a")),
            activeSpaceRevisionProvider.overrideWith([](Ref& ref) { return ref.watch(testSpaceRevision); }),
            recoveryGatewayProvider.overrideWithValue(gateway),
            recoveryTransportStatusProvider.overrideWith([](Ref&) {
                return std::make_unique<RecoveryTransportStatus>(NodeAgentConnectionStatus::connected);
            }),
            recoveryRequestIdProvider.overrideWithValue(std::function<QString()>([this] {
                // The counter belongs to the fixture, so the numbers continue when a test replaces
                // the container.
                return QStringLiteral("req-%1").arg(++requestIds);
            })),
        });
    }

    // The first read creates the controller and so starts its load. Tests therefore queue their
    // replies before they call this.
    std::optional<RecoveryState> state() { return container->read(currentRecoveryStateProvider); }
    RecoveryController& controller(qint64 spaceRevision = 7)
    {
        return container->read(recoveryControllerProvider(authorityAt(spaceRevision)));
    }
    bool settlesIn(Phase phase)
    {
        return test::pumpUntil([&] { return state() && state()->phase == phase; });
    }
    // Gives -1 when a state exists but holds no snapshot. It must not be called while there is no
    // state at all.
    qint64 heldRevision() { return state()->snapshot ? state()->snapshot->revision : -1; }

    // Destruction runs from the bottom up: the container with its controllers goes first, then the
    // gateway, the channel and the server, and the service last.
    test::FakeRecoveryService recovery;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    std::shared_ptr<RecoveryGateway> gateway = std::make_shared<RecoveryGrpcGateway>(channels);
    int requestIds = 0;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(RecoveryControllerTest, TheGatewayMapsRefusalsTransportErrorsAndAMissingChannel)
{
    rpb::RecoverySnapshotResponse successWithoutSnapshot;
    successWithoutSnapshot.set_success(true);
    rpb::RecoverySnapshotResponse refused;
    refused.set_failure_code(rpb::RECOVERY_FAILURE_CODE_SPACE_REVISION_MISMATCH);
    // The replies are served in the order they are queued, one for each getSnapshot call below.
    recovery.GetRecoverySnapshotReplies.push(UnaryReply<rpb::RecoverySnapshotResponse>::success(successWithoutSnapshot));
    recovery.GetRecoverySnapshotReplies.push(UnaryReply<rpb::RecoverySnapshotResponse>::success(refused));
    recovery.GetRecoverySnapshotReplies.push(
        UnaryReply<rpb::RecoverySnapshotResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    // Returns the code of the refusal. The transport code at the end stands for "nothing was
    // thrown", which none of the expectations accepts.
    const auto codeOf = [this] {
        try {
            waitForTask(gateway->getSnapshot(authorityAt(7)));
        } catch (const RecoveryFailure& failure) {
            return failure.code();
        }
        return Code::transport;
    };
    // A reply that claims success but has no snapshot breaks the protocol, while an explicit
    // refusal keeps its own code.
    EXPECT_EQ(codeOf(), Code::protocolViolation);
    EXPECT_EQ(codeOf(), Code::spaceRevisionMismatch);
    // A gRPC error leaves the gateway as a different exception type, not as a recovery refusal. In
    // the controller tests a broken stream shows up as the transport code.
    EXPECT_THROW(waitForTask(gateway->getSnapshot(authorityAt(7))), GrpcPublicFailure);

    try {
        // The gateway rejects this domain before anything is sent, which the empty request list
        // confirms.
        waitForTask(gateway->requestReadRecovery(authorityAt(7), RecoveryFaultDomain::dht, QStringLiteral("r")));
        ADD_FAILURE() << "dht was sent";
    } catch (const RecoveryFailure& failure) {
        EXPECT_EQ(failure.code(), Code::replayForbidden);
    }
    EXPECT_EQ(recovery.RequestReadRecoveryRequests.size(), 0u);

    // The gateway asks the provider for its channel on each call, so removing the channel affects
    // a gateway that already exists. The watch throws from the call itself, with no task to wait
    // for.
    channels.channel.reset();
    EXPECT_THROW(waitForTask(gateway->getSnapshot(authorityAt(7))), ChannelNotInitializedError);
    EXPECT_THROW(gateway->watchSnapshots(authorityAt(7), 0, {}), ChannelNotInitializedError);
}

TEST_F(RecoveryControllerTest, LoadsFollowsTheWatchAndFailsWhenTheWatchEnds)
{
    auto gate = std::make_shared<ReplyGate>();
    recovery.GetRecoverySnapshotReplies.push(UnaryReply<rpb::RecoverySnapshotResponse>::success(test::snapshotReply(message(1))));
    auto newer = message(2);
    test::setDomainDown(newer, rpb::RECOVERY_FAULT_DOMAIN_LAN, rpb::RECOVERY_CONNECTIVITY_STATE_DEGRADED,
                        rpb::RECOVERY_FAILURE_REASON_BACKOFF, 2);
    // The stream delivers revision 2 and then waits at the gate, so the test decides when it ends.
    recovery.WatchRecoverySnapshotScripts.push(
        StreamScript<rpb::RecoveryWatchEvent>().message(test::watchEvent(newer)).waitFor(gate));

    EXPECT_EQ(state()->phase, Phase::loading);
    // The phase alone is not enough to wait for, since the controller may already be ready with
    // revision 1 from the load.
    ASSERT_TRUE(test::pumpUntil([&] { return state()->phase == Phase::ready && heldRevision() == 2; }));
    EXPECT_EQ(container->read(shellRecoveryProjectionProvider)->phase, RecoveryShellPhase::degraded);

    const auto get = recovery.GetRecoverySnapshotRequests.last();
    EXPECT_EQ(get->expected_profile_generation(), 3u);
    EXPECT_EQ(get->expected_space_id(), "space-a");
    EXPECT_EQ(get->expected_space_revision(), 7u);
    // The watch continues from the loaded snapshot, so it asks for what comes after revision 1.
    EXPECT_EQ(recovery.WatchRecoverySnapshotRequests.last()->after_revision(), 1u);
    // Deadlines: 30 s for the load, 24 hours for the watch.
    const auto now = std::chrono::system_clock::now();
    const auto load = server.callsTo(RecoveryGrpcGateway::kGetRecoverySnapshot);
    const auto watch = server.callsTo(RecoveryGrpcGateway::kWatchRecoverySnapshot);
    ASSERT_EQ(load.size(), 1u);
    ASSERT_EQ(watch.size(), 1u);
    // The time is taken after the calls were made, so what is left of the load's deadline is at
    // most 30 s. The lower bound leaves 5 s for a slow run.
    EXPECT_LE(*load[0].deadline - now, std::chrono::seconds(30));
    EXPECT_GT(*load[0].deadline - now, std::chrono::seconds(25));
    EXPECT_GT(*watch[0].deadline - now, std::chrono::hours(23));

    gate->open();  // the server ends the stream without an error
    // Even a clean end counts as a transport failure, because the controller would otherwise stop
    // following changes unnoticed. The last snapshot stays available.
    ASSERT_TRUE(settlesIn(Phase::failed));
    EXPECT_EQ(state()->failure->code(), Code::transport);
    EXPECT_EQ(heldRevision(), 2);
    EXPECT_EQ(container->read(shellRecoveryProjectionProvider)->phase, RecoveryShellPhase::actionRequired);
}

TEST_F(RecoveryControllerTest, WatchSnapshotsThatDoNotContinueTheHeldOneFailTheController)
{
    struct Case {
        const char* name;
        rpb::RecoveryWatchEvent event;
        Phase phase;
        Code code;
    };
    // The variants start from revision 6, one above the held 5, so that the changed domain alone
    // decides whether each is accepted.
    auto sameDomainNewState = degraded(6);
    // The state changes while the domain keeps revision 2. A domain may change only together with
    // a higher revision of its own.
    sameDomainNewState.mutable_domains(2)->set_state(rpb::RECOVERY_CONNECTIVITY_STATE_DEGRADED);
    auto domainGoesBack = degraded(6);
    domainGoesBack.mutable_domains(2)->set_revision(1);
    auto domainMovesOn = degraded(6);
    // The valid counterpart: the LAN goes from offline at domain revision 2 to online at 3.
    test::setDomainDown(domainMovesOn, rpb::RECOVERY_FAULT_DOMAIN_LAN, rpb::RECOVERY_CONNECTIVITY_STATE_ONLINE,
                        rpb::RECOVERY_FAILURE_REASON_UNSPECIFIED, 3);
    rpb::RecoveryWatchEvent failureEvent;
    failureEvent.mutable_failure()->set_code(rpb::RECOVERY_FAILURE_CODE_RECOVERY_UNAVAILABLE);

    // The held snapshot is degraded(5) in each case. A successor needs a higher revision, the same
    // authority and no domain going backwards. The code in the last row is not compared, since
    // that case ends ready.
    const std::vector<Case> cases{
        {"the held revision, identical", test::watchEvent(degraded(5)), Phase::failed, Code::protocolViolation},
        {"a lower revision", test::watchEvent(degraded(4)), Phase::failed, Code::protocolViolation},
        {"a domain revision going back", test::watchEvent(domainGoesBack), Phase::failed, Code::protocolViolation},
        {"same domain revision, other state", test::watchEvent(sameDomainNewState), Phase::failed,
         Code::protocolViolation},
        {"another space revision", test::watchEvent(test::recoveryMessage({"p-1", 3, "space-a", 8}, 6)),
         Phase::failed, Code::protocolViolation},
        {"an empty event", rpb::RecoveryWatchEvent(), Phase::failed, Code::protocolViolation},
        {"a failure event", failureEvent, Phase::failed, Code::recoveryUnavailable},
        {"a domain moving on", test::watchEvent(domainMovesOn), Phase::ready, Code::transport},
    };
    for (const auto& c : cases) {
        // Both replies are queued before the new container exists, because reading its state
        // starts the load. A fresh container for each case keeps one failure from reaching the
        // next.
        recovery.GetRecoverySnapshotReplies.push(
            UnaryReply<rpb::RecoverySnapshotResponse>::success(test::snapshotReply(degraded(5))));
        recovery.WatchRecoverySnapshotScripts.push(StreamScript<rpb::RecoveryWatchEvent>().message(c.event).stayOpen());
        newContainer();
        ASSERT_TRUE(test::pumpUntil([&] {
            // The controller is ready as soon as revision 5 is loaded, so the accepted case must
            // also wait for 6 to arrive.
            return state()->phase == c.phase && (c.phase != Phase::ready || heldRevision() == 6);
        })) << c.name;
        if (c.phase == Phase::failed) {
            EXPECT_EQ(state()->failure->code(), c.code) << c.name;
            // A rejected event does not replace the held snapshot, which remains at 5.
            EXPECT_EQ(heldRevision(), 5) << c.name;
        }
    }
}

TEST_F(RecoveryControllerTest, ReadRecoveryRunsOnceForAnEligibleDomainAndAcceptsTheHeldRevision)
{
    recovery.GetRecoverySnapshotReplies.push(UnaryReply<rpb::RecoverySnapshotResponse>::success(test::snapshotReply(degraded(5))));
    recovery.WatchRecoverySnapshotScripts.push(openWatch());
    ASSERT_TRUE(settlesIn(Phase::ready));
    const RecoveryState loaded = *state();

    // None of these qualifies: dht cannot be requested, the Java server is not down in this
    // snapshot, the model source allows manual replay only, and local is inactive. Each gives
    // false without a request or a change of state.
    for (auto domain : {RecoveryFaultDomain::dht, RecoveryFaultDomain::javaServer, RecoveryFaultDomain::modelSource,
                        RecoveryFaultDomain::local}) {
        EXPECT_FALSE(waitForTask(controller().requestReadRecovery(domain))) << qPrintable(toString(domain));
    }
    EXPECT_EQ(recovery.RequestReadRecoveryRequests.size(), 0u);
    EXPECT_EQ(*state(), loaded);

    // The gate holds the reply back, so the retrying phase can be observed.
    auto gate = std::make_shared<ReplyGate>();
    recovery.RequestReadRecoveryReplies.push(
        UnaryReply<rpb::RequestReadRecoveryResponse>::success(test::readRecoveryReply(degraded(5)), gate));
    // The call runs up to its request before anyone waits for it, so the state already shows the
    // retry on the next line.
    auto running = controller().requestReadRecovery(RecoveryFaultDomain::lan);
    EXPECT_EQ(state()->phase, Phase::retrying);
    EXPECT_EQ(state()->retryingDomain, RecoveryFaultDomain::lan);
    // The shell keeps reporting offline during the retry, since the snapshot still has the LAN
    // down.
    EXPECT_EQ(container->read(shellRecoveryProjectionProvider)->phase, RecoveryShellPhase::offline);
    EXPECT_FALSE(waitForTask(controller().requestReadRecovery(RecoveryFaultDomain::lan)));  // one at a time
    gate->open();
    EXPECT_TRUE(waitForTask(std::move(running)));

    // The reply repeats held revision 5 and is accepted. The watch treats the same repetition as a
    // protocol violation.
    EXPECT_EQ(state()->phase, Phase::ready);
    EXPECT_EQ(state()->snapshot, loaded.snapshot);
    const auto sent = recovery.RequestReadRecoveryRequests.all();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].domain(), rpb::RECOVERY_FAULT_DOMAIN_LAN);
    // The first id is still unused here, so neither the rejected domains nor the second call
    // during the retry took one.
    EXPECT_EQ(sent[0].request_id(), "req-1");
    EXPECT_EQ(sent[0].expected_space_revision(), 7u);

    rpb::RequestReadRecoveryResponse refused;
    refused.set_failure_code(rpb::RECOVERY_FAILURE_CODE_REQUEST_CONFLICT);
    recovery.RequestReadRecoveryReplies.push(UnaryReply<rpb::RequestReadRecoveryResponse>::success(refused));
    // A refusal by the server gives false rather than an exception. Its code moves into the state
    // and the retrying domain is cleared.
    EXPECT_FALSE(waitForTask(controller().requestReadRecovery(RecoveryFaultDomain::lan)));
    EXPECT_EQ(state()->phase, Phase::failed);
    EXPECT_EQ(state()->failure->code(), Code::requestConflict);
    EXPECT_EQ(state()->retryingDomain, std::nullopt);
}

TEST_F(RecoveryControllerTest, ALateLoadOfAnOlderGenerationIsDropped)
{
    recovery.GetRecoverySnapshotReplies.push(UnaryReply<rpb::RecoverySnapshotResponse>::success(test::snapshotReply(message(1))));
    // Each reload may open another watch, so the open stream is set as the fallback instead of
    // being queued once.
    recovery.WatchRecoverySnapshotScripts.setFallback(openWatch());
    ASSERT_TRUE(settlesIn(Phase::ready));

    auto gate = std::make_shared<ReplyGate>();
    recovery.GetRecoverySnapshotReplies.push(
        UnaryReply<rpb::RecoverySnapshotResponse>::success(test::snapshotReply(message(9)), gate));
    recovery.GetRecoverySnapshotReplies.push(UnaryReply<rpb::RecoverySnapshotResponse>::success(test::snapshotReply(message(2))));
    auto late = controller().reload();
    // The first reload must have reached the gate before the second starts. Otherwise the second
    // could take the held reply meant for the first.
    ASSERT_TRUE(test::pumpUntil([&] { return gate->waiting() == 1; }));
    auto fresh = controller().reload();
    waitForTask(std::move(fresh));
    EXPECT_EQ(heldRevision(), 2);

    // The late answer carries revision 9, higher than the held 2, so comparing revisions would let
    // it in. It has to be dropped because a newer load has started.
    gate->open();
    // The overtaken reload still completes, it just leaves the state alone.
    waitForTask(std::move(late));
    EXPECT_EQ(state()->phase, Phase::ready);
    EXPECT_EQ(heldRevision(), 2);
}

TEST_F(RecoveryControllerTest, ANewAuthorityGetsANewControllerAndTheOldOnesLateAnswerIsDropped)
{
    auto gate = std::make_shared<ReplyGate>();
    // The held reply belongs to space revision 7 and the one queued after it to 8, so the requests
    // must arrive in that order.
    recovery.GetRecoverySnapshotReplies.push(
        UnaryReply<rpb::RecoverySnapshotResponse>::success(test::snapshotReply(message(9)), gate));
    recovery.GetRecoverySnapshotReplies.push(
        UnaryReply<rpb::RecoverySnapshotResponse>::success(test::snapshotReply(message(1, 8))));
    recovery.WatchRecoverySnapshotScripts.setFallback(openWatch());

    EXPECT_EQ(state()->phase, Phase::loading);
    // The pointer becomes null when the controller is destroyed, which shows that the old one is
    // really gone.
    QPointer<RecoveryController> old(&controller(7));
    ASSERT_TRUE(test::pumpUntil([&] { return gate->waiting() == 1; }));

    // The new space revision gives a new authority, and with it a separate controller that loads
    // for itself.
    container->read(testSpaceRevision).setState(8);
    ASSERT_TRUE(test::pumpUntil([&] { return state()->phase == Phase::ready; }));
    EXPECT_EQ(state()->snapshot->authority, authorityAt(8));
    EXPECT_EQ(recovery.GetRecoverySnapshotRequests.last()->expected_space_revision(), 8u);

    gate->open();
    // Waits until the reply has left the gate and the old controller is destroyed, though the
    // answer may still be on its way to the client.
    ASSERT_TRUE(test::pumpUntil([&] { return gate->waiting() == 0 && !old; }));
    // A round trip after the late answer; its reply is ready before the call can reach the server.
    recovery.GetRecoverySnapshotReplies.push(
        UnaryReply<rpb::RecoverySnapshotResponse>::success(test::snapshotReply(message(1, 8))));
    // Completing another call on the same channel gives the late answer time to arrive before the
    // state is checked again.
    waitForTask(controller(8).reload());
    ASSERT_EQ(state()->phase, Phase::ready);
    EXPECT_EQ(state()->snapshot->authority, authorityAt(8));
}

TEST_F(RecoveryControllerTest, ReconnectingReloadsAndAFailedControllerAcceptsALowerRevision)
{
    recovery.GetRecoverySnapshotReplies.push(UnaryReply<rpb::RecoverySnapshotResponse>::success(test::snapshotReply(message(5))));
    // The load succeeds first and then the watch breaks with an error, which leaves a failed
    // controller holding revision 5.
    recovery.WatchRecoverySnapshotScripts.push(StreamScript<rpb::RecoveryWatchEvent>().end(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "gone")));
    ASSERT_TRUE(settlesIn(Phase::failed));
    EXPECT_EQ(state()->failure->code(), Code::transport);
    // The failure alone triggers no new load; the controller waits for the connection to come
    // back.
    EXPECT_EQ(recovery.GetRecoverySnapshotRequests.size(), 1u);

    auto& transport = container->read(recoveryTransportStatusProvider);
    transport.setState(NodeAgentConnectionStatus::connected);  // no change: nothing happens
    // Losing the connection does not reload either, so the request count stays at 1.
    transport.setState(NodeAgentConnectionStatus::error);
    EXPECT_EQ(recovery.GetRecoverySnapshotRequests.size(), 1u);

    // The reply and the watch are queued before the status changes, because the change to
    // connected starts the reload.
    recovery.GetRecoverySnapshotReplies.push(UnaryReply<rpb::RecoverySnapshotResponse>::success(test::snapshotReply(message(2))));
    recovery.WatchRecoverySnapshotScripts.push(openWatch());
    transport.setState(NodeAgentConnectionStatus::connected);
    ASSERT_TRUE(settlesIn(Phase::ready));
    // Revision 2 is below the held 5 and a watch event with it would be refused. A load after a
    // failure starts over and accepts it.
    EXPECT_EQ(heldRevision(), 2);
    EXPECT_EQ(recovery.GetRecoverySnapshotRequests.size(), 2u);
}

}  // namespace
}  // namespace tolvane
