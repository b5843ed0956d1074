#pragma once

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/common/telemetry.grpc.pb.h"
#include "brivanta/facade/capability/capability.grpc.pb.h"
#include "brivanta/facade/route/route.grpc.pb.h"
#include "brivanta/facade/settings/settings.grpc.pb.h"

#include <map>
#include <mutex>
#include <string>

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

// Scripted per test; after keepValues() (the demo) a call with nothing scripted reads or writes a
// table of values kept for as long as the fake runs.
class FakeUserSettingsService final : public brivanta::facade::settings::UserSettingsService::Service {
public:
    ReplyQueue<UnaryReply<brivanta::facade::settings::GetSettingResponse>> GetSettingReplies;
    RequestLog<brivanta::facade::settings::GetSettingRequest> GetSettingRequests;
    ReplyQueue<UnaryReply<brivanta::facade::settings::SetSettingResponse>> SetSettingReplies;
    RequestLog<brivanta::facade::settings::SetSettingRequest> SetSettingRequests;

    void keepValues()
    {
        std::lock_guard lock(valuesMutex_);
        keepsValues_ = true;
    }

    grpc::Status GetSetting(grpc::ServerContext* context, const brivanta::facade::settings::GetSettingRequest* request,
        brivanta::facade::settings::GetSettingResponse* response) override
    {
        GetSettingRequests.add(*request);
        std::unique_lock lock(valuesMutex_);
        if (!keepsValues_ || GetSettingReplies.scripted()) {
            lock.unlock();
            return GetSettingReplies.next().answer(context, response);
        }
        response->set_key(request->key());
        const auto found = values_.find(request->key());
        response->set_found(found != values_.end());
        if (found != values_.end())
            response->set_value(found->second);
        return grpc::Status::OK;
    }

    grpc::Status SetSetting(grpc::ServerContext* context, const brivanta::facade::settings::SetSettingRequest* request,
        brivanta::facade::settings::SetSettingResponse* response) override
    {
        SetSettingRequests.add(*request);
        std::unique_lock lock(valuesMutex_);
        if (!keepsValues_ || SetSettingReplies.scripted()) {
            lock.unlock();
            return SetSettingReplies.next().answer(context, response);
        }
        values_[request->key()] = request->value();
        response->set_success(true);
        response->set_key(request->key());
        response->set_value(request->value());
        return grpc::Status::OK;
    }

private:
    std::mutex valuesMutex_;
    bool keepsValues_ = false;
    std::map<std::string, std::string> values_;
};

} // namespace tolvane::test
