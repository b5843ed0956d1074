#pragma once

// Protocol run events into the app's StreamEvent, and the failure normalisation that the history
// of a thread shares. Pure functions: they keep no state and never fail; an unset or unknown
// protocol value takes its documented fallback.
//
//   StreamEvent event = mapRunEvent(protoEvent);
//   std::optional<AgentFailureInfo> failure = mapStreamFailure(message.failure(), message.has_failure());

#include "features/chat/domain/stream_event.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <optional>

namespace tolvane {

StreamEvent mapRunEvent(const brivanta::facade::llm::RunEvent& event);
// Why a run was stopped, as an event or the run's termination tells it.
RunCancellation mapRunCancellation(const brivanta::facade::llm::RunCancellation& cancellation);

std::optional<AgentFailureInfo> mapStreamFailure(const brivanta::facade::llm::AgentFailure& failure,
    bool present);
// The record's code, with UNSPECIFIED, SUCCESS and unknown codes read as INTERNAL_ERROR.
std::optional<brivanta::client::common::ErrorCode> mapStreamFailureCode(
    const brivanta::client::common::Error& error, bool present);

} // namespace tolvane
