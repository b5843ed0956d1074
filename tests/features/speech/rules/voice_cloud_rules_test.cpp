/*
 * Checks the rules for a cloud voice session from consent to running: the challenge shown for
 * consent, the grant given for it, the session snapshot, and the terms that later snapshots must
 * keep. Each builder returns a valid message, and a table of small changes is applied to a fresh
 * copy, so a refusal can be traced to the change named in its row. The builders depend on one
 * another: a snapshot copies target, limits, tool policy and protection revision from a challenge,
 * and a grant carries the same terms digest. Time is passed in as a fixed value, which keeps the
 * expiry cases repeatable.
 */
#include "features/speech/data/cloud/voice_cloud_rules.h"
#include "features/speech/data/common/speech_protocol_error.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

namespace sp = brivanta::facade::speech;

// A fixed clock lets expiry be tested to the second, without a race against the real time.
const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
// A SHA-256 digest is 32 raw bytes, not 64 hex characters. The cases below refuse lengths of 16,
// 31 and 33.
const std::string kDigest(32, '\x5a');

void setTime(google::protobuf::Timestamp* stamp, qint64 secs)
{
    stamp->set_seconds(secs);
    stamp->set_nanos(0);
}

// Every field is filled with an acceptable value, because a row that spoils one field proves
// nothing if another is already wrong.
sp::VoiceCloudConsentChallenge challenge()
{
    sp::VoiceCloudConsentChallenge c;
    c.set_challenge_id("ch-1");
    c.set_terms_sha256(kDigest);
    c.set_disclosure_version(1);
    auto* target = c.mutable_target();
    target->set_provider_id("prov");
    target->set_provider_display_name("Provider");
    target->set_model_id("model");
    target->set_provider_config_sha256(kDigest);
    target->set_protocol(sp::VOICE_CLOUD_PROTOCOL_OPENAI_REALTIME);
    c.add_data_kinds(sp::VOICE_CLOUD_DATA_KIND_LIVE_MICROPHONE_AUDIO);
    c.add_data_kinds(sp::VOICE_CLOUD_DATA_KIND_CONVERSATION_TEXT);
    c.mutable_limits()->set_maximum_session_milliseconds(600000);
    c.mutable_limits()->set_maximum_response_output_tokens(4096);
    c.set_charge_disclosure(sp::VOICE_CLOUD_CHARGE_DISCLOSURE_PROVIDER_DIRECT_BILLING);
    c.set_tool_policy(sp::VOICE_CLOUD_TOOL_POLICY_EXISTING_GATES);
    // The margin of 60 seconds passes. Expiry must lie strictly after the given time, so a
    // challenge expiring exactly at kNow counts as expired.
    setTime(c.mutable_expires_at(), kNow.toSecsSinceEpoch() + 60);
    c.set_project_id("proj");
    c.set_thread_id("thr");
    c.set_workspace_revision(3);
    c.set_voice_protection_revision(5);
    return c;
}

// Takes the terms from the challenge instead of repeating them, so the result agrees with that
// challenge when the two are compared. No grant is set, and the snapshot check accepts that while
// readiness is still awaiting consent.
sp::VoiceRealtimeSessionSnapshot cloudSnapshot(const sp::VoiceCloudConsentChallenge& c)
{
    sp::VoiceRealtimeSessionSnapshot s;
    s.set_session_id("s-1");
    s.set_session_generation("g-1");
    s.set_revision(1);
    s.set_execution(sp::VOICE_CONVERSATION_EXECUTION_CLOUD_REALTIME);
    auto* route = s.mutable_cloud_route();
    *route->mutable_target() = c.target();
    *route->mutable_limits() = c.limits();
    route->set_tool_policy(c.tool_policy());
    route->set_voice_protection_revision(c.voice_protection_revision());
    route->set_capability_snapshot_sha256(kDigest);
    route->set_negotiation_generation("neg-1");
    route->set_readiness(sp::VOICE_CLOUD_READINESS_STATE_AWAITING_CONSENT);
    return s;
}

// The terms digest equals the one in challenge(), which ties the grant to what was agreed. A
// digest of the right length but other bytes is refused.
sp::VoiceCloudGrantReference grant()
{
    sp::VoiceCloudGrantReference g;
    g.set_grant_id("gr-1");
    g.set_terms_sha256(kDigest);
    setTime(g.mutable_expires_at(), kNow.toSecsSinceEpoch() + 600);
    return g;
}

// One table row for a message type: the change is made in place on a fresh valid message, and
// accepted says whether the check must then pass. An empty change stands for the unmodified
// message and shows that the builder itself is valid.
template <typename Value>
struct Case {
    const char* name;
    std::function<void(Value&)> change;
    bool accepted;
};

