/*
 * Decides whether replies from the node may be used for a given profile scope, and whether a grant
 * fits the capability catalog. The validate functions return nothing when a reply passes and throw
 * a StateError at the first broken rule, so one bad record refuses the whole reply. They test for
 * errors and missing parts first, then the authority, then the single records.
 * catalogAllowsAccess() answers with a bool instead and expects a catalog that has passed
 * validateCapabilityCatalog().
 */
#include "features/identity/voice/state/voice_identity_validation.h"

#include "core/utils/app_errors.h"

#include <algorithm>
#include <set>

namespace tolvane::voice_identity_validation {

namespace gs = brivanta::facade::identity::guest;
namespace llm = brivanta::facade::llm;
namespace sp = brivanta::facade::speech;

namespace {

[[noreturn]] void refuse(const char* message)
{
    throw StateError(QString::fromUtf8(message));
}

// Text made up only of whitespace counts as blank, so an id of two spaces is refused like an empty
// one.
bool blank(const std::string& text)
{
    return QString::fromStdString(text).trimmed().isEmpty();
}

template <class Repeated, class Value>
bool contains(const Repeated& values, Value value)
{
    // Protobuf keeps repeated enum fields as plain ints, hence the cast before the search.
    return std::find(values.begin(), values.end(), int(value)) != values.end();
}

bool validCatalogCapability(const gs::GuestManageableCapability& entry)
{
    const auto& decisions = entry.allowed_decisions();
    // Exactly two different decisions are accepted, ask and allow, in either order. The size test
    // comes first because the index accesses depend on it.
    if (decisions.size() != 2 || decisions[0] == decisions[1] || !contains(decisions, llm::AGENT_PERMISSION_DECISION_ASK)
        || !contains(decisions, llm::AGENT_PERMISSION_DECISION_ALLOW)) {
        return false;
    }
    // Availability and reason have to agree: an available entry must give no reason, and an
    // unavailable one must give one. Any other pairing is refused.
    const bool available = entry.availability() == gs::GUEST_CAPABILITY_AVAILABILITY_AVAILABLE
        && entry.unavailable_reason() == gs::GUEST_CAPABILITY_UNAVAILABLE_REASON_UNSPECIFIED;
    const bool unavailable = entry.availability() == gs::GUEST_CAPABILITY_AVAILABILITY_UNAVAILABLE
        && entry.unavailable_reason() != gs::GUEST_CAPABILITY_UNAVAILABLE_REASON_UNSPECIFIED;
    if (!available && !unavailable) {
        return false;
    }
    // The declared kind must match the details that are filled in, for example the memory kind
    // with memory details. Kinds not listed here are refused.
    switch (entry.kind()) {
    case gs::GUEST_MANAGEABLE_CAPABILITY_KIND_KNOWLEDGE_BASE:
        return entry.has_knowledge();
    case gs::GUEST_MANAGEABLE_CAPABILITY_KIND_WORKSPACE_FILE:
        return entry.has_workspace_file();
    case gs::GUEST_MANAGEABLE_CAPABILITY_KIND_MEMORY:
        return entry.has_memory();
    case gs::GUEST_MANAGEABLE_CAPABILITY_KIND_PLUGIN:
        return entry.has_plugin();
    case gs::GUEST_MANAGEABLE_CAPABILITY_KIND_LOCAL_INFERENCE:
        return entry.has_local_inference();
    default:
        return false;
    }
}

// Tells whether one catalog entry permits this access with this decision. The general conditions
// come first, then the operation is looked up in the entry's details for the same type of
// resource.
bool entryAdmits(const gs::GuestManageableCapability& entry, const llm::AgentResourceAccess& access,
    llm::AgentPermissionDecision decision)
{
    if (!entry.delegable() || !contains(entry.allowed_decisions(), decision)
        || entry.availability() != gs::GUEST_CAPABILITY_AVAILABILITY_AVAILABLE) {
        return false;
    }
    switch (access.resource_case()) {
    // The access has to name a concrete knowledge base, and the entry must be of the sort that
    // demands one. Plugins follow the same rule below.
    case llm::AgentResourceAccess::kKnowledge:
        return entry.has_knowledge() && !blank(access.knowledge().knowledge_base_id())
            && entry.knowledge().concrete_knowledge_base_id_required()
            && contains(entry.knowledge().allowed_operations(), access.knowledge().operation());
    case llm::AgentResourceAccess::kFileSystem:
        // A file access that names a configured root is not admitted; operation and scope must
        // each be on the entry's own list.
        return entry.has_workspace_file() && access.file_system().configured_root_id().empty()
            && contains(entry.workspace_file().allowed_operations(), access.file_system().operation())
            && contains(entry.workspace_file().allowed_scopes(), access.file_system().scope());
    case llm::AgentResourceAccess::kMemory:
        return entry.has_memory() && contains(entry.memory().allowed_operations(), access.memory().operation());
    case llm::AgentResourceAccess::kPlugin:
        return entry.has_plugin() && !blank(access.plugin().plugin_id()) && entry.plugin().concrete_plugin_id_required()
            && contains(entry.plugin().allowed_operations(), access.plugin().operation());
    // Compute accesses are matched with the local inference details, as the two messages name this
    // resource differently.
    case llm::AgentResourceAccess::kCompute:
        return entry.has_local_inference()
            && contains(entry.local_inference().allowed_operations(), access.compute().operation());
    // An access with no resource set ends here too and is refused.
    default:
        return false;
    }
}

} // namespace

// Both id and generation must match exactly, so a reply for generation 4 of a profile is refused
// once the scope holds generation 5.
void validateAuthority(const brivanta::facade::identity::ProfileAuthority& authority, const ProfileIdentityScope& scope)
{
    if (QString::fromStdString(authority.profile_id()) != scope.profileId
        || authority.generation() != quint64(scope.profileGeneration)) {
        refuse("声纹 Profile authority 已变化");
    }
}

void validateIdentity(const sp::VoiceIdentityState& identity, const ProfileIdentityScope& scope)
{
    // Model and protection must be present because the controller reads the model id and the
    // protection revision from the loaded identity.
    if (identity.has_request_error() || !identity.has_authority() || !identity.has_model() || !identity.has_protection()) {
        refuse("Node 声纹状态不完整");
    }
    validateAuthority(identity.authority(), scope);
}

void validateTemplates(const sp::ListVoiceIdentitiesResponse& list, const ProfileIdentityScope& scope)
{
    if (list.has_request_error() || !list.has_authority()) {
        refuse("Node 模板列表不可用");
    }
    validateAuthority(list.authority(), scope);
    // An empty list passes, since a profile may have no templates yet.
    for (const auto& record : list.templates()) {
        if (blank(record.template_id()) || record.template_revision() == 0
            || record.subject() == sp::VOICE_IDENTITY_SUBJECT_KIND_UNSPECIFIED) {
            refuse("Node 返回无效模板元数据");
        }
    }
}

void validateCapabilityCatalog(const gs::GetGuestCapabilityCatalogResponse& catalog, const ProfileIdentityScope& scope)
{
    // A SHA-256 digest is 32 bytes long, so another length means a malformed reply. Unlike the
    // other lists, the catalog may not be empty.
    if (catalog.has_error() || !catalog.has_authority() || catalog.catalog_revision() == 0
        || catalog.catalog_sha256().size() != 32 || catalog.capabilities().empty()) {
        refuse("Node Guest 能力目录不可用");
    }
    validateAuthority(catalog.authority(), scope);
    // Kinds must rise strictly, which rules out repeats without a set: 1, 3, 4 passes, while 1, 3,
    // 3 fails at the second 3. Starting from 0 also refuses an entry whose kind is 0.
    int previousKind = 0;
    for (const auto& entry : catalog.capabilities()) {
        if (entry.kind() <= previousKind || entry.route_ceiling() != gs::GUEST_EXECUTION_ROUTE_CEILING_LOCAL_NODE
            || !validCatalogCapability(entry)) {
            refuse("Node Guest 能力目录不符合闭集合同");
        }
        previousKind = entry.kind();
    }
}

void validateGuest(const gs::ProfileGuest& guest, const ProfileIdentityScope& scope)
{
    if (!guest.has_authority() || blank(guest.guest_id()) || blank(guest.display_name()) || guest.revision() == 0
        || guest.status() == gs::GUEST_STATUS_UNSPECIFIED) {
        refuse("Node 返回无效 Guest");
    }
    validateAuthority(guest.authority(), scope);
    std::set<std::string> seen;
    for (const auto& grant : guest.grants()) {
        // insert() reports false in `second` for an id already seen, so grant ids must be unique
        // within a guest. The set is new for each call, so different guests are not compared.
        if (blank(grant.grant_id()) || grant.revision() == 0 || !seen.insert(grant.grant_id()).second) {
            refuse("Node 返回无效 Guest grant 标识");
        }
    }
}

void validateGuests(const gs::ListGuestsResponse& list, const ProfileIdentityScope& scope)
{
    if (list.has_error() || !list.has_authority()) {
        refuse("Node Guest 列表不可用");
    }
    validateAuthority(list.authority(), scope);
    for (const auto& guest : list.guests()) {
        validateGuest(guest, scope);
    }
}

// Holds for all guest changes, revocations included: the reply must carry a guest record that
// would also pass in a list.
void validateMutation(const gs::GuestMutationResponse& reply, const ProfileIdentityScope& scope)
{
    if (!reply.success() || reply.has_error() || !reply.has_guest()) {
        refuse("Guest 变更未被 Node 接受");
    }
    validateGuest(reply.guest(), scope);
}

bool catalogAllowsAccess(const gs::GetGuestCapabilityCatalogResponse& catalog, const llm::AgentResourceAccess& access,
    llm::AgentPermissionDecision decision)
{
    // One admitting entry is enough, and without any match the answer is false.
    return std::any_of(catalog.capabilities().begin(), catalog.capabilities().end(),
        [&](const gs::GuestManageableCapability& entry) { return entryAdmits(entry, access, decision); });
}

} // namespace tolvane::voice_identity_validation
