/*
 * Tests the rules that decide whether a session snapshot belongs to the current scope, whether it
 * replaces the one already held, and whether the reply to a session creation is usable. The
 * snapshot builder yields a valid snapshot matching kScope, and the cases spoil one field at a
 * time. Scope matching answers with a bool, reconciling answers accept or ignore and throws on a
 * conflict, and the creation check just throws.
 */
#include "features/voice/domain/voice_snapshot_rules.h"

#include "voice_rule_expect.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace speech = brivanta::facade::speech;
using test::stateErrorOf;

// Profile id and generation, then space id and revision. The builder below repeats these four
// values, so the two must be changed together.
const CapabilityRoutingScope kScope{QStringLiteral("profile-1"), 3, QStringLiteral("space-1"), 7};

speech::VoiceRealtimeSessionSnapshot snapshot(std::uint64_t revision, const std::string& id = "s-1")
{
    speech::VoiceRealtimeSessionSnapshot s;
    s.set_session_id(id);
    s.set_session_generation("g-1");
    s.set_revision(revision);
    s.set_state(speech::VOICE_REALTIME_SESSION_STATE_NEGOTIATING);
    auto* authority = s.mutable_authority();
    authority->set_user_id("user");
    authority->set_space_id("space-1");
    authority->set_space_revision(7);
    authority->mutable_profile_authority()->set_profile_id("profile-1");
    authority->mutable_profile_authority()->set_generation(3);
    return s;
}

TEST(VoiceSnapshotScopeTest, MatchesOnlyProfileAndSpaceOfTheScope)
{
    EXPECT_TRUE(voiceSnapshotMatchesScope(snapshot(1), kScope));
    // Node and audio device generation are not part of the scope, so differing values still match.
    auto otherNode = snapshot(1);
    otherNode.mutable_authority()->set_node_id("another node");
    otherNode.mutable_authority()->set_audio_device_generation(9);
    EXPECT_TRUE(voiceSnapshotMatchesScope(otherNode, kScope));

    // The revision has to be equal: 6 against the scope's 7 is already a mismatch.
    auto olderSpace = snapshot(1);
    olderSpace.mutable_authority()->set_space_revision(6);
    EXPECT_FALSE(voiceSnapshotMatchesScope(olderSpace, kScope));
    auto otherGeneration = snapshot(1);
    otherGeneration.mutable_authority()->mutable_profile_authority()->set_generation(4);
    EXPECT_FALSE(voiceSnapshotMatchesScope(otherGeneration, kScope));
    // An absent authority reads as default values in protobuf, which cannot equal the scope's
    // profile.
    auto noProfile = snapshot(1);
    noProfile.mutable_authority()->clear_profile_authority();
    EXPECT_FALSE(voiceSnapshotMatchesScope(noProfile, kScope));
    EXPECT_FALSE(voiceSnapshotMatchesScope(speech::VoiceRealtimeSessionSnapshot(), kScope));
}

TEST(VoiceSnapshotReconcileTest, OrdersByRevisionAndRefusesConflicts)
{
    // Same revision but different content, which must be told apart from a plain repeat of the
    // held snapshot.
    const auto five = snapshot(5);
    auto fiveChanged = five;
    fiveChanged.set_run_id("run");
    auto withError = snapshot(6);
    withError.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    auto blankGeneration = snapshot(6);
    blankGeneration.set_session_generation("  ");

    // Against a held revision of 5, revision 4 and an identical 5 are ignored, while 6 is
    // accepted. With nothing held, any valid snapshot is taken.
    EXPECT_EQ(reconcileVoiceSnapshot(std::nullopt, five), VoiceSnapshotDecision::accept);
    EXPECT_EQ(reconcileVoiceSnapshot(five, snapshot(4)), VoiceSnapshotDecision::ignore);
    EXPECT_EQ(reconcileVoiceSnapshot(five, five), VoiceSnapshotDecision::ignore);
    EXPECT_EQ(reconcileVoiceSnapshot(five, snapshot(6)), VoiceSnapshotDecision::accept);

    struct Case {
        speech::VoiceRealtimeSessionSnapshot next;
        const char* error;
    };
    // The revision does not excuse other defects: session s-2 at revision 6 is newer than the held
    // 5, yet conflicts in identity. Revision 0, an error inside the snapshot and a blank
    // generation make it invalid.
    const Case cases[] = {
        {fiveChanged, "Node 同 revision 返回了不同实时语音快照"},
        {snapshot(6, "s-2"), "Node 实时语音快照身份冲突"},
        {snapshot(0), "Node 返回无效实时语音快照"},
        {withError, "Node 返回无效实时语音快照"},
        {blankGeneration, "Node 返回无效实时语音快照"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stateErrorOf([&] { reconcileVoiceSnapshot(five, c.next); }), QString::fromUtf8(c.error));
    }
}

TEST(VoiceSessionCreateTest, NeedsAnOfferWithGenerationAndALiveSession)
{
    // The accepted baseline; the bad replies below are copies of it.
    speech::CreateVoiceRealtimeSessionResponse good;
    *good.mutable_session() = snapshot(1);
    good.mutable_local_offer()->set_type(speech::VOICE_REALTIME_SDP_TYPE_OFFER);
    good.mutable_local_offer()->set_sdp("v=0\r\n");
    good.mutable_local_offer()->set_negotiation_generation("n-1");
    EXPECT_EQ(stateErrorOf([&] { validateVoiceSessionCreate(good); }), QString());

    // Each copy gets a single defect, in order: wrong SDP type, blank negotiation generation,
    // session revision 0, no offer, and a session carrying an error.
    std::vector<speech::CreateVoiceRealtimeSessionResponse> bad(5, good);
    bad[0].mutable_local_offer()->set_type(speech::VOICE_REALTIME_SDP_TYPE_PRANSWER);
    bad[1].mutable_local_offer()->set_negotiation_generation(" ");
    bad[2].mutable_session()->set_revision(0);
    bad[3].clear_local_offer();
    bad[4].mutable_session()->mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    // The defects share one message, whether they sit in the offer or in the session.
    for (const auto& reply : bad) {
        EXPECT_EQ(stateErrorOf([&] { validateVoiceSessionCreate(reply); }), QStringLiteral("Node 未返回有效 WebRTC offer"));
    }
}

} // namespace
} // namespace tolvane
