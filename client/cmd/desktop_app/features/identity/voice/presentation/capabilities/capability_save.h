#pragma once

// Saving the capability rows of one guest: each changed row revokes every grant the guest holds
// for its access key and, unless its choice is "no grant", puts one new grant. Every step takes
// the guest afresh from the page state, which reloads after each change, so revisions are current.
//
//   co_await saveCapabilityChoices(entries, pending, steps);   // throws at the first failure

#include "features/identity/voice/presentation/capabilities/capability_entries.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

struct CapabilitySaveSteps {
    std::function<std::optional<brivanta::facade::identity::guest::ProfileGuest>()> currentGuest;
    std::function<QCoro::Task<void>(brivanta::facade::identity::guest::ProfileGuestGrant grant,
        brivanta::facade::identity::guest::ProfileGuest guest)> revokeGrant;
    std::function<QCoro::Task<void>(brivanta::facade::llm::AgentResourceAccess access,
        brivanta::facade::llm::AgentPermissionDecision decision, brivanta::facade::identity::guest::ProfileGuest guest)>
        putGrant;
    // False once the page has been left: the rows not yet begun stay unsaved.
    std::function<bool()> stillShown;
};

QCoro::Task<void> saveCapabilityChoices(
    std::vector<CapabilityEntry> entries, QMap<QString, GrantChoice> pending, CapabilitySaveSteps steps);

} // namespace tolvane
