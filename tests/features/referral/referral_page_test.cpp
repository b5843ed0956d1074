#include "features/referral/presentation/referral_binding_panel.h"
#include "features/referral/presentation/referral_page.h"
#include "tests/features/referral/referral_page_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace rf = brivanta::server::referral;
using test::UnaryReply;

template <class W>
W* shown(QWidget& root, const char* key)
{
    for (W* candidate : root.findChildren<W*>(QString::fromLatin1(key))) {
        if (candidate->isVisibleTo(&root)) {
            return candidate;
        }
    }
    return nullptr;
}

using ReferralPageTest = test::ReferralPageFixture;

TEST_F(ReferralPageTest, WithoutAnAccountOnlyTheSignInHintShows)
{
    AuthStatus signedOut;
    scope.read(authStatusProvider).set(signedOut);
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(authStatusProvider).state().hasValue(); }));
    ReferralPage page(scope);
    page.show();
    EXPECT_TRUE(shown<QLabel>(page, "referral_login_required"));
    EXPECT_FALSE(shown<QWidget>(page, "referral_binding_panel"));
    EXPECT_TRUE(agent.referral.GetOverviewRequests.all().empty());
}

TEST_F(ReferralPageTest, TheCodeOfALinkFillsTheFieldAndIsSentAsTyped)
{
    signIn();
    ReferralPage page(scope, QStringLiteral("ab23cd45"));
    page.resize(1200, 900);
    page.show();
    ASSERT_TRUE(test::pumpUntil([&] { return shown<QPushButton>(page, "referral_preview") != nullptr; }));
    EXPECT_EQ(page.bindingPanel()->input()->text(), QStringLiteral("ab23cd45"));
    EXPECT_TRUE(agent.referral.PreviewRequests.all().empty());

    // The typed text survives a switch of the layout.
    page.bindingPanel()->input()->setText(QStringLiteral("ab23cd4"));
    page.resize(700, 900);
    QCoreApplication::processEvents();
    EXPECT_EQ(page.bindingPanel()->input()->text(), QStringLiteral("ab23cd4"));

    rf::PreviewReferralResponse refused;
    refused.set_message("邀请码无效");
    agent.referral.PreviewReplies.push(UnaryReply<rf::PreviewReferralResponse>::success(refused));
    shown<QPushButton>(page, "referral_preview")->click();
    ASSERT_TRUE(test::pumpUntil([&] {
        auto* error = shown<QLabel>(page, "referral_bind_error");
        return error && error->text() == QStringLiteral("邀请码无效");
    }));
    EXPECT_EQ(agent.referral.PreviewRequests.all().front().code(), "ab23cd4");
}

}  // namespace
}  // namespace tolvane
