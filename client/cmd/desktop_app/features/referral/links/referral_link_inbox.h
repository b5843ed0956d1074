#pragma once

// Holds the newest recognised link of one kind until a handler takes it: links that arrive
// while the start-up gate still shows wait here for the listener that attaches after the first
// frame.
//
//   auto detach = spaceInviteLinkInbox().attach([](const QString& token) { ... });   // gets a held one
//   referralLinkInbox().accept(link);   // calls the handler, or holds the code
//   detach();                           // only if this handler is still the attached one

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace tolvane {

class ReferralLinkInbox {
public:
    using Parser = std::function<std::optional<QString>(const QUrl& link)>;
    using Handler = std::function<void(const QString& value)>;
    using Detach = std::function<void()>;

    explicit ReferralLinkInbox(Parser parser);

    void accept(const QUrl& link);
    Detach attach(Handler handler);

    const std::optional<QString>& pending() const { return pending_; }

private:
    Parser parser_;
    std::optional<QString> pending_;
    Handler handler_;
    quint64 attachment_ = 0;
};

// The process-wide inboxes: referral codes (referralCodeFromLink) and space invitation tokens
// (spaceInviteToken of the link's text, links only).
ReferralLinkInbox& referralLinkInbox();
ReferralLinkInbox& spaceInviteLinkInbox();

// Hands every incoming application link to the referral inbox, then to the space-invite inbox.
// Called once before start-up.
void routeIncomingLinksToInboxes();

}  // namespace tolvane
