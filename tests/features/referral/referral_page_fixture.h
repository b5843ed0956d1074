#pragma once

// The referral page's node agent: an overview with a code and a reset an hour on, an empty
// history, and the repository over it in the providers' place. The clock stands still, so the
// countdown shows the same time in every picture a test takes.

#include "features/referral/data/referral_grpc_repository.h"
#include "features/referral/state/referral_controller.h"

#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_spaces/fake_spaces_agent.h"

#include <gtest/gtest.h>

#include <memory>

namespace tolvane::test {

class ReferralPageFixture : public ::testing::Test {
protected:
    ReferralPageFixture()
    {
        namespace rf = brivanta::server::referral;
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

    void signIn()
    {
        AuthStatus signedIn;
        signedIn.isLoggedIn = true;
        signedIn.userId = QStringLiteral("u-1");
        scope.read(authStatusProvider).set(signedIn);
        ASSERT_TRUE(pumpUntil([&] { return scope.read(authStatusProvider).state().hasValue(); }));
    }

    ScopedFakeClock stillClock;
    FakeSpacesAgent agent;
    std::shared_ptr<const ReferralRepository> repository = std::make_shared<ReferralGrpcRepository>(agent.channels);
    ProviderContainer scope{{referralRepositoryProvider.overrideWithValue(repository)}};
};

}  // namespace tolvane::test
