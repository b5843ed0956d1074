/*
 * Keeps a list of voice templates and one protection switch in memory and reports both. The
 * collection (identityRevision_) and the switch (protectionRevision_) have separate revisions, so
 * a change to one leaves expected revisions for the other valid. Handlers work under mutex_, apply
 * a change when the expected revision matches, and report errors in the reply's request_error with
 * gRPC status OK.
 */
#include "testing/fake_identity/stateful_voice_identity_service.h"

namespace tolvane::test {

namespace sp = brivanta::facade::speech;

namespace {

// The return value tells the caller whether to hold data back; the error is already in the reply
// when it is true.
template <class Reply>
bool refuseOtherGeneration(quint64 asked, quint64 held, Reply* reply)
{
    if (asked == held) {
        return false;
    }
    reply->mutable_request_error()->set_message("profile generation mismatch");
    return true;
}

} // namespace

StatefulVoiceIdentityService::StatefulVoiceIdentityService(QString profileId, quint64 generation)
    : profileId_(profileId.toStdString()), generation_(generation)
{
    sp::VoiceTemplateRecord owner;
    owner.set_template_id("voice-template-owner-1");
    owner.set_subject(sp::VOICE_IDENTITY_SUBJECT_KIND_OWNER);
    owner.set_status(sp::VOICE_IDENTITY_RECORD_STATUS_ACTIVE);
    owner.set_template_revision(1);
    owner.set_consent_revision(1);
    owner.set_index_generation(1);
    templates_.push_back(owner);
}

// Reads the templates and both revisions without locking, so the caller must hold mutex_. The
// identity count is taken from templates_ on the spot; the model details are fixed.
void StatefulVoiceIdentityService::fillState(sp::VoiceIdentityState* state) const
{
    authorize(*state);
    state->set_embedding_engine(sp::VoiceIdentityEmbeddingEngine(1));
    sp::VoiceIdentityModelState* model = state->mutable_model();
    model->set_model_id("speaker-embedding-small");
    model->set_install_state(sp::VOICE_IDENTITY_MODEL_INSTALL_STATE_ACTIVE);
    model->set_embedding_dimension(192);
    model->set_model_generation(1);
    state->set_identity_revision(identityRevision_);
    state->set_enrolled_identity_count(quint32(templates_.size()));
    state->set_index_generation(1);
    authorize(*state->mutable_protection());
    state->mutable_protection()->set_enabled(protection_);
    state->mutable_protection()->set_revision(protectionRevision_);
}

grpc::Status StatefulVoiceIdentityService::ListVoiceIdentities(grpc::ServerContext*,
    const sp::ListVoiceIdentitiesRequest* request, sp::ListVoiceIdentitiesResponse* response)
{
    std::lock_guard lock(mutex_);
    // Set before the check, so a refused caller still learns which generation is held, just
    // without templates.
    authorize(*response);
    if (!refuseOtherGeneration(request->expected_profile_generation(), generation_, response)) {
        for (const auto& record : templates_) {
            *response->add_templates() = record;
        }
    }
    return grpc::Status::OK;
}

grpc::Status StatefulVoiceIdentityService::InspectVoiceIdentity(grpc::ServerContext*,
    const sp::InspectVoiceIdentityRequest* request, sp::VoiceIdentityState* response)
{
    std::lock_guard lock(mutex_);
    fillState(response);
    // The result is ignored on purpose of the reply's shape: the full state goes out either way,
    // with the error added on a mismatch.
    refuseOtherGeneration(request->expected_profile_generation(), generation_, response);
    return grpc::Status::OK;
}

grpc::Status StatefulVoiceIdentityService::ClearVoiceIdentity(grpc::ServerContext*,
    const sp::ClearVoiceIdentityRequest* request, sp::VoiceIdentityState* response)
{
    std::lock_guard lock(mutex_);
    // Both the revision and the generation have to match before anything is removed; clearing an
    // already empty list still counts the revision up.
    if (request->expected_collection_revision() == identityRevision_
        && request->expected_profile_generation() == generation_) {
        templates_.clear();
        ++identityRevision_;
    }
    // Filled after the change, so the reply shows the new count and revision: clearing one
    // template at revision 1 reports 0 identities at revision 2.
    fillState(response);
    if (request->expected_collection_revision() + 1 != identityRevision_) {
        response->mutable_request_error()->set_message("collection revision conflict");
    }
    return grpc::Status::OK;
}

grpc::Status StatefulVoiceIdentityService::DeleteVoiceIdentity(grpc::ServerContext*,
    const sp::DeleteVoiceIdentityRequest* request, sp::VoiceTemplateRecord* response)
{
    // Counted ahead of the lock and the lookup, so requests that find nothing count too. The
    // counter is atomic because deleteRequests() reads it without mutex_.
    ++deleteRequests_;
    std::lock_guard lock(mutex_);
    for (auto it = templates_.begin(); it != templates_.end(); ++it) {
        // A known id with a stale template revision does not match, and ends in the same "template
        // not found" error as an unknown id.
        if (it->template_id() == request->template_id() && it->template_revision() == request->expected_template_revision()) {
            *response = *it;
            response->set_status(sp::VOICE_IDENTITY_RECORD_STATUS_DELETED);
            // The reply is a copy marked as deleted, with revision 2 for a template held at 1. It
            // has to be completed before the erase, which invalidates `it`.
            response->set_template_revision(it->template_revision() + 1);
            templates_.erase(it);
            ++identityRevision_;
            return grpc::Status::OK;
        }
    }
    response->mutable_request_error()->set_message("template not found");
    return grpc::Status::OK;
}

grpc::Status StatefulVoiceIdentityService::UpdateVoiceIdentityProtection(grpc::ServerContext*,
    const sp::UpdateVoiceIdentityProtectionRequest* request, sp::VoiceIdentityProtectionState* response)
{
    std::lock_guard lock(mutex_);
    if (request->expected_revision() == protectionRevision_ && request->expected_profile_generation() == generation_) {
        protection_ = request->enabled();
        // Counts up even if the switch already had the requested value.
        ++protectionRevision_;
    } else {
        response->mutable_request_error()->set_message("protection revision conflict");
    }
    // The reply carries the held state on success and on conflict, so a refused caller can retry
    // with the current revision.
    authorize(*response);
    response->set_enabled(protection_);
    response->set_revision(protectionRevision_);
    return grpc::Status::OK;
}

} // namespace tolvane::test
