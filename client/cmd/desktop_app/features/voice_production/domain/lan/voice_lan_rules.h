#pragma once

// When a LAN consent request or a persistent grant belongs to the caller, is still pending, or may
// be approved. Every answer of the node agent is held to these before it reaches the screen.
//
//   VoiceLanEntry entry{consent};
//   if (entry.matches(scope, projectId) && entry.approvable(nowMs)) ...

#include "core/services/capability_routing_scope.h"

#include "brivanta/facade/voice_production/voice_production_lan.pb.h"

#include <QString>

namespace tolvane::voice_production {

// The scope every consent and grant request carries: the four values, no authority kind.
brivanta::facade::capability::RoutingScope voiceLanScope(const CapabilityRoutingScope& scope);

// One consent request: a copy of the message as it arrived.
struct VoiceLanEntry {
    brivanta::facade::voice_production::VoiceLANConsent consent;

    // Filed under exactly this scope (generation and revision included) for this project, with
    // its ids, a 32-byte digest and at least one line.
    bool matches(const CapabilityRoutingScope& scope, const QString& projectId) const;
    // Pending, with a revision, and not yet expired (a request expiring exactly now has expired).
    bool pending(qint64 nowUnixMs) const;
    // Pending, free compute, and a LAN candidate with a device, a model and a 32-byte digest.
    bool approvable(qint64 nowUnixMs) const;

    bool operator==(const VoiceLanEntry& other) const;
};

// One persistent grant: a copy of the message as it arrived.
struct VoiceLanGrant {
    brivanta::facade::voice_production::VoiceLANGrant grant;

    // Of this profile and space (generation and revision are not compared), with ids and a revision.
    bool matches(const CapabilityRoutingScope& scope) const;
    bool active() const;

    bool operator==(const VoiceLanGrant& other) const;
};

} // namespace tolvane::voice_production
