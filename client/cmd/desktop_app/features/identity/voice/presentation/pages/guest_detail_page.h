#pragma once

// One guest of the profile: its profile, its voice templates with the enroll button, its grant
// count with the way to the capability page, and the revocation. It reads the same page state as
// the settings page, so a change made anywhere shows at once; a revoked guest is read-only.
//
//   auto* page = new GuestDetailPage(container, scope, guestId, {.openCapabilities = ..., .close = ...});

#include "core/settings_rows/settings_sub_page.h"

#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/subscription.h"

#include <functional>

namespace tolvane {

class ProviderContainer;
class VoiceIdentityPageController;

struct GuestDetailNavigation {
    std::function<void(const QString& guestId)> openCapabilities;
    // After the guest was revoked here.
    std::function<void()> close;
};

class GuestDetailPage : public SettingsSubPage {
    Q_OBJECT
public:
    GuestDetailPage(ProviderContainer& container, ProfileIdentityScope scope, QString guestId,
        GuestDetailNavigation navigation, QWidget* parent = nullptr);

private:
    // The holder of the page's scope, read afresh at each use: the one read before may have gone
    // with a change of scope or of the gateways it stands on.
    VoiceIdentityPageController& controller() const;
    void render();
    void revoke();

    ProviderContainer& container_;
    ProfileIdentityScope scope_;
    QString guestId_;
    GuestDetailNavigation navigation_;
    Subscription pageWatch_;
};

} // namespace tolvane