TEST(VoiceCloudRules, ConsentChallenge)
{
    using C = sp::VoiceCloudConsentChallenge;
    // Unspecified enum values are refused for the protocol, charge, tool policy and data kind, and
    // an absent target, limits or expiry is refused like a wrong one. Both tool policies used here
    // are acceptable, but disclosure version 1 is not open to its neighbours 0 and 2.
    const Case<C> cases[] = {
        {"well formed", [](C&) {}, true},
        {"chat only policy", [](C& c) { c.set_tool_policy(sp::VOICE_CLOUD_TOOL_POLICY_PROTECTION_CHAT_ONLY); }, true},
        {"empty id", [](C& c) { c.clear_challenge_id(); }, false},
        {"short terms digest", [](C& c) { c.set_terms_sha256(std::string(31, 'x')); }, false},
        {"disclosure version 2", [](C& c) { c.set_disclosure_version(2); }, false},
        {"disclosure version 0", [](C& c) { c.set_disclosure_version(0); }, false},
        {"expired", [](C& c) { setTime(c.mutable_expires_at(), kNow.toSecsSinceEpoch() - 1); }, false},
        {"expires right now", [](C& c) { setTime(c.mutable_expires_at(), kNow.toSecsSinceEpoch()); }, false},
        {"no expiry", [](C& c) { c.clear_expires_at(); }, false},
        {"no target", [](C& c) { c.clear_target(); }, false},
        {"config digest 33 bytes", [](C& c) { c.mutable_target()->set_provider_config_sha256(std::string(33, 'x')); },
            false},
        {"unspecified protocol", [](C& c) { c.mutable_target()->set_protocol(sp::VOICE_CLOUD_PROTOCOL_UNSPECIFIED); },
            false},
        {"zero session length", [](C& c) { c.mutable_limits()->set_maximum_session_milliseconds(0); }, false},
        {"zero output tokens", [](C& c) { c.mutable_limits()->set_maximum_response_output_tokens(0); }, false},
        {"no limits", [](C& c) { c.clear_limits(); }, false},
        {"unknown charge", [](C& c) { c.set_charge_disclosure(sp::VOICE_CLOUD_CHARGE_DISCLOSURE_UNSPECIFIED); }, false},
        {"unknown tool policy", [](C& c) { c.set_tool_policy(sp::VOICE_CLOUD_TOOL_POLICY_UNSPECIFIED); }, false},
        {"no microphone audio",
            [](C& c) {
                // Conversation text is added back after the clear, so the list is not empty and
                // the missing microphone kind alone is what fails. The next row adds to the full
                // list instead, so one unspecified kind spoils an otherwise good one.
                c.clear_data_kinds();
                c.add_data_kinds(sp::VOICE_CLOUD_DATA_KIND_CONVERSATION_TEXT);
            },
            false},
        {"unspecified data kind", [](C& c) { c.add_data_kinds(sp::VOICE_CLOUD_DATA_KIND_UNSPECIFIED); }, false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // Built anew for each row; a shared message would gather the changes of earlier rows.
        C c = challenge();
        item.change(c);
        if (item.accepted) {
            EXPECT_NO_THROW(checkVoiceCloudChallenge(c, kNow));
        } else {
            EXPECT_THROW(checkVoiceCloudChallenge(c, kNow), SpeechProtocolError);
        }
    }
}

TEST(VoiceCloudRules, Grant)
{
    using G = sp::VoiceCloudGrantReference;
    // The grant is judged against the challenge as well as the clock, so a well-formed grant for
    // other terms still fails.
    const Case<G> cases[] = {
        {"well formed", [](G&) {}, true},
        {"empty id", [](G& g) { g.clear_grant_id(); }, false},
        {"other terms", [](G& g) { g.set_terms_sha256(std::string(32, 'y')); }, false},
        {"expired", [](G& g) { setTime(g.mutable_expires_at(), kNow.toSecsSinceEpoch() - 5); }, false},
        {"no expiry", [](G& g) { g.clear_expires_at(); }, false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        G g = grant();
        item.change(g);
        if (item.accepted) {
            EXPECT_NO_THROW(checkVoiceCloudGrant(g, challenge(), kNow));
        } else {
            EXPECT_THROW(checkVoiceCloudGrant(g, challenge(), kNow), SpeechProtocolError);
        }
    }
}

TEST(VoiceCloudRules, CloudSnapshot)
{
    using S = sp::VoiceRealtimeSessionSnapshot;
    // Execution and route have to agree in both directions: cloud execution needs a cloud route
    // and no local one, and a cloud route may not be paired with local execution.
    const Case<S> cases[] = {
        {"well formed", [](S&) {}, true},
        {"local session",
            [](S& s) {
                s.clear_cloud_route();
                s.set_execution(sp::VOICE_CONVERSATION_EXECUTION_LOCAL_COMPOSED);
                // Calling the mutable accessor is enough to make the empty local route present.
                s.mutable_route();
            },
            true},
        {"cloud route executed locally",
            [](S& s) { s.set_execution(sp::VOICE_CONVERSATION_EXECUTION_LOCAL_COMPOSED); }, false},
        {"cloud execution without route", [](S& s) { s.clear_cloud_route(); }, false},
        {"cloud with a local route", [](S& s) { s.mutable_route(); }, false},
        {"no negotiation generation", [](S& s) { s.mutable_cloud_route()->clear_negotiation_generation(); }, false},
        {"short capability digest",
            [](S& s) { s.mutable_cloud_route()->set_capability_snapshot_sha256(std::string(16, 'x')); }, false},
        {"unspecified readiness",
            [](S& s) { s.mutable_cloud_route()->set_readiness(sp::VOICE_CLOUD_READINESS_STATE_UNSPECIFIED); }, false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        S s = cloudSnapshot(challenge());
        item.change(s);
        if (item.accepted) {
            EXPECT_NO_THROW(checkVoiceCloudSnapshot(s));
        } else {
            EXPECT_THROW(checkVoiceCloudSnapshot(s), SpeechProtocolError);
        }
    }
}

TEST(VoiceCloudRules, LaterSnapshotsKeepTheFrozenTerms)
{
    using S = sp::VoiceRealtimeSessionSnapshot;
    const auto accepted = challenge();
    // The grant is attached to the earlier snapshot here, because cloudSnapshot() leaves it out
    // and the rows for a dropped or replaced grant need one to lose.
    S earlier = cloudSnapshot(accepted);
    *earlier.mutable_cloud_route()->mutable_grant() = grant();
    // Readiness is the one cloud route field here that may change between snapshots. A refused
    // value can be valid by itself: the other capability digest has 32 bytes and the chat only
    // policy passes in a challenge, but neither equals what was frozen.
    const Case<S> cases[] = {
        {"readiness moves on",
            [](S& s) { s.mutable_cloud_route()->set_readiness(sp::VOICE_CLOUD_READINESS_STATE_READY); }, true},
        {"route lost",
            [](S& s) {
                // Execution is switched along with the route, so the later snapshot does not claim
                // cloud execution without a cloud route.
                s.clear_cloud_route();
                s.set_execution(sp::VOICE_CONVERSATION_EXECUTION_LOCAL_COMPOSED);
            },
            false},
        {"negotiation generation changed", [](S& s) { s.mutable_cloud_route()->set_negotiation_generation("neg-2"); },
            false},
        {"capability changed",
            [](S& s) { s.mutable_cloud_route()->set_capability_snapshot_sha256(std::string(32, 'q')); }, false},
        {"grant dropped", [](S& s) { s.mutable_cloud_route()->clear_grant(); }, false},
        {"grant replaced", [](S& s) { s.mutable_cloud_route()->mutable_grant()->set_grant_id("gr-2"); }, false},
        {"model changed", [](S& s) { s.mutable_cloud_route()->mutable_target()->set_model_id("other"); }, false},
        {"limits changed",
            [](S& s) { s.mutable_cloud_route()->mutable_limits()->set_maximum_response_output_tokens(1); }, false},
        {"tool policy changed",
            [](S& s) { s.mutable_cloud_route()->set_tool_policy(sp::VOICE_CLOUD_TOOL_POLICY_PROTECTION_CHAT_ONLY); },
            false},
        {"protection revision changed", [](S& s) { s.mutable_cloud_route()->set_voice_protection_revision(6); },
            false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        S later = earlier;
        // The builder sets revision 1, so every later snapshot is one revision newer and no row
        // depends on an unchanged revision.
        later.set_revision(2);
        item.change(later);
        if (item.accepted) {
            EXPECT_NO_THROW(checkVoiceCloudTermsKept(earlier, later, accepted));
        } else {
            EXPECT_THROW(checkVoiceCloudTermsKept(earlier, later, accepted), SpeechProtocolError);
        }
    }
}

// Pins the wire format, so that renumbering the field is noticed even though the generated
// accessors would still compile. The key byte is the tag shifted left by three bits plus the wire
// type, 4 * 8 + 0 = 32, and the value 1 fits in one more byte. The unset session length adds
// nothing.
TEST(VoiceCloudRules, LimitsUseTagFourForOutputTokens)
{
    sp::VoiceCloudSessionLimits limits;
    limits.set_maximum_response_output_tokens(1);
    // Tag 4, varint: key byte 0x20.
    EXPECT_EQ(limits.SerializeAsString(), std::string("\x20\x01", 2));
}

} // namespace
} // namespace tolvane
