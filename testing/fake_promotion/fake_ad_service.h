#pragma once

// The node agent's promotion facade, scripted per test.

#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/ad/ad.grpc.pb.h"

#include <atomic>
#include <chrono>

namespace tolvane::test {

namespace ad = brivanta::facade::ad;

class FakeAdService final : public ad::AdService::Service {
public:
    ScriptedCall<ad::SelectAdsRequest, ad::SelectAdsResponse> selectAds;
    // How long the last call had left until its deadline when it arrived.
    std::atomic<long long> lastDeadlineLeftMs{-1};

    grpc::Status SelectAds(grpc::ServerContext* context, const ad::SelectAdsRequest* request,
        ad::SelectAdsResponse* response) override
    {
        lastDeadlineLeftMs = std::chrono::duration_cast<std::chrono::milliseconds>(
            context->deadline() - std::chrono::system_clock::now()).count();
        return selectAds.serve(context, request, response);
    }
};

} // namespace tolvane::test
