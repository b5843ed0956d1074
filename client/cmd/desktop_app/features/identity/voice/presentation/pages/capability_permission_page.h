#pragma once

// The owner's choice of which resource accesses one guest is granted: one row per grantable
// access of the catalogue (no grant, ask, allow), saved as revocations and one new grant per
// changed row, and the grants no row can express, which can only be revoked. It reads the page
// state and the resource lists and calls no gateway itself. A dirty page asks before it is left.
//
//   auto* page = new CapabilityPermissionPage(container, scope, guestId);
//   connect(page, &SettingsSubPage::backRequested, ...);   // only once leaving is allowed

#include "features/identity/voice/presentation/capabilities/capability_entries.h"

#include "core/identity/scope/profile_identity_scope.h"
#include "core/settings_rows/settings_sub_page.h"
#include "core/state/subscription.h"

#include <QMap>

class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;
class VoiceIdentityPageController;

class CapabilityPermissionPage : public SettingsSubPage {
    Q_OBJECT
public:
    CapabilityPermissionPage(ProviderContainer& container, ProfileIdentityScope scope, QString guestId,
        QWidget* parent = nullptr);

    bool dirty() const;
    bool saving() const { return saving_; }
    QToolButton* refreshButton() const { return refresh_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The holder of the page's scope, read afresh at each use: the one read before may have gone
    // with a change of scope or of the gateways it stands on.
    VoiceIdentityPageController& controller() const;
    void render();
    QWidget* buildBody(const brivanta::facade::identity::guest::ProfileGuest& guest);
    QWidget* buildActionBar();
    void choose(const QString& key, GrantChoice choice);
    void tryLeave();
    void save();
    void revokeOrphan(const brivanta::facade::identity::guest::ProfileGuestGrant& grant);
    CapabilityResources knowledgeBases() const;
    CapabilityResources plugins() const;

    ProviderContainer& container_;
    ProfileIdentityScope scope_;
    QString guestId_;
    QToolButton* refresh_;
    std::vector<CapabilityEntry> entries_;
    QMap<QString, GrantChoice> pending_;
    bool saving_ = false;
    bool compact_ = false;
    std::vector<Subscription> watches_;
};

} // namespace tolvane
