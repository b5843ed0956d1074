#pragma once

// Sits around the whole application view and turns incoming links into navigation: after its
// first frame it attaches to the space-invite inbox ("/space-invite/<token>"), then to the
// referral inbox ("/invite/<code>"), so with both pending the referral page wins. Navigation
// replaces the current location. Disposal detaches both.
//
//   auto* root = new ReferralLinkListener([router](const QString& to) { router->go(to); }, appView);

#include "features/referral/links/referral_link_inbox.h"

#include <QWidget>

#include <functional>

namespace tolvane {

class ReferralLinkListener : public QWidget {
    Q_OBJECT
public:
    using Go = std::function<void(const QString& location)>;

    ReferralLinkListener(Go go, QWidget* child, QWidget* parent = nullptr);
    ~ReferralLinkListener() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void attachInboxes();

    Go go_;
    bool attachScheduled_ = false;
    ReferralLinkInbox::Detach detachSpaceInvite_;
    ReferralLinkInbox::Detach detachReferral_;
};

}  // namespace tolvane
