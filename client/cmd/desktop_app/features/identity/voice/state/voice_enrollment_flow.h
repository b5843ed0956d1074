#pragma once

// One voice template for the owner or a guest, recorded after the user's consent: a speech
// session of the voice assistant is opened, the node agent issues an enrollment operation bound
// to it, the session captures one spoken turn, and that turn is committed as the template. The
// audio never passes through here; only ids and the final transcript of the turn do.
//
//   VoiceEnrollmentFlow flow(deps, subject, guestId);
//   flow.setConsentAccepted(true);
//   if (co_await flow.start()) close(true);        // false: failed (state().failureShown) or gone

#include "features/voice/state/session/voice_session_state.h"

#include "core/state/notifier.h"

#include "brivanta/facade/speech/voice_identity.pb.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QString>

#include <functional>

namespace tolvane {

struct VoiceEnrollmentState {
    bool consentAccepted = false;
    bool busy = false;
    bool failureShown = false;
    // "consent", "connecting", "listening", "saving" or "failed".
    QString stage = QStringLiteral("consent");

    bool canStart() const { return consentAccepted && !busy; }
    friend bool operator==(const VoiceEnrollmentState&, const VoiceEnrollmentState&) = default;
};

struct VoiceEnrollmentDependencies {
    using Operation = brivanta::facade::speech::VoiceIdentityEnrollmentOperation;

    // The voice assistant's one session.
    std::function<QCoro::Task<void>()> startSession;
    std::function<VoiceSessionState()> sessionState;
    std::function<QMetaObject::Connection(QObject* context, std::function<void()> changed)> watchSession;
    std::function<QCoro::Task<void>(QString operationId)> startEnrollmentInput;
    std::function<QCoro::Task<void>(std::exception_ptr reason)> closeSession;
    // The page state holder of the scope.
    std::function<QCoro::Task<Operation>(QString guestId, QString mediaSessionGeneration, QString mediaSessionId,
        brivanta::facade::speech::VoiceIdentitySubjectKind subject)> beginEnrollment;
    std::function<QCoro::Task<void>(QString inputTurnId, Operation operation)> commitEnrollment;
};

class VoiceEnrollmentFlow : public Notifier<VoiceEnrollmentState> {
    Q_OBJECT
public:
    static constexpr qint64 kFinalTranscriptLimitMs = 30'000;

    VoiceEnrollmentFlow(VoiceEnrollmentDependencies dependencies,
        brivanta::facade::speech::VoiceIdentitySubjectKind subject, QString guestId);
    // A busy attempt closes the session.
    ~VoiceEnrollmentFlow() override;

    void setConsentAccepted(bool accepted);
    // True once the template is saved. Never throws: a failure closes the session with it as
    // reason and shows the failure.
    QCoro::Task<bool> start();

private:
    QCoro::Task<bool> attempt();
    void update(const std::function<void(VoiceEnrollmentState&)>& change);

    VoiceEnrollmentDependencies deps_;
    brivanta::facade::speech::VoiceIdentitySubjectKind subject_;
    QString guestId_;
    QMetaObject::Connection watch_;
};

} // namespace tolvane
