/*
 * Keeps one speech output state behind a mutex and returns a full copy of it from each unary call.
 * The state starts unavailable with its single model not installed. The download call streams
 * scripted progress and, at its end, marks the model installed and the output available; from then
 * on configuring switches the playback state between IDLE and DISABLED.
 */
#include "testing/fake_voice/demo_system_tts_service.h"

#include <chrono>
#include <thread>

namespace tolvane::test {

namespace sp = brivanta::facade::speech;

namespace {
constexpr const char* kModelId = "demo-tts-zh";
constexpr std::uint64_t kModelBytes = 24 * 1024 * 1024;
}

DemoSystemTtsService::DemoSystemTtsService()
{
    state_.set_available(false);
    state_.set_backend("demo");
    state_.set_playback_state(sp::SYSTEM_TTS_PLAYBACK_STATE_UNAVAILABLE);
    state_.mutable_configuration()->set_rate(0.5);
    state_.mutable_configuration()->set_pitch(1.0);
    auto* model = state_.add_models();
    model->set_model_id(kModelId);
    model->set_display_name("中文女声");
    model->set_model_type("vits");
    model->set_installed(false);
    state_.set_model_help_markdown("中文女声：本机合成，约 24 MiB。");
}

// Copies state_ without locking, so the caller must already hold mutex_; taking the non-recursive
// mutex again here would deadlock.
grpc::Status DemoSystemTtsService::answer(sp::SystemTTSResponse* response)
{
    response->set_success(true);
    *response->mutable_state() = state_;
    return grpc::Status::OK;
}

grpc::Status DemoSystemTtsService::InspectSystemTTS(grpc::ServerContext*, const sp::InspectSystemTTSRequest*,
    sp::SystemTTSResponse* response)
{
    std::lock_guard lock(mutex_);
    return answer(response);
}

grpc::Status DemoSystemTtsService::ConfigureSystemTTS(grpc::ServerContext*, const sp::ConfigureSystemTTSRequest* request,
    sp::SystemTTSResponse* response)
{
    std::lock_guard lock(mutex_);
    *state_.mutable_configuration() = request->configuration();
    // The configuration is replaced whole either way, but before the model is installed the
    // playback state stays UNAVAILABLE even when the request enables read-out.
    if (state_.available()) {
        state_.set_playback_state(request->configuration().enabled() ? sp::SYSTEM_TTS_PLAYBACK_STATE_IDLE
                                                                     : sp::SYSTEM_TTS_PLAYBACK_STATE_DISABLED);
    }
    return answer(response);
}

grpc::Status DemoSystemTtsService::ControlSystemTTS(grpc::ServerContext*, const sp::ControlSystemTTSRequest*,
    sp::SystemTTSResponse* response)
{
    std::lock_guard lock(mutex_);
    // Control requests change nothing; the answer is the current state.
    return answer(response);
}

grpc::Status DemoSystemTtsService::TestSystemTTS(grpc::ServerContext*, const sp::TestSystemTTSRequest*,
    sp::SystemTTSResponse* response)
{
    std::lock_guard lock(mutex_);
    return answer(response);
}

grpc::Status DemoSystemTtsService::WatchSystemTTSPlayback(grpc::ServerContext* context,
    const sp::WatchSystemTTSPlaybackRequest*, grpc::ServerWriter<sp::SystemTTSPlaybackEvent>*)
{
    // No playback event is ever written; the loop looks for a cancel every 100 ms.
    while (!context->IsCancelled()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return grpc::Status::CANCELLED;
}

grpc::Status DemoSystemTtsService::DownloadSystemTTSModel(grpc::ServerContext* context,
    const sp::DownloadSystemTTSModelRequest* request, grpc::ServerWriter<sp::SystemTTSModelDownloadProgress>* writer)
{
    if (request->model_id() != kModelId) {
        return grpc::Status(grpc::StatusCode::NOT_FOUND, "unknown model");
    }
    sp::SystemTTSModelDownloadProgress progress;
    progress.set_model_id(kModelId);
    progress.set_source(sp::SYSTEM_TTS_MODEL_DOWNLOAD_SOURCE_LOCAL);
    progress.set_total_bytes(kModelBytes);
    progress.set_stage(sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_DOWNLOADING);
    for (int step = 1; step <= 8 && !context->IsCancelled(); ++step) {
        // Multiplying before dividing keeps the steps exact: step 1 gives 3 MiB, step 8 the full
        // 24 MiB. The constant is 64 bits wide, so the product cannot overflow.
        progress.set_downloaded_bytes(kModelBytes * step / 8);
        writer->Write(progress);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    // A cancel during the download loop only ends that loop; the check at the top of this one then
    // returns CANCELLED before anything is installed. The byte count stays at the total through
    // both stages.
    for (auto stage : {sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_VERIFYING, sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_INSTALLING}) {
        if (context->IsCancelled()) {
            return grpc::Status::CANCELLED;
        }
        progress.set_stage(stage);
        writer->Write(progress);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    {
        // The lock covers only this change, not the sleeps above, so other calls are answered
        // while the download runs. All four fields change together, so no caller sees an installed
        // model with the output still unavailable.
        std::lock_guard lock(mutex_);
        state_.mutable_models(0)->set_installed(true);
        state_.set_available(true);
        state_.mutable_configuration()->set_model_id(kModelId);
        state_.set_playback_state(sp::SYSTEM_TTS_PLAYBACK_STATE_DISABLED);
    }
    // COMPLETED is sent after the state has changed, so a client that inspects on receiving it
    // finds the model installed.
    progress.set_stage(sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_COMPLETED);
    writer->Write(progress);
    return grpc::Status::OK;
}

} // namespace tolvane::test
