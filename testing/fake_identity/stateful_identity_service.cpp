/*
 * Answers calls from three protobuf messages held in memory, persona_, self_ and space_, each with
 * its own revision. The handlers lock mutex_, compare the profile generation first and, for edits,
 * the expected revision, then change the held message and copy it into the reply. Refusals of
 * these calls travel inside the reply or event while the gRPC status stays OK. UpdatePersona also
 * wakes the WatchPersona streams waiting on personaChanged_.
 */
#include "testing/fake_identity/stateful_identity_service.h"

#include "testing/fake_node_agent/cancel_poll.h"

#include <QCryptographicHash>
#include <QDateTime>

#include <chrono>

namespace tolvane::test {

namespace id = brivanta::facade::identity;

namespace {


// SHA-256 over the serialized message, returned as 32 raw bytes and not as hex text. The digest
// field belongs to that message, so it has to be empty when this runs, or the old digest would be
// hashed into the new one. Revision and time are hashed as well.
std::string digestOf(const google::protobuf::Message& content)
{
    std::string bytes;
    content.SerializeToString(&bytes);
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256);
    return digest.toStdString();
}

// True means the reply already holds the refusal and the caller must not add data to it; false
// leaves the reply untouched.
template <class Response>
bool refuseOtherGeneration(quint64 expected, quint64 generation, Response* response)
{
    if (expected == generation) {
        return false;
    }
    response->set_success(false);
    response->set_failure_code(id::IDENTITY_FAILURE_CODE_PROFILE_GENERATION_MISMATCH);
    return true;
}

template <class Response>
void refuse(Response* response, id::IdentityFailureCode code)
{
    response->set_success(false);
    response->set_failure_code(code);
}

} // namespace

StatefulIdentityService::StatefulIdentityService(QString profileId, quint64 generation) : generation_(generation)
{
    id::ProfileAuthority authority;
    authority.set_profile_id(profileId.toStdString());
    authority.set_generation(generation);

    *persona_.mutable_authority() = authority;
    persona_.set_assistant_name("Tolvane");
    persona_.set_personality_preset(id::PERSONALITY_PRESET_PROFESSIONAL);
    persona_.set_revision(1);
    stamp(persona_.mutable_updated_at());
    // Set last: the digest covers the fields above, and its own field is still empty here.
    persona_.set_digest_sha256(digestOf(persona_));

    *self_.mutable_authority() = authority;
    self_.set_language_policy(id::USER_LANGUAGE_POLICY_AUTOMATIC);
    self_.set_expertise_level(id::USER_EXPERTISE_LEVEL_INTERMEDIATE);
    self_.set_communication_preference(id::USER_COMMUNICATION_PREFERENCE_BALANCED);
    self_.set_revision(1);
    stamp(self_.mutable_updated_at());
    self_.set_digest_sha256(digestOf(self_));

    *space_.mutable_authority() = authority;
    space_.set_space_id("personal");
    space_.set_revision(1);
    stamp(space_.mutable_updated_at());
}

// Fills whole seconds only, so two edits within one second can carry the same time; the revision
// is what tells them apart.
void StatefulIdentityService::stamp(google::protobuf::Timestamp* time) const
{
    time->set_seconds(QDateTime::currentSecsSinceEpoch());
}

grpc::Status StatefulIdentityService::GetActiveSpace(grpc::ServerContext*, const id::GetActiveSpaceRequest* request,
    id::ActiveSpaceResponse* response)
{
    std::lock_guard lock(mutex_);
    if (!refuseOtherGeneration(request->expected_profile_generation(), generation_, response)) {
        response->set_success(true);
        *response->mutable_snapshot() = space_;
    }
    return grpc::Status::OK;
}

grpc::Status StatefulIdentityService::SetActiveSpace(grpc::ServerContext*, const id::SetActiveSpaceRequest* request,
    id::ActiveSpaceResponse* response)
{
    std::lock_guard lock(mutex_);
    if (refuseOtherGeneration(request->expected_profile_generation(), generation_, response)) {
        return grpc::Status::OK;
    }
    // An edit names the revision it was based on. If two clients both read revision 3, the first
    // edit makes it 4 and the second, still saying 3, is refused and changes nothing.
    if (request->expected_space_revision() != space_.revision()) {
        refuse(response, id::IDENTITY_FAILURE_CODE_REVISION_CONFLICT);
        return grpc::Status::OK;
    }
    space_.set_space_id(request->space_id());
    space_.set_revision(space_.revision() + 1);
    stamp(space_.mutable_updated_at());
    response->set_success(true);
    *response->mutable_snapshot() = space_;
    return grpc::Status::OK;
}

grpc::Status StatefulIdentityService::GetPersona(grpc::ServerContext*, const id::GetPersonaRequest* request,
    id::PersonaResponse* response)
{
    std::lock_guard lock(mutex_);
    if (!refuseOtherGeneration(request->expected_profile_generation(), generation_, response)) {
        response->set_success(true);
        *response->mutable_persona() = persona_;
    }
    return grpc::Status::OK;
}

