/*
 * Checks how a wake phrase is turned into a definition, when a validation or start reply counts as
 * success, and how a session watch judges a stream of events. The reply rules look at the presence
 * of an error besides the main result, so an otherwise good reply with an error is refused. The
 * watch is stateful: it is bound to one session id, expects sequence numbers from 1 without gaps,
 * and gives a failure for an event that arrives after the end.
 */
#include "features/speech/data/kws/wake_word_rules.h"
#include "features/speech/data/kws/wake_word_session_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolvane {
namespace {

namespace sp = brivanta::facade::speech;

TEST(WakeWordRules, ThePrimaryWakeWord)
{
    // Blanks and the line break around the phrase are trimmed; the phrase itself must come through
    // unchanged.
    const auto definition = primaryWakeWord(QStringLiteral("  你好小薇 \n"));
    EXPECT_EQ(definition.keyword_id(), "user-primary-wake-word");
    EXPECT_EQ(definition.phrase(), "你好小薇");
    EXPECT_TRUE(definition.enabled());
    EXPECT_EQ(definition.boosting_score(), 0.0f);
    EXPECT_EQ(definition.trigger_threshold(), 0.0f);
    EXPECT_EQ(kWakeWordModelSource, sp::KWS_MODEL_DOWNLOAD_SOURCE_OFFICIAL_GITHUB_RELEASE);
}

TEST(WakeWordRules, OnlyASupportedVerdictWithoutErrorAcceptsThePhrase)
{
    struct Case {
        sp::WakeWordValidationStatus status;
        bool withError;
        bool accepted;
    } cases[] = {
        {sp::WAKE_WORD_VALIDATION_STATUS_SUPPORTED, false, true},
        {sp::WAKE_WORD_VALIDATION_STATUS_SUPPORTED, true, false},
        {sp::WAKE_WORD_VALIDATION_STATUS_INVALID_TEXT, false, false},
        {sp::WAKE_WORD_VALIDATION_STATUS_PRONUNCIATION_UNAVAILABLE, false, false},
        {sp::WAKE_WORD_VALIDATION_STATUS_MODEL_UNAVAILABLE, false, false},
        {sp::WAKE_WORD_VALIDATION_STATUS_UNSPECIFIED, false, false},
    };
    for (const auto& c : cases) {
        sp::ValidateWakeWordResponse reply;
        reply.set_status(c.status);
        // The normalized phrase is filled in for refused rows too, so its presence alone must not
        // be taken as acceptance.
        reply.set_normalized_phrase("ni hao");
        if (c.withError) {
            reply.mutable_error();
        }
        const auto phrase = acceptedWakePhrase(reply);
        EXPECT_EQ(phrase.has_value(), c.accepted) << c.status;
        if (phrase) {
            EXPECT_EQ(*phrase, "ni hao");
        }
    }
}

TEST(WakeWordRules, StartSucceedsWithASessionAndNoError)
{
    sp::WakeWordSessionResponse reply;
    reply.set_wake_session_id("w-1");
    EXPECT_TRUE(wakeWordSessionStarted(reply));
    // The error is created but left empty, so its presence decides and no code is needed.
    reply.mutable_error();
    EXPECT_FALSE(wakeWordSessionStarted(reply));
    reply.clear_error();
    // The error has been cleared, so this fails on the id: one made of blanks counts as no
    // session.
    reply.set_wake_session_id("  ");
    EXPECT_FALSE(wakeWordSessionStarted(reply));
}

sp::WakeWordSessionEvent event(std::uint64_t sequence, sp::WakeWordSessionState state, const char* session = "w-1",
    bool withError = false)
{
    sp::WakeWordSessionEvent e;
    e.set_sequence(sequence);
    e.set_wake_session_id(session);
    e.set_state(state);
    if (withError) {
        e.mutable_error();
    }
    return e;
}

TEST(WakeWordSessionWatch, ScriptedEventStreams)
{
    using V = WakeWordEventVerdict;
    // The three flags of a verdict say, in order, that a detection should be acted on, that the
    // watch has ended, and that it ended in failure. They are independent, so a detection carrying
    // an error sets all three.
    const V go{};
    const V detect{true, false, false};
    const V stop{false, true, false};
    const V fail{false, true, true};
    const auto L = sp::WAKE_WORD_SESSION_STATE_LISTENING;
    const auto D = sp::WAKE_WORD_SESSION_STATE_DETECTED;
    const auto S = sp::WAKE_WORD_SESSION_STATE_STOPPED;
    const auto F = sp::WAKE_WORD_SESSION_STATE_FAILED;
    // Detections do not end the watch, so numbering runs on through them: 1, 2, 3, 4 passes, while
    // 1, 3 fails at the second event even though it reports a detection.
    struct Case {
        const char* name;
        std::vector<sp::WakeWordSessionEvent> events;
        std::vector<V> verdicts;
    } cases[] = {
        {"detections keep the numbering and the watch", {event(1, L), event(2, D), event(3, D), event(4, S)},
            {go, detect, detect, stop}},
        {"first event numbered 2 ends it", {event(2, L)}, {fail}},
        {"a repeat ends it", {event(1, L), event(1, L)}, {go, fail}},
        {"a gap ends it", {event(1, L), event(3, D)}, {go, fail}},
        {"another session ends it though the number is right", {event(1, L), event(2, L, "w-2")}, {go, fail}},
        {"a failed event ends it", {event(1, F)}, {fail}},
        {"an error ends it", {event(1, L, "w-1", true)}, {fail}},
        {"a detection with an error is acted on, then ends it", {event(1, D, "w-1", true)}, {V{true, true, true}}},
        {"nothing counts after the end", {event(1, S), event(2, L)}, {stop, fail}},
    };
    for (const auto& c : cases) {
        // A new watch per row is needed because the expected number and the ended state persist
        // between calls.
        WakeWordSessionWatch watch("w-1");
        // Stops before the loop when a row is uneven, since the loop indexes both lists with the
        // same counter.
        ASSERT_EQ(c.events.size(), c.verdicts.size()) << c.name;
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            EXPECT_EQ(watch.accept(c.events[i]), c.verdicts[i]) << c.name << " at event " << i;
        }
    }
}

} // namespace
} // namespace tolvane
