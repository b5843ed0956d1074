#pragma once

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/common/telemetry.grpc.pb.h"
#include "brivanta/facade/capability/capability.grpc.pb.h"
#include "brivanta/facade/route/route.grpc.pb.h"
#include "brivanta/facade/settings/settings.grpc.pb.h"

namespace tolvane::test {

class FakeCapabilityRoutingService final : public brivanta::facade::capability::CapabilityRoutingService::Service {
    TOLVANE_FAKE_UNARY(GetRoutingPolicy, brivanta::facade::capability::GetRoutingPolicyRequest,
        brivanta::facade::capability::GetRoutingPolicyResponse)
    TOLVANE_FAKE_UNARY(ListCloudTargets, brivanta::facade::capability::ListCloudTargetsRequest,
        brivanta::facade::capability::ListCloudTargetsResponse)
    TOLVANE_FAKE_UNARY(UpdateRoutingPolicy, brivanta::facade::capability::UpdateRoutingPolicyRequest,
        brivanta::facade::capability::UpdateRoutingPolicyResponse)
};

class FakeExecutionRouteService final : public brivanta::facade::route::ExecutionRouteService::Service {
    TOLVANE_FAKE_UNARY(ListExecutionRoutesForRun, brivanta::facade::route::ListExecutionRoutesForRunRequest,
        brivanta::facade::route::ListExecutionRoutesForRunResponse)
};

class FakeTelemetryProxyService final : public brivanta::common::TelemetryProxyService::Service {
    TOLVANE_FAKE_UNARY(SubmitTelemetryBatch, brivanta::common::SubmitTelemetryBatchRequest,
        brivanta::common::SubmitTelemetryBatchResponse)
};

class FakeUserSettingsService final : public brivanta::facade::settings::UserSettingsService::Service {
    TOLVANE_FAKE_UNARY(GetSetting, brivanta::facade::settings::GetSettingRequest,
        brivanta::facade::settings::GetSettingResponse)
    TOLVANE_FAKE_UNARY(SetSetting, brivanta::facade::settings::SetSettingRequest,
        brivanta::facade::settings::SetSettingResponse)
};

} // namespace tolvane::test
