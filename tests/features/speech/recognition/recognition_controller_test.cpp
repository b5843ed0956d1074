// The controller's invariants as one table of scripted operations and events: each fixed message
// of a refusal or failure is reached, and after every case the ledger has released each adopted
// asset (or holds it for retryFailureCleanup) with keys stable per asset and per operation revision.

#include "features/speech/state/recognition/managed_recognition_controller.h"
#include "features/speech/state/recognition/managed_recognition_provider.h"

#include "features/speech/data/recognition/managed_recognition_gateway_provider.h"

#include "core/state/provider_container.h"

#include "core/utils/app_errors.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_speech/scripted_recognition_gateway.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace tolvane {
namespace {

namespace sp = brivanta::facade::speech;
namespace md = brivanta::facade::media;
namespace bc = brivanta::client::common;
using Phase = ManagedRecognitionPhase;
using State = sp::ManagedMediaRecognitionOperationState;
using test::ScriptedRecognitionGateway;

const State QUEUED = sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_QUEUED;
const State RUNNING = sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_RUNNING;
const State COMPLETED = sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_COMPLETED;
const State CANCELLED = sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_CANCELLED;

// The results below name this same asset, whatever their index, so they agree with what the
// adoption returned unless a case changes them.
md::ManagedMediaAssetReference asset()
{
    md::ManagedMediaAssetReference a;
    a.set_asset_id("asset-1");
    a.set_asset_revision(1);
    a.set_kind(md::MANAGED_MEDIA_KIND_AUDIO);
    return a;
}

// The byte count follows from the text, 5 for "hello", so a changed text makes a different but
// still consistent result.
sp::ManagedMediaAssetRecognitionResult result(std::uint32_t index, const std::string& text = "hello")
{
    sp::ManagedMediaAssetRecognitionResult r;
    *r.mutable_asset() = asset();
    r.set_item_index(index);
    r.set_status(sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_SUCCEEDED);
    r.set_transcript_preview(text);
    r.set_transcript_utf8_bytes(text.size());
    return r;
}

// The completed count is derived from the results: two results against the default total of 2 make
// a finished record, while an empty list reads as 0 of 2. The list is taken by value because its
// entries are moved into the record.
sp::ManagedMediaRecognitionOperation operation(std::uint64_t revision, State state,
    std::vector<sp::ManagedMediaAssetRecognitionResult> results = {}, std::uint32_t total = 2)
{
    sp::ManagedMediaRecognitionOperation op;
    op.set_operation_id("op-1");
    op.set_revision(revision);
    op.set_state(state);
    op.set_total_items(total);
    op.set_completed_items(static_cast<std::uint32_t>(results.size()));
    for (auto& r : results) {
        *op.add_results() = std::move(r);
    }
    return op;
}

// No error is set, so this stands for a successful answer; refusals are built by hand in the cases
// that need them.
sp::ManagedMediaRecognitionOperationResponse answer(const sp::ManagedMediaRecognitionOperation& op)
{
    sp::ManagedMediaRecognitionOperationResponse a;
    *a.mutable_operation() = op;
    return a;
}

// Revision 1 matches the record that startWith() begins with, so an event is in step unless a case
// asks for another revision. The sequence has no default, as its order is one of the things
// tested.
sp::ManagedMediaRecognitionEvent envelope(std::uint64_t sequence, std::uint64_t revision = 1)
{
    sp::ManagedMediaRecognitionEvent e;
    e.set_sequence(sequence);
    e.set_operation_id("op-1");
    e.set_revision(revision);
    return e;
}

// The envelope takes its revision from the record, since the controller refuses a snapshot whose
// two revisions differ.
sp::ManagedMediaRecognitionEvent snapshot(std::uint64_t sequence, const sp::ManagedMediaRecognitionOperation& op)
{
    auto e = envelope(sequence, op.revision());
    *e.mutable_snapshot() = op;
    return e;
}

// Reports on item 0 at revision 1. A total of 0 means that no total is known yet, in which case
// the processed time has no upper bound.
sp::ManagedMediaRecognitionEvent progress(std::uint64_t sequence, std::uint64_t done, std::uint64_t total)
{
    auto e = envelope(sequence);
    e.mutable_progress()->set_item_index(0);
    e.mutable_progress()->set_processed_milliseconds(done);
    e.mutable_progress()->set_total_milliseconds(total);
    return e;
}

// The index outside the result is copied from the one inside it; the two must agree for the event
// to be accepted.
sp::ManagedMediaRecognitionEvent terminal(std::uint64_t sequence, const sp::ManagedMediaAssetRecognitionResult& r,
    std::uint64_t revision = 1)
{
    auto e = envelope(sequence, revision);
    e.mutable_item_terminal()->set_item_index(r.item_index());
    *e.mutable_item_terminal()->mutable_result() = r;
    return e;
}

// Gives nothing for a null pointer, the message for an AppError and a marker for any other
// exception. The marker makes an unexpected type fail the comparison with a readable value instead
// of escaping from the test.
std::optional<QString> messageOf(std::exception_ptr error)
{
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const AppError& failure) {
        return failure.message();
    } catch (...) {
        return QStringLiteral("<other>");
    }
    return std::nullopt;
}

