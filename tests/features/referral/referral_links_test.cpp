/*
 * Follows an incoming link from its text to a navigation. The recognisers turn a link into a
 * referral code or a space token, or into nothing; an inbox built on such a recogniser holds the
 * newest result until a handler attaches; the listener attaches to the inboxes and visits the
 * matching route. The inboxes returned by referralLinkInbox() and spaceInviteLinkInbox() outlive a
 * single listener, so the test using them has to leave them empty.
 */
#include "features/referral/links/referral_code_from_link.h"
#include "features/referral/links/referral_link_inbox.h"
#include "features/referral/links/referral_link_listener.h"
#include "features/space_management/links/space_invite_token.h"

#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

#include <QFile>

namespace tolvane {
namespace {

// Exactly 43 characters, the one accepted length, with both "-" and "_" among them; left(42) below
// is therefore one character short.
const QString kToken = QStringLiteral("Zk3pQ9vR2sT7uW1xY5zA8bC4dE6fG0hJ-_mN2oP4qRs");

TEST(ReferralLinks, RecognisesOnlyWellFormedInviteCodeLinks)
{
    const struct {
        const char* link;
        const char* code;  // none: refused
    } cases[] = {
        {"brivanta:///invite/k7m2p9qx", "K7M2P9QX"},
        {"brivanta:/invite/K7M2P9QX", "K7M2P9QX"},
        {"BRIVANTA:///invite/K7M2P9QX", "K7M2P9QX"},
        {"brivanta:///invite/ABCDEFGH", nullptr},   // no digit
        {"brivanta:///invite/23456789", nullptr},   // no letter
        {"brivanta:///invite/K7M2P9QO", nullptr},   // O
        {"brivanta:///invite/K7M2P91X", nullptr},   // 1
        {"brivanta:///invite/K7M2P9Q", nullptr},    // seven characters
        {"brivanta://invite/K7M2P9QX", nullptr},    // "invite" is the authority
        {"brivanta:///invite/K7M2P9QX?x=1", nullptr},
        {"brivanta:///invite/K7M2P9QX#top", nullptr},
        {"brivanta:///invite/K7M2P9QX/more", nullptr},
        {"brivanta:///join/K7M2P9QX", nullptr},
        {"https:///invite/K7M2P9QX", nullptr},
        {"brivanta:invite/K7M2P9QX", nullptr},      // no leading "/": not the path "/invite/" + code
        {"brivanta:invite/k7m2p9qx", nullptr},
    };
    for (const auto& c : cases) {
        const auto code = referralCodeFromLink(QUrl(QString::fromLatin1(c.link)));
        EXPECT_EQ(code, c.code ? std::optional<QString>(QString::fromLatin1(c.code)) : std::nullopt) << c.link;
    }
}

TEST(ReferralLinks, RecognisesSpaceInvitationTokensInBothLinkForms)
{
    const struct {
        QString text;
        bool allowRaw;
        bool accepted;
    } cases[] = {
        {QStringLiteral("brivanta://space/join?token=") + kToken, false, true},
        {QStringLiteral("brivanta://space/join?token=") + kToken + QStringLiteral("&x=1"), false, false},
        {QStringLiteral("brivanta://space:9/join?token=") + kToken, false, false},
        {QStringLiteral("brivanta://space/join?token=") + kToken + QStringLiteral("#f"), false, false},
        {QStringLiteral("brivanta://space/join?token=") + kToken.left(42), false, false},
        {QStringLiteral("brivanta://user@space/join?token=") + kToken, false, false},
        {QStringLiteral("https://any.example/invite/space#token=") + kToken, false, true},
        {QStringLiteral("https://any.example:8443/invite/space?lang=zh-CN#token=") + kToken, false, true},
        {QStringLiteral("https://any.example/invite/space?lang=zh-CN&x=1#token=") + kToken, false, false},
        {QStringLiteral("https://any.example/invite/other#token=") + kToken, false, false},
        {QStringLiteral("http://localhost/invite/space#token=") + kToken, false, true},
        {QStringLiteral("http://127.0.0.1/invite/space#token=") + kToken, false, true},
        {QStringLiteral("http://any.example/invite/space#token=") + kToken, false, false},
        {QStringLiteral("  ") + kToken + QStringLiteral("\n"), true, true},
        {QStringLiteral("  ") + kToken + QStringLiteral("\n"), false, false},
        {kToken + QStringLiteral("!"), true, false},
    };
    for (const auto& c : cases) {
        const auto token = spaceInviteToken(c.text, c.allowRaw);
        EXPECT_EQ(token, c.accepted ? std::optional<QString>(kToken) : std::nullopt) << c.text.toStdString();
    }
}

// "$" also matches before a final line feed: an escaped line feed at the end of a link (or a raw
// one, which QUrl escapes on the way to the inbox) must not become part of a code or a token.
TEST(ReferralLinks, ALineFeedAtTheEndOfACodeOrTokenIsRefused)
{
    const struct {
        const char* fixture;
        bool referral;
    } cases[] = {
        {"referral-code-trailing-lf.txt", true},
        {"space-token-trailing-lf.txt", false},
        {"space-web-token-trailing-lf.txt", false},
    };
    // Each fixture should hold an otherwise acceptable link, so that the line feed is the reason
    // for the refusal.
    for (const auto& c : cases) {
        QFile file(QStringLiteral(REFERRAL_FIXTURES "/") + QLatin1String(c.fixture));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.fixture;
        const QString text = QString::fromUtf8(file.readAll());
        const QUrl link(text);
        if (c.referral) {
            EXPECT_EQ(referralCodeFromLink(link), std::nullopt) << c.fixture;
        } else {
            // The token text goes through QUrl and back, fully encoded, as the inbox passes it; a
            // line feed is then an escape at the end of the token.
            EXPECT_EQ(spaceInviteToken(link.toString(QUrl::FullyEncoded), false), std::nullopt) << c.fixture;
        }
    }
    // Checked directly as well: nine characters with the line feed, and isReferralCode() does not
    // trim.
    EXPECT_FALSE(isReferralCode(QStringLiteral("K7M2P9QX\n")));
    EXPECT_EQ(spaceInviteToken(kToken + QStringLiteral("\n"), true), kToken);  // pasted text is trimmed
}

// An inbox has room for one waiting link and for one handler, and in both cases the later one
// replaces the earlier.
TEST(ReferralLinks, AnInboxKeepsTheNewestLinkUntilAHandlerAttaches)
{
    ReferralLinkInbox inbox(referralCodeFromLink);
    inbox.accept(QUrl(QStringLiteral("brivanta:///invite/AAAA2222")));
    inbox.accept(QUrl(QStringLiteral("brivanta:///invite/BBBB3333")));
    // A link the recogniser refuses does not push out the code already waiting.
    inbox.accept(QUrl(QStringLiteral("brivanta:///nothing")));
    QStringList received;
    // Attaching hands over the waiting code at once, within the call, and empties the inbox;
    // AAAA2222 was replaced earlier and is not delivered.
    auto detachFirst = inbox.attach([&](const QString& code) { received << code; });
    EXPECT_EQ(received, QStringList{QStringLiteral("BBBB3333")});
    EXPECT_FALSE(inbox.pending());

    // A later attach is not undone by the earlier handler's detach.
    QStringList second;
    auto detachSecond = inbox.attach([&](const QString& code) { second << code; });
    // The first handler is no longer the current one, so its detach must leave the second in
    // place; otherwise CCCC4444 would wait in the inbox instead of being delivered.
    detachFirst();
    inbox.accept(QUrl(QStringLiteral("brivanta:///invite/CCCC4444")));
    EXPECT_EQ(second, QStringList{QStringLiteral("CCCC4444")});
    // This detach belongs to the current handler, so the next code waits again.
    detachSecond();
    inbox.accept(QUrl(QStringLiteral("brivanta:///invite/DDDD5555")));
    EXPECT_EQ(inbox.pending(), QStringLiteral("DDDD5555"));
}

TEST(ReferralLinks, TheListenerNavigatesAfterItsFirstFrameWithTheReferralLinkLast)
{
    // The referral link arrives first yet is visited last: the order comes from the listener, not
    // from the arrival, and leaves the user on the invitation page.
    referralLinkInbox().accept(QUrl(QStringLiteral("brivanta:///invite/k7m2p9qx")));
    spaceInviteLinkInbox().accept(QUrl(QStringLiteral("brivanta://space/join?token=") + kToken));
    QStringList visited;
    {
        ReferralLinkListener listener([&](const QString& to) { visited << to; }, new QWidget);
        // Building the listener must not navigate yet, although both links are already waiting.
        EXPECT_TRUE(visited.isEmpty());
        listener.show();
        ASSERT_TRUE(test::pumpUntil([&] { return visited.size() == 2; }));
        EXPECT_EQ(visited, (QStringList{QStringLiteral("/space-invite/") + kToken, QStringLiteral("/invite/K7M2P9QX")}));

        // Once the listener is running, a link is passed on within accept(), so no pumping is
        // needed before the check.
        referralLinkInbox().accept(QUrl(QStringLiteral("brivanta:///invite/AAAA2222")));
        EXPECT_EQ(visited.last(), QStringLiteral("/invite/AAAA2222"));
    }
    // Disposed: a link waits in its inbox again.
    referralLinkInbox().accept(QUrl(QStringLiteral("brivanta:///invite/BBBB3333")));
    // Two visits from the start and one for AAAA2222; the link that came after the listener's end
    // added none.
    EXPECT_EQ(visited.size(), 3);
    EXPECT_EQ(referralLinkInbox().pending(), QStringLiteral("BBBB3333"));
    // Attaching a handler that does nothing takes BBBB3333 out of the shared inbox, and the
    // returned detach, called at once, removes that handler again.
    referralLinkInbox().attach([](const QString&) {})();
}

}  // namespace
}  // namespace tolvane
