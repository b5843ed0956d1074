/*
 * Checks how persona messages from the wire become snapshots, or are refused with an
 * IdentityFailure. Replies and watch events are first read for a failure, and only then is their
 * persona checked against the caller's scope and the field rules. A payload that breaks a rule is
 * refused as a whole with protocolViolation and never repaired. The tests start from one valid
 * persona and turn the thrown failure into a value they can compare.
 */
#include "core/identity/persona_reply.h"
#include "tests/core/identity/identity_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

namespace id = brivanta::facade::identity;
using Reason = IdentityFailureReason;

using test::kScope;

// Valid in every field and owned by kScope, so a case that changes one field can be refused for
// that field only. The instructions contain LF and tab because both are allowed there.
id::ProfileScopedPersona goodPersona()
{
    id::ProfileScopedPersona persona;
    persona.mutable_authority()->set_profile_id("p-1");
    persona.mutable_authority()->set_generation(7);
    persona.set_preferred_user_address("Ada");
    persona.set_assistant_name("Tolvane");
    persona.set_personality_preset(id::PERSONALITY_PRESET_WARM);
    persona.set_custom_instructions("Be brief.\n\tCite sources.");
    persona.set_revision(5);
    persona.set_digest_sha256(std::string(32, '\x01'));
    persona.mutable_updated_at()->set_seconds(1'800'000'000);
    return persona;
}

// An empty result means that the read did not throw. Exceptions of other types pass through and
// fail the test.
std::optional<Reason> failureOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const IdentityFailure& failure) {
        // Holds for every failure read here: the reason is all it carries, with no message text.
        EXPECT_TRUE(failure.message().isEmpty());
        return failure.reason();
    }
    return std::nullopt;
}

