// Managed recognition of a real WAV file against the fake node agent over mutual TLS: adopt,
// start, watch to completion (or recover an early end with get), show the results, release.

#include "features/speech/data/recognition/managed_recognition_grpc_gateway.h"
#include "features/speech/state/recognition/managed_recognition_controller.h"
#include "features/speech/presentation/recognition/managed_recognition_results.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_speech/fake_speech_agent.h"
#include "testing/coro/wait_for_task.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace sp = brivanta::facade::speech;
namespace md = brivanta::facade::media;
using test::StreamScript;
using test::UnaryReply;

// Each test gets its own WAV file, fake agent, gateway and controller. Replies and watch scripts
// are queued on the agent before controller->start, and both tests end in the same check of the
// finished state.
class RecognitionEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        wav = dir.filePath(QStringLiteral("speech.wav"));
        QProcess espeak;
        espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("-w"), wav, QStringLiteral("hello world")});
        // waitForFinished also returns false when the program can't be started, so espeak-ng has
        // to be installed and on the path for these tests to run.
        ASSERT_TRUE(espeak.waitForFinished(30000));
        ASSERT_EQ(espeak.exitCode(), 0);
        // A plain PCM WAV header takes 44 bytes, so a larger file holds samples too; the exit code
        // alone would not show that.
        ASSERT_GT(QFileInfo(wav).size(), 44);
    }

    // The operation over the asset the fake adopted, in `state`, one item.
    sp::ManagedMediaRecognitionOperation operation(std::uint64_t revision, sp::ManagedMediaRecognitionOperationState state,
        bool withResult) const
    {
        sp::ManagedMediaRecognitionOperation op;
        op.set_operation_id("op-wav");
        op.set_revision(revision);
        op.set_state(state);
        op.set_total_items(1);
        if (withResult) {
            *op.add_results() = result();
            // The count moves together with the result, so a completed operation reports 1 of 1
            // items. Without a result it stays 0 of 1.
            op.set_completed_items(1);
        }
        return op;
    }

    // Built from constants, so the result in the item event equals the one in the final snapshot.
    // The rules refuse a snapshot whose result differs from the one already delivered for that
    // index.
    sp::ManagedMediaAssetRecognitionResult result() const
    {
        sp::ManagedMediaAssetRecognitionResult r;
        r.mutable_asset()->set_asset_id("local-1");
        r.mutable_asset()->set_asset_revision(1);
        r.set_item_index(0);
        r.set_status(sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_SUCCEEDED);
        r.set_transcript_preview("hello world");
        // "hello world" is 11 bytes (5 + 1 + 5). The truncated flag stays unset, so the count has
        // to equal the preview's length exactly.
        r.set_transcript_utf8_bytes(11);
        r.mutable_subtitle_artifact()->set_asset_id("srt-1");
        r.mutable_subtitle_artifact()->set_asset_revision(1);
        return r;
    }

    sp::ManagedMediaRecognitionOperationResponse answer(const sp::ManagedMediaRecognitionOperation& op) const
    {
        sp::ManagedMediaRecognitionOperationResponse a;
        *a.mutable_operation() = op;
        return a;
    }

    sp::ManagedMediaRecognitionEvent event(std::uint64_t sequence, std::uint64_t revision) const
    {
        sp::ManagedMediaRecognitionEvent e;
        e.set_sequence(sequence);
        e.set_operation_id("op-wav");
        e.set_revision(revision);
        return e;
    }

    void expectFinishedAndReleased()
    {
        // All three conditions are awaited together because the phase can turn completed while a
        // release is still under way. Both sides must let go: the agent's held assets and the
        // controller's own ledger.
        EXPECT_TRUE(test::pumpUntil([&] {
            return controller->state().phase == ManagedRecognitionPhase::completed && agent.assets.held().empty()
                && controller->resources().heldAssets().empty();
        }));
        EXPECT_FALSE(controller->state().error);
        const auto adopted = agent.assets.AdoptLocalMediaSourceRequests.last();
        // Stops here when no request was recorded, since the next line dereferences it.
        ASSERT_TRUE(adopted);
        EXPECT_EQ(QString::fromStdString(adopted->local_file().absolute_path()), wav);
        const auto started = agent.asr.StartManagedMediaRecognitionRequests.last();
        ASSERT_TRUE(started);
        ASSERT_EQ(started->assets_size(), 1);
        QFile file(wav);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Both sides are the raw digest, not hex text. The expected one is computed afresh from
        // the file on disk, so it proves that the start request describes the real content.
        EXPECT_EQ(QByteArray::fromStdString(started->assets(0).sha256()),
            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));

        ManagedRecognitionResults view(controller->state(), {});
        const auto headings = view.findChildren<QLabel*>(QStringLiteral("media_recognition_result_heading"));
        ASSERT_EQ(headings.size(), 1);
        // Headings count from 1 while item_index counts from 0, so item 0 shows as 第 1 项.
        EXPECT_EQ(headings[0]->text(), QStringLiteral("第 1 项 · 识别成功"));
    }

    QTemporaryDir dir;
    QString wav;
    test::FakeSpeechAgent agent;
    // Members are built in this order and destroyed in reverse: the gateway needs the agent's
    // channels, and the controller needs the gateway and the counter. Moving one above what it
    // uses would break construction.
    std::shared_ptr<ManagedRecognitionGrpcGateway> gateway = std::make_shared<ManagedRecognitionGrpcGateway>(agent.channels);
    int made = 0;
    // Each call yields a new id: e2e-1, then e2e-2 and so on.
    std::unique_ptr<ManagedRecognitionController> controller = std::make_unique<ManagedRecognitionController>(
        gateway, [this] { return "e2e-" + std::to_string(++made); });
};

