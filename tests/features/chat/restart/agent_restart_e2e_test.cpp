// A long answer (hundreds of events: text, tool calls with results, an approval) survives the node
// agent being killed and started again while it streams: the answer, its tool calls and its
// approval end as an uninterrupted run's, every text delta applied once and in order, each
// interruption shown while the agent is gone and cleared once it is back, each reconnection after
// its back-off of 200 ms times the attempt; once a stream has spent its five reconnections the
// answer stays interrupted until the user resumes watching it, and then ends the same.
//
// The kill points are random; the seed is printed and can be given back with
// TOLVANE_RESTART_SEED. TOLVANE_RESTART_KILLS=N kills N times over as many answers as that takes
// (a long mode, run by scripts/soak), and prints how many of the N ended identical.

#include "agent_restart_fixture.h"

#include "testing/fake_llm/long_run_script.h"

#include <chrono>
#include <cstdio>
#include <numeric>

namespace tolvane::test {
namespace {

// Reconnections and replays share a budget of five per stream: an answer killed more often is
// resumed once the watch gave up.
constexpr int kInterruptionBudget = 5;
constexpr int kKillsPerAnswer = 8;
constexpr int kKillsInTheSuite = 7;

std::vector<int> allDeltas()
{
    std::vector<int> numbers(kLongRunParagraphs * kLongRunDeltasPerParagraph);
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

// What `interruptions` in a row do to the watch: each of a stream's first five waits its attempt
// times 200 ms and reconnects; the sixth ends the stream, and the resumed answer's stream starts
// with a budget of its own.
struct Schedule {
    std::vector<qint64> backoffs;
    int resumptions = 0;
};

Schedule scheduleFor(int interruptions)
{
    Schedule schedule;
    int attempt = 0;
    for (int i = 0; i < interruptions; ++i) {
        if (attempt < kInterruptionBudget) {
            schedule.backoffs.push_back(++attempt * BackoffRecordingClock::kStepMs);
        } else {
            ++schedule.resumptions;
            attempt = 0;
        }
    }
    return schedule;
}

// Empty when `killed` ended as `whole` did, else what differs.
std::string differences(const LongRunOutcome& whole, const LongRunOutcome& killed)
{
    std::string found;
    const auto note = [&](bool same, const char* what) {
        if (!same)
            found += std::string(found.empty() ? "" : ", ") + what;
    };
    const Schedule schedule = scheduleFor(killed.interruptionsShown);
    // The send of an answer whose watch gave up ends then; the resumed answer goes on without it.
    note(killed.resumptions > 0 || killed.outcome == whole.outcome, "outcome");
    note(killed.resumptions == schedule.resumptions, "resumptions");
    note(killed.status == whole.status, "status");
    note(killed.content == whole.content, "answer text");
    note(killed.thinking == whole.thinking, "reasoning");
    note(killed.toolsSeen == whole.toolsSeen, "tool calls");
    note(killed.approvalTitle == whole.approvalTitle, "approval");
    note(killed.appliedDeltas == allDeltas(), "applied deltas");
    note(killed.interruptionsShown == killed.killsDuringRun, "interruptions shown");
    note(killed.interruptionsCleared == killed.interruptionsShown, "interruptions cleared");
    note(killed.backoffs == schedule.backoffs, "back-off schedule");
    return found;
}

std::uint32_t seedToUse()
{
    bool given = false;
    const std::uint32_t seed = qEnvironmentVariable("TOLVANE_RESTART_SEED").toUInt(&given);
    return given ? seed : std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

class AgentRestartEndToEnd : public AgentRestartTest {};

TEST_F(AgentRestartEndToEnd, ALongAnswerEndsAsAnUninterruptedOneAfterTheAgentIsKilledWhileItStreams)
{
    const LongRunOutcome whole = runLongAnswer({}, false);
    ASSERT_EQ(whole.outcome, MessageSendOutcome::completed);
    EXPECT_EQ(whole.status, MessageStatus::completed);
    EXPECT_EQ(whole.appliedDeltas, allDeltas());
    EXPECT_EQ(whole.content, QString::fromStdString(joinedTextDeltas(longRunEvents("run", "answer"))));
    EXPECT_EQ(whole.toolsSeen.size(), kLongRunParagraphs);
    EXPECT_EQ(whole.approvalTitle, QStringLiteral("允许联网搜索"));
    EXPECT_TRUE(whole.backoffs.empty());

    const std::uint32_t seed = seedToUse();
    std::printf("kill points seed: %u\n", seed);
    std::mt19937 random(seed);
    bool given = false;
    const int soakKills = qEnvironmentVariableIntValue("TOLVANE_RESTART_KILLS", &given);
    const int kills = given && soakKills > 0 ? soakKills : kKillsInTheSuite;

    int killed = 0;
    int identical = 0;
    while (killed < kills) {
        // One kill while the run waits for its approval, the others while its text streams.
        const int now = std::min(kKillsPerAnswer, kills - killed);
        const std::vector<int> points = pickKillPoints(random, now - 1);
        const LongRunOutcome outcome = runLongAnswer(points, true);
        killed += now;
        const std::string differs = differences(whole, outcome);
        EXPECT_EQ(differs, "") << "kills at the approval and at deltas " << ::testing::PrintToString(points)
                               << " (seed " << seed << ")";
        EXPECT_GT(outcome.interruptionsShown, 0);
        if (outcome.killsAfterEnd > 0)
            std::printf("%d kill(s) came after the answer had ended\n", outcome.killsAfterEnd);
        if (differs.empty())
            identical += now;
        if (::testing::Test::HasFatalFailure())
            break;
    }
    std::printf("%d of %d ended identical\n", identical, kills);
    std::fflush(stdout);
}

} // namespace
} // namespace tolvane::test