TEST(PersonaReply, AWellFormedPersonaOfTheCallerBecomesTheSnapshot)
{
    id::PersonaResponse reply;
    reply.set_success(true);
    *reply.mutable_persona() = goodPersona();
    const PersonaSnapshot snapshot = personaFromReply(reply, kScope);
    EXPECT_EQ(snapshot.scope, kScope);
    EXPECT_EQ(snapshot.draft, (PersonaDraft{QStringLiteral("Ada"), QStringLiteral("Tolvane"), PersonaPreset::warm,
        QStringLiteral("Be brief.\n\tCite sources.")}));
    EXPECT_EQ(snapshot.revision, 5);
    // The digest is kept as 32 raw bytes, not as hex text.
    EXPECT_EQ(snapshot.digestSha256, QByteArray(32, '\x01'));
    EXPECT_EQ(snapshot.updatedAt.toSecsSinceEpoch(), 1'800'000'000);
}

TEST(PersonaReply, AnyBrokenRuleOrForeignAuthorityRefusesTheWholePayload)
{
    // Several rows sit just past a limit. 1 << 63 is one more than the largest qint64 and would
    // turn negative if simply cast; the update time is one second after the end of year 9999,
    // where the protobuf timestamp range stops. Preset 9 tests a number the enum does not define,
    // which proto3 passes on to the reader.
    const struct {
        const char* name;
        std::function<void(id::ProfileScopedPersona&)> change;
    } cases[] = {
        {"no authority", [](auto& p) { p.clear_authority(); }},
        {"another profile", [](auto& p) { p.mutable_authority()->set_profile_id("p-2"); }},
        {"another generation", [](auto& p) { p.mutable_authority()->set_generation(8); }},
        {"untrimmed profile id", [](auto& p) { p.mutable_authority()->set_profile_id(" p-1"); }},
        {"generation 0", [](auto& p) { p.mutable_authority()->set_generation(0); }},
        {"preset unspecified", [](auto& p) { p.set_personality_preset(id::PERSONALITY_PRESET_UNSPECIFIED); }},
        {"preset unknown", [](auto& p) { p.set_personality_preset(static_cast<id::PersonalityPreset>(9)); }},
        {"name with leading blank", [](auto& p) { p.set_assistant_name(" Tolvane"); }},
        {"empty name", [](auto& p) { p.set_assistant_name(""); }},
        {"instructions with CR", [](auto& p) { p.set_custom_instructions("a\r\nb"); }},
        {"revision 0", [](auto& p) { p.set_revision(0); }},
        {"revision beyond the signed range", [](auto& p) { p.set_revision(quint64(1) << 63); }},
        {"digest 31 bytes", [](auto& p) { p.set_digest_sha256(std::string(31, '\x01')); }},
        {"digest 33 bytes", [](auto& p) { p.set_digest_sha256(std::string(33, '\x01')); }},
        {"no update time", [](auto& p) { p.clear_updated_at(); }},
        {"update time out of range", [](auto& p) { p.mutable_updated_at()->set_seconds(253'402'300'800); }},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that changes do not add up.
        id::ProfileScopedPersona persona = goodPersona();
        c.change(persona);
        EXPECT_EQ(failureOf([&] { personaFromPayload(persona, kScope); }), Reason::protocolViolation) << c.name;
    }
    // The caller's own scope with a leading blank never matches a payload.
    const ProfileIdentityScope blanked{QStringLiteral(" p-1"), 7};
    id::ProfileScopedPersona persona = goodPersona();
    // Caller and payload now agree exactly on id and generation, so a plain comparison would let
    // this through. It is refused because the id itself is untrimmed.
    persona.mutable_authority()->set_profile_id(" p-1");
    EXPECT_EQ(failureOf([&] { personaFromPayload(persona, blanked); }), Reason::protocolViolation);
}

TEST(PersonaReply, RefusedRepliesAndWatchFailuresCarryTheNodeAgentsReason)
{
    const struct {
        // A plain int, so that 42, which the enum does not define, fits in the same table.
        int code;
        Reason reason;
    } cases[] = {
        {id::IDENTITY_FAILURE_CODE_INVALID_ARGUMENT, Reason::invalidArgument},
        {id::IDENTITY_FAILURE_CODE_PROFILE_GENERATION_MISMATCH, Reason::profileGenerationMismatch},
        {id::IDENTITY_FAILURE_CODE_REVISION_CONFLICT, Reason::revisionConflict},
        {id::IDENTITY_FAILURE_CODE_REQUEST_CONFLICT, Reason::requestConflict},
        {id::IDENTITY_FAILURE_CODE_PROFILE_UNAVAILABLE, Reason::profileUnavailable},
        {id::IDENTITY_FAILURE_CODE_SPACE_UNAVAILABLE, Reason::spaceUnavailable},
        {id::IDENTITY_FAILURE_CODE_INTERNAL, Reason::internal},
        {id::IDENTITY_FAILURE_CODE_UNSPECIFIED, Reason::protocolViolation},
        {42, Reason::protocolViolation},
    };
    for (const auto& c : cases) {
        // The refused reply also carries a valid persona, to show that the success flag decides
        // and the payload is then ignored.
        id::PersonaResponse refused;
        refused.set_success(false);
        *refused.mutable_persona() = goodPersona();
        refused.set_failure_code(static_cast<id::IdentityFailureCode>(c.code));
        EXPECT_EQ(failureOf([&] { personaFromReply(refused, kScope); }), c.reason) << c.code;

        id::PersonaWatchEvent failed;
        // The presence of the failure part marks the event as failed. With an unspecified or
        // unknown code it is still a failure, reported as protocolViolation.
        failed.mutable_failure()->set_code(static_cast<id::IdentityFailureCode>(c.code));
        EXPECT_EQ(failureOf([&] { personaFromWatchEvent(failed, kScope); }), c.reason) << c.code;
    }
    // Claims success but has no persona. The failure code it carries is reported here, not a
    // general protocol violation.
    id::PersonaResponse empty;
    empty.set_success(true);
    empty.set_failure_code(id::IDENTITY_FAILURE_CODE_REVISION_CONFLICT);
    EXPECT_EQ(failureOf([&] { personaFromReply(empty, kScope); }), Reason::revisionConflict);
    // An event with neither persona nor failure says nothing usable and is refused as well.
    EXPECT_EQ(failureOf([&] { personaFromWatchEvent(id::PersonaWatchEvent(), kScope); }), Reason::protocolViolation);
}

} // namespace
} // namespace tolvane
