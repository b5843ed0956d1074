/*
 * Checks the rules that incoming recognition results, operation records and watch events must
 * meet. Builders make a message, a case changes one aspect of it, and messageOf turns a refusal
 * into its text so that the test can compare it. The held record, the results already known and
 * the last sequence are passed in as arguments, so no gateway or controller takes part. Records
 * hold two items unless a case says otherwise, which makes 0 and 1 the valid indices.
 */
#include "features/speech/data/recognition/managed_recognition_rules.h"

#include "core/utils/app_errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace tolvane {
namespace {

namespace sp = brivanta::facade::speech;
namespace bc = brivanta::client::common;
using State = sp::ManagedMediaRecognitionOperationState;

// Returns nullopt when the check passes and the error text when it throws a StateError. Other
// exceptions are not caught, so they fail the test instead of passing for a refusal.
std::optional<QString> messageOf(const std::function<void()>& check)
{
    try {
        check();
    } catch (const StateError& error) {
        return error.message();
    }
    return std::nullopt;
}

// A valid result as it stands: the byte count is taken from the preview and the truncated flag
// stays unset. std::string::size counts bytes, so "你好" gives 6; the multibyte case overwrites that
// with its 2 characters and must be refused.
sp::ManagedMediaAssetRecognitionResult succeeded(std::uint32_t index, const std::string& preview = "hello")
{
    sp::ManagedMediaAssetRecognitionResult r;
    r.mutable_asset()->set_asset_id("asset");
    r.mutable_asset()->set_asset_revision(1);
    r.set_item_index(index);
    r.set_status(sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_SUCCEEDED);
    r.set_transcript_preview(preview);
    r.set_transcript_utf8_bytes(preview.size());
    return r;
}

// Starts from an empty preview, so the text is empty and the byte count is 0. A failed item must
// carry an error with a code other than success, and no preview or artifact.
sp::ManagedMediaAssetRecognitionResult failedItem(std::uint32_t index)
{
    sp::ManagedMediaAssetRecognitionResult r = succeeded(index, "");
    r.set_status(sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_FAILED);
    r.mutable_error()->set_code(bc::ERROR_CODE_INTERNAL_ERROR);
    return r;
}

TEST(ManagedRecognitionRules, PhasesAndTransitions)
{
    EXPECT_EQ(managedRecognitionPhaseFromPb(sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_QUEUED), ManagedRecognitionPhase::queued);
    EXPECT_EQ(managedRecognitionPhaseFromPb(sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_CANCELLED), ManagedRecognitionPhase::cancelled);
    EXPECT_EQ(managedRecognitionPhaseFromPb(sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_FAILED), ManagedRecognitionPhase::failed);
    // An unspecified state maps to failed, so it can't leave the caller waiting on an operation of
    // unknown state.
    EXPECT_EQ(managedRecognitionPhaseFromPb(sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_UNSPECIFIED), ManagedRecognitionPhase::failed);

    const State U = sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_UNSPECIFIED, Q = sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_QUEUED,
                R = sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_RUNNING, C = sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_CANCELLING,
                D = sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_COMPLETED, F = sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_FAILED,
                X = sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_CANCELLED;
    // The order fixes the meaning of the digits in each row below. For R, "0011111" refuses U and
    // Q and allows R itself and all that follow. The rows for D, F and X hold a single 1 in their
    // own column: a terminal state may be repeated but not left. U likewise leads only to itself.
    const State all[] = {U, Q, R, C, D, F, X};
    // Row: from; columns in the order of `all`.
    const std::pair<State, const char*> table[] = {
        {U, "1000000"}, {Q, "0111111"}, {R, "0011111"}, {C, "0001111"}, {D, "0000100"}, {F, "0000010"}, {X, "0000001"},
    };
    for (const auto& [from, row] : table) {
        // 7 is the length of both `all` and each row; a new state needs a new row, a new column
        // and a new bound.
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(isValidManagedRecognitionTransition(from, all[i]), row[i] == '1') << from << " -> " << all[i];
        }
    }
}

