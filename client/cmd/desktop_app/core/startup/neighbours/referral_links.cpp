/*
 * Subscribes one listener per process to the incoming links, parses each text and passes valid
 * links to the installed acceptor.
 */
#include "core/startup/neighbours/referral_links.h"

#include "core/log/log.h"
#include "core/platform/incoming_links.h"

#include <utility>

namespace tolvane {

namespace {

IncomingLinkAcceptor& acceptor()
{
    static IncomingLinkAcceptor installed;
    return installed;
}

} // namespace

void setIncomingLinkAcceptor(IncomingLinkAcceptor accept)
{
    acceptor() = std::move(accept);
}

void startReferralLinks()
{
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    IncomingLinks::instance().subscribe([](const QString& text) {
        const QUrl link(text, QUrl::StrictMode);
        if (!link.isValid()) {
            // The link's text stays out of the log: it may carry an invitation token.
            Log::e(QStringLiteral("读取系统邀请链接失败"),
                   {.error = LogError::named(QStringLiteral("FormatException"))});
            return;
        }
        // Looked up for each link, not captured at subscription, so an acceptor installed later
        // still gets the links that follow. A link that arrives while none is installed is
        // dropped.
        if (acceptor()) {
            acceptor()(link);
        }
    });
}

} // namespace tolvane