// The members are public because the scripts in the failure table reach them through a reference
// to this class, from lambdas that are not its members.
class RecognitionController : public ::testing::Test {
public:
    RecognitionController()
    {
        // Releases succeed unless a test says otherwise, so a case that leaves an asset held does
        // so because of the controller.
        gateway->releaseFallback.set_released(true);
    }

    // Adopts the asset and starts an operation in `first` (RUNNING, revision 1, two items).
    void startWith(const sp::ManagedMediaRecognitionOperation& first = operation(1, RUNNING))
    {
        md::ManagedMediaAssetResponse adopted;
        *adopted.mutable_asset() = asset();
        // Both answers are queued before start() runs, as it adopts the file and then starts the
        // operation within one awaited task. When the wait returns the watch is open, and events
        // can be delivered directly.
        gateway->adopts.push_back({adopted});
        gateway->starts.push_back({answer(first)});
        testing::waitForTask(controller->start(QStringLiteral("/media/talk.wav")));
    }

    // The result tells whether the watch still took the event; it is false once the controller has
    // closed the watch.
    bool deliver(const sp::ManagedMediaRecognitionEvent& event) { return gateway->deliver(event); }

    // Every adopted asset is released once the work settles, with one key per asset, and every
    // cancel of one operation revision carried one key.
    void expectLedgerSettled(const char* name)
    {
        // A release may still be under way after the phase has changed, so the ledger is pumped
        // until it is empty rather than read once.
        EXPECT_TRUE(test::pumpUntil([&] { return controller->resources().heldAssets().empty(); })) << name;
        std::set<std::string> releaseKeys;
        for (const auto& request : gateway->releaseRequests) {
            releaseKeys.insert(request.request_id());
        }
        // A case adopts one asset, so repeated releases must share one key; with a fresh key for
        // each attempt the node could not recognise a repeat.
        EXPECT_LE(releaseKeys.size(), 1u) << name;
        std::map<std::string, std::set<std::string>> cancelKeys;
        for (const auto& request : gateway->cancelRequests) {
            // Grouped as "op-1:1", operation and expected revision. A cancel at revision 2 may
            // carry another key, but two at revision 1 may not.
            cancelKeys[request.operation_id() + ":" + std::to_string(request.expected_revision())].insert(request.request_id());
        }
        for (const auto& [key, ids] : cancelKeys) {
            EXPECT_EQ(ids.size(), 1u) << name << " " << key;
        }
    }