TEST(ManagedRecognitionRules, ResultRules)
{
    using Change = std::function<void(sp::ManagedMediaAssetRecognitionResult&)>;
    // Exactly as long as the limit, which is still allowed; the case after it appends one byte and
    // must be refused.
    const std::string fullPreview(kTranscriptPreviewLimitBytes, 'a');
    struct Case {
        const char* name;
        sp::ManagedMediaAssetRecognitionResult base;
        // Left empty when the base is to be checked unchanged.
        Change change;
        bool valid;
    } cases[] = {
        {"whole transcript in the preview", succeeded(0), {}, true},
        {"empty transcript", succeeded(0, ""), {}, true},
        {"16384-byte preview", succeeded(0, fullPreview), {}, true},
        {"16385-byte preview", succeeded(0, fullPreview + "a"), {}, false},
        {"multibyte text counts its UTF-8 bytes", succeeded(0, "你好"), [](auto& r) { r.set_transcript_utf8_bytes(2); }, false},
        {"truncated preview of a longer transcript", succeeded(0), [](auto& r) {
             // Truncation is valid only when the whole transcript is longer than the preview: here
             // 90000 bytes against the 5 of "hello". The next two cases break that link from
             // either side, with the flag set at 5 against 5, and with the flag unset at 9 against
             // 5.
             r.set_transcript_truncated(true);
             r.set_transcript_utf8_bytes(90000); }, true},
        {"truncated though the lengths are equal", succeeded(0), [](auto& r) { r.set_transcript_truncated(true); }, false},
        {"not truncated though the transcript is longer", succeeded(0), [](auto& r) { r.set_transcript_utf8_bytes(9); }, false},
        {"without an item index", succeeded(0), [](auto& r) { r.clear_item_index(); }, false},
        {"without an asset", succeeded(0), [](auto& r) { r.clear_asset(); }, false},
        {"asset revision 0", succeeded(0), [](auto& r) { r.mutable_asset()->set_asset_revision(0); }, false},
        {"succeeded with an error", succeeded(0), [](auto& r) { r.mutable_error()->set_code(bc::ERROR_CODE_INTERNAL_ERROR); }, false},
        {"unspecified status", succeeded(0), [](auto& r) { r.set_status(sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_UNSPECIFIED); }, false},
        {"failed item", failedItem(1), {}, true},
        {"failed without an error", failedItem(1), [](auto& r) { r.clear_error(); }, false},
        {"failed with the success code", failedItem(1), [](auto& r) { r.mutable_error()->set_code(bc::ERROR_CODE_SUCCESS); }, false},
        {"failed with a preview", failedItem(1), [](auto& r) { r.set_transcript_preview("x"); }, false},
        {"failed with an artifact", failedItem(1), [](auto& r) { r.mutable_subtitle_artifact(); }, false},
        {"cancelled with a segment", failedItem(1), [](auto& r) {
             r.clear_error();
             r.set_status(sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_CANCELLED);
             // Adds an empty segment; its presence is what counts, not its content. In the same
             // way mutable_subtitle_artifact above sets the field merely by being called.
             r.add_segments(); }, false},
    };
    for (const auto& c : cases) {
        // Works on a copy, since the cases are const and the change edits the result in place.
        auto result = c.base;
        // Calling an empty std::function throws, and that would happen outside messageOf.
        if (c.change) {
            c.change(result);
        }
        const auto message = messageOf([&] { validateManagedRecognitionResult(result); });
        EXPECT_EQ(!message, c.valid) << c.name;
        if (message) {
            // Every refusal in the table gives the same text, so the case name is what identifies
            // a failure.
            EXPECT_EQ(*message, QStringLiteral("Node 返回无效批量识别 item 终态")) << c.name;
        }
    }
}

// Builds a record that is consistent for its state, so that a case can break one rule at a time.
// The total is two items unless given.
sp::ManagedMediaRecognitionOperation record(std::uint64_t revision, State state,
    std::vector<sp::ManagedMediaAssetRecognitionResult> results = {}, std::uint32_t total = 2)
{
    sp::ManagedMediaRecognitionOperation op;
    op.set_operation_id("op");
    op.set_revision(revision);
    op.set_state(state);
    op.set_total_items(total);
    // Follows the number of results. A completed record with one result therefore says 1 of 2 and
    // is refused as having an item missing.
    op.set_completed_items(static_cast<std::uint32_t>(results.size()));
    for (auto& r : results) {
        *op.add_results() = std::move(r);
    }
    // A failed record must have an error and a running one must not, so the error is added for
    // this state alone.
    if (state == sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_FAILED) {
        op.mutable_error()->set_code(bc::ERROR_CODE_INTERNAL_ERROR);
    }
    return op;
}

