/*
 * Checks the rules that sort a settings reply, tie settings to the signed-in scope, and accept an
 * update as a step forward from the revision it was built on. The settings() helper builds a
 * message that passes under kScope when given profile p-1, generation 7 and a non-zero revision,
 * and the tests then spoil parts of it. The update test builds one request from revision 3 and
 * holds each candidate answer against that same request.
 */
#include "features/speech/data/common/speech_protocol_error.h"
#include "features/speech/data/settings/voice_assistant_settings_rules.h"
#include "testing/fake_identity/signed_in_scope.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace sp = brivanta::facade::speech;

using test::kScope;

// The ownership tests can leave both switches at their defaults, but the update test passes them
// explicitly because they are compared with the request.
sp::VoiceAssistantSettings settings(const char* profile, std::uint64_t generation, std::uint64_t revision,
    bool enabled = true, bool wake = false)
{
    sp::VoiceAssistantSettings s;
    s.mutable_authority()->set_profile_id(profile);
    s.mutable_authority()->set_generation(generation);
    s.set_revision(revision);
    s.set_enabled(enabled);
    s.set_wake_enabled(wake);
    return s;
}

// The kind comes from the success flag and the presence of settings and error taken together. The
// TTS code with success and settings still gives usable, while the same code with an error and no
// success gives synthesisUnavailable.
TEST(VoiceAssistantSettingsRules, ReplyKinds)
{
    using Kind = VoiceAssistantReplyKind;
    struct Case {
        const char* name;
        bool success;
        bool withSettings;
        bool withError;
        sp::VoiceAssistantSettingsFailureCode code;
        Kind expected;
    } cases[] = {
        {"usable", true, true, false, sp::VOICE_ASSISTANT_SETTINGS_FAILURE_CODE_UNSPECIFIED, Kind::usable},
        {"synthesis unavailable, with an error", false, false, true,
            sp::VOICE_ASSISTANT_SETTINGS_FAILURE_CODE_TTS_UNAVAILABLE, Kind::synthesisUnavailable},
        {"other refusal", false, false, true, sp::VOICE_ASSISTANT_SETTINGS_FAILURE_CODE_REVISION_CONFLICT, Kind::failed},
        {"success without settings", true, false, false, sp::VOICE_ASSISTANT_SETTINGS_FAILURE_CODE_UNSPECIFIED, Kind::failed},
        {"success with an error", true, true, true, sp::VOICE_ASSISTANT_SETTINGS_FAILURE_CODE_UNSPECIFIED, Kind::failed},
        {"settings without success", false, true, false, sp::VOICE_ASSISTANT_SETTINGS_FAILURE_CODE_UNSPECIFIED, Kind::failed},
        {"code 7 counts only without success", true, true, false,
            sp::VOICE_ASSISTANT_SETTINGS_FAILURE_CODE_TTS_UNAVAILABLE, Kind::usable},
    };
    for (const auto& c : cases) {
        sp::VoiceAssistantSettingsResponse reply;
        reply.set_success(c.success);
        if (c.withSettings) {
            *reply.mutable_settings() = settings("p-1", 7, 1);
        }
        // The error code is the same in every row, so the expected kinds rest on whether an error
        // is present.
        if (c.withError) {
            reply.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INVALID_PARAMETER);
        }
        reply.set_failure_code(c.code);
        EXPECT_EQ(voiceAssistantReplyKind(reply), c.expected) << c.name;
    }
}

TEST(VoiceAssistantSettingsRules, SettingsMustBelongToTheScope)
{
    EXPECT_NO_THROW(checkVoiceAssistantSettingsOwner(settings("p-1", 7, 1), kScope));
    EXPECT_THROW(checkVoiceAssistantSettingsOwner(settings("p-1", 6, 1), kScope), SpeechProtocolError);
    EXPECT_THROW(checkVoiceAssistantSettingsOwner(settings("p-2", 7, 1), kScope), SpeechProtocolError);
    // Profile and generation match here, so revision 0 alone causes the refusal.
    EXPECT_THROW(checkVoiceAssistantSettingsOwner(settings("p-1", 7, 0), kScope), SpeechProtocolError);
    sp::VoiceAssistantSettings ownerless = settings("p-1", 7, 1);
    ownerless.clear_authority();
    EXPECT_THROW(checkVoiceAssistantSettingsOwner(ownerless, kScope), SpeechProtocolError);
}

TEST(VoiceAssistantSettingsRules, ChangeNeedsSettingsLoadedForTheCurrentScope)
{
    // Same profile as kScope but one generation later, so comparing profile ids alone would
    // wrongly allow the change.
    const ProfileIdentityScope other{QStringLiteral("p-1"), 8};
    EXPECT_TRUE(canChangeVoiceAssistantSettings(settings("p-1", 7, 3), kScope, kScope));
    EXPECT_FALSE(canChangeVoiceAssistantSettings(settings("p-1", 7, 3), kScope, other));
    // With no current scope there is nothing to match the loaded settings against, so the answer
    // is false, not an exception.
    EXPECT_FALSE(canChangeVoiceAssistantSettings(settings("p-1", 7, 3), kScope, std::nullopt));
    EXPECT_FALSE(canChangeVoiceAssistantSettings(settings("p-1", 7, 0), kScope, kScope));
    EXPECT_FALSE(canChangeVoiceAssistantSettings(std::nullopt, kScope, kScope));
}

TEST(VoiceAssistantSettingsRules, UpdateIsACompareAndSet)
{
    // Generation 7 comes from the scope and revision 3 from the first argument. Both travel in the
    // request, so the answer can later be judged from the request alone.
    const auto request = buildVoiceAssistantSettingsUpdate(3, kScope, true, true, "id");
    EXPECT_EQ(request.request_id(), "id");
    EXPECT_EQ(request.expected_profile_generation(), 7u);
    EXPECT_EQ(request.expected_revision(), 3u);
    EXPECT_TRUE(request.enabled());
    EXPECT_TRUE(request.wake_enabled());

    // The answer's revision must be greater than 3, not exactly 4: 4 and 6 pass, 3 and 2 fail.
    // Both switches must also equal the requested true values, so a newer revision with either one
    // off is refused.
    struct Case {
        const char* name;
        sp::VoiceAssistantSettings answer;
        bool accepted;
    } cases[] = {
        {"echo with the next revision", settings("p-1", 7, 4, true, true), true},
        {"a revision further on still moved forward", settings("p-1", 7, 6, true, true), true},
        {"same revision is stale though the switches match", settings("p-1", 7, 3, true, true), false},
        {"older revision", settings("p-1", 7, 2, true, true), false},
        {"wake switch not echoed", settings("p-1", 7, 4, true, false), false},
        {"master switch not echoed", settings("p-1", 7, 4, false, true), false},
    };
    for (const auto& c : cases) {
        if (c.accepted) {
            EXPECT_NO_THROW(checkVoiceAssistantSettingsUpdate(c.answer, request)) << c.name;
        } else {
            EXPECT_THROW(checkVoiceAssistantSettingsUpdate(c.answer, request), SpeechProtocolError) << c.name;
        }
    }
}

} // namespace
} // namespace tolvane
