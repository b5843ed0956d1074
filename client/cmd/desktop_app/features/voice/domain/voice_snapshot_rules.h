#pragma once

// How a voice session takes in the node agent's session snapshots: whether one belongs to the
// caller's account and space, whether it replaces the one held, and whether a create reply can
// be used at all. Every refusal is a StateError with the session's fixed text.
//
//   if (!voiceSnapshotMatchesScope(next, scope)) throw StateError(...);
//   if (reconcileVoiceSnapshot(held, next) == VoiceSnapshotDecision::accept) held = next;

#include "core/services/capability_routing_scope.h"

#include "brivanta/facade/speech/voice_realtime_session.pb.h"

#include <optional>

namespace tolvane {

enum class VoiceSnapshotDecision { accept, ignore };

// Profile id and generation of the profile authority, space id and space revision; user, node
// and device fields are not compared.
bool voiceSnapshotMatchesScope(const brivanta::facade::speech::VoiceRealtimeSessionSnapshot& snapshot,
    const CapabilityRoutingScope& scope);

// A lower revision is a late reply (ignored); the same revision must encode to the same bytes.
VoiceSnapshotDecision reconcileVoiceSnapshot(
    const std::optional<brivanta::facade::speech::VoiceRealtimeSessionSnapshot>& current,
    const brivanta::facade::speech::VoiceRealtimeSessionSnapshot& next);

void validateVoiceSessionCreate(const brivanta::facade::speech::CreateVoiceRealtimeSessionResponse& reply);

} // namespace tolvane
