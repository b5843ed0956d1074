#pragma once

// The owner's and the guests' voice identity in the node agent. Replies come back as the node
// agent sent them; the page state holder judges them. Transport failures throw (or, for the
// download, end the stream with) the public failure of the call; a missing connection throws
// ChannelNotInitializedError before anything is sent.

#include "core/identity/scope/profile_identity_scope.h"
#include "features/speech/data/common/speech_stream.h"
#include "features/speech/data/common/speech_stream_handlers.h"

#include "brivanta/facade/speech/voice_identity.pb.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tolvane {

class VoiceIdentityGateway {
public:
    virtual ~VoiceIdentityGateway() = default;

    virtual QCoro::Task<brivanta::facade::speech::ListVoiceIdentitiesResponse> list(ProfileIdentityScope scope) = 0;
    virtual QCoro::Task<brivanta::facade::speech::VoiceIdentityState> inspect(ProfileIdentityScope scope) = 0;
    // Sends the consent the enrollment dialog states: revision 1, biometric capture accepted.
    virtual QCoro::Task<brivanta::facade::speech::VoiceIdentityEnrollmentOperation> beginEnrollment(
        brivanta::facade::speech::VoiceIdentitySubjectKind subject, QString guestId, QString mediaSessionId,
        QString mediaSessionGeneration, QString requestId, ProfileIdentityScope scope) = 0;
    virtual QCoro::Task<brivanta::facade::speech::VoiceIdentityState> enroll(QString operationId,
        QString mediaSessionId, QString mediaSessionGeneration, QString inputTurnId, QString requestId,
        ProfileIdentityScope scope) = 0;
    virtual QCoro::Task<brivanta::facade::speech::VoiceIdentityState> clear(qint64 expectedCollectionRevision,
        QString requestId, ProfileIdentityScope scope) = 0;
    virtual QCoro::Task<brivanta::facade::speech::VoiceTemplateRecord> deleteTemplate(QString templateId,
        qint64 expectedTemplateRevision, QString requestId, ProfileIdentityScope scope) = 0;
    virtual QCoro::Task<brivanta::facade::speech::VoiceIdentityProtectionState> updateProtection(bool enabled,
        qint64 expectedRevision, QString requestId, ProfileIdentityScope scope) = 0;
    // Events in order, then one end; dropping the handle cancels the call.
    virtual SpeechStreamPtr download(QString modelId, QString requestId, ProfileIdentityScope scope,
        SpeechStreamHandlers<brivanta::facade::speech::VoiceIdentityModelDownloadProgress> handlers) = 0;
};

} // namespace tolvane
