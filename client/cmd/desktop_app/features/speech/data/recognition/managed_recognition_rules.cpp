/*
 * Decides whether recognition operations, item results and events from the node may be applied
 * over what the caller already holds. The functions keep no state: the caller passes in the held
 * operation, the last sequence and the finished results by index, and stores what comes back. A
 * snapshot goes through acceptManagedRecognitionRecord. An event needs its envelope checked first,
 * because the progress and item checks take the held operation by reference and do not look at the
 * operation id or sequence. Both paths share validateManagedRecognitionResult, and a broken rule
 * ends in StateError through fail.
 */
#include "features/speech/data/recognition/managed_recognition_rules.h"

#include "core/services/deterministic_encoding.h"
#include "core/services/error_record.h"
#include "core/utils/app_errors.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;
namespace bc = brivanta::client::common;

namespace {

[[noreturn]] void fail(const char* message)
{
    throw StateError(QString::fromUtf8(message));
}

bool blank(const std::string& text)
{
    return QString::fromStdString(text).trimmed().isEmpty();
}

// An error has to carry a code that names a failure: one holding SUCCESS or UNSPECIFIED is refused
// just like one without a code.
bool validErrorCode(const bc::Error& error)
{
    const auto code = errorCode(error);
    return hasCode(error) && code != bc::ERROR_CODE_UNSPECIFIED && code != bc::ERROR_CODE_SUCCESS;
}

} // namespace

bool sameEncoding(const google::protobuf::Message& a, const google::protobuf::Message& b)
{
    return sameDeterministicEncoding(a, b);
}

bool isTerminalRecognitionState(sp::ManagedMediaRecognitionOperationState state)
{
    return state == sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_COMPLETED
        || state == sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_FAILED
        || state == sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_CANCELLED;
}

ManagedRecognitionPhase managedRecognitionPhaseFromPb(sp::ManagedMediaRecognitionOperationState state)
{
    switch (state) {
    case sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_QUEUED:
        return ManagedRecognitionPhase::queued;
    case sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_RUNNING:
        return ManagedRecognitionPhase::running;
    case sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_CANCELLING:
        return ManagedRecognitionPhase::cancelling;
    case sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_COMPLETED:
        return ManagedRecognitionPhase::completed;
    case sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_CANCELLED:
        return ManagedRecognitionPhase::cancelled;
    // FAILED lands here together with UNSPECIFIED and unknown enum values, so an unreadable state
    // shows as failed rather than as still in progress.
    default:
        return ManagedRecognitionPhase::failed;
    }
}

bool isValidManagedRecognitionTransition(sp::ManagedMediaRecognitionOperationState held,
    sp::ManagedMediaRecognitionOperationState next)
{
    // Tested before the terminal rule so that a newer revision may keep its state, for example
    // RUNNING with 3 finished items after RUNNING with 2, or COMPLETED after COMPLETED.
    if (held == next) {
        return true;
    }
    if (isTerminalRecognitionState(held)) {
        return false;
    }
    const bool laterOrTerminal = next == sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_CANCELLING || isTerminalRecognitionState(next);
    switch (held) {
    case sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_QUEUED:
        return next == sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_RUNNING || laterOrTerminal;
    // CANCELLING cannot return to RUNNING, but it may still end as COMPLETED or FAILED when the
    // work finishes before the cancellation takes hold.
    case sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_RUNNING:
    case sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_CANCELLING:
        return laterOrTerminal;
    default:
        return false;
    }
}

bool isValidManagedRecognitionOperationError(const sp::ManagedMediaRecognitionOperation& operation)
{
    const bool failed = operation.state() == sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_FAILED;
    // Error and FAILED state go together in both directions: a failed operation without an error
    // is refused, and so is an error on any other state.
    if (operation.has_error() != failed) {
        return false;
    }
    return !operation.has_error() || validErrorCode(operation.error());
}

void validateManagedRecognitionResult(const sp::ManagedMediaAssetRecognitionResult& result)
{
    const char* invalid = "Node 返回无效批量识别 item 终态";
    // The index is tested for presence, not value, because 0 is a valid first item and must be
    // told apart from an index that was not sent.
    if (!result.has_asset() || blank(result.asset().asset_id()) || result.asset().asset_revision() == 0
        || !result.has_item_index()) {
        fail(invalid);
    }
    const auto status = result.status();
    const bool failedItem = status == sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_FAILED;
    if (status != sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_SUCCEEDED && !failedItem
        && status != sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_CANCELLED) {
        fail(invalid);
    }
    if (result.has_error() != failedItem || (result.has_error() && !validErrorCode(result.error()))) {
        fail(invalid);
    }
    if (status == sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_SUCCEEDED) {
        const std::uint64_t length = result.transcript_preview().size();   // UTF-8 bytes on the wire
        if (length > kTranscriptPreviewLimitBytes || length > result.transcript_utf8_bytes()) {
            fail(invalid);
        }
        // The flag must agree with the sizes. A 16384-byte preview of a 20000-byte transcript must
        // be marked truncated; 300 of 300 bytes must not be. An empty transcript passes as 0 of 0,
        // not truncated.
        if (result.transcript_truncated() ? result.transcript_utf8_bytes() <= length
                                          : result.transcript_utf8_bytes() != length) {
            fail(invalid);
        }
        return;
    }
    // A failed or cancelled item must carry no output at all, so partial text or artifacts cannot
    // be mistaken for a finished transcript.
    if (!result.transcript_preview().empty() || result.segments_size() > 0 || result.has_transcript_artifact()
        || result.has_subtitle_artifact() || result.transcript_truncated() || result.transcript_utf8_bytes() != 0) {
        fail(invalid);
    }
}

