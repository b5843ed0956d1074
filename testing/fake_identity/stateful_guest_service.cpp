/*
 * Serves the guest facade from an in-memory list, so that what one call changes the next one sees.
 * Every RPC takes the same mutex for its whole run, since gRPC may serve calls on several threads,
 * and compares the request's profile generation with the one given at construction. Changes to an
 * existing guest go through admit, which finds the guest and checks its revision, then the edit,
 * then accept, which raises the revision and copies the guest into the reply. Refusals travel
 * inside the reply with an OK status, so a client has to read the failure code.
 */
#include "testing/fake_identity/stateful_guest_service.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>

namespace tolvane::test {

namespace gs = brivanta::facade::identity::guest;
namespace llm = brivanta::facade::llm;

namespace {

// Only fills the reply; the caller still has to return without changing anything.
void refuse(gs::GuestFailureCode code, const char* message, gs::GuestMutationResponse* reply)
{
    reply->set_success(false);
    reply->set_failure_code(code);
    reply->mutable_error()->set_message(message);
}

// Adds a capability with the settings shared by all entries and returns a pointer into the
// catalog, which keeps ownership. The caller adds the operations that belong to the kind.
gs::GuestManageableCapability* entry(gs::GetGuestCapabilityCatalogResponse& catalog, gs::GuestManageableCapabilityKind kind)
{
    gs::GuestManageableCapability* e = catalog.add_capabilities();
    e->set_kind(kind);
    e->add_allowed_decisions(llm::AGENT_PERMISSION_DECISION_ASK);
    e->add_allowed_decisions(llm::AGENT_PERMISSION_DECISION_ALLOW);
    e->set_route_ceiling(gs::GUEST_EXECUTION_ROUTE_CEILING_LOCAL_NODE);
    e->set_delegable(true);
    e->set_availability(gs::GUEST_CAPABILITY_AVAILABILITY_AVAILABLE);
    return e;
}

} // namespace

// Seeds one active and one revoked guest, so both states can be shown without any call. The ids
// come from the same counter that CreateGuest uses, so later guests cannot collide with them.
StatefulGuestService::StatefulGuestService(QString profileId, quint64 generation)
    : profileId_(profileId.toStdString()), generation_(generation)
{
    const struct {
        const char* name;
        const char* remark;
        gs::GuestStatus status;
    } samples[] = {
        {"林小满", "周末来访的表妹", gs::GUEST_STATUS_ACTIVE},
        {"Jonas", "Former flatmate", gs::GUEST_STATUS_REVOKED},
    };
    for (const auto& sample : samples) {
        Guest guest;
        authorize(guest);
        guest.set_guest_id("guest-" + std::to_string(nextGuest_++));
        guest.set_display_name(sample.name);
        guest.set_remark(sample.remark);
        guest.set_status(sample.status);
        // Seeded guests bypass accept, so their first revision is set by hand; the first change
        // must therefore expect revision 1.
        guest.set_revision(1);
        guest.set_consent_revision(1);
        guest.mutable_consented_at()->set_seconds(1'790'000'000);
        guests_.push_back(guest);
    }
    // The grant goes to the first sample by position, so reordering the samples would move it to
    // the revoked guest.
    gs::ProfileGuestGrant* grant = guests_[0].add_grants();
    grant->set_grant_id("grant-memory-read");
    grant->set_revision(1);
    grant->set_route_ceiling(gs::GUEST_EXECUTION_ROUTE_CEILING_LOCAL_NODE);
    grant->mutable_rule()->set_decision(llm::AGENT_PERMISSION_DECISION_ASK);
    grant->mutable_rule()->mutable_access()->mutable_memory()->set_operation(llm::AGENT_MEMORY_OPERATION_READ);
}

// Reflection lets one function stamp guests and both read responses, which are unrelated types.
// The message must have a singular field named "authority" of type ProfileAuthority: the lookup
// gives null for an unknown name, and the cast is not checked.
void StatefulGuestService::authorize(google::protobuf::Message& message) const
{
    const auto* field = message.GetDescriptor()->FindFieldByName("authority");
    auto* authority = static_cast<brivanta::facade::identity::ProfileAuthority*>(
        message.GetReflection()->MutableMessage(&message, field));
    authority->set_profile_id(profileId_);
    authority->set_generation(generation_);
}

// The result points into guests_, so it may be used only while the mutex is held and the list is
// not changed.
StatefulGuestService::Guest* StatefulGuestService::find(const std::string& guestId)
{
    for (auto& guest : guests_) {
        if (guest.guest_id() == guestId) {
            return &guest;
        }
    }
    return nullptr;
}

// Checks generation, then existence, then revision, and the first failure decides the code. On
// false the reply is already filled and the caller just returns; on true `guest` points at the
// stored entry, so edits take effect directly.
bool StatefulGuestService::admit(quint64 generation, const std::string& guestId, quint64 revision, Reply* reply,
    Guest** guest)
{
    if (generation != generation_) {
        refuse(gs::GUEST_FAILURE_CODE_PROFILE_GENERATION_MISMATCH, "profile generation mismatch", reply);
        return false;
    }
    *guest = find(guestId);
    if (!*guest) {
        refuse(gs::GUEST_FAILURE_CODE_GUEST_NOT_FOUND, "guest not found", reply);
        return false;
    }
    // Optimistic locking: if two clients both read revision 1 and the first one's update makes it
    // 2, the second still sends 1 and is refused instead of overwriting that update.
    if ((*guest)->revision() != revision) {
        refuse(gs::GUEST_FAILURE_CODE_REVISION_CONFLICT, "guest revision conflict", reply);
        return false;
    }
    return true;
}

// Must come after all other edits, because the reply gets a copy of the guest as it is now. The
// time is derived from the new revision, not from a clock, so it is repeatable and grows with each
// change: revision 1 becomes 2 and the update time 1,800,000,002.
void StatefulGuestService::accept(Guest& guest, Reply* reply) const
{
    guest.set_revision(guest.revision() + 1);
    guest.mutable_updated_at()->set_seconds(1'800'000'000 + qint64(guest.revision()));
    reply->set_success(true);
    *reply->mutable_guest() = guest;
}

grpc::Status StatefulGuestService::ListGuests(grpc::ServerContext*, const gs::ListGuestsRequest* request,
    gs::ListGuestsResponse* response)
{
    std::lock_guard lock(mutex_);
    // Stamped before the generation check, so that even a refused reply carries the current
    // profile and generation.
    authorize(*response);
    if (request->expected_profile_generation() != generation_) {
        response->set_failure_code(gs::GUEST_FAILURE_CODE_PROFILE_GENERATION_MISMATCH);
        response->mutable_error()->set_message("profile generation mismatch");
        return grpc::Status::OK;
    }
    // Revoked guests are listed too; a client that wants active ones has to filter by status.
    for (const auto& guest : guests_) {
        *response->add_guests() = guest;
    }
    return grpc::Status::OK;
}

grpc::Status StatefulGuestService::GetGuestCapabilityCatalog(grpc::ServerContext*,
    const gs::GetGuestCapabilityCatalogRequest* request, gs::GetGuestCapabilityCatalogResponse* response)
{
    std::lock_guard lock(mutex_);
    authorize(*response);
    if (request->expected_profile_generation() != generation_) {
        response->set_failure_code(gs::GUEST_FAILURE_CODE_PROFILE_GENERATION_MISMATCH);
        response->mutable_error()->set_message("profile generation mismatch");
        return grpc::Status::OK;
    }
    response->set_catalog_revision(1);
    // A fixed value of 32 bytes, the length of a SHA-256 digest. It is not computed from the
    // entries, so editing them changes neither it nor the catalog revision.
    response->set_catalog_sha256(std::string(32, '\x5a'));
    auto* knowledge = entry(*response, gs::GUEST_MANAGEABLE_CAPABILITY_KIND_KNOWLEDGE_BASE)->mutable_knowledge();
    knowledge->add_allowed_operations(llm::AGENT_KNOWLEDGE_OPERATION_SEARCH);
    knowledge->add_allowed_operations(llm::AGENT_KNOWLEDGE_OPERATION_READ);
    knowledge->set_concrete_knowledge_base_id_required(true);
    auto* files = entry(*response, gs::GUEST_MANAGEABLE_CAPABILITY_KIND_WORKSPACE_FILE)->mutable_workspace_file();
    files->add_allowed_operations(llm::AGENT_FILE_SYSTEM_OPERATION_READ);
    files->add_allowed_scopes(llm::AGENT_FILE_SYSTEM_SCOPE_PROJECT_WORKSPACE);
    auto* memory = entry(*response, gs::GUEST_MANAGEABLE_CAPABILITY_KIND_MEMORY)->mutable_memory();
    memory->add_allowed_operations(llm::AGENT_MEMORY_OPERATION_READ);
    memory->add_allowed_operations(llm::AGENT_MEMORY_OPERATION_WRITE);
    auto* plugin = entry(*response, gs::GUEST_MANAGEABLE_CAPABILITY_KIND_PLUGIN)->mutable_plugin();
    plugin->add_allowed_operations(llm::AGENT_PLUGIN_OPERATION_INVOKE);
    plugin->set_concrete_plugin_id_required(true);
    auto* compute = entry(*response, gs::GUEST_MANAGEABLE_CAPABILITY_KIND_LOCAL_INFERENCE);
    compute->mutable_local_inference()->add_allowed_operations(llm::AGENT_COMPUTE_OPERATION_LOCAL_INFERENCE);
    return grpc::Status::OK;
}

grpc::Status StatefulGuestService::CreateGuest(grpc::ServerContext*, const gs::CreateGuestRequest* request,
    gs::GuestMutationResponse* response)
{
    std::lock_guard lock(mutex_);
    if (request->expected_profile_generation() != generation_) {
        refuse(gs::GUEST_FAILURE_CODE_PROFILE_GENERATION_MISMATCH, "profile generation mismatch", response);
        return grpc::Status::OK;
    }
    // Trimming serves the check alone: a name of blanks is refused, while one with spaces around
    // it is stored as sent. The consent revision must be exactly 1, the one the seeded guests
    // carry.
    if (QString::fromStdString(request->display_name()).trimmed().isEmpty() || request->consent_revision() != 1) {
        refuse(gs::GUEST_FAILURE_CODE_INVALID_ARGUMENT, "name and consent required", response);
        return grpc::Status::OK;
    }
    Guest guest;
    authorize(guest);
    guest.set_guest_id("guest-" + std::to_string(nextGuest_++));
    guest.set_display_name(request->display_name());
    guest.set_remark(request->remark());
    guest.set_status(gs::GUEST_STATUS_ACTIVE);
    guest.set_consent_revision(request->consent_revision());
    guest.mutable_consented_at()->set_seconds(1'800'000'000);
    guests_.push_back(guest);
    // Accepts the stored element, not the local copy, so that list and reply agree. The new guest
    // starts at revision 0 and leaves here at 1, which is what the client's next change must
    // expect.
    accept(guests_.back(), response);
    return grpc::Status::OK;
}

grpc::Status StatefulGuestService::UpdateGuest(grpc::ServerContext*, const gs::UpdateGuestRequest* request,
    gs::GuestMutationResponse* response)
{
    std::lock_guard lock(mutex_);
    Guest* guest = nullptr;
    if (admit(request->expected_profile_generation(), request->guest_id(), request->expected_guest_revision(), response,
            &guest)) {
        // Both fields are replaced, so a request without a remark clears the old one.
        guest->set_display_name(request->display_name());
        guest->set_remark(request->remark());
        accept(*guest, response);
    }
    return grpc::Status::OK;
}

grpc::Status StatefulGuestService::RevokeGuest(grpc::ServerContext*, const gs::RevokeGuestRequest* request,
    gs::GuestMutationResponse* response)
{
    std::lock_guard lock(mutex_);
    Guest* guest = nullptr;
    if (admit(request->expected_profile_generation(), request->guest_id(), request->expected_guest_revision(), response,
            &guest)) {
        // The guest stays in the list with its grants, and admit does not look at the status, so a
        // revoked guest can still be found by later calls.
        guest->set_status(gs::GUEST_STATUS_REVOKED);
        accept(*guest, response);
    }
    return grpc::Status::OK;
}

grpc::Status StatefulGuestService::PutGuestGrant(grpc::ServerContext*, const gs::PutGuestGrantRequest* request,
    gs::GuestMutationResponse* response)
{
    std::lock_guard lock(mutex_);
    Guest* guest = nullptr;
    if (admit(request->expected_profile_generation(), request->guest_id(), request->expected_guest_revision(), response,
            &guest)) {
        gs::ProfileGuestGrant* grant = guest->add_grants();
        grant->set_grant_id(request->grant_id());
        *grant->mutable_rule() = request->rule();
        grant->set_route_ceiling(request->route_ceiling());
        grant->set_revision(1);
        // Adding a grant moves two counters: for the first seeded guest the grant set goes from 0
        // to 1, and accept takes the guest from 1 to 2. The grant itself starts at revision 1.
        guest->set_grant_set_revision(guest->grant_set_revision() + 1);
        accept(*guest, response);
    }
    return grpc::Status::OK;
}

// Two revisions have to match, the guest's in admit and then the grant's own; a mismatch in either
// leaves the guest unchanged.
grpc::Status StatefulGuestService::RevokeGuestGrant(grpc::ServerContext*, const gs::RevokeGuestGrantRequest* request,
    gs::GuestMutationResponse* response)
{
    std::lock_guard lock(mutex_);
    Guest* guest = nullptr;
    if (!admit(request->expected_profile_generation(), request->guest_id(), request->expected_guest_revision(), response,
            &guest)) {
        return grpc::Status::OK;
    }
    auto* grants = guest->mutable_grants();
    for (int i = 0; i < grants->size(); ++i) {
        if (grants->Get(i).grant_id() != request->grant_id()) {
            continue;
        }
        if (grants->Get(i).revision() != request->expected_grant_revision()) {
            refuse(gs::GUEST_FAILURE_CODE_REVISION_CONFLICT, "grant revision conflict", response);
            return grpc::Status::OK;
        }
        // Deleting shifts the later grants down by one, which does no harm because the method
        // returns without using the index again.
        grants->DeleteSubrange(i, 1);
        guest->set_grant_set_revision(guest->grant_set_revision() + 1);
        accept(*guest, response);
        return grpc::Status::OK;
    }
    // Reached when no grant has the requested id, which includes a guest without grants.
    refuse(gs::GUEST_FAILURE_CODE_GRANT_INVALID, "grant not found", response);
    return grpc::Status::OK;
}

} // namespace tolvane::test
