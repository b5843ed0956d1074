#pragma once

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/client/plugins/management/plugin_market.grpc.pb.h"
#include "brivanta/client/plugins/management/plugin_status.grpc.pb.h"

namespace tolvane::test {

namespace pm = brivanta::client::plugins::management;

class FakePluginPreparationService final : public pm::PluginPreparationService::Service {
    TOLVANE_FAKE_UNARY(ListMarketPlugins, pm::ListMarketPluginsRequest, pm::ListMarketPluginsResponse)
    TOLVANE_FAKE_UNARY(GetMarketPluginDetails, pm::GetMarketPluginDetailsRequest, pm::GetMarketPluginDetailsResponse)
    TOLVANE_FAKE_UNARY(ListInstalledPlugins, pm::ListInstalledPluginsRequest, pm::ListInstalledPluginsResponse)
    TOLVANE_FAKE_UNARY(GetPluginInstallPlan, pm::GetPluginInstallPlanRequest, pm::GetPluginInstallPlanResponse)
    TOLVANE_FAKE_SERVER_STREAM(InstallPlugin, pm::InstallPluginRequest, pm::InstallPluginProgress)
    TOLVANE_FAKE_UNARY(ListPluginModels, pm::ListPluginModelsRequest, pm::ListPluginModelsResponse)
    TOLVANE_FAKE_SERVER_STREAM(InstallPluginModel, pm::PluginModelOperationRequest, pm::PluginModelStatusEvent)
};

class FakePluginMarketService final : public pm::PluginManagementMarketService::Service {
    TOLVANE_FAKE_UNARY(GetPluginInstallPlan, pm::GetPluginInstallPlanRequest, pm::GetPluginInstallPlanResponse)
    TOLVANE_FAKE_SERVER_STREAM(InstallPlugin, pm::InstallPluginRequest, pm::InstallPluginProgress)
    TOLVANE_FAKE_SERVER_STREAM(UpgradePlugin, pm::UpgradePluginRequest, pm::UpgradePluginProgress)
    TOLVANE_FAKE_UNARY(RollbackPlugin, pm::RollbackPluginRequest, pm::RollbackPluginResponse)
    TOLVANE_FAKE_UNARY(UninstallPlugin, pm::UninstallPluginRequest, pm::UninstallPluginResponse)
    TOLVANE_FAKE_UNARY(ListPluginGPUAcceptances, pm::ListPluginGPUAcceptancesRequest,
        pm::ListPluginGPUAcceptancesResponse)
    TOLVANE_FAKE_UNARY(RevokePluginGPUAcceptance, pm::RevokePluginGPUAcceptanceRequest,
        pm::RevokePluginGPUAcceptanceResponse)
};

class FakePluginControlService final : public pm::PluginManagementControlService::Service {
    TOLVANE_FAKE_UNARY(StartPlugin, pm::StartPluginRequest, pm::StartPluginResponse)
    TOLVANE_FAKE_UNARY(StopPlugin, pm::StopPluginRequest, pm::StopPluginResponse)
    TOLVANE_FAKE_UNARY(RestartPlugin, pm::RestartPluginRequest, pm::RestartPluginResponse)
    TOLVANE_FAKE_UNARY(SetPluginAutoStart, pm::SetPluginAutoStartRequest, pm::SetPluginAutoStartResponse)
    TOLVANE_FAKE_UNARY(SetPluginDevicePreference, pm::SetPluginDevicePreferenceRequest,
        pm::SetPluginDevicePreferenceResponse)
};

// WatchPluginStatus streams the status events a test scripts (`WatchPluginStatusScripts.push`).
class FakePluginStatusService final : public pm::PluginManagementStatusService::Service {
    TOLVANE_FAKE_UNARY(GetPluginStatus, pm::GetPluginStatusRequest, pm::GetPluginStatusResponse)
    TOLVANE_FAKE_SERVER_STREAM(WatchPluginStatus, pm::WatchPluginStatusRequest, pm::PluginStatusEvent)
    TOLVANE_FAKE_UNARY(ListInstalledPluginNotices, pm::ListInstalledPluginNoticesRequest,
        pm::ListInstalledPluginNoticesResponse)
    TOLVANE_FAKE_UNARY(ReadInstalledPluginNotice, pm::ReadInstalledPluginNoticeRequest,
        pm::ReadInstalledPluginNoticeResponse)
};

} // namespace tolvane::test