AcceptedRecognitionRecord acceptManagedRecognitionRecord(const sp::ManagedMediaRecognitionOperation& record,
    const sp::ManagedMediaRecognitionOperation* held, const RecognitionResults& terminalResults)
{
    // The finished count must equal the number of results. With 5 items and 3 results, RUNNING,
    // FAILED or CANCELLED can pass, while COMPLETED needs all 5. Id and item total are fixed once
    // a record is held.
    const bool wellFormed = !blank(record.operation_id()) && record.revision() > 0
        && record.state() != sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_UNSPECIFIED && record.total_items() > 0
        && record.completed_items() <= record.total_items()
        && static_cast<std::uint32_t>(record.results_size()) <= record.total_items()
        && record.completed_items() == static_cast<std::uint32_t>(record.results_size())
        && (record.state() != sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_COMPLETED
            || record.completed_items() == record.total_items())
        && isValidManagedRecognitionOperationError(record)
        && (!held || (record.operation_id() == held->operation_id() && record.total_items() == held->total_items()));
    if (!wellFormed) {
        fail("Node 返回无效批量识别 operation");
    }
    AcceptedRecognitionRecord accepted;
    if (held) {
        if (record.revision() < held->revision()) {
            fail("Node 批量识别 operation revision 回退");
        }
        // A repeated revision must be identical to the held record. It returns before the result
        // loop, so collected stays empty and the caller has nothing to add.
        if (record.revision() == held->revision()) {
            if (!sameEncoding(record, *held)) {
                fail("Node 同 revision 返回不同批量识别 operation");
            }
            accepted.sameRevision = true;
            return accepted;
        }
        // Revisions may skip numbers, but state and counts may not go back. The size test also
        // keeps the prefix loop below within record's results.
        if (!isValidManagedRecognitionTransition(held->state(), record.state())
            || record.completed_items() < held->completed_items() || record.results_size() < held->results_size()) {
            fail("Node 批量识别 operation 状态或结果发生回退");
        }
        for (int i = 0; i < held->results_size(); ++i) {
            if (!sameEncoding(held->results(i), record.results(i))) {
                fail("Node 批量识别 operation 结果前缀发生漂移");
            }
        }
    }
    // Optional, so that index 0 can be accepted first. Indexes must rise strictly but may leave
    // gaps: with 6 items, 0, 2, 5 passes and 0, 2, 2 fails.
    std::optional<std::uint32_t> previous;
    for (const auto& result : record.results()) {
        validateManagedRecognitionResult(result);
        const std::uint32_t index = result.item_index();
        if (index >= record.total_items() || (previous && index <= *previous)) {
            fail("Node 批量识别 snapshot result 索引无效");
        }
        previous = index;
        // The index may already be known, for instance from an item event. An equal result is
        // accepted and collected again; a different one is refused.
        const auto known = terminalResults.find(index);
        if (known != terminalResults.end() && !sameEncoding(known->second, result)) {
            fail("同一批量识别索引的 snapshot 结果发生漂移");
        }
        accepted.collected[index] = result;
    }
    return accepted;
}

void checkRecognitionEventEnvelope(const sp::ManagedMediaRecognitionEvent& event,
    const sp::ManagedMediaRecognitionOperation* held, std::uint64_t lastSequence)
{
    // The null test comes first because the later terms dereference held. After sequence 7 just 8
    // is accepted, so a gap or a repeat fails; the revision may equal the held one or be newer.
    if (!held || event.operation_id() != held->operation_id() || event.sequence() != lastSequence + 1
        || event.revision() < held->revision()
        || event.payload_case() == sp::ManagedMediaRecognitionEvent::PAYLOAD_NOT_SET) {
        fail("批量识别事件身份、revision 或 sequence 无效");
    }
}

void checkRecognitionProgress(const sp::ManagedMediaRecognitionEvent& event, const sp::ManagedMediaRecognitionOperation& held)
{
    // Progress must match the held revision exactly, which is stricter than the envelope. A total
    // of 0 milliseconds puts no bound on the processed time.
    const auto& progress = event.progress();
    const bool valid = progress.has_item_index() && progress.item_index() < held.total_items()
        && event.revision() == held.revision()
        && (progress.total_milliseconds() == 0 || progress.processed_milliseconds() <= progress.total_milliseconds());
    if (!valid) {
        fail("批量识别进度无效");
    }
}

std::pair<std::uint32_t, sp::ManagedMediaAssetRecognitionResult> checkRecognitionItemTerminal(
    const sp::ManagedMediaRecognitionItemTerminal& terminal, const sp::ManagedMediaRecognitionOperation& held,
    const RecognitionResults& terminalResults)
{
    if (!terminal.has_result() || !terminal.has_item_index() || !terminal.result().has_item_index()
        || terminal.result().item_index() != terminal.item_index() || terminal.item_index() >= held.total_items()) {
        fail("批量识别 item terminal 索引或唯一性无效");
    }
    validateManagedRecognitionResult(terminal.result());
    // Unlike a snapshot, an event may not repeat a known index even with an equal result. The map
    // is not changed here, so the caller must store the returned pair for a later duplicate to be
    // caught.
    if (terminalResults.count(terminal.item_index())) {
        fail("同一批量识别索引重复返回 item terminal");
    }
    return {terminal.item_index(), terminal.result()};
}

} // namespace tolvane
