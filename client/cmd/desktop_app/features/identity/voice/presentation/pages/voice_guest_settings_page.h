#pragma once

// The voice and guest settings screen ("/settings/voice-guests"): voice protection, the speaker
// model, the owner's templates, the guests and the deletion of all voice data, for the present
// profile identity scope.
//
//   auto* page = new VoiceGuestSettingsPage(scope);

#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/subscription.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;
class QToolButton;

namespace tolvane {

class ProviderContainer;
class VoiceIdentityPageController;

class VoiceGuestSettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit VoiceGuestSettingsPage(ProviderContainer& scope, QWidget* parent = nullptr);

    QToolButton* refreshButton() const { return refresh_; }
    // Opens a guest's detail page; the guest rows do nothing without it.
    using GuestOpener = std::function<void(const ProfileIdentityScope& scope, const QString& guestId)>;
    void setGuestOpener(GuestOpener open) { openGuest_ = std::move(open); }

private:
    void followScope();
    // The holder of the present scope, read afresh at each use; none without a scope.
    VoiceIdentityPageController* controller() const;
    void render();
    QWidget* buildBody();

    ProviderContainer& container_;
    std::optional<ProfileIdentityScope> scope_;
    bool followed_ = false;
    Subscription scopeWatch_;
    Subscription authWatch_;
    Subscription pageWatch_;
    Subscription toolsWatch_;
    QToolButton* refresh_;
    QVBoxLayout* holder_;
    QWidget* shown_ = nullptr;
    GuestOpener openGuest_;
    bool toolsAsked_ = false;
};

} // namespace tolvane
