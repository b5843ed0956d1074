#include "features/referral/presentation/referral_binding_panel.h"
#include "features/referral/presentation/referral_page.h"
#include "features/referral/state/referral_controller.h"
#include "features/referral/data/referral_grpc_repository.h"

#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_spaces/fake_spaces_agent.h"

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

class ReferralPageTest : public ::testing::Test {
protected:
    ReferralPageTest()
    {
        rf::GetReferralOverviewResponse overview;
        overview.set_success(true);
        overview.set_personal_code("K7M2P9QX");
        overview.set_share_url("https://tolvane.test/r/K7M2P9QX");
        overview.mutable_server_now()->set_seconds(1'766'000'000);
        overview.mutable_resets_at()->set_seconds(1'766'003'600);
        agent.referral.GetOverviewReplies.setFallback(UnaryReply<rf::GetReferralOverviewResponse>::success(overview));
        rf::ListReferralHistoryResponse history;
        history.set_success(true);
        agent.referral.ListHistoryReplies.setFallback(UnaryReply<rf::ListReferralHistoryResponse>::success(history));
    }

    test::FakeSpacesAgent agent;
    std::shared_ptr<const ReferralRepository> repository = std::make_shared<ReferralGrpcRepository>(agent.channels);
    ProviderContainer scope{{referralRepositoryProvider.overrideWithValue(repository)}};
};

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
    AuthStatus signedIn;
    signedIn.isLoggedIn = true;
    signedIn.userId = QStringLiteral("u-1");
    scope.read(authStatusProvider).set(signedIn);
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(authStatusProvider).state().hasValue(); }));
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