TEST(ManagedRecognitionRules, RecordsAgainstTheHeldOne)
{
    const State Q = sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_QUEUED, R = sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_RUNNING,
                D = sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_COMPLETED, F = sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_FAILED;
    // The held record for the comparisons: revision 3, running, with item 0 done. Against it,
    // revision 2 goes backwards, revision 3 with other content is a conflict, and revision 4 must
    // keep item 0 as it is and may only add results.
    const auto heldRunning = record(3, R, {succeeded(0)});
    using Op = sp::ManagedMediaRecognitionOperation;
    struct Case {
        const char* name;
        Op next;
        // Empty for the first record of an operation, when there is no earlier revision, state or
        // result to compare with.
        std::optional<Op> held;
        // Results already delivered, keyed by item index. A snapshot may repeat one of them only
        // if it is equal.
        RecognitionResults known;
        // The texts differ by rule, so they also show the order of the checks: a changed result at
        // the same revision is reported as a revision conflict, not as prefix drift.
        const char* error;   // null: accepted
    } cases[] = {
        {"first record", record(1, Q), std::nullopt, {}, nullptr},
        {"newer record with more results", record(4, D, {succeeded(0), succeeded(1)}), heldRunning, {}, nullptr},
        {"same record again", heldRunning, heldRunning, {}, nullptr},
        {"revision 0", record(0, Q), std::nullopt, {}, "Node 返回无效批量识别 operation"},
        {"no items", record(1, Q, {}, 0), std::nullopt, {}, "Node 返回无效批量识别 operation"},
        {"completed with an item missing", record(1, D, {succeeded(0)}), std::nullopt, {}, "Node 返回无效批量识别 operation"},
        {"failed without its error", [&] { auto op = record(1, F); op.clear_error(); return op; }(), std::nullopt, {},
            "Node 返回无效批量识别 operation"},
        {"running with an error", [&] { auto op = record(1, R); op.mutable_error()->set_code(bc::ERROR_CODE_INTERNAL_ERROR); return op; }(),
            std::nullopt, {}, "Node 返回无效批量识别 operation"},
        {"another operation", [&] { auto op = record(4, R, {succeeded(0)}); op.set_operation_id("other"); return op; }(), heldRunning,
            {}, "Node 返回无效批量识别 operation"},
        {"older revision", record(2, R, {succeeded(0)}), heldRunning, {}, "Node 批量识别 operation revision 回退"},
        {"same revision, other record", record(3, R, {succeeded(0, "changed")}), heldRunning, {},
            "Node 同 revision 返回不同批量识别 operation"},
        {"back to queued", record(4, Q, {succeeded(0)}), heldRunning, {}, "Node 批量识别 operation 状态或结果发生回退"},
        {"fewer results", record(4, R), heldRunning, {}, "Node 批量识别 operation 状态或结果发生回退"},
        {"an earlier result changed", record(4, R, {succeeded(0, "other")}), heldRunning, {},
            "Node 批量识别 operation 结果前缀发生漂移"},
        {"indices not rising", record(1, D, {succeeded(1), succeeded(0)}), std::nullopt, {}, "Node 批量识别 snapshot result 索引无效"},
        {"index out of range", record(1, R, {succeeded(2)}), std::nullopt, {}, "Node 批量识别 snapshot result 索引无效"},
        {"result differs from the delivered one", record(1, R, {succeeded(0)}), std::nullopt, {{0, succeeded(0, "said")}},
            "同一批量识别索引的 snapshot 结果发生漂移"},
        {"result equal to the delivered one", record(1, R, {succeeded(0)}), std::nullopt, {{0, succeeded(0)}}, nullptr},
        {"a failed item among the results", record(1, R, {failedItem(0)}), std::nullopt, {}, nullptr},
    };
    for (const auto& c : cases) {
        std::optional<AcceptedRecognitionRecord> accepted;
        const auto message = messageOf([&] {
            // A null pointer stands for no held record.
            accepted = acceptManagedRecognitionRecord(c.next, c.held ? &*c.held : nullptr, c.known);
        });
        if (c.error) {
            // Compares the optional itself, so a record accepted by mistake fails here without an
            // empty value being read.
            EXPECT_EQ(message, QString::fromUtf8(c.error)) << c.name;
        } else {
            EXPECT_FALSE(message) << c.name << ": " << message.value_or(QString()).toStdString();
        }
    }
    // Sending the held record again is not an error; the flag tells the caller that the revision
    // has not moved.
    const auto same = acceptManagedRecognitionRecord(heldRunning, &heldRunning, {});
    EXPECT_TRUE(same.sameRevision);
    const auto newer = acceptManagedRecognitionRecord(record(4, D, {succeeded(0), succeeded(1)}), &heldRunning, {});
    EXPECT_FALSE(newer.sameRevision);
    // The known results passed in are empty, so both entries come from the record itself.
    EXPECT_EQ(newer.collected.size(), 2u);
}

// Sets the envelope only. A test must add a payload, because an event without one is refused.
sp::ManagedMediaRecognitionEvent event(std::uint64_t sequence, std::uint64_t revision)
{
    sp::ManagedMediaRecognitionEvent e;
    e.set_sequence(sequence);
    e.set_operation_id("op");
    e.set_revision(revision);
    return e;
}

