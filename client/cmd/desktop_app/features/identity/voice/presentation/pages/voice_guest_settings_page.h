#pragma once

// The voice and guest settings screen ("/settings/voice-guests"): voice protection, the speaker
// model, the owner's templates, the guests and the deletion of all voice data, for the present
// profile identity scope.
//
//   auto* page = new VoiceGuestSettingsPage(scope);

#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/subscription.h"

#include <QWidget>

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

private:
    void followScope();
    void render();
    QWidget* buildBody();

    ProviderContainer& container_;
    std::optional<ProfileIdentityScope> scope_;
    VoiceIdentityPageController* page_ = nullptr;
    Subscription scopeWatch_;
    Subscription authWatch_;
    Subscription pageWatch_;
    QToolButton* refresh_;
    QVBoxLayout* holder_;
    QWidget* shown_ = nullptr;
};

} // namespace tolvane
