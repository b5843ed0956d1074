// The persona through the real client against the fake node agent: what goes on the wire, and a
// change from another device arriving by the watch.

#include "core/identity/persona_provider.h"
#include "core/identity/profile_identity_grpc_gateway.h"
#include "core/identity/profile_space_provider.h"
#include "core/router/route_sources.h"
#include "core/services/grpc_public_failure.h"
#include "core/state/provider_container.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_identity/fake_identity_agent.h"
#include "testing/fake_node_agent/pump_until.h"
#include "tests/core/identity/identity_fixture.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace id = brivanta::facade::identity;
using Reason = IdentityFailureReason;
using test::pumpUntil;

using test::kScope;
// gRPC names a method as package, service and method; the fake server looks up its recorded calls
// by this path.
constexpr const char* kWatch = "/brivanta.facade.identity.ProfileIdentityService/WatchPersona";

// The authority has to match kScope, or the client refuses the payload. Digest and update time
// both follow the revision, so two revisions never look like the same content within these tests.
id::ProfileScopedPersona personaAt(quint64 revision, const char* name)
{
    id::ProfileScopedPersona persona;
    persona.mutable_authority()->set_profile_id("p-1");
    persona.mutable_authority()->set_generation(7);
    persona.set_assistant_name(name);
    persona.set_personality_preset(id::PERSONALITY_PRESET_PROFESSIONAL);
    persona.set_revision(revision);
    persona.set_digest_sha256(std::string(32, char(revision)));
    persona.mutable_updated_at()->set_seconds(1'800'000'000 + qint64(revision));
    return persona;
}

test::UnaryReply<id::PersonaResponse> answer(const id::ProfileScopedPersona& persona)
{
    id::PersonaResponse reply;
    // Must be set: a protobuf bool defaults to false, and the client reads an unsuccessful reply
    // as a refusal even when it carries a persona.
    reply.set_success(true);
    *reply.mutable_persona() = persona;
    return test::UnaryReply<id::PersonaResponse>::success(reply);
}

// An event carries either a persona or a failure; this builds the persona kind.
id::PersonaWatchEvent event(const id::ProfileScopedPersona& persona)
{
    id::PersonaWatchEvent watched;
    *watched.mutable_persona() = persona;
    return watched;
}

// The agent comes first because the gateway is built from its channels, and it is destroyed last
// for the same reason.
class PersonaOverGrpc : public ::testing::Test {
protected:
    test::FakeIdentityAgent agent;
    std::shared_ptr<ProfileIdentityGrpcGateway> gateway = std::make_shared<ProfileIdentityGrpcGateway>(agent.channels);
};

TEST_F(PersonaOverGrpc, AnUpdateSendsTheNormalisedDraftAndAnInvalidOneSendsNothing)
{
    // Queued before the call, so the fake service has its answer ready when the request arrives.
    agent.identity.UpdatePersonaReplies.push(answer(personaAt(4, "Nova")));
    // Untrimmed on purpose. The controller refuses such a draft, but the gateway normalises what
    // it is given: the last CR becomes a line end and is then trimmed away, which leaves
    // "one\ntwo".
    const PersonaDraft typed{QStringLiteral(" Ada "), QStringLiteral(" Nova\t"), PersonaPreset::concise,
        QStringLiteral("one\r\ntwo\r")};
    testing::waitForTask(gateway->updatePersona(kScope, typed, 3, QStringLiteral("req-1")));
    const id::UpdatePersonaRequest sent = *agent.identity.UpdatePersonaRequests.last();
    EXPECT_EQ(sent.request_id(), "req-1");
    // The generation comes from the scope, the expected revision from the call's own argument.
    EXPECT_EQ(sent.expected_profile_generation(), 7u);
    EXPECT_EQ(sent.expected_revision(), 3u);
    EXPECT_EQ(sent.preferred_user_address(), "Ada");
    EXPECT_EQ(sent.assistant_name(), "Nova");
    EXPECT_EQ(sent.personality_preset(), id::PERSONALITY_PRESET_CONCISE);
    EXPECT_EQ(sent.custom_instructions(), "one\ntwo");

    try {
        // Two blanks normalise to an empty name, which validation refuses. No reply is queued for
        // this call because none should be needed.
        testing::waitForTask(gateway->updatePersona(kScope, {QString(), QStringLiteral("  "), PersonaPreset::warm,
            QString()}, 3, QStringLiteral("req-2")));
        FAIL() << "no failure";
    } catch (const IdentityFailure& failure) {
        EXPECT_EQ(failure.reason(), Reason::invalidArgument);
    }
    // Still only the first request, so the invalid draft was stopped on the client's side.
    EXPECT_EQ(agent.identity.UpdatePersonaRequests.size(), 1u);
}

TEST_F(PersonaOverGrpc, AChangeFromAnotherDeviceArrivesByTheWatch)
{
    // The gate holds the stream before its first message. That leaves time to check the loaded
    // state and the watch request before the change arrives.
    auto otherDevice = std::make_shared<test::ReplyGate>();
    agent.identity.GetPersonaReplies.push(answer(personaAt(3, "Tolvane")));
    agent.identity.WatchPersonaScripts.push(test::StreamScript<id::PersonaWatchEvent>()
            .waitFor(otherDevice)
            .message(event(personaAt(5, "Changed elsewhere")))
            .stayOpen());
    // Local to the test, so it is destroyed before the fixture's gateway and agent, while the
    // scripted stream is still open.
    ProviderContainer container{{profileIdentityGatewayProvider.overrideWithValue(
        std::shared_ptr<ProfileIdentityGateway>(gateway))}};
    // Profile and generation must equal those of kScope, since the controller read below belongs
    // to that scope.
    container.read(authStatusProvider)
        .set(AuthStatus{.isLoggedIn = true, .activeProfileId = QStringLiteral("p-1"),
            .profileRuntimeState = ProfileRuntimeState::ready,
                .profileGeneration = static_cast<quint64>(7)});

    PersonaController& persona = container.read(personaProvider(kScope));
    // A stream waiting at the gate proves that the watch was opened, and the watch opens only
    // after the load. The snapshot can therefore be dereferenced below.
    ASSERT_TRUE(pumpUntil([&] { return otherDevice->waiting() == 1; }));
    EXPECT_EQ(persona.state().phase, PersonaPhase::ready);
    EXPECT_EQ(persona.state().snapshot->revision, 3);
    const id::WatchPersonaRequest watched = *agent.identity.WatchPersonaRequests.last();
    EXPECT_EQ(watched.expected_profile_generation(), 7u);
    // The watch continues from the loaded revision 3, so the server need not repeat what the
    // client already holds.
    EXPECT_EQ(watched.after_revision(), 3u);
    const auto calls = agent.server.callsTo(kWatch);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].deadline.has_value());
    // A day, not the unary 30 s: the watch stays open while the page is.
    EXPECT_GT(*calls[0].deadline - std::chrono::system_clock::now(), std::chrono::hours(23));

    otherDevice->open();
    // The condition dereferences the snapshot on every pass, which relies on revision 3 being held
    // already. Going from 3 to 5 is fine: a revision must be higher, not the next number.
    ASSERT_TRUE(pumpUntil([&] { return persona.state().snapshot->revision == 5; }));
    EXPECT_EQ(persona.state().snapshot->draft.assistantName, QStringLiteral("Changed elsewhere"));

    // The user's save now builds on the other device's revision.
    agent.identity.UpdatePersonaReplies.push(answer(personaAt(6, "Mine")));
    EXPECT_TRUE(testing::waitForTask(persona.save({QString(), QStringLiteral("Mine"), PersonaPreset::professional,
        QString()})));
    // The value is 5 and not the 3 that was loaded, because the watched snapshot replaced the base
    // for later saves.
    EXPECT_EQ(agent.identity.UpdatePersonaRequests.last()->expected_revision(), 5u);
    EXPECT_EQ(persona.state().snapshot->revision, 6);
}

