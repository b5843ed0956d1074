#pragma once

// The protocol's invariants for managed recognition records, results and events, as the
// controller applies them. Each check throws StateError with the fixed message of its rule.
//
//   auto accepted = acceptManagedRecognitionRecord(record, held, terminalResults);
//   checkRecognitionEventEnvelope(event, held, lastSequence);
//   checkRecognitionProgress(event, *held);
//   auto [index, result] = checkRecognitionItemTerminal(event.item_terminal(), *held, terminalResults);

#include "features/speech/data/recognition/managed_recognition_phase.h"

#include "brivanta/facade/speech/speech_asr.pb.h"

#include <cstdint>
#include <map>
#include <string>
#include <optional>
#include <utility>

namespace tolvane {

using RecognitionResults = std::map<std::uint32_t, brivanta::facade::speech::ManagedMediaAssetRecognitionResult>;

inline constexpr std::size_t kTranscriptPreviewLimitBytes = 16384;

bool isTerminalRecognitionState(brivanta::facade::speech::ManagedMediaRecognitionOperationState state);
ManagedRecognitionPhase managedRecognitionPhaseFromPb(brivanta::facade::speech::ManagedMediaRecognitionOperationState state);
bool isValidManagedRecognitionTransition(brivanta::facade::speech::ManagedMediaRecognitionOperationState held,
    brivanta::facade::speech::ManagedMediaRecognitionOperationState next);
bool isValidManagedRecognitionOperationError(const brivanta::facade::speech::ManagedMediaRecognitionOperation& operation);

// Byte-for-byte equality of two messages, with a deterministic encoding.
bool sameEncoding(const google::protobuf::Message& a, const google::protobuf::Message& b);

// "Node 返回无效批量识别 item 终态".
void validateManagedRecognitionResult(const brivanta::facade::speech::ManagedMediaAssetRecognitionResult& result);

struct AcceptedRecognitionRecord {
    // Same revision as the held record: only the phase may change.
    bool sameRevision = false;
    // The record's results by index, to add to those already held.
    RecognitionResults collected;
};

// Accepting record `record` over the held one (none before the first): the record's own
// invariants, then its order against the held record and the results already known.
AcceptedRecognitionRecord acceptManagedRecognitionRecord(
    const brivanta::facade::speech::ManagedMediaRecognitionOperation& record,
    const brivanta::facade::speech::ManagedMediaRecognitionOperation* held, const RecognitionResults& terminalResults);

// "批量识别事件身份、revision 或 sequence 无效": no held record, another operation, out of sequence,
// an older revision or no payload.
void checkRecognitionEventEnvelope(const brivanta::facade::speech::ManagedMediaRecognitionEvent& event,
    const brivanta::facade::speech::ManagedMediaRecognitionOperation* held, std::uint64_t lastSequence);

// "批量识别进度无效".
void checkRecognitionProgress(const brivanta::facade::speech::ManagedMediaRecognitionEvent& event,
    const brivanta::facade::speech::ManagedMediaRecognitionOperation& held);

// The item's index and result; "批量识别 item terminal 索引或唯一性无效", a result rule, or
// "同一批量识别索引重复返回 item terminal" for an index already finished.
std::pair<std::uint32_t, brivanta::facade::speech::ManagedMediaAssetRecognitionResult> checkRecognitionItemTerminal(
    const brivanta::facade::speech::ManagedMediaRecognitionItemTerminal& terminal,
    const brivanta::facade::speech::ManagedMediaRecognitionOperation& held, const RecognitionResults& terminalResults);

} // namespace tolvane
