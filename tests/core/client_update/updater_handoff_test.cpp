/*
 * Feeds raw byte chunks to the line reader on its own, then runs the hand-over against a real
 * fake-updater process. Each process test stores its steps as the "apply" script and starts the
 * process with that argument. The outcome comes back as a string, empty for a normal return and
 * otherwise the error's message. What the process did on its side is read from files in the
 * sandbox, which it writes in its own time.
 */
#include "core/client_update/handoff_line_reader.h"
#include "core/client_update/updater_handoff.h"
#include "core/utils/app_errors.h"
#include "coro/wait_for_task.h"
#include "fake_clock/fake_clock.h"
#include "update_sandbox.h"

#include <gtest/gtest.h>

#include <csignal>

namespace tolvane::testing {
namespace {

using nlohmann::json;

// The outcome of feeding the chunks to one reader: "ready", "noUpdate", "pending" or the failure.
QString readChunks(const QList<QByteArray>& chunks)
{
    // One reader takes all chunks, because a line may arrive in pieces and the reader has to keep
    // the part it already has.
    HandoffLineReader reader;
    try {
        for (const QByteArray& chunk : chunks) {
            // The first result ends the feeding, so extra content is noticed here only when it
            // sits in the same chunk as the line end.
            if (const auto result = reader.add(chunk)) {
                return *result == UpdaterHandoffResult::ready ? QStringLiteral("ready") : QStringLiteral("noUpdate");
            }
        }
    } catch (const FormatError& error) {
        return error.message();
    }
    return QStringLiteral("pending");
}

TEST(HandoffLineReader, AcceptsExactlyOneLineOfAtMost128Bytes)
{
    // One "\r" before the line end is accepted, a second one spoils the line. 127 spaces and "\n"
    // make 128 bytes, which pass the length check and fail on content; 100 + 28 + 1 = 129 bytes
    // are too long, counted across both chunks.
    const struct {
        QList<QByteArray> chunks;
        const char* outcome;
    } cases[] = {
        {{"UPDATER_HANDOFF_READY_V1\n"}, "ready"},
        {{"UPDATER_HANDOFF_READY_V1\r\n"}, "ready"},
        {{"UPDATER_HAND", "OFF_READY", "_V1\n"}, "ready"},
        {{"UPDATER_HANDOFF_NO_UPDATE_V1\n"}, "noUpdate"},
        {{"UPDATER_HANDOFF_READY_V1"}, "pending"},
        {{"UPDATER_HANDOFF_READY_V1\nx"}, "更新器交接消息包含额外内容"},
        {{"UPDATER_HANDOFF_READY_V1\r\r\n"}, "更新器交接协议无效"},
        {{"updater_handoff_ready_v1\n"}, "更新器交接协议无效"},
        {{QByteArray(127, ' ') + '\n'}, "更新器交接协议无效"},
        {{QByteArray(100, ' '), QByteArray(28, ' ') + '\n'}, "更新器交接消息超长"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readChunks(c.chunks), QString::fromUtf8(c.outcome)) << c.chunks.join('|').toStdString();
    }
}

class UpdaterHandoffRun : public ::testing::Test {
protected:
    // `result` is written only when the hand-over returns normally. After an error it keeps what
    // the caller put there.
    QString start(const json& steps, UpdaterHandoffResult* result = nullptr)
    {
        sandbox.script({{"apply", steps}});
        try {
            const UpdaterHandoffResult outcome = waitForTask(handoff.start(
                UpdateSandbox::binary(QStringLiteral("fake-updater")), {QStringLiteral("apply")},
                [this](const UpdateProgress& p) { seen << p; }));
            if (result) {
                *result = outcome;
            }
        } catch (const AppError& error) {
            return error.message();
        }
        return {};
    }

    ScopedFakeClock clock;
    UpdateSandbox sandbox;
    UpdaterHandoff handoff{defaultProcessStarter()};
    QList<UpdateProgress> seen;
};

TEST_F(UpdaterHandoffRun, AnswersReadyWithTheExitLine)
{
    const QString answer = sandbox.path(QStringLiteral("answer"));
    // Preset to the opposite of what is expected, so the check below passes only if start() wrote
    // the value.
    UpdaterHandoffResult result = UpdaterHandoffResult::noUpdate;
    EXPECT_EQ(start({{{"out", "UPDATER_HANDOFF_READY_V1\r\n"}},
                     {{"readLine", answer.toStdString()}}},
                    &result),
              QString());
    EXPECT_EQ(result, UpdaterHandoffResult::ready);
    ASSERT_TRUE(waitForFile(answer));
    EXPECT_EQ(readFile(answer), QByteArray("UPDATER_HANDOFF_EXIT_V1\n"));
}

TEST_F(UpdaterHandoffRun, AnUpdaterGoneAfterItsReadyLineIsNoHandOver)
{
    const QString marker = sandbox.path(QStringLiteral("terminated"));
    UpdaterHandoffResult result = UpdaterHandoffResult::noUpdate;
    // Writing to a pipe without a reader raises SIGPIPE, which by default ends the whole test
    // process. Ignored, the write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);  // as the app does
    // Nobody reads the confirmation any more: the client must not go away believing it was taken.
    EXPECT_EQ(start({{{"onTerm", marker.toStdString()}},
                     {{"closeIn", true}},
                     {{"out", "UPDATER_HANDOFF_READY_V1\n"}},
                     {{"sleepMs", 3000}}},
                    &result),
              QStringLiteral("更新器未收到交接确认"));
    EXPECT_EQ(result, UpdaterHandoffResult::noUpdate);
    EXPECT_TRUE(waitForFile(marker));
}

TEST_F(UpdaterHandoffRun, TerminatesTheUpdaterWhenNothingIsHandedOver)
{
    // The 3 s sleep keeps the process alive after its line, so there is still something to
    // terminate.
    const QString marker = sandbox.path(QStringLiteral("terminated"));
    UpdaterHandoffResult result = UpdaterHandoffResult::ready;
    EXPECT_EQ(start({{{"onTerm", marker.toStdString()}}, {{"out", "UPDATER_HANDOFF_NO_UPDATE_V1\n"}}, {{"sleepMs", 3000}}},
                    &result),
              QString());
    EXPECT_EQ(result, UpdaterHandoffResult::noUpdate);
    EXPECT_TRUE(waitForFile(marker));
}

TEST_F(UpdaterHandoffRun, RefusesEarlyExitAndBadOutput)
{
    EXPECT_EQ(start({{{"err", "更新检查失败\n"}}, {{"exit", 1}}}), QStringLiteral("更新器在交接前退出"));
    EXPECT_EQ(start({{{"out", "UPDATER_HANDOFF_READY_V1\nUPDATER"}}, {{"sleepMs", 1000}}}),
              QStringLiteral("更新器交接消息包含额外内容"));
    // 129 characters are one past the limit, and no line end is scripted: the reader must not go
    // on waiting for one.
    EXPECT_EQ(start({{{"outRepeat", "x"}, {"count", 129}}, {{"sleepMs", 1000}}}), QStringLiteral("更新器交接消息超长"));
    // Progress lines come in on the error output. One with a bad stage fails the hand-over
    // although no hand-over line was read.
    EXPECT_EQ(start({{{"err", R"(UPDATER_PROGRESS_V1 {"stage":"restarting","received":0,"total":0})"
                              "\n"}},
                     {{"sleepMs", 1000}}}),
              QStringLiteral("更新进度阶段无效"));
}

}  // namespace
}  // namespace tolvane::testing