TEST_F(PersonaOverGrpc, AWatchFailureEventOrTransportFailureEndsTheWatch)
{
    id::PersonaWatchEvent refused;
    refused.mutable_failure()->set_code(id::IDENTITY_FAILURE_CODE_PROFILE_GENERATION_MISMATCH);
    // The late persona has revision 9, well above the 3 the watch starts from, so it cannot be
    // passed over merely for being old. It must be dropped because the failure event before it
    // ended the watch.
    agent.identity.WatchPersonaScripts.push(
        test::StreamScript<id::PersonaWatchEvent>().message(refused).message(event(personaAt(9, "Late"))).stayOpen());
    // The second stream sends no event at all; only its final status tells the client that
    // something failed.
    agent.identity.WatchPersonaScripts.push(
        test::StreamScript<id::PersonaWatchEvent>().end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));

    // Scripts are used in the order they were pushed: round 0 meets the failure event, round 1 the
    // transport error.
    for (int round = 0; round < 2; ++round) {
        std::vector<PersonaSnapshot> seen;
        std::exception_ptr failure;
        PersonaWatchHandlers handlers;
        // The handlers refer to locals of this round. The watch is declared after those locals and
        // so is destroyed before them.
        handlers.onSnapshot = [&](PersonaSnapshot snapshot) { seen.push_back(snapshot); };
        handlers.onFailure = [&](std::exception_ptr error) { failure = error; };
        auto watch = gateway->watchPersona(kScope, 3, std::move(handlers));
        ASSERT_TRUE(pumpUntil([&] { return failure != nullptr; }));
        EXPECT_TRUE(seen.empty());
        // The exception's type tells the two causes apart: a failure sent by the node agent
        // arrives as IdentityFailure, a broken transport as GrpcPublicFailure. Any other type
        // leaves the test body and fails it.
        try {
            std::rethrow_exception(failure);
        } catch (const IdentityFailure& identity) {
            EXPECT_EQ(round, 0);
            EXPECT_EQ(identity.reason(), Reason::profileGenerationMismatch);
        } catch (const GrpcPublicFailure&) {
            EXPECT_EQ(round, 1);
        }
    }
}

} // namespace
} // namespace tolvane
