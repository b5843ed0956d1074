/*
 * Tests the providers that turn sign-in state, the active space and two node agent streams into
 * what the workspace views read. Auth status feeds the space id, its revision and the workspace
 * list; the connector's status and the sign-in state decide when streams are reopened. Reading a
 * provider is what builds it and starts its load or stream, so the order of reads, scripted
 * answers and state changes matters. Tests either answer the identity gateway by hand or queue
 * stream scripts on the fake server and pump until a sample arrives.
 */
#include "core/connection/recovery/connection_providers.h"
#include "core/identity/profile_space_provider.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/workspace/active_space_providers.h"
#include "core/workspace/system_info_streams.h"
#include "testing/fake_identity/scripted_identity_gateway.h"
#include "testing/fake_identity/signed_in_scope.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::StreamScript;

using test::kScope;

class WorkspaceProviders : public ::testing::Test {
protected:
    void signIn()
    {
        container.read(authStatusProvider)
            .set(AuthStatus{.isLoggedIn = true, .activeProfileId = kScope.profileId,
                .profileRuntimeState = ProfileRuntimeState::ready,
                .profileGeneration = static_cast<quint64>(kScope.profileGeneration)});
    }
    void signOut() { container.read(authStatusProvider).set(AuthStatus{}); }

    // The container is declared last and so destroyed first: its providers hold plain pointers to
    // the connector and the service, and the service in turn uses the agent's channels.
    test::FakeAgentChannel agent;
    SystemInfoGrpcService service{agent.channels};
    NodeAgentConnector connector;
    std::shared_ptr<test::ScriptedIdentityGateway> gateway = std::make_shared<test::ScriptedIdentityGateway>();
    ProviderContainer container{{nodeAgentConnectorProvider.overrideWithValue(&connector),
        systemInfoServiceProvider.overrideWithValue(&service), profileIdentityGatewayProvider.overrideWithValue(gateway)}};
};

TEST_F(WorkspaceProviders, ActiveSpaceIdAndRevisionFollowTheScopeAndItsSnapshot)
{
    EXPECT_EQ(container.read(activeSpaceIdProvider), QString());
    EXPECT_EQ(container.read(activeSpaceRevisionProvider), 0);

    signIn();
    EXPECT_EQ(container.read(activeSpaceIdProvider), QString());  // still loading
    // Reading both the id and the revision led to a single load, so they share one space holder.
    ASSERT_EQ(gateway->gets.size(), 1u);
    gateway->gets[0].succeed({kScope, QStringLiteral("team"), 3});
    EXPECT_EQ(container.read(activeSpaceIdProvider), QStringLiteral("team"));
    EXPECT_EQ(container.read(activeSpaceRevisionProvider), 3);

    // A snapshot that is not of the current scope gives its id but no revision.
    container.read(profileSpaceProvider(kScope)).reload();
    // Generation 6 is not that of kScope. The id is still shown, but revision 9 is withheld as 0,
    // so it cannot be taken for a revision of the current profile's space.
    gateway->gets[1].succeed({ProfileIdentityScope{kScope.profileId, 6}, QStringLiteral("old"), 9});
    EXPECT_EQ(container.read(activeSpaceIdProvider), QStringLiteral("old"));
    EXPECT_EQ(container.read(activeSpaceRevisionProvider), 0);

    signOut();
    EXPECT_EQ(container.read(activeSpaceIdProvider), QString());
    EXPECT_EQ(container.read(activeSpaceRevisionProvider), 0);
}

