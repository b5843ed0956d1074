/*
 * Expands the capability catalog into rows and relates a guest's grants to them.
 * buildCapabilityEntries() makes the rows, and capabilityAccessKey() gives rows and grants
 * comparable keys, on which the grant functions rely. A grant counts toward a row's choice only if
 * isEditableGrant() accepts it and the keys are equal; grants that fail either test are reported
 * as orphans. Nothing is stored between calls: the functions read their arguments and return new
 * values.
 */
#include "features/identity/voice/presentation/capabilities/capability_entries.h"

#include <set>

namespace tolvane {

namespace gs = brivanta::facade::identity::guest;
namespace llm = brivanta::facade::llm;

namespace {

// Start of the text keys in the rows. Titles and descriptions are always such keys; a target is
// one only when targetIsKey is set.
const QString kPrefix = QStringLiteral("settings.voice_guest.capability.");

// Protobuf enum values convert to int on the way in, so row keys and text keys contain the enum's
// number, not its name.
QString number(int value)
{
    return QString::number(value);
}

QString groupOf(const llm::AgentResourceAccess& access)
{
    switch (access.resource_case()) {
    case llm::AgentResourceAccess::kKnowledge:
        // Knowledge is the one group that includes the operation: operation 2 gives "knowledge_2"
        // and so its own title and description. Rows of the other groups share theirs across
        // operations.
        return QStringLiteral("knowledge_") + number(access.knowledge().operation());
    case llm::AgentResourceAccess::kFileSystem:
        return QStringLiteral("workspace");
    case llm::AgentResourceAccess::kMemory:
        return QStringLiteral("memory");
    case llm::AgentResourceAccess::kPlugin:
        return QStringLiteral("plugin");
    case llm::AgentResourceAccess::kCompute:
        return QStringLiteral("local_inference");
    default:
        return QStringLiteral("unknown");
    }
}

CapabilityEntry entry(llm::AgentResourceAccess access, QString target, bool targetIsKey, bool editable)
{
    const QString group = groupOf(access);
    CapabilityEntry row;
    // The key and the group must be read before access is moved into the row below.
    row.key = capabilityAccessKey(access);
    row.title = kPrefix + group;
    row.target = std::move(target);
    row.targetIsKey = targetIsKey;
    row.description = kPrefix + QStringLiteral("description.") + group;
    row.access = std::move(access);
    row.editable = editable;
    return row;
}

// Placeholder for a capability that has nothing to list. access stays unset, which is how
// orphanGrants() and capabilityChoicesDirty() know to skip the row. listReady separates a list
// that loaded empty from one that failed to load.
CapabilityEntry unavailableEntry(const QString& group, bool listReady)
{
    CapabilityEntry row;
    row.key = QStringLiteral("unavailable:") + group;
    row.title = kPrefix + group;
    row.target = kPrefix + (listReady ? QStringLiteral("no_resource") : QStringLiteral("resource_load_failed"));
    row.targetIsKey = true;
    row.description = kPrefix + QStringLiteral("unavailable_description");
    return row;
}

} // namespace

// Identifies what an access covers, so that a catalog row and a stored grant can be matched by
// text. Knowledge base "kb7" with operation 2 gives "knowledge:kb7:2"; workspace scope 1 with
// operation 2 gives "workspace:1:2". Changing the format is fine for matching only if rows and
// grants both keep using this function.
QString capabilityAccessKey(const llm::AgentResourceAccess& access)
{
    switch (access.resource_case()) {
    case llm::AgentResourceAccess::kKnowledge:
        return QStringLiteral("knowledge:") + QString::fromStdString(access.knowledge().knowledge_base_id())
            + QStringLiteral(":") + number(access.knowledge().operation());
    case llm::AgentResourceAccess::kFileSystem:
        // The configured root is not part of the key: one row per scope and operation.
        return QStringLiteral("workspace:") + number(access.file_system().scope()) + QStringLiteral(":")
            + number(access.file_system().operation());
    case llm::AgentResourceAccess::kMemory:
        return QStringLiteral("memory:") + number(access.memory().operation());
    case llm::AgentResourceAccess::kPlugin:
        return QStringLiteral("plugin:") + QString::fromStdString(access.plugin().plugin_id()) + QStringLiteral(":")
            + number(access.plugin().operation());
    case llm::AgentResourceAccess::kCompute:
        return QStringLiteral("compute:") + number(access.compute().operation());
    default:
        // Shared by all other kinds and by an access with no resource set. No row gets this key,
        // so such grants end up in orphanGrants().
        return QStringLiteral("unsupported");
    }
}

// Rows follow the catalog's order, and within a capability the order of resources or scopes, then
// of operations. Capabilities that can't be used still get their rows, only not editable.
std::vector<CapabilityEntry> buildCapabilityEntries(const gs::GetGuestCapabilityCatalogResponse& catalog,
    const CapabilityResources& knowledgeBases, const CapabilityResources& plugins)
{
    std::vector<CapabilityEntry> rows;
    for (const gs::GuestManageableCapability& capability : catalog.capabilities()) {
        // Both are needed: the capability may be delegated, and it is available at present.
        const bool usable =
            capability.delegable() && capability.availability() == gs::GUEST_CAPABILITY_AVAILABILITY_AVAILABLE;
        switch (capability.kind()) {
        case gs::GUEST_MANAGEABLE_CAPABILITY_KIND_KNOWLEDGE_BASE:
            for (const CapabilityResource& base : knowledgeBases.items) {
                // One row per base and operation: two bases with three allowed operations give six
                // rows.
                for (const int operation : capability.knowledge().allowed_operations()) {
                    llm::AgentResourceAccess access;
                    // Protobuf hands out repeated enum values as int, hence the cast back to the
                    // enum type.
                    access.mutable_knowledge()->set_operation(llm::AgentKnowledgeOperation(operation));
                    access.mutable_knowledge()->set_knowledge_base_id(base.id.toStdString());
                    // Items can be present while the list isn't ready; their rows are then shown
                    // but can't be edited.
                    rows.push_back(entry(std::move(access), base.name, false, usable && knowledgeBases.ready));
                }
            }
            if (knowledgeBases.items.empty()) {
                rows.push_back(unavailableEntry(QStringLiteral("knowledge"), knowledgeBases.ready));
            }
            break;
        case gs::GUEST_MANAGEABLE_CAPABILITY_KIND_WORKSPACE_FILE:
            for (const int scope : capability.workspace_file().allowed_scopes()) {
                // Each scope is paired with each operation, so two scopes and two operations give
                // four rows.
                for (const int operation : capability.workspace_file().allowed_operations()) {
                    llm::AgentResourceAccess access;
                    access.mutable_file_system()->set_operation(llm::AgentFileSystemOperation(operation));
                    access.mutable_file_system()->set_scope(llm::AgentFileSystemScope(scope));
                    rows.push_back(entry(std::move(access), kPrefix + QStringLiteral("workspace_scope.") + number(scope),
                        true, usable));
                }
            }
            break;
        case gs::GUEST_MANAGEABLE_CAPABILITY_KIND_MEMORY:
            for (const int operation : capability.memory().allowed_operations()) {
                llm::AgentResourceAccess access;
                access.mutable_memory()->set_operation(llm::AgentMemoryOperation(operation));
                rows.push_back(entry(std::move(access), kPrefix + QStringLiteral("memory_scope"), true, usable));
            }
            break;
        case gs::GUEST_MANAGEABLE_CAPABILITY_KIND_PLUGIN:
            for (const CapabilityResource& plugin : plugins.items) {
                for (const int operation : capability.plugin().allowed_operations()) {
                    llm::AgentResourceAccess access;
                    access.mutable_plugin()->set_operation(llm::AgentPluginOperation(operation));
                    access.mutable_plugin()->set_plugin_id(plugin.id.toStdString());
                    // A plugin without a name shows a text key instead, and targetIsKey must
                    // change along with it, or the key itself would be taken for a name.
                    const bool named = !plugin.name.isEmpty();
                    rows.push_back(entry(std::move(access),
                        named ? plugin.name : kPrefix + QStringLiteral("target_unavailable"), !named,
                        usable && plugins.ready));
                }
            }
            if (plugins.items.empty()) {
                rows.push_back(unavailableEntry(QStringLiteral("plugin"), plugins.ready));
            }
            break;
        case gs::GUEST_MANAGEABLE_CAPABILITY_KIND_LOCAL_INFERENCE:
            for (const int operation : capability.local_inference().allowed_operations()) {
                llm::AgentResourceAccess access;
                access.mutable_compute()->set_operation(llm::AgentComputeOperation(operation));
                rows.push_back(entry(std::move(access), kPrefix + QStringLiteral("local_inference_scope"), true, usable));
            }
            break;
        default:
            // A kind not handled above still leaves a visible row; false selects the
            // resource_load_failed text.
            rows.push_back(unavailableEntry(QStringLiteral("unknown"), false));
            break;
        }
    }
    return rows;
}

// Accepts just the grants a row's choice can express: local node ceiling, a rule with an access,
// and a decision of ask or allow.
bool isEditableGrant(const gs::ProfileGuestGrant& grant)
{
    // Works without a rule too, since protobuf then returns a default one; has_rule() below turns
    // such a grant away.
    const llm::AgentPermissionDecision decision = grant.rule().decision();
    return grant.route_ceiling() == gs::GUEST_EXECUTION_ROUTE_CEILING_LOCAL_NODE && grant.has_rule()
        && grant.rule().has_access()
        && (decision == llm::AGENT_PERMISSION_DECISION_ASK || decision == llm::AGENT_PERMISSION_DECISION_ALLOW);
}

// Can return several grants for one key, for example two workspace grants that differ only in
// their configured root. The results are copies of the guest's grants.
std::vector<gs::ProfileGuestGrant> matchingGrants(const gs::ProfileGuest& guest, const QString& key)
{
    std::vector<gs::ProfileGuestGrant> found;
    for (const gs::ProfileGuestGrant& grant : guest.grants()) {
        // The order matters for meaning: the first test ensures that the rule has an access before
        // its key is compared.
        if (isEditableGrant(grant) && capabilityAccessKey(grant.rule().access()) == key) {
            found.push_back(grant);
        }
    }
    return found;
}

// Reduces the matching grants to one choice, with ask winning over allow: grants of allow and ask
// give ask, two of allow give allow, and no match gives none.
GrantChoice choiceFor(const gs::ProfileGuest& guest, const QString& key)
{
    const std::vector<gs::ProfileGuestGrant> found = matchingGrants(guest, key);
    if (found.empty()) {
        return GrantChoice::none;
    }
    for (const gs::ProfileGuestGrant& grant : found) {
        if (grant.rule().decision() == llm::AGENT_PERMISSION_DECISION_ASK) {
            return GrantChoice::ask;
        }
    }
    return GrantChoice::allow;
}

std::vector<gs::ProfileGuestGrant> orphanGrants(const gs::ProfileGuest& guest, const std::vector<CapabilityEntry>& entries)
{
    std::set<QString> keys;
    for (const CapabilityEntry& row : entries) {
        // Placeholder rows have no access, so their keys can't stand for a grant.
        if (row.access) {
            keys.insert(row.key);
        }
    }
    std::vector<gs::ProfileGuestGrant> orphans;
    for (const gs::ProfileGuestGrant& grant : guest.grants()) {
        // A grant is an orphan if it can't be edited or if no row has its key. When the knowledge
        // list is empty, for instance, there are no knowledge rows and the guest's knowledge
        // grants all land here.
        if (!isEditableGrant(grant) || !keys.contains(capabilityAccessKey(grant.rule().access()))) {
            orphans.push_back(grant);
        }
    }
    return orphans;
}

// Compares the pending choices with the stored ones. With ask stored, a pending allow makes this
// true, and setting it back to ask makes it false again, although the entry is still in the map.
bool capabilityChoicesDirty(const gs::ProfileGuest& guest, const std::vector<CapabilityEntry>& entries,
    const QMap<QString, GrantChoice>& pending)
{
    for (const CapabilityEntry& row : entries) {
        // Pending choices whose key has no row are never looked at, so they don't count as
        // changes.
        if (row.access && pending.contains(row.key) && pending.value(row.key) != choiceFor(guest, row.key)) {
            return true;
        }
    }
    return false;
}

} // namespace tolvane
