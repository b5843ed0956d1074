/*
 * Answers the search behaviour rpcs from scripted calls that the owner of the service fills in.
 * Each override only forwards to its own ScriptedCall, so the service itself keeps no settings and
 * checks no revisions. Rules that span several calls, such as reading back a saved setting, have
 * to come from handlers that share state.
 */
#pragma once

// The node agent's search behaviour service, scripted per test.

#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/search/search_behavior.grpc.pb.h"

namespace tolvane::test {

namespace sb = brivanta::facade::search;

class FakeSearchBehaviorService final : public sb::SearchBehaviorService::Service {
public:
    // Reading and updating share one response type, so a handler for either can return the full
    // settings after its work.
    ScriptedCall<sb::GetSearchBehaviorSettingsRequest, sb::SearchBehaviorSettingsResponse> getSettings;
    ScriptedCall<sb::UpdateSearchBehaviorSettingsRequest, sb::SearchBehaviorSettingsResponse> updateSettings;
    ScriptedCall<sb::ClearSearchBehaviorRequest, sb::ClearSearchBehaviorResponse> clear;
    // The response type is named for behaviour events in general, so a handler has to set the
    // event kind itself.
    ScriptedCall<sb::RecordSearchClickRequest, sb::RecordSearchBehaviorResponse> recordClick;

    grpc::Status GetSearchBehaviorSettings(grpc::ServerContext* context,
        const sb::GetSearchBehaviorSettingsRequest* request, sb::SearchBehaviorSettingsResponse* response) override
    {
        return getSettings.serve(context, request, response);
    }
    grpc::Status UpdateSearchBehaviorSettings(grpc::ServerContext* context,
        const sb::UpdateSearchBehaviorSettingsRequest* request, sb::SearchBehaviorSettingsResponse* response) override
    {
        return updateSettings.serve(context, request, response);
    }
    grpc::Status ClearSearchBehavior(grpc::ServerContext* context, const sb::ClearSearchBehaviorRequest* request,
        sb::ClearSearchBehaviorResponse* response) override
    {
        return clear.serve(context, request, response);
    }
    grpc::Status RecordSearchClick(grpc::ServerContext* context, const sb::RecordSearchClickRequest* request,
        sb::RecordSearchBehaviorResponse* response) override
    {
        return recordClick.serve(context, request, response);
    }
};

} // namespace tolvane::test