TEST(ManagedRecognitionRules, Events)
{
    // Revision 3 with two items and no results yet: the yardstick for all events below.
    const auto held = record(3, sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_RUNNING);
    const QString envelope = QStringLiteral("批量识别事件身份、revision 或 sequence 无效");
    // The index is optional because an unset item_index differs from index 0: the first is
    // refused, the second is valid. The event is taken by value, so the caller's copy stays as it
    // was.
    auto withProgress = [](sp::ManagedMediaRecognitionEvent e, std::optional<std::uint32_t> index, std::uint64_t done,
                            std::uint64_t total) {
        if (index) {
            e.mutable_progress()->set_item_index(*index);
        }
        e.mutable_progress()->set_processed_milliseconds(done);
        e.mutable_progress()->set_total_milliseconds(total);
        return e;
    };
    // Accepted: sequence 1 directly follows 0, and the revision equals the held 3.
    EXPECT_FALSE(messageOf([&] { checkRecognitionEventEnvelope(withProgress(event(1, 3), 0, 0, 0), &held, 0); }));
    // The same event is refused while no record is held, so an operation must be known before its
    // events can be taken.
    EXPECT_EQ(messageOf([&] { checkRecognitionEventEnvelope(withProgress(event(1, 3), 0, 0, 0), nullptr, 0); }), envelope);
    // Sequence 3 after 1 leaves out 2. A gap is refused, not skipped over.
    EXPECT_EQ(messageOf([&] { checkRecognitionEventEnvelope(withProgress(event(3, 3), 0, 0, 0), &held, 1); }), envelope);
    // Here the sequence is right, 2 after 1, but revision 2 lies below the held 3.
    EXPECT_EQ(messageOf([&] { checkRecognitionEventEnvelope(withProgress(event(2, 2), 0, 0, 0), &held, 1); }), envelope);
    // Sequence and revision both fit; only the payload is absent.
    EXPECT_EQ(messageOf([&] { checkRecognitionEventEnvelope(event(2, 3), &held, 1); }), envelope);
    auto other = withProgress(event(1, 3), 0, 0, 0);
    other.set_operation_id("x");
    EXPECT_EQ(messageOf([&] { checkRecognitionEventEnvelope(other, &held, 0); }), envelope);

    const QString progress = QStringLiteral("批量识别进度无效");
    // A total of 0 sets no upper bound, so 99999 processed milliseconds pass. With a total given,
    // 10 of 10 is accepted and 11 of 10 is refused.
    EXPECT_FALSE(messageOf([&] { checkRecognitionProgress(withProgress(event(1, 3), 1, 99999, 0), held); }));
    EXPECT_FALSE(messageOf([&] { checkRecognitionProgress(withProgress(event(1, 3), 0, 10, 10), held); }));
    EXPECT_EQ(messageOf([&] { checkRecognitionProgress(withProgress(event(1, 3), 0, 11, 10), held); }), progress);
    // Progress must belong to the held revision exactly; 4 against 3 is refused although it is
    // newer.
    EXPECT_EQ(messageOf([&] { checkRecognitionProgress(withProgress(event(1, 4), 0, 1, 10), held); }), progress);
    EXPECT_EQ(messageOf([&] { checkRecognitionProgress(withProgress(event(1, 3), std::nullopt, 1, 10), held); }), progress);
    // Two items allow indices 0 and 1, so 2 is the first one out of range.
    EXPECT_EQ(messageOf([&] { checkRecognitionProgress(withProgress(event(1, 3), 2, 1, 10), held); }), progress);

    const QString terminalIndex = QStringLiteral("批量识别 item terminal 索引或唯一性无效");
    sp::ManagedMediaRecognitionItemTerminal terminal;
    terminal.set_item_index(1);
    *terminal.mutable_result() = succeeded(1);
    // The returned pair starts with the item's index.
    EXPECT_EQ(checkRecognitionItemTerminal(terminal, held, {}).first, 1u);
    // A second terminal event for an index is refused even when its result is equal. Snapshots are
    // treated differently: they may repeat a delivered result.
    EXPECT_EQ(messageOf([&] { checkRecognitionItemTerminal(terminal, held, {{1, succeeded(1)}}); }),
        QStringLiteral("同一批量识别索引重复返回 item terminal"));
    // The event says item 1 while the result inside says item 0; the two must agree.
    auto mismatched = terminal;
    mismatched.mutable_result()->set_item_index(0);
    EXPECT_EQ(messageOf([&] { checkRecognitionItemTerminal(mismatched, held, {}); }), terminalIndex);
    // The result inside still carries index 1, but that does not stand in for the event's own
    // index.
    auto unindexed = terminal;
    unindexed.clear_item_index();
    EXPECT_EQ(messageOf([&] { checkRecognitionItemTerminal(unindexed, held, {}); }), terminalIndex);
    // Both indices are set to 2 so that they agree and only the range is broken.
    auto outside = terminal;
    outside.set_item_index(2);
    outside.mutable_result()->set_item_index(2);
    EXPECT_EQ(messageOf([&] { checkRecognitionItemTerminal(outside, held, {}); }), terminalIndex);
}

} // namespace
} // namespace tolvane
