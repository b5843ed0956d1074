/*
 * Each inbox runs a link through its own parser first, so a link of another kind leaves both the
 * handler and the held value as they were; routing can therefore offer every link to both inboxes
 * without sorting it.
 */
#include "features/referral/links/referral_link_inbox.h"

#include "core/startup/neighbours/referral_links.h"
#include "features/referral/links/referral_code_from_link.h"
#include "features/space_management/links/space_invite_token.h"

#include <utility>

namespace tolvane {

ReferralLinkInbox::ReferralLinkInbox(Parser parser) : parser_(std::move(parser)) {}

void ReferralLinkInbox::accept(const QUrl& link)
{
    std::optional<QString> value = parser_(link);
    if (!value) {
        return;
    }
    if (!handler_) {
        pending_ = std::move(value);
        return;
    }
    // Calls a copy, since the handler may detach or attach another while it runs, which would
    // replace the function being executed.
    const Handler handler = handler_;
    handler(*value);
}

ReferralLinkInbox::Detach ReferralLinkInbox::attach(Handler handler)
{
    handler_ = std::move(handler);
    const quint64 attachment = ++attachment_;
    if (pending_) {
        const QString value = *std::exchange(pending_, std::nullopt);
        const Handler current = handler_;
        current(value);
    }
    // The number tells attachments apart: after attachments 1 and 2, the first one's detach finds
    // 2 and leaves the newer handler in place.
    return [this, attachment] {
        if (attachment_ == attachment) {
            handler_ = nullptr;
        }
    };
}

ReferralLinkInbox& referralLinkInbox()
{
    static ReferralLinkInbox inbox(referralCodeFromLink);
    return inbox;
}

ReferralLinkInbox& spaceInviteLinkInbox()
{
    static ReferralLinkInbox inbox(
        [](const QUrl& link) { return spaceInviteToken(link.toString(QUrl::FullyEncoded), false); });
    return inbox;
}

void routeIncomingLinksToInboxes()
{
    setIncomingLinkAcceptor([](const QUrl& link) {
        referralLinkInbox().accept(link);
        spaceInviteLinkInbox().accept(link);
    });
}

}  // namespace tolvane
