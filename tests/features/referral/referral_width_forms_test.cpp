// The referral page takes its two columns and its one column in place.

#include "features/referral/data/referral_grpc_repository.h"
#include "features/referral/presentation/referral_page.h"
#include "features/referral/state/referral_controller.h"

#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_spaces/fake_spaces_agent.h"
#include "testing/width_forms/width_form_probe.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace rf = brivanta::server::referral;
using test::UnaryReply;

// A signed-in account with an overview and one invited friend.
class ReferralWidthForms : public ::testing::TestWithParam<test::WidthFormCase> {
protected:
    ReferralWidthForms()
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
        AuthStatus signedIn;
        signedIn.isLoggedIn = true;
        signedIn.userId = QStringLiteral("u-1");
        scope.read(authStatusProvider).set(signedIn);
        EXPECT_TRUE(test::pumpUntil([&] { return scope.read(authStatusProvider).state().hasValue(); }));
        current = &scope;
    }
    ~ReferralWidthForms() override { current = nullptr; }

    test::FakeSpacesAgent agent;
    std::shared_ptr<const ReferralRepository> repository = std::make_shared<ReferralGrpcRepository>(agent.channels);
    ProviderContainer scope{{referralRepositoryProvider.overrideWithValue(repository)}};

public:
    static inline ProviderContainer* current = nullptr;
};

QWidget* shownIn(QWidget* root, const char* key)
{
    for (QWidget* candidate : root->findChildren<QWidget*>(QString::fromLatin1(key))) {
        if (candidate->isVisibleTo(root))
            return candidate;
    }
    return nullptr;
}

TEST_P(ReferralWidthForms, TakesEachFormInPlace)
{
    test::expectFormsTakenInPlace(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Views, ReferralWidthForms,
    ::testing::Values(test::WidthFormCase{"referral_page",
        [] { return new ReferralPage(*ReferralWidthForms::current); }, 760, 1100,
        [](QWidget* view, int width) {
            QWidget* history = shownIn(view, "referral_history");
            QWidget* binding = shownIn(view, "referral_binding_panel");
            ASSERT_TRUE(history && binding);
            const QPoint historyAt = history->mapTo(view, QPoint());
            const QPoint bindingAt = binding->mapTo(view, QPoint());
            if (width >= 900) {
                EXPECT_LT(historyAt.x(), bindingAt.x()) << "the history beside the binding, on its left";
                EXPECT_EQ(historyAt.y(), bindingAt.y());
            } else {
                EXPECT_LT(bindingAt.y(), historyAt.y()) << "the binding above the history";
                EXPECT_EQ(historyAt.x(), bindingAt.x());
            }
        },
        false, false, [](QWidget* view) { return shownIn(view, "referral_history") != nullptr; }}),
    test::WidthFormCaseName());

}  // namespace
}  // namespace tolvane
