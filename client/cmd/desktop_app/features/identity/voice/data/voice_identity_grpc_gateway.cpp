/*
 * Turns voice identity operations into requests for VoiceIdentityService and returns the replies
 * unjudged. Unary calls build a request, pass it to the inherited unary() with a method name and
 * timeout, and await it; download() opens a stream and returns its handle. Enrollment takes two
 * calls: beginEnrollment() replies with an operation, and enroll() sends an operation id along
 * with the media session and input turn. Changes carry the caller's request id, while the two
 * reads carry only the scope.
 */
#include "features/identity/voice/data/voice_identity_grpc_gateway.h"

#include "core/identity/identity_scoped_request.h"
#include "features/speech/data/common/speech_stream_call.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

using DownloadStream = SpeechStreamCall<sp::DownloadVoiceIdentityModelRequest, sp::VoiceIdentityModelDownloadProgress>;

} // namespace

QCoro::Task<sp::ListVoiceIdentitiesResponse> VoiceIdentityGrpcGateway::list(ProfileIdentityScope scope)
{
    auto request = scopedIdentityRequest<sp::ListVoiceIdentitiesRequest>(scope);
    // Only the bare method name is given here; the service part comes from servicePath() in the
    // class.
    auto pending = unary<sp::ListVoiceIdentitiesRequest, sp::ListVoiceIdentitiesResponse>("ListVoiceIdentities",
        std::move(request), kCallTimeout);
    co_return co_await pending;
}

QCoro::Task<sp::VoiceIdentityState> VoiceIdentityGrpcGateway::inspect(ProfileIdentityScope scope)
{
    auto request = scopedIdentityRequest<sp::InspectVoiceIdentityRequest>(scope);
    auto pending = unary<sp::InspectVoiceIdentityRequest, sp::VoiceIdentityState>("InspectVoiceIdentity",
        std::move(request), kCallTimeout);
    co_return co_await pending;
}

QCoro::Task<sp::VoiceIdentityEnrollmentOperation> VoiceIdentityGrpcGateway::beginEnrollment(
    sp::VoiceIdentitySubjectKind subject, QString guestId, QString mediaSessionId, QString mediaSessionGeneration,
    QString requestId, ProfileIdentityScope scope)
{
    auto request = scopedIdentityChange<sp::BeginVoiceIdentityEnrollmentRequest>(requestId, scope);
    request.set_media_session_id(mediaSessionId.toStdString());
    request.set_media_session_generation(mediaSessionGeneration.toStdString());
    request.set_subject(subject);
    // The guest id is copied whatever the subject is. Nothing here checks that the two fit
    // together, so the caller must pass a matching pair.
    request.set_guest_id(guestId.toStdString());
    // Consent is not a parameter: each call states that biometric capture was accepted. Call this
    // only after the user has agreed in the enrollment dialog.
    request.mutable_consent()->set_revision(1);
    request.mutable_consent()->set_biometric_capture_accepted(true);
    auto pending = unary<sp::BeginVoiceIdentityEnrollmentRequest, sp::VoiceIdentityEnrollmentOperation>(
        "BeginVoiceIdentityEnrollment", std::move(request), kCallTimeout);
    co_return co_await pending;
}

QCoro::Task<sp::VoiceIdentityState> VoiceIdentityGrpcGateway::enroll(QString operationId, QString mediaSessionId,
    QString mediaSessionGeneration, QString inputTurnId, QString requestId, ProfileIdentityScope scope)
{
    auto request = scopedIdentityChange<sp::EnrollVoiceIdentityRequest>(requestId, scope);
    // Session id and generation are passed on as text without being compared to those given to
    // beginEnrollment(), so the caller has to keep track of them between the two steps.
    request.set_media_session_id(mediaSessionId.toStdString());
    request.set_media_session_generation(mediaSessionGeneration.toStdString());
    request.set_input_turn_id(inputTurnId.toStdString());
    request.set_operation_id(operationId.toStdString());
    // Enrolling has its own limit of 30 seconds, three times that of the ordinary calls.
    auto pending = unary<sp::EnrollVoiceIdentityRequest, sp::VoiceIdentityState>("EnrollVoiceIdentity",
        std::move(request), kEnrollTimeout);
    co_return co_await pending;
}

QCoro::Task<sp::VoiceIdentityState> VoiceIdentityGrpcGateway::clear(qint64 expectedCollectionRevision,
    QString requestId, ProfileIdentityScope scope)
{
    auto request = scopedIdentityChange<sp::ClearVoiceIdentityRequest>(requestId, scope);
    // This is the revision of the whole collection. It can't be swapped with the template revision
    // in deleteTemplate() or the protection revision in updateProtection(), though all three are
    // plain qint64 values.
    request.set_expected_collection_revision(quint64(expectedCollectionRevision));
    auto pending = unary<sp::ClearVoiceIdentityRequest, sp::VoiceIdentityState>("ClearVoiceIdentity",
        std::move(request), kRemoveTimeout);
    co_return co_await pending;
}

QCoro::Task<sp::VoiceTemplateRecord> VoiceIdentityGrpcGateway::deleteTemplate(QString templateId,
    qint64 expectedTemplateRevision, QString requestId, ProfileIdentityScope scope)
{
    // The service calls this method DeleteVoiceIdentity, yet the request names a single template.
    // The whole collection is the matter of ClearVoiceIdentity above.
    auto request = scopedIdentityChange<sp::DeleteVoiceIdentityRequest>(requestId, scope);
    request.set_template_id(templateId.toStdString());
    request.set_expected_template_revision(quint64(expectedTemplateRevision));
    auto pending = unary<sp::DeleteVoiceIdentityRequest, sp::VoiceTemplateRecord>("DeleteVoiceIdentity",
        std::move(request), kRemoveTimeout);
    co_return co_await pending;
}

QCoro::Task<sp::VoiceIdentityProtectionState> VoiceIdentityGrpcGateway::updateProtection(bool enabled,
    qint64 expectedRevision, QString requestId, ProfileIdentityScope scope)
{
    auto request = scopedIdentityChange<sp::UpdateVoiceIdentityProtectionRequest>(requestId, scope);
    // As with the other revisions, the cast to unsigned is unchecked, so the value must not be
    // negative.
    request.set_expected_revision(quint64(expectedRevision));
    request.set_enabled(enabled);
    auto pending = unary<sp::UpdateVoiceIdentityProtectionRequest, sp::VoiceIdentityProtectionState>(
        "UpdateVoiceIdentityProtection", std::move(request), kCallTimeout);
    co_return co_await pending;
}

// Not a coroutine: it returns as soon as the stream object exists, and an exception while starting
// is thrown from the call itself, not from a later co_await. Progress and the end arrive through
// the handlers.
SpeechStreamPtr VoiceIdentityGrpcGateway::download(QString modelId, QString requestId, ProfileIdentityScope scope,
    SpeechStreamHandlers<sp::VoiceIdentityModelDownloadProgress> handlers)
{
    auto request = scopedIdentityChange<sp::DownloadVoiceIdentityModelRequest>(requestId, scope);
    request.set_model_id(modelId.toStdString());
    // The handlers are moved into the stream. The caller must hold on to the returned handle for
    // as long as it wants the download to run.
    return std::make_unique<DownloadStream>(stream<sp::DownloadVoiceIdentityModelRequest,
        sp::VoiceIdentityModelDownloadProgress>("DownloadVoiceIdentityModel", std::move(request), kDownloadTimeout,
        std::move(handlers)));
}

} // namespace tolvane
