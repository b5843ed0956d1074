// Two devices on one profile against the stateful identity facade: what one saves reaches the
// other's persona watch, and an edit based on the older revision is refused as a conflict.

#include "core/identity/persona_provider.h"
#include "core/identity/profile_identity_grpc_gateway.h"
#include "core/identity/profile_space_provider.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_identity/stateful_identity_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;

const ProfileIdentityScope kSharedProfile{QStringLiteral("profile-1"), 1};

struct Device {
    explicit Device(test::SettableChannelProvider& channels)
        : container({profileIdentityGatewayProvider.overrideWithValue(
              std::shared_ptr<ProfileIdentityGateway>(std::make_shared<ProfileIdentityGrpcGateway>(channels)))})
    {
        container.read(authStatusProvider)
            .set(AuthStatus{.isLoggedIn = true, .activeProfileId = kSharedProfile.profileId,
                .profileRuntimeState = ProfileRuntimeState::ready,
                .profileGeneration = static_cast<quint64>(kSharedProfile.profileGeneration)});
    }
    PersonaController& persona() { return container.read(personaProvider(kSharedProfile)); }

    ProviderContainer container;
};

TEST(TwoDevices, ASaveOnOneReachesTheOtherByTheWatch)
{
    test::StatefulIdentityService identity(kSharedProfile.profileId, 1);
    test::FakeNodeAgentServer server;
    server.addService(&identity);
    server.start();
    test::SettableChannelProvider channels;
    channels.channel = test::channelTo(server);

    {
    Device laptop(channels);
    Device desktop(channels);
    ASSERT_TRUE(pumpUntil([&] {
        return laptop.persona().state().phase == PersonaPhase::ready
            && desktop.persona().state().phase == PersonaPhase::ready;
    }));
    EXPECT_EQ(laptop.persona().state().snapshot->draft.assistantName, QStringLiteral("Tolvane"));

    const PersonaDraft renamed{QStringLiteral("Ada"), QStringLiteral("Nova"), PersonaPreset::warm, QString()};
    EXPECT_TRUE(testing::waitForTask(laptop.persona().save(renamed)));
    ASSERT_TRUE(pumpUntil([&] { return desktop.persona().state().snapshot->revision == 2; }));
    EXPECT_EQ(desktop.persona().state().snapshot->draft, renamed);
    EXPECT_EQ(desktop.persona().state().snapshot->digestSha256, laptop.persona().state().snapshot->digestSha256);

    // The desktop's holder moved with the watch, so its save builds on revision 2; the laptop's
    // own save already did. An edit sent against revision 1 directly is a conflict.
    ProfileIdentityGrpcGateway stale(channels);
    try {
        testing::waitForTask(stale.updatePersona(kSharedProfile, renamed, 1, QStringLiteral("r")));
        FAIL() << "no conflict";
    } catch (const IdentityFailure& failure) {
        EXPECT_EQ(failure.reason(), IdentityFailureReason::revisionConflict);
    }
    }
    // Both watches end with their devices.
    test::drainCalls(server, channels.channel);
}

} // namespace
} // namespace tolvane