TEST_F(WorkspaceProviders, TheWorkspaceListNeedsTheSignedInProfileReady)
{
    SystemInfoStreamNotifier::OnSample feed;
    // A child container replaces the system info stream with one that hands its sample callback to
    // feed, so samples arrive at once without a server. Sign-in state still comes from the parent.
    // feed is declared before the child, so it outlives the holder that writes to it.
    ProviderContainer scope(container, {systemInfoStreamProvider.overrideWith([&feed](Ref&) {
        return std::make_unique<SystemInfoStreamNotifier>(
            [&feed](SystemInfoStreamNotifier::OnSample onSample, SystemInfoStreamNotifier::OnEnd) {
                feed = std::move(onSample);
                // There is no real subscription to keep alive, so an empty handle is enough.
                return std::shared_ptr<void>();
            });
    })});
    const QList<WorkspaceItem> spaces{{QStringLiteral("team"), QStringLiteral("Team"), true, false, std::nullopt}};
    auto sample = [&](const char* profile, const char* runtime) {
        SystemInfo info;
        info.workspaces = spaces;
        info.activeProfileId = QString::fromLatin1(profile);
        info.profileRuntimeState = QString::fromLatin1(runtime);
        return info;
    };

    signIn();
    // This read also builds the stream holder, which fills feed; the loop below depends on that.
    EXPECT_TRUE(scope.read(workspaceListProvider).isEmpty());  // no sample yet
    const struct {
        const char* profile;
        const char* runtime;
        bool listed;
    } cases[] = {
        {"p-1", "ready", true},
        {"p-2", "ready", false},
        {"p-1", "switching", false},
        {"p-1", "", false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(feed);
        feed(sample(c.profile, c.runtime));
        EXPECT_EQ(scope.read(workspaceListProvider), c.listed ? spaces : QList<WorkspaceItem>())
            << c.profile << " " << c.runtime;
    }

    // The last row left the list empty, so a good sample fills it again; otherwise the check after
    // signing out would prove nothing.
    feed(sample("p-1", "ready"));
    signOut();
    EXPECT_TRUE(scope.read(workspaceListProvider).isEmpty());
}

TEST_F(WorkspaceProviders, SigningOutEmptiesTheSystemInfoStreamWhileResourceUsageKeepsStreaming)
{
    si::SystemInfoResponse info;
    info.set_active_profile_id("p-1");
    info.set_profile_runtime_state("ready");
    info.add_workspaces()->set_space_id("team");
    // stayOpen keeps the stream from ending after its message, so a second request can come only
    // from a reopened holder. One script is queued here and two for resource usage, matching the
    // opens expected below.
    agent.services.systemInfo.WatchSystemInfoScripts.push(StreamScript<si::SystemInfoResponse>().message(info).stayOpen());
    si::ResourceUsage first;
    first.set_cpu_percent(10);
    si::ResourceUsage second;
    second.set_cpu_percent(20);
    agent.services.systemInfo.WatchResourceUsageScripts.push(StreamScript<si::ResourceUsage>().message(first).stayOpen());
    agent.services.systemInfo.WatchResourceUsageScripts.push(StreamScript<si::ResourceUsage>().message(second).stayOpen());

    signIn();
    auto systemInfoSample = [&] { return container.read(systemInfoStreamProvider).state(); };
    auto usageSample = [&] { return container.read(resourceUsageStreamProvider).state(); };
    // The first reads inside the condition open both streams; later rounds see the same holders
    // until their samples arrive.
    ASSERT_TRUE(test::pumpUntil([&] { return systemInfoSample().hasValue() && usageSample().hasValue(); }));
    EXPECT_EQ(container.read(workspaceListProvider).size(), 1);
    EXPECT_EQ(usageSample().value().cpuPercent, 10);
    EXPECT_EQ(agent.services.systemInfo.WatchSystemInfoRequests.last()->interval().seconds(), 3);

    signOut();
    // Signing out replaces the usage holder, so its sample of 10 is gone and this waits for the
    // second stream. Had the old holder stayed, the next line would find 10 instead of 20.
    ASSERT_TRUE(test::pumpUntil([&] { return usageSample().hasValue(); }));
    EXPECT_EQ(usageSample().value().cpuPercent, 20);
    EXPECT_EQ(agent.services.systemInfo.WatchResourceUsageRequests.size(), 2u);
    EXPECT_FALSE(systemInfoSample().hasValue());
    // Signed out, the system info holder stays loading with no sample and sends no request, which
    // the count of 1 below confirms.
    EXPECT_TRUE(systemInfoSample().isLoading());
    EXPECT_EQ(agent.services.systemInfo.WatchSystemInfoRequests.size(), 1u);
    EXPECT_TRUE(container.read(workspaceListProvider).isEmpty());
}

TEST_F(WorkspaceProviders, AChangeOfConnectionStatusReopensBothStreams)
{
    // Usage values are 10, 20 and 30 in order of opening, so a sample tells which stream it came
    // from.
    for (int i = 0; i < 3; ++i) {
        si::ResourceUsage usage;
        usage.set_cpu_percent(10 * (i + 1));
        agent.services.systemInfo.WatchResourceUsageScripts.push(StreamScript<si::ResourceUsage>().message(usage).stayOpen());
        agent.services.systemInfo.WatchSystemInfoScripts.push(
            StreamScript<si::SystemInfoResponse>().message(si::SystemInfoResponse()).stayOpen());
    }
    signIn();
    auto usage = [&] { return container.read(resourceUsageStreamProvider).state(); };
    // Waits for an exact number of requests on both streams as well as a sample from each. An
    // extra reopening would push a count past the target and make the wait fail.
    auto opened = [&](std::size_t count) {
        return test::pumpUntil([&] {
            return agent.services.systemInfo.WatchResourceUsageRequests.size() == count
                && agent.services.systemInfo.WatchSystemInfoRequests.size() == count && usage().hasValue()
                && container.read(systemInfoStreamProvider).state().hasValue();
        });
    };
    // These two reads are needed to open the streams. The condition in opened compares request
    // counts first and stops there while they differ, so it would not reach its own reads of the
    // holders.
    container.read(systemInfoStreamProvider);
    usage();
    ASSERT_TRUE(opened(1));

    using S = NodeAgentConnectionStatus;
    const auto code = brivanta::client::common::ERROR_CODE_LOCAL_DISCOVERY_UNAVAILABLE;
    // A reopened holder starts over without a sample.
    emit connector.connectionStateChanged({S::connecting, code, 1});
    // These reads both show that the samples are gone and build the new holders, which send the
    // second pair of requests.
    EXPECT_FALSE(usage().hasValue());
    EXPECT_FALSE(container.read(systemInfoStreamProvider).state().hasValue());
    ASSERT_TRUE(opened(2));
    EXPECT_EQ(usage().value().cpuPercent, 20);

    // Only the attempt changed: the status is the same, the streams stay.
    emit connector.connectionStateChanged({S::connecting, code, 2});
    EXPECT_TRUE(usage().hasValue());
    EXPECT_TRUE(container.read(systemInfoStreamProvider).state().hasValue());

    // A changed status reopens the streams even when it is an improvement: going from connecting
    // to connected starts both holders over.
    emit connector.connectionStateChanged({S::connected, brivanta::client::common::ERROR_CODE_SUCCESS, 0});
    EXPECT_FALSE(usage().hasValue());
    EXPECT_FALSE(container.read(systemInfoStreamProvider).state().hasValue());
    ASSERT_TRUE(opened(3));
    EXPECT_EQ(usage().value().cpuPercent, 30);
}

TEST_F(WorkspaceProviders, AResourceUsageFailureReachesTheHolder)
{
    // The stream ends with an error before any message, so the holder has no sample to fall back
    // on and must show the failure itself.
    agent.services.systemInfo.WatchResourceUsageScripts.push(
        StreamScript<si::ResourceUsage>().end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "gone")));
    auto usage = [&] { return container.read(resourceUsageStreamProvider).state(); };
    ASSERT_TRUE(test::pumpUntil([&] { return usage().hasError(); }));
}

} // namespace
} // namespace tolvane
