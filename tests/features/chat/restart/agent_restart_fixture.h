#pragma once

// The chat engine and message list against the fake-node-agent process, which the test kills
// (SIGKILL) and starts again while a long answer streams. The fake keeps its runs under its home,
// so the restarted agent serves the same run; its new credentials and port reach the app through
// a new channel, as the connector hands out one after a reconnect.
//
// The app's clock is a fake one: the list's publishing timer is advanced as soon as it falls due,
// a reconnection back-off only once the agent is up again, so every reconnection meets a serving
// agent and the back-offs the watch arms are recorded.

#include "core/async/clock.h"
#include "core/connection/transport/local_channel_credentials.h"
#include "core/connection/transport/local_client_channel.h"
#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/llm_message_list_backend.h"
#include "features/chat/state/message_list_notifier.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent_exe/fake_node_agent_process.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace tolvane::test {

// A fake clock that notes the reconnection back-offs armed on it: delays of one to five steps of
// 200 ms, which no other timer of the chat page uses.
class BackoffRecordingClock : public FakeClock {
public:
    static constexpr qint64 kStepMs = 200;

    std::vector<qint64> backoffs;
    // When the latest back-off falls due.
    std::optional<qint64> backoffDueAt;

protected:
    void schedule(const std::shared_ptr<detail::TimerSlot>& slot, qint64 delayMs) override
    {
        if (delayMs >= kStepMs && delayMs <= 5 * kStepMs && delayMs % kStepMs == 0) {
            backoffs.push_back(delayMs);
            backoffDueAt = nowMs() + delayMs;
        }
        FakeClock::schedule(slot, delayMs);
    }

private:
    ScopedClock scope_{*this};
};

// Every event the message list received from its run streams, in order.
class RecordingBackend : public LLMMessageListBackend {
public:
    using LLMMessageListBackend::LLMMessageListBackend;

    QCoro::Task<RunStreamSession> startRunStream(RunStart start, std::vector<RunSkillSecretInput>& secrets) override;
    RunStreamSession resumeRunStream(const std::string& runId) override;

    std::vector<StreamEvent> received;

private:
    EventStream<StreamEvent> tap(EventStream<StreamEvent> inner);

    std::vector<std::shared_ptr<void>> taps_;
};

// What one long answer ended as, and what its stream showed on the way.
struct LongRunOutcome {
    std::optional<MessageSendOutcome> outcome;
    MessageStatus status = MessageStatus::pending;
    QString content;
    QString thinking;
    // Tool call ids in the order they first showed (a finished answer no longer lists them).
    QStringList toolsSeen;
    QString approvalTitle;
    // The numbers of the text deltas the list applied, a committed replay replacing what it covers.
    std::vector<int> appliedDeltas;
    int killsDuringRun = 0;
    // Kills that came too late: the answer had ended (the last paragraphs stream in moments).
    int killsAfterEnd = 0;
    int interruptionsShown = 0;
    int interruptionsCleared = 0;
    // Times the watch gave up and the user resumed watching the answer.
    int resumptions = 0;
    std::vector<qint64> backoffs;
};

class AgentRestartTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the agent (again) and hands the app a channel with the credentials it wrote.
    bool startAgent();
    // Sends the long question in a new task and kills the agent once the answer shows each of
    // `killAtDeltas` (ascending) text deltas, and with `killAtApproval` once while the run waits
    // for its approval, starting it again after the interruption showed. Approves the approval.
    LongRunOutcome runLongAnswer(const std::vector<int>& killAtDeltas, bool killAtApproval);
    // Processes events and moves the fake clock (see above) until `done`; false after 20 s.
    bool pumpUntil(const std::function<bool()>& done, bool agentUp);

    std::optional<ChatMessage> answer() const;

    BackoffRecordingClock clock;
    QTemporaryDir home;
    FakeNodeAgentProcess agent{home.path()};
    SettableChannelProvider channels;
    LLMGrpcService service{channels};
    RecordingBackend backend{service};
    BackgroundRunRegistry registry;
    MessageListNotifier list{backend, registry};
};

// `count` distinct kill points among the text deltas, ascending, none in the answer's last
// paragraphs (a kill after the run's end has nothing to interrupt).
std::vector<int> pickKillPoints(std::mt19937& random, int count);

// The numbers "〔n〕" in `text`, in order.
std::vector<int> deltaNumbers(const QString& text);

} // namespace tolvane::test
