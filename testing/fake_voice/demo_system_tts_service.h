#pragma once

// The demo's system speech output: unavailable until its one local model is installed through a
// short scripted download; then read-out can be switched on and off. The playback watch stays
// open until the app cancels it.

#include "brivanta/facade/speech/system_tts.grpc.pb.h"

#include <mutex>

namespace tolvane::test {

class DemoSystemTtsService final : public brivanta::facade::speech::SystemTTSService::Service {
public:
    DemoSystemTtsService();

    grpc::Status InspectSystemTTS(grpc::ServerContext*, const brivanta::facade::speech::InspectSystemTTSRequest*,
        brivanta::facade::speech::SystemTTSResponse* response) override;
    grpc::Status ConfigureSystemTTS(grpc::ServerContext*, const brivanta::facade::speech::ConfigureSystemTTSRequest* request,
        brivanta::facade::speech::SystemTTSResponse* response) override;
    grpc::Status ControlSystemTTS(grpc::ServerContext*, const brivanta::facade::speech::ControlSystemTTSRequest*,
        brivanta::facade::speech::SystemTTSResponse* response) override;
    grpc::Status TestSystemTTS(grpc::ServerContext*, const brivanta::facade::speech::TestSystemTTSRequest*,
        brivanta::facade::speech::SystemTTSResponse* response) override;
    grpc::Status WatchSystemTTSPlayback(grpc::ServerContext* context,
        const brivanta::facade::speech::WatchSystemTTSPlaybackRequest*,
        grpc::ServerWriter<brivanta::facade::speech::SystemTTSPlaybackEvent>*) override;
    grpc::Status DownloadSystemTTSModel(grpc::ServerContext* context,
        const brivanta::facade::speech::DownloadSystemTTSModelRequest* request,
        grpc::ServerWriter<brivanta::facade::speech::SystemTTSModelDownloadProgress>* writer) override;

private:
    grpc::Status answer(brivanta::facade::speech::SystemTTSResponse* response);

    std::mutex mutex_;
    brivanta::facade::speech::SystemTTSState state_;
};

} // namespace tolvane::test
