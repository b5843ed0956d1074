/*
 * Wraps the child in a layout without margins and, once shown, registers two inbox handlers that
 * turn a received value into a path for go_.
 */
#include "features/referral/links/referral_link_listener.h"

#include "core/widgets/layout/box_layout.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace tolvane {

ReferralLinkListener::ReferralLinkListener(Go go, QWidget* child, QWidget* parent)
    : QWidget(parent), go_(std::move(go))
{
    auto* layout = columnLayout(this, {0, 0, 0, 0});
    layout->addWidget(child);
}

ReferralLinkListener::~ReferralLinkListener()
{
    // Still empty if the widget was never shown or went away before its timer fired.
    if (detachSpaceInvite_) {
        detachSpaceInvite_();
    }
    if (detachReferral_) {
        detachReferral_();
    }
}

void ReferralLinkListener::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again each time the widget is hidden and shown; the flag keeps it to one
    // attachment.
    if (attachScheduled_) {
        return;
    }
    attachScheduled_ = true;
    // The next turn of the loop comes after the first frame has been painted.
    QTimer::singleShot(0, this, [this] { attachInboxes(); });
}

void ReferralLinkListener::attachInboxes()
{
    QPointer<ReferralLinkListener> self(this);
    detachSpaceInvite_ = spaceInviteLinkInbox().attach([self](const QString& token) {
        if (self) {
            self->go_(QStringLiteral("/space-invite/") + token);
        }
    });
    detachReferral_ = referralLinkInbox().attach([self](const QString& code) {
        if (self) {
            self->go_(QStringLiteral("/invite/") + code);
        }
    });
}

}  // namespace tolvane
