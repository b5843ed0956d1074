#pragma once

// What the capability permission page offers for one guest: every grantable resource access of
// the node agent's catalogue, spelled out against the knowledge bases and plug-ins that exist, as
// one row with three choices (no grant, ask, allow); which of the guest's grants each row shows;
// and the grants no row can express. No widgets here.
//
//   auto entries = buildCapabilityEntries(catalog, bases, plugins);
//   GrantChoice now = choiceFor(guest, entry.key);
//   auto orphans = orphanGrants(guest, entries);

#include "brivanta/facade/identity/guest/guest.pb.h"
#include "brivanta/facade/llm/permissions.pb.h"

#include <QMap>
#include <QString>

#include <optional>
#include <vector>

namespace tolvane {

enum class GrantChoice { none, ask, allow };

struct CapabilityResource {
    QString id;
    QString name;
};

// A resource list as the page got it: not ready while loading or after a failure (then empty).
struct CapabilityResources {
    std::vector<CapabilityResource> items;
    bool ready = false;
};

struct CapabilityEntry {
    QString key;           // the access key, or "unavailable:" + group for a placeholder
    QString title;         // translation keys, looked up by the view
    QString target;        // a resource's name as it stands, or a translation key
    bool targetIsKey = false;
    QString description;
    std::optional<brivanta::facade::llm::AgentResourceAccess> access;
    bool editable = false;
};

QString capabilityAccessKey(const brivanta::facade::llm::AgentResourceAccess& access);

std::vector<CapabilityEntry> buildCapabilityEntries(
    const brivanta::facade::identity::guest::GetGuestCapabilityCatalogResponse& catalog,
    const CapabilityResources& knowledgeBases, const CapabilityResources& plugins);

// Local node, an access, and ask or allow.
bool isEditableGrant(const brivanta::facade::identity::guest::ProfileGuestGrant& grant);
std::vector<brivanta::facade::identity::guest::ProfileGuestGrant> matchingGrants(
    const brivanta::facade::identity::guest::ProfileGuest& guest, const QString& key);
GrantChoice choiceFor(const brivanta::facade::identity::guest::ProfileGuest& guest, const QString& key);
std::vector<brivanta::facade::identity::guest::ProfileGuestGrant> orphanGrants(
    const brivanta::facade::identity::guest::ProfileGuest& guest, const std::vector<CapabilityEntry>& entries);

// At least one row with an access has a pending choice other than its current one.
bool capabilityChoicesDirty(const brivanta::facade::identity::guest::ProfileGuest& guest,
    const std::vector<CapabilityEntry>& entries, const QMap<QString, GrantChoice>& pending);

} // namespace tolvane