// Replaces all four editable fields, not just the ones the caller meant to change: a field left
// out of the request is stored with its default value.
grpc::Status StatefulIdentityService::UpdatePersona(grpc::ServerContext*, const id::UpdatePersonaRequest* request,
    id::PersonaResponse* response)
{
    {
        std::lock_guard lock(mutex_);
        if (refuseOtherGeneration(request->expected_profile_generation(), generation_, response)) {
            return grpc::Status::OK;
        }
        if (request->expected_revision() != persona_.revision()) {
            refuse(response, id::IDENTITY_FAILURE_CODE_REVISION_CONFLICT);
            return grpc::Status::OK;
        }
        persona_.set_preferred_user_address(request->preferred_user_address());
        persona_.set_assistant_name(request->assistant_name());
        persona_.set_personality_preset(request->personality_preset());
        persona_.set_custom_instructions(request->custom_instructions());
        persona_.set_revision(persona_.revision() + 1);
        stamp(persona_.mutable_updated_at());
        // The order matters: new revision and time first, then the old digest emptied, then the
        // new one computed over the result.
        persona_.clear_digest_sha256();
        persona_.set_digest_sha256(digestOf(persona_));
        response->set_success(true);
        *response->mutable_persona() = persona_;
    }
    // Called after the lock's scope has ended, so a woken watch can take mutex_ without waiting
    // for this call to release it.
    personaChanged_.notify_all();
    return grpc::Status::OK;
}

// Sends the persona whenever its revision is above the last one sent, starting from the caller's
// after_revision. With 0 the current persona goes out at once; with the current revision the first
// event waits for the next edit. An event holds the persona as it stands at that moment, so if
// revisions 3 and 4 are made while 2 is being written, a single event with 4 follows.
grpc::Status StatefulIdentityService::WatchPersona(grpc::ServerContext* context, const id::WatchPersonaRequest* request,
    grpc::ServerWriter<id::PersonaWatchEvent>* writer)
{
    quint64 after = request->after_revision();
    std::unique_lock lock(mutex_);
    if (request->expected_profile_generation() != generation_) {
        id::PersonaWatchEvent event;
        event.mutable_failure()->set_code(id::IDENTITY_FAILURE_CODE_PROFILE_GENERATION_MISMATCH);
        writer->Write(event);
        return grpc::Status::OK;
    }
    CancelPoll poll;
    while (!context->IsCancelled()) {
        // Woken by a change, or now and then to notice a cancelled call.
        personaChanged_.wait_for(lock, poll.next(), [&] { return persona_.revision() > after; });
        // The wait can also end by timeout with nothing new to send; going round again checks for
        // cancellation.
        if (persona_.revision() <= after) {
            continue;
        }
        id::PersonaWatchEvent event;
        *event.mutable_persona() = persona_;
        // Read under the same hold of the lock as the copy above, so `after` names exactly the
        // revision being sent.
        after = persona_.revision();
        // Write can block on a slow client; with mutex_ held that would stall the other calls,
        // edits included.
        lock.unlock();
        const bool written = writer->Write(event);
        lock.lock();
        if (!written) {
            break;
        }
    }
    // Reached after a cancelled call and after a failed write alike.
    return grpc::Status::CANCELLED;
}

grpc::Status StatefulIdentityService::GetUserSelfProfile(grpc::ServerContext*,
    const id::GetUserSelfProfileRequest* request, id::UserSelfProfileResponse* response)
{
    std::lock_guard lock(mutex_);
    if (!refuseOtherGeneration(request->expected_profile_generation(), generation_, response)) {
        response->set_success(true);
        *response->mutable_profile() = self_;
    }
    return grpc::Status::OK;
}

// Follows the same steps as UpdatePersona without a wake-up, since the watch covers only the
// persona. Input fields left unset overwrite the held values with defaults.
grpc::Status StatefulIdentityService::UpdateUserSelfProfile(grpc::ServerContext*,
    const id::UpdateUserSelfProfileRequest* request, id::UserSelfProfileResponse* response)
{
    std::lock_guard lock(mutex_);
    if (refuseOtherGeneration(request->expected_profile_generation(), generation_, response)) {
        return grpc::Status::OK;
    }
    if (request->expected_revision() != self_.revision()) {
        refuse(response, id::IDENTITY_FAILURE_CODE_REVISION_CONFLICT);
        return grpc::Status::OK;
    }
    const id::UserSelfProfileInput& input = request->profile();
    self_.set_common_name(input.common_name());
    self_.set_language_policy(input.language_policy());
    self_.set_explicit_language(input.explicit_language());
    self_.set_time_zone(input.time_zone());
    self_.set_occupation_role(input.occupation_role());
    self_.set_expertise_level(input.expertise_level());
    self_.set_communication_preference(input.communication_preference());
    self_.set_self_description(input.self_description());
    self_.set_context_enabled(input.context_enabled());
    self_.set_revision(self_.revision() + 1);
    stamp(self_.mutable_updated_at());
    self_.clear_digest_sha256();
    self_.set_digest_sha256(digestOf(self_));
    response->set_success(true);
    *response->mutable_profile() = self_;
    return grpc::Status::OK;
}

} // namespace tolvane::test
