/*
 * Declares the gRPC implementation of VoiceIdentityGateway on top of SpeechGrpcService, which
 * supplies the unary and streaming calls. The class itself contributes the requests, the timeouts
 * and the service's path.
 */
#pragma once

// VoiceIdentityService over the node-agent channel: 10 s per call, 15 s to clear or delete,
// 30 s to enroll, two hours for a model download.

#include "features/identity/voice/data/voice_identity_gateway.h"
#include "features/speech/data/common/speech_grpc_service.h"

#include <chrono>

namespace tolvane {

// Adds no data members, so a download's progress lives in the returned stream handle and an
// enrollment's ids stay with the caller. The constructors are those of SpeechGrpcService.
class VoiceIdentityGrpcGateway final : public SpeechGrpcService, public VoiceIdentityGateway {
public:
    static constexpr std::chrono::seconds kCallTimeout{10};
    // Shared by clear() and deleteTemplate(), so a change here affects both.
    static constexpr std::chrono::seconds kRemoveTimeout{15};
    static constexpr std::chrono::seconds kEnrollTimeout{30};
    // In seconds like the others: 7200 / 3600 = 2 hours.
    static constexpr std::chrono::seconds kDownloadTimeout{7200};

    using SpeechGrpcService::SpeechGrpcService;

    QCoro::Task<brivanta::facade::speech::ListVoiceIdentitiesResponse> list(ProfileIdentityScope scope) override;
    QCoro::Task<brivanta::facade::speech::VoiceIdentityState> inspect(ProfileIdentityScope scope) override;
    QCoro::Task<brivanta::facade::speech::VoiceIdentityEnrollmentOperation> beginEnrollment(
        brivanta::facade::speech::VoiceIdentitySubjectKind subject, QString guestId, QString mediaSessionId,
        QString mediaSessionGeneration, QString requestId, ProfileIdentityScope scope) override;
    QCoro::Task<brivanta::facade::speech::VoiceIdentityState> enroll(QString operationId, QString mediaSessionId,
        QString mediaSessionGeneration, QString inputTurnId, QString requestId, ProfileIdentityScope scope) override;
    QCoro::Task<brivanta::facade::speech::VoiceIdentityState> clear(qint64 expectedCollectionRevision,
        QString requestId, ProfileIdentityScope scope) override;
    QCoro::Task<brivanta::facade::speech::VoiceTemplateRecord> deleteTemplate(QString templateId,
        qint64 expectedTemplateRevision, QString requestId, ProfileIdentityScope scope) override;
    QCoro::Task<brivanta::facade::speech::VoiceIdentityProtectionState> updateProtection(bool enabled,
        qint64 expectedRevision, QString requestId, ProfileIdentityScope scope) override;
    // The one operation that returns a handle instead of a task, so there is nothing to co_await;
    // results come through the handlers.
    SpeechStreamPtr download(QString modelId, QString requestId, ProfileIdentityScope scope,
        SpeechStreamHandlers<brivanta::facade::speech::VoiceIdentityModelDownloadProgress> handlers) override;

protected:
    // Names this class; the name used on the wire is servicePath() below.
    QString serviceName() const override { return QStringLiteral("VoiceIdentityGrpcGateway"); }
    // Package and service only, with no slashes and no method, unlike the full path that
    // ProfileGuestGrpcGateway builds for itself. It must match the service definition exactly.
    std::string servicePath() const override { return "brivanta.facade.speech.VoiceIdentityService"; }
};

} // namespace tolvane
