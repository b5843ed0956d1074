#pragma once

// The one state holder of the voice and guest settings screens, per profile identity scope:
//
//   VoiceIdentityPageController& page = container.read(voiceIdentityPageProvider(*scope));
//   co_await page.createGuest(name, remark);   // throws the failure; the state shows its message
//
// A load reads four replies at once and keeps all or nothing. Changes run one at a time (one
// asked for while another runs is dropped) and each is followed by a full reload.

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/identity/voice/data/profile_guest_gateway.h"
#include "features/identity/voice/data/voice_identity_gateway.h"
#include "features/identity/voice/state/voice_identity_page_state.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace tolvane {

class VoiceIdentityPageController : public Notifier<VoiceIdentityPageState> {
    Q_OBJECT
public:
    // `isCurrent` answers whether the app's present scope is still the holder's.
    VoiceIdentityPageController(ProfileIdentityScope scope, std::shared_ptr<ProfileGuestGateway> guests,
        std::shared_ptr<VoiceIdentityGateway> identity, std::function<bool()> isCurrent);
    ~VoiceIdentityPageController() override;

    const ProfileIdentityScope& scope() const { return scope_; }

    // Never throws.
    QCoro::Task<void> reload();

    QCoro::Task<brivanta::facade::speech::VoiceIdentityEnrollmentOperation> beginEnrollment(QString guestId,
        QString mediaSessionGeneration, QString mediaSessionId, brivanta::facade::speech::VoiceIdentitySubjectKind subject);
    QCoro::Task<void> commitEnrollment(QString inputTurnId,
        brivanta::facade::speech::VoiceIdentityEnrollmentOperation operation);
    QCoro::Task<void> downloadModel();
    QCoro::Task<void> setProtection(bool enabled);
    QCoro::Task<void> clearTemplates();
    // True once the node agent deleted it; false when nothing was sent (another change runs, or
    // the holder's scope is no longer the app's).
    QCoro::Task<bool> deleteTemplate(brivanta::facade::speech::VoiceTemplateRecord record);
    QCoro::Task<void> createGuest(QString displayName, QString remark);
    QCoro::Task<void> updateGuest(QString displayName, QString remark, brivanta::facade::identity::guest::ProfileGuest existing);
    QCoro::Task<void> revokeGuest(brivanta::facade::identity::guest::ProfileGuest guest);
    QCoro::Task<void> putGrant(brivanta::facade::llm::AgentResourceAccess access,
        brivanta::facade::llm::AgentPermissionDecision decision, brivanta::facade::identity::guest::ProfileGuest guest);
    QCoro::Task<void> revokeGrant(brivanta::facade::identity::guest::ProfileGuestGrant grant,
        brivanta::facade::identity::guest::ProfileGuest guest);

    void dispose();

private:
    bool current() const;
    // False when the change was dropped without running; a failed change throws.
    QCoro::Task<bool> mutate(std::function<QCoro::Task<void>()> operation);
    // One guest change run through mutate(): `call` starts it with a fresh request id; the reply must be
    // an accepted mutation of this scope.
    using GuestCall = std::function<QCoro::Task<brivanta::facade::identity::guest::GuestMutationResponse>(
        ProfileGuestGateway&, const ProfileIdentityScope&)>;
    QCoro::Task<void> mutateGuests(GuestCall call);
    void fail(quint64 epoch, std::exception_ptr failure);

    ProfileIdentityScope scope_;
    std::shared_ptr<ProfileGuestGateway> guests_;
    std::shared_ptr<VoiceIdentityGateway> identity_;
    std::function<bool()> isCurrent_;
    bool alive_ = true;
    quint64 epoch_ = 0;
    SpeechStreamPtr download_;
};

extern const NotifierProviderFamily<VoiceIdentityPageController, ProfileIdentityScope> voiceIdentityPageProvider;

} // namespace tolvane