TEST_F(RecognitionEndToEnd, WatchedToCompletion)
{
    agent.asr.StartManagedMediaRecognitionReplies.push(
        UnaryReply<sp::ManagedMediaRecognitionOperationResponse>::success(answer(operation(1, sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_QUEUED, false))));
    // Sequences run 1, 2, 3, 4 without a gap, while revisions run 1, 2, 2, 3. Progress fits the
    // queued record from the start reply (revision 1), the running snapshot raises it to 2, the
    // item result arrives at 2, and the completed snapshot brings 3.
    auto progress = event(1, 1);
    progress.mutable_progress()->set_item_index(0);
    progress.mutable_progress()->set_processed_milliseconds(400);
    progress.mutable_progress()->set_total_milliseconds(900);
    auto running = event(2, 2);
    *running.mutable_snapshot() = operation(2, sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_RUNNING, false);
    auto item = event(3, 2);
    item.mutable_item_terminal()->set_item_index(0);
    *item.mutable_item_terminal()->mutable_result() = result();
    auto done = event(4, 3);
    *done.mutable_snapshot() = operation(3, sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_COMPLETED, true);
    // The stream stays open after the last message, so completion has to come from the completed
    // snapshot and not from the stream's end.
    agent.asr.WatchManagedMediaRecognitionScripts.push(
        StreamScript<sp::ManagedMediaRecognitionEvent>().message(progress).message(running).message(item).message(done).stayOpen());

    testing::waitForTask(controller->start(wav));
    expectFinishedAndReleased();
    // The single progress event's value must survive the later snapshots, which carry no progress
    // of their own.
    EXPECT_EQ(controller->state().processedMilliseconds, 400u);
    // Nothing had been seen before the watch, so it starts after sequence 0.
    EXPECT_EQ(agent.asr.WatchManagedMediaRecognitionRequests.last()->after_sequence(), 0u);
    EXPECT_EQ(agent.asr.GetManagedMediaRecognitionRequests.size(), 0u);
    controller.reset();   // closes the watch that stays open
}

TEST_F(RecognitionEndToEnd, AnEarlyEndIsRecoveredByGet)
{
    agent.asr.StartManagedMediaRecognitionReplies.push(
        UnaryReply<sp::ManagedMediaRecognitionOperationResponse>::success(answer(operation(1, sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_RUNNING, false))));
    auto progress = event(1, 1);
    progress.mutable_progress()->set_item_index(0);
    // Without stayOpen the stream ends after one progress event, with the operation still running
    // at revision 1. The watch therefore never delivers a terminal state.
    agent.asr.WatchManagedMediaRecognitionScripts.push(StreamScript<sp::ManagedMediaRecognitionEvent>().message(progress));
    // Revision 2 is above the held revision 1, and running to completed is an allowed step, so
    // this record can replace the held one and supply the missing result.
    agent.asr.GetManagedMediaRecognitionReplies.push(UnaryReply<sp::ManagedMediaRecognitionOperationResponse>::success(
        answer(operation(2, sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_COMPLETED, true))));

    testing::waitForTask(controller->start(wav));
    expectFinishedAndReleased();
    // One get is enough because its answer is already terminal.
    ASSERT_EQ(agent.asr.GetManagedMediaRecognitionRequests.size(), 1u);
    EXPECT_EQ(agent.asr.GetManagedMediaRecognitionRequests.last()->operation_id(), "op-wav");
}

} // namespace
} // namespace tolvane
