#include "testing/fake_services/fake_node_agent_services.h"

namespace tolvane::test {

void FakeNodeAgentServices::addTo(FakeNodeAgentServer& server)
{
    server.addService(&health);
    server.addService(&systemInfo);
    server.addService(&pluginPreparation);
    server.addService(&pluginStatus);
    server.addService(&pluginControl);
    server.addService(&pluginMarket);
    server.addService(&capabilityRouting);
    server.addService(&executionRoutes);
    server.addService(&telemetryProxy);
    server.addService(&userSettings);
}

void FakeNodeAgentServices::installDefaults()
{
    brivanta::client::health::HealthCheckResponse serving;
    serving.set_status(brivanta::client::health::SERVICE_STATUS_SERVING);
    serving.set_version("0.0.0-fake");
    health.CheckReplies.setFallback(UnaryReply<brivanta::client::health::HealthCheckResponse>::success(serving));

    brivanta::facade::system_info::SystemInfoResponse sample;
    sample.set_active_space_id("public");
    systemInfo.GetSystemInfoReplies.setFallback(
        UnaryReply<brivanta::facade::system_info::SystemInfoResponse>::success(sample));
    systemInfo.WatchSystemInfoScripts.setFallback(
        StreamScript<brivanta::facade::system_info::SystemInfoResponse>().message(sample).stayOpen());
    systemInfo.WatchResourceUsageScripts.setFallback(
        StreamScript<brivanta::facade::system_info::ResourceUsage>().message({}).stayOpen());
    pluginPreparation.ListInstalledPluginsReplies.setFallback(
        UnaryReply<pm::ListInstalledPluginsResponse>::success(pm::ListInstalledPluginsResponse()));
    pluginStatus.WatchPluginStatusScripts.setFallback(StreamScript<pm::PluginStatusEvent>().stayOpen());
}

} // namespace tolvane::test