    // Gateway and counter come before the controller because its initialiser uses both, and so
    // that the controller is destroyed first.
    std::shared_ptr<ScriptedRecognitionGateway> gateway = std::make_shared<ScriptedRecognitionGateway>();
    int made = 0;
    // Ids run id-1, id-2 and so on without repeating, so two requests with equal ids prove that
    // the controller kept the key and did not make a new one.
    std::unique_ptr<ManagedRecognitionController> controller = std::make_unique<ManagedRecognitionController>(
        gateway, [this] { return "id-" + std::to_string(++made); });
};

// One row: the script drives a fresh controller into failure, and the message is the exact UTF-8
// text its error must carry.
struct FailureCase {
    const char* name;
    std::function<void(RecognitionController&)> script;
    const char* message;
};

TEST_F(RecognitionController, EveryFixedFailureEndsFailedAndReleasesTheAsset)
{
    using R = RecognitionController;
    const FailureCase cases[] = {
        {"adoption with an error still names its asset", [](R& t) {
             md::ManagedMediaAssetResponse adopted;
             // Error and asset are both set: the node holds the asset although it reports a
             // failure, so the controller has to record and release it all the same.
             adopted.mutable_error()->set_code(bc::ERROR_CODE_INVALID_PARAMETER);
             *adopted.mutable_asset() = asset();
             t.gateway->adopts.push_back({adopted});
             testing::waitForTask(t.controller->start(QStringLiteral("/media/talk.wav")));
         }, "Node 无法采用所选媒体文件"},
        {"start refused", [](R& t) {
             md::ManagedMediaAssetResponse adopted;
             *adopted.mutable_asset() = asset();
             t.gateway->adopts.push_back({adopted});
             sp::ManagedMediaRecognitionOperationResponse refused;
             // The adoption has succeeded by now, so the refused start leaves an asset behind that
             // must be given back.
             refused.mutable_error()->set_code(bc::ERROR_CODE_INTERNAL_ERROR);
             t.gateway->starts.push_back({refused});
             testing::waitForTask(t.controller->start(QStringLiteral("/media/talk.wav")));
         }, "Node 批量识别服务不可用"},
        {"first record without a revision", [](R& t) { t.startWith(operation(0, RUNNING)); },
            "Node 返回无效批量识别 operation"},
        {"cancel answered with an older record", [](R& t) {
             t.startWith();
             // The snapshot lifts the known revision from 1 to 3, which makes the cancel's answer
             // at revision 2 a step back, even though its state is a final one.
             t.deliver(snapshot(1, operation(3, RUNNING)));
             t.gateway->cancels.push_back({answer(operation(2, CANCELLED))});
             testing::waitForTask(t.controller->cancel());
         }, "Node 批量识别 operation revision 回退"},
        {"same revision, other record", [](R& t) {
             t.startWith();
             // The revision stays at 1 while the state differs from the RUNNING record already
             // held; equal revisions must mean equal records.
             t.deliver(snapshot(1, operation(1, QUEUED)));
         }, "Node 同 revision 返回不同批量识别 operation"},
        {"back to queued", [](R& t) {
             t.startWith();
             // The revision does advance here, 1 to 2, so it is the state order that fails: a
             // running operation cannot return to the queue.
             t.deliver(snapshot(1, operation(2, QUEUED)));
         }, "Node 批量识别 operation 状态或结果发生回退"},
        {"an earlier result drifts", [](R& t) {
             t.startWith();
             t.deliver(snapshot(1, operation(2, RUNNING, {result(0)})));
             // Revision 3 is newer, yet item 0 changes from "hello" to "other". Later records may
             // add results but not rewrite the ones already seen.
             t.deliver(snapshot(2, operation(3, RUNNING, {result(0, "other")})));
         }, "Node 批量识别 operation 结果前缀发生漂移"},
        {"snapshot results out of order", [](R& t) {
             t.startWith();
             // Both items are present, but as 1 and then 0; results have to be listed by rising
             // index.
             t.deliver(snapshot(1, operation(2, COMPLETED, {result(1), result(0)})));
         }, "Node 批量识别 snapshot result 索引无效"},
        {"snapshot differs from the delivered item", [](R& t) {
             t.startWith();
             // The first version of item 0 comes from an item event and not from a snapshot, so
             // the comparison has to cover what was delivered that way too.
             t.deliver(terminal(1, result(0)));
             t.deliver(snapshot(2, operation(2, RUNNING, {result(0, "other")})));
         }, "同一批量识别索引的 snapshot 结果发生漂移"},
        {"item result without its asset", [](R& t) {
             t.startWith();
             auto r = result(0);
             r.clear_asset();
             t.deliver(terminal(1, r));
         }, "Node 返回无效批量识别 item 终态"},
        {"first event numbered 2", [](R& t) {
             t.startWith();
             // The watch begins after sequence 0, so the first event must be number 1; a 2 would
             // mean that one was lost.
             t.deliver(progress(2, 1, 2));
         }, "批量识别事件身份、revision 或 sequence 无效"},
        {"snapshot in another envelope revision", [](R& t) {
             t.startWith();
             auto e = snapshot(1, operation(3, RUNNING));
             // The envelope says 2 and the record inside says 3. Both are newer than the held
             // revision 1, so the disagreement alone causes the failure.
             e.set_revision(2);
             t.deliver(e);
         }, "批量识别 snapshot envelope revision 不一致"},
        {"progress past its total", [](R& t) {
             t.startWith();
             // 11 of 10 milliseconds. The total is known here, so it does limit the processed
             // time.
             t.deliver(progress(1, 11, 10));
         }, "批量识别进度无效"},
        {"item terminal with a mismatched index", [](R& t) {
             t.startWith();
             auto e = terminal(1, result(0));
             // The event now speaks of item 1 while the result inside it still says 0.
             e.mutable_item_terminal()->set_item_index(1);
             t.deliver(e);
         }, "批量识别 item terminal 索引或唯一性无效"},
        {"item terminal repeated", [](R& t) {
             t.startWith();
             t.deliver(terminal(1, result(0)));
             // The second event is identical and correctly numbered; an item may end once, even
             // when nothing about it differs.
             t.deliver(terminal(2, result(0)));
         }, "同一批量识别索引重复返回 item terminal"},
        {"stream ends early and the node still runs", [](R& t) {
             t.startWith();
             // When the stream ends without a final state the controller reads the record. This
             // answer still says RUNNING, so there is nothing to complete with and the early end
             // becomes the failure.
             t.gateway->gets.push_back({answer(operation(2, RUNNING))});
             t.gateway->endWatch();
             // The read finishes after endWatch() returns, so the script waits here; the checks
             // after the script look at the phase again.
             test::pumpUntil([&] { return t.controller->state().phase == Phase::failed; });
         }, "批量识别事件流提前结束，请重试恢复"},
        {"cancel refused by the node", [](R& t) {
             t.startWith();
             sp::ManagedMediaRecognitionOperationResponse refused;
             refused.mutable_error()->set_code(bc::ERROR_CODE_INTERNAL_ERROR);
             t.gateway->cancels.push_back({refused});
             // The refusal is reported through the state and not thrown, so the wait itself
             // returns normally.
             testing::waitForTask(t.controller->cancel());
         }, "Node 批量识别取消失败"},
    };
    for (const auto& c : cases) {
        // A new gateway, counter and controller for each row, so requests and keys are counted per
        // case.
        gateway = std::make_shared<ScriptedRecognitionGateway>();
        gateway->releaseFallback.set_released(true);
        made = 0;
        controller = std::make_unique<ManagedRecognitionController>(gateway, [this] { return "id-" + std::to_string(++made); });
        c.script(*this);
        EXPECT_EQ(controller->state().phase, Phase::failed) << c.name;
        // The state is checked before the ledger: phase and error are in place once the script
        // returns, while the cleanup may still be running.
        EXPECT_EQ(messageOf(controller->state().error), QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(gateway->adoptRequests.size(), 1u) << c.name;
        EXPECT_EQ(gateway->adoptRequests[0].expected_kind(), md::MANAGED_MEDIA_KIND_AUDIO) << c.name;
        expectLedgerSettled(c.name);
        EXPECT_FALSE(deliver(progress(99, 0, 0))) << c.name << ": the watch stays open after the failure";
    }
}

TEST_F(RecognitionController, StartRefusalsLeaveTheStateAsItWas)
{
    // Empty, blank, and padded in front or behind: a padded path is refused rather than trimmed,
    // and with an ArgumentError, unlike the StateError for a busy controller.
    for (const char* path : {"", "   ", " /media/a.wav", "/media/a.wav "}) {
        EXPECT_THROW(testing::waitForTask(controller->start(QString::fromUtf8(path))), ArgumentError) << path;
    }
    EXPECT_EQ(controller->state().phase, Phase::idle);

    startWith();
    // Written out instead of using EXPECT_THROW because the message is checked as well.
    try {
        testing::waitForTask(controller->start(QStringLiteral("/media/b.wav")));
        ADD_FAILURE() << "a second start was accepted";
    } catch (const StateError& refusal) {
        EXPECT_EQ(refusal.message(), QStringLiteral("已有批量识别 operation，必须先取消或等待完成"));
    }
    EXPECT_EQ(controller->state().phase, Phase::running);
    // The one request belongs to the first start; the second was refused before anything reached
    // the node.
    EXPECT_EQ(gateway->adoptRequests.size(), 1u);
}

TEST_F(RecognitionController, RunsToCompletionAndReleases)
{
    // Begins in the queue, so the later move to RUNNING and then COMPLETED passes through the
    // states in order.
    startWith(operation(1, QUEUED));
    ASSERT_EQ(gateway->watchRequests.size(), 1u);
    EXPECT_EQ(gateway->watchRequests[0].after_sequence(), 0u);
    ASSERT_EQ(gateway->startRequests.size(), 1u);
    EXPECT_EQ(gateway->startRequests[0].assets_size(), 1);
    EXPECT_TRUE(gateway->startRequests[0].model_id().empty());

    ASSERT_TRUE(deliver(progress(1, 0, 0)));   // no total yet: any processed time
    ASSERT_TRUE(deliver(terminal(2, result(0), 2)));   // a newer revision is fine for an item terminal
    // The envelope is back at revision 1 after the item's 2 and is still accepted: an item event
    // does not raise the revision of the held record.
    ASSERT_TRUE(deliver(progress(3, 500, 1000)));
    EXPECT_EQ(controller->state().processedMilliseconds, 500u);
    EXPECT_EQ(controller->state().terminalResults.size(), 1u);
    EXPECT_EQ(controller->state().phase, Phase::queued);   // item terminals do not move the phase
    // The snapshot may leave out the delivered item; it stays.
    ASSERT_TRUE(deliver(snapshot(4, operation(2, RUNNING, {}))));
    // Item 0 repeats what was delivered and item 1 is new, which gives 2 of 2 and a final state.
    ASSERT_TRUE(deliver(snapshot(5, operation(3, COMPLETED, {result(0), result(1, "world")}))));
    EXPECT_EQ(controller->state().phase, Phase::completed);
    EXPECT_EQ(controller->state().terminalResults.size(), 2u);
    EXPECT_FALSE(controller->state().error);
    EXPECT_TRUE(test::pumpUntil([&] { return controller->resources().heldAssets().empty(); }));
    EXPECT_TRUE(gateway->endWatch());   // the stream may end after a terminal snapshot
    // With a final record in hand the end of the stream is expected, so it triggers no recovery
    // read.
    EXPECT_TRUE(gateway->getRequests.empty());
}

TEST_F(RecognitionController, AnEarlyEndIsRecoveredByReadingTheRecord)
{
    startWith();
    // The record read after the early end holds both results in a final state, so the run
    // completes as though a snapshot had brought it.
    gateway->gets.push_back({answer(operation(2, COMPLETED, {result(0), result(1)}))});
    gateway->endWatch();
    EXPECT_TRUE(test::pumpUntil([&] { return controller->state().phase == Phase::completed; }));
    ASSERT_EQ(gateway->getRequests.size(), 1u);
    EXPECT_EQ(gateway->getRequests[0].operation_id(), "op-1");
    EXPECT_TRUE(test::pumpUntil([&] { return controller->resources().heldAssets().empty(); }));
}

TEST_F(RecognitionController, AFailureIsSettledByCancellingAndCanBeRetried)
{
    startWith();
    // The third field makes the call throw, as if the node could not be reached. Together with the
    // refused release below, both halves of the cleanup fail.
    gateway->cancels.push_back({{}, {}, std::make_exception_ptr(StateError(QStringLiteral("node away")))});
    gateway->releaseFallback.set_released(false);
    // Number 2 as the first event breaks the sequence and so puts the controller into failure.
    deliver(progress(2, 0, 0));
    EXPECT_EQ(controller->state().phase, Phase::failed);
    // A failed cancel does not stop the release from being tried; each is attempted once before
    // the controller leaves the rest to a retry.
    EXPECT_TRUE(test::pumpUntil([&] { return gateway->cancelRequests.size() == 1 && gateway->releaseRequests.size() == 1; }));
    EXPECT_TRUE(controller->state().failureCleanupPending);
    EXPECT_EQ(controller->resources().heldAssets().size(), 1u);   // kept for the retry, never lost
    EXPECT_THROW(testing::waitForTask(controller->start(QStringLiteral("/media/b.wav"))), StateError);

    const auto firstError = controller->state().error;
    // The retry reads the record first. It is still running at revision 1, so the cancel is sent
    // again for the same revision and therefore with the same key.
    gateway->gets.push_back({answer(operation(1, RUNNING))});
    gateway->cancels.push_back({answer(operation(2, CANCELLED))});
    gateway->releaseFallback.set_released(true);
    testing::waitForTask(controller->retryFailureCleanup());
    EXPECT_FALSE(controller->state().failureCleanupPending);
    EXPECT_EQ(controller->state().phase, Phase::failed);
    // The retry settles the cleanup, not the failure: the phase stays failed and the error is the
    // same object as before.
    EXPECT_EQ(controller->state().error, firstError);
    ASSERT_EQ(gateway->cancelRequests.size(), 2u);
    EXPECT_EQ(gateway->cancelRequests[0].request_id(), gateway->cancelRequests[1].request_id());
    EXPECT_TRUE(controller->resources().heldAssets().empty());
    // First and last release attempts are compared, so the key has to survive from the failed
    // cleanup into the retry.
    EXPECT_EQ(gateway->releaseRequests.front().request_id(), gateway->releaseRequests.back().request_id());
    testing::waitForTask(controller->start(QStringLiteral("/media/b.wav")));
    // Two adoptions in all, the first start and this one; the start refused while cleanup was
    // pending sent none.
    EXPECT_EQ(gateway->adoptRequests.size(), 2u);
}

TEST_F(RecognitionController, ACancelAfterAFailureThatEndsTheOperationLetsTheNextStartThrough)
{
    startWith();
    // The automatic cancel fails but releases succeed, so the operation on the node is what
    // remains to be settled here.
    gateway->cancels.push_back({{}, {}, std::make_exception_ptr(StateError(QStringLiteral("node away")))});
    deliver(progress(2, 0, 0));
    ASSERT_TRUE(test::pumpUntil([&] { return gateway->cancelRequests.size() == 1; }));
    ASSERT_TRUE(controller->state().failureCleanupPending);

    gateway->cancels.push_back({answer(operation(2, CANCELLED))});
    testing::waitForTask(controller->cancel());
    // An explicit cancel moves the phase from failed to cancelled, whereas retryFailureCleanup()
    // leaves it failed.
    EXPECT_EQ(controller->state().phase, Phase::cancelled);
    EXPECT_FALSE(controller->state().failureCleanupPending) << "nothing is left to cancel on the node";
    EXPECT_TRUE(test::pumpUntil([&] { return controller->resources().heldAssets().empty(); }));
    // Both the phase and the pending flag must have been cleared for this start to be accepted.
    startWith(operation(1, QUEUED));
    EXPECT_EQ(gateway->adoptRequests.size(), 2u);
    EXPECT_EQ(controller->state().phase, Phase::queued);
}

TEST_F(RecognitionController, DisposalDuringAdoptionReleasesTheAdoptedAsset)
{
    // Holds the adoption's answer back so that the controller can be destroyed while the request
    // is under way.
    auto gate = std::make_shared<test::AnswerGate>();
    md::ManagedMediaAssetResponse adopted;
    *adopted.mutable_asset() = asset();
    gateway->adopts.push_back({adopted, gate});
    auto starting = controller->start(QStringLiteral("/media/talk.wav"));
    // start() has already run as far as the adoption when it returns its task, so the phase can be
    // read without pumping. The task is kept, as it must outlive the controller.
    EXPECT_EQ(controller->state().phase, Phase::adopting);
    EXPECT_NO_THROW(testing::waitForTask(controller->cancel()));   // cannot interrupt the adoption
    controller.reset();
    gate->open();
    // The answer arrives after the controller is gone, yet the asset now exists on the node. The
    // release must therefore not depend on the controller still being alive.
    EXPECT_TRUE(test::pumpUntil([&] { return gateway->releaseRequests.size() == 1; }));
    EXPECT_TRUE(gateway->startRequests.empty());
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

TEST(ManagedRecognitionProviderFamily, OneControllerPerSurfaceOverTheOneGateway)
{
    auto gateway = std::make_shared<ScriptedRecognitionGateway>();
    auto gate = std::make_shared<test::AnswerGate>();
    // The pointer is cast to the interface because the provider is typed on it and not on the
    // scripted class.
    auto container = std::make_unique<ProviderContainer>(std::vector<Override>{managedRecognitionGatewayProvider.overrideWithValue(
        std::static_pointer_cast<ManagedRecognitionGateway>(gateway))});
    auto& subtitle = container->read(managedRecognitionProvider(ManagedRecognitionSurface::subtitle));
    auto& debug = container->read(managedRecognitionProvider(ManagedRecognitionSurface::asrDebug));
    EXPECT_NE(&subtitle, &debug);
    // Reading the same surface again gives the same controller, so a screen that is reopened finds
    // its running operation.
    EXPECT_EQ(&subtitle, &container->read(managedRecognitionProvider(ManagedRecognitionSurface::subtitle)));
    EXPECT_EQ(subtitle.state().phase, ManagedRecognitionPhase::idle);

    md::ManagedMediaAssetResponse adopted;
    *adopted.mutable_asset() = asset();
    gateway->adopts.push_back({adopted, gate});
    auto starting = subtitle.start(QStringLiteral("/media/talk.wav"));
    EXPECT_EQ(gateway->adoptRequests.size(), 1u);
    // No id maker is passed in this test, so the key shows that the provider supplies one of its
    // own.
    EXPECT_FALSE(gateway->adoptRequests[0].request_id().empty());

    // The container's end disposes the controller; the adoption still answering is released.
    container.reset();
    gate->open();
    EXPECT_TRUE(test::pumpUntil([&] { return gateway->releaseRequests.size() == 1; }));
    // The late answer leads to a release and nothing more; no operation is started for a surface
    // that has gone.
    EXPECT_TRUE(gateway->startRequests.empty());
}

} // namespace
} // namespace tolvane
