/*
 * Builds complete replies that the voice identity page accepts, so a test can break one field and
 * know that this field caused the failure. All the top-level load replies carry the same
 * authority, and the ids agree across them: the guest template names "g-1", which is also the
 * default guest id. Revisions differ from one record to another, which lets a test tell which one
 * a request carried. Tests also reach entries by index, so the order in which templates,
 * capabilities and decisions are added is part of what they rely on. The functions are inline or
 * templates because several test sources include this header.
 */
#pragma once

// Well-formed replies of the guest facade and the voice identity service for profile "p-1",
// generation 7, that tests spoil one field at a time.

#include "core/identity/scope/profile_identity_scope.h"

#include "brivanta/facade/identity/guest/guest.pb.h"
#include "brivanta/facade/speech/voice_identity.pb.h"

#include <string>

namespace tolvane::test {

// The scope that requests are made for. ownAuthority() writes the same two values out again, so a
// change to either place needs the same change in the other.
inline const ProfileIdentityScope kVoiceScope{QStringLiteral("p-1"), 7};

// Works on any message with an authority field, nested ones included: goodIdentity() uses it for
// the state and again for the protection inside it.
template <class Message>
void ownAuthority(Message& message)
{
    message.mutable_authority()->set_profile_id("p-1");
    message.mutable_authority()->set_generation(7);
}

inline brivanta::facade::speech::VoiceIdentityState goodIdentity()
{
    namespace sp = brivanta::facade::speech;
    sp::VoiceIdentityState state;
    ownAuthority(state);
    state.mutable_model()->set_model_id("speaker-embed-small");
    state.mutable_model()->set_install_state(sp::VOICE_IDENTITY_MODEL_INSTALL_STATE_ACTIVE);
    // Must not be 0 for a clear request to go out: the controller test sets it to 0 and expects
    // clearTemplates() to send nothing.
    state.set_identity_revision(3);
    // The protection has an authority of its own, apart from the one on the state around it.
    ownAuthority(*state.mutable_protection());
    state.mutable_protection()->set_enabled(false);
    // An update of the protection sends 5 as the expected revision. A reply that still says 5 is
    // refused, and one that says 6 is accepted.
    state.mutable_protection()->set_revision(5);
    return state;
}

// The owner is at index 0 and the guest at index 1, and tests spoil them by those indexes. Only
// the guest template carries a guest id.
inline brivanta::facade::speech::ListVoiceIdentitiesResponse goodTemplates()
{
    namespace sp = brivanta::facade::speech;
    sp::ListVoiceIdentitiesResponse list;
    ownAuthority(list);
    auto* owner = list.add_templates();
    owner->set_template_id("t-owner");
    owner->set_subject(sp::VOICE_IDENTITY_SUBJECT_KIND_OWNER);
    owner->set_template_revision(2);
    owner->set_status(sp::VOICE_IDENTITY_RECORD_STATUS_ACTIVE);
    auto* guest = list.add_templates();
    guest->set_template_id("t-guest");
    guest->set_subject(sp::VOICE_IDENTITY_SUBJECT_KIND_GUEST);
    guest->set_guest_id("g-1");
    guest->set_template_revision(1);
    guest->set_status(sp::VOICE_IDENTITY_RECORD_STATUS_ACTIVE);
    return list;
}

// Ask comes first and allow second. Tests count on this: replacing index 1 gives ask and deny, and
// adding allow once more gives a repeated decision.
inline void askAndAllow(brivanta::facade::identity::guest::GuestManageableCapability& entry)
{
    entry.add_allowed_decisions(brivanta::facade::llm::AGENT_PERMISSION_DECISION_ASK);
    entry.add_allowed_decisions(brivanta::facade::llm::AGENT_PERMISSION_DECISION_ALLOW);
}

// The order of entries matters, since a catalogue with files before knowledge is refused. The
// indexes are 0 knowledge base, 1 workspace file, 2 memory, 3 plugin and 4 local inference.
inline brivanta::facade::identity::guest::GetGuestCapabilityCatalogResponse goodCatalog()
{
    namespace gs = brivanta::facade::identity::guest;
    namespace llm = brivanta::facade::llm;
    gs::GetGuestCapabilityCatalogResponse catalog;
    ownAuthority(catalog);
    catalog.set_catalog_revision(4);
    // Exactly 32 bytes; the controller test shows that a digest of 31 bytes fails the load.
    catalog.set_catalog_sha256(std::string(32, '\x11'));
    // Adds an entry with the values common to each kind and returns a pointer into the catalogue,
    // which keeps ownership. The caller must still set the detail that matches the kind, because a
    // detail of another kind is refused.
    auto entry = [&](gs::GuestManageableCapabilityKind kind) {
        gs::GuestManageableCapability* e = catalog.add_capabilities();
        e->set_kind(kind);
        askAndAllow(*e);
        e->set_route_ceiling(gs::GUEST_EXECUTION_ROUTE_CEILING_LOCAL_NODE);
        e->set_delegable(true);
        e->set_availability(gs::GUEST_CAPABILITY_AVAILABILITY_AVAILABLE);
        return e;
    };
    auto* knowledge = entry(gs::GUEST_MANAGEABLE_CAPABILITY_KIND_KNOWLEDGE_BASE)->mutable_knowledge();
    knowledge->add_allowed_operations(llm::AGENT_KNOWLEDGE_OPERATION_SEARCH);
    knowledge->add_allowed_operations(llm::AGENT_KNOWLEDGE_OPERATION_READ);
    // With this set, a grant has to name its knowledge base. Tests turn it off to see that even a
    // grant with a name is then refused.
    knowledge->set_concrete_knowledge_base_id_required(true);
    auto* files = entry(gs::GUEST_MANAGEABLE_CAPABILITY_KIND_WORKSPACE_FILE)->mutable_workspace_file();
    files->add_allowed_operations(llm::AGENT_FILE_SYSTEM_OPERATION_READ);
    files->add_allowed_scopes(llm::AGENT_FILE_SYSTEM_SCOPE_PROJECT_WORKSPACE);
    entry(gs::GUEST_MANAGEABLE_CAPABILITY_KIND_MEMORY)->mutable_memory()->add_allowed_operations(
        llm::AGENT_MEMORY_OPERATION_READ);
    auto* plugin = entry(gs::GUEST_MANAGEABLE_CAPABILITY_KIND_PLUGIN)->mutable_plugin();
    plugin->add_allowed_operations(llm::AGENT_PLUGIN_OPERATION_INVOKE);
    plugin->set_concrete_plugin_id_required(true);
    auto* compute = entry(gs::GUEST_MANAGEABLE_CAPABILITY_KIND_LOCAL_INFERENCE);
    // Replaces the availability that entry() has just set. An unavailable entry needs a reason and
    // an available one must have none, so this line and the next belong together.
    compute->set_availability(gs::GUEST_CAPABILITY_AVAILABILITY_UNAVAILABLE);
    compute->set_unavailable_reason(gs::GUEST_CAPABILITY_UNAVAILABLE_REASON_RESOURCE_UNAVAILABLE);
    compute->mutable_local_inference()->add_allowed_operations(llm::AGENT_COMPUTE_OPERATION_LOCAL_INFERENCE);
    return catalog;
}

// The id can be chosen for tests that need another guest; the other fields stay the same.
inline brivanta::facade::identity::guest::ProfileGuest goodGuest(const std::string& id = "g-1")
{
    namespace gs = brivanta::facade::identity::guest;
    namespace llm = brivanta::facade::llm;
    gs::ProfileGuest guest;
    ownAuthority(guest);
    guest.set_guest_id(id);
    guest.set_display_name("Mina");
    guest.set_remark("Neighbour");
    guest.set_status(gs::GUEST_STATUS_ACTIVE);
    // The value that a grant or other change to this guest sends as the expected guest revision.
    guest.set_revision(6);
    guest.set_consent_revision(1);
    // One grant, for reading memory, which goodCatalog() offers with allow among its decisions.
    // Adding a copy of it repeats the grant id and makes the guest list invalid.
    gs::ProfileGuestGrant* grant = guest.add_grants();
    grant->set_grant_id("gr-1");
    grant->set_revision(2);
    grant->set_route_ceiling(gs::GUEST_EXECUTION_ROUTE_CEILING_LOCAL_NODE);
    grant->mutable_rule()->set_decision(llm::AGENT_PERMISSION_DECISION_ALLOW);
    grant->mutable_rule()->mutable_access()->mutable_memory()->set_operation(llm::AGENT_MEMORY_OPERATION_READ);
    return guest;
}

inline brivanta::facade::identity::guest::ListGuestsResponse goodGuests()
{
    brivanta::facade::identity::guest::ListGuestsResponse list;
    ownAuthority(list);
    *list.add_guests() = goodGuest();
    return list;
}

// An accepted change needs three things: success set, a guest present and no error. The controller
// test breaks each of them in turn and expects a refusal.
inline brivanta::facade::identity::guest::GuestMutationResponse acceptedChange()
{
    brivanta::facade::identity::guest::GuestMutationResponse reply;
    reply.set_success(true);
    *reply.mutable_guest() = goodGuest();
    return reply;
}

} // namespace tolvane::test
