#pragma once

// The demo's wake-word service: one installed wake-word model that takes any phrase the user
// types (so the voice assistant's settings can turn the wake word on), and a wake session that
// reports LISTENING at once and DETECTED a few seconds after it opens, then stays open until the
// app stops it.
//
//   DemoKwsService kws;
//   server.addService(&kws);

#include "brivanta/facade/speech/speech_kws.grpc.pb.h"

#include <chrono>

namespace tolvane::test {

class DemoKwsService : public brivanta::facade::speech::KWSFacadeService::Service {
public:
    static constexpr const char* kWakeSessionId = "demo-wake-session";

    explicit DemoKwsService(std::chrono::milliseconds detectAfter = std::chrono::seconds(3));

    grpc::Status GetKWSCapabilities(grpc::ServerContext*, const brivanta::facade::speech::GetKWSCapabilitiesRequest*,
        brivanta::facade::speech::GetKWSCapabilitiesResponse* response) override;
    grpc::Status ValidateWakeWord(grpc::ServerContext*, const brivanta::facade::speech::ValidateWakeWordRequest* request,
        brivanta::facade::speech::ValidateWakeWordResponse* response) override;
    grpc::Status StartWakeWordSession(grpc::ServerContext*, const brivanta::facade::speech::StartWakeWordSessionRequest*,
        brivanta::facade::speech::WakeWordSessionResponse* response) override;
    grpc::Status StopWakeWordSession(grpc::ServerContext*, const brivanta::facade::speech::StopWakeWordSessionRequest*,
        brivanta::facade::speech::WakeWordSessionResponse* response) override;
    grpc::Status WatchWakeWordSession(grpc::ServerContext* context,
        const brivanta::facade::speech::WatchWakeWordSessionRequest* request,
        grpc::ServerWriter<brivanta::facade::speech::WakeWordSessionEvent>* writer) override;

private:
    std::chrono::milliseconds detectAfter_;
};

} // namespace tolvane::test
