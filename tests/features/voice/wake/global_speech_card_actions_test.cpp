/*
 * Checks the pure functions that turn the facts about the global voice card into its buttons,
 * labels and message. A table pairs each combination of facts with the expected main action,
 * secondary action and dismissibility, and a second test covers texts.
 */
#include "features/voice/presentation/wake/global_speech_card_actions.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// Several facts can hold at once, so the rows with two of them fix the precedence: a running
// action hides both buttons, awaiting the user beats speaking, and the configuration mark counts
// only in the error phase.
TEST(GlobalSpeechCardActionsTest, TheFirstMatchingFactDecidesTheMainAction)
{
    using P = GlobalSpeechPhase;
    using A = GlobalSpeechAction;
    const std::optional<A> none;
    struct Case {
        const char* name;
        // Filled by position: the phase, then awaiting the user, the configuration mark and a
        // running action. {P::speaking, false, true} is therefore speaking with a configuration
        // mark, which still gives stopPlayback.
        GlobalSpeechCardFacts facts;
        std::optional<A> main;
        std::optional<A> secondary;
        bool dismissible = false;   // a failure the user may close
    } cases[] = {
        {"hidden", {P::hidden}, none, none},
        {"listening", {P::listening}, A::stopByUser, none},
        {"transcribing", {P::transcribing}, A::stopByUser, none},
        {"executing", {P::executing}, A::cancelRun, A::stopByUser},
        {"speaking", {P::speaking}, A::stopPlayback, A::stopByUser},
        {"restoring offers nothing", {P::restoring}, none, none},
        {"stopped", {P::stopped}, A::resumeByUser, none},
        {"error", {P::error}, A::resumeByUser, none, true},
        {"configuration error", {P::error, false, true}, A::openConfiguration, none, true},
        {"awaiting the user wins over speaking", {P::speaking, true}, A::resumeCloudListening, A::stopByUser},
        {"awaiting the user while listening", {P::listening, true}, A::resumeCloudListening, A::stopByUser},
        {"speaking wins over a configuration mark", {P::speaking, false, true}, A::stopPlayback, A::stopByUser},
        {"an action running hides both", {P::speaking, false, false, true}, none, none},
        {"an action running while stopped", {P::stopped, false, false, true}, none, none},
    };
    // The expectations don't stop the loop, so the row name in each message tells which
    // combination failed.
    for (const auto& c : cases) {
        const GlobalSpeechCardActions actions = globalSpeechCardActions(c.facts);
        EXPECT_EQ(actions.main, c.main) << c.name;
        EXPECT_EQ(actions.secondary, c.secondary) << c.name;
        EXPECT_EQ(actions.dismissible, c.dismissible) << c.name;
    }
}

TEST(GlobalSpeechCardActionsTest, LabelsAndTheHalfDuplexHint)
{
    EXPECT_EQ(globalSpeechActionLabel(GlobalSpeechAction::stopPlayback), QStringLiteral("停止播报"));
    EXPECT_EQ(globalSpeechActionLabel(GlobalSpeechAction::openConfiguration), QStringLiteral("打开设置"));
    EXPECT_EQ(globalSpeechActionLabel(GlobalSpeechAction::resumeByUser), QStringLiteral("恢复唤醒"));
    const QString shown = QStringLiteral("正在播报回答");
    EXPECT_EQ(globalSpeechCardMessage({GlobalSpeechPhase::speaking}, shown), shown);
    // The second fact marks a wait for the user, and then the hint replaces the message that was
    // passed in.
    EXPECT_EQ(globalSpeechCardMessage({GlobalSpeechPhase::speaking, true}, shown),
        QStringLiteral("半双工已暂停麦克风。听完回答后点击继续听取。"));
}

} // namespace
} // namespace tolvane::test
