/*
 * Answers the wake-word calls from fixed values and keeps no session state: starting and stopping
 * only report a state under one constant id. The watch call is the timed part: it writes
 * LISTENING, waits out detectAfter_, writes DETECTED, then holds the stream until the client
 * cancels. Stopping a session therefore does not end a running watch.
 */
#include "testing/fake_voice/demo_kws_service.h"

#include <QString>

#include <thread>

namespace tolvane::test {

namespace sp = brivanta::facade::speech;

DemoKwsService::DemoKwsService(std::chrono::milliseconds detectAfter)
    : detectAfter_(detectAfter)
{
}

grpc::Status DemoKwsService::GetKWSCapabilities(grpc::ServerContext*, const sp::GetKWSCapabilitiesRequest*,
    sp::GetKWSCapabilitiesResponse* response)
{
    response->set_available(true);
    auto* model = response->add_models();
    model->set_model_id("demo-kws");
    model->set_display_name("唤醒词识别");
    model->set_installed(true);
    model->set_sample_rate_hz(16000);
    return grpc::Status::OK;
}

grpc::Status DemoKwsService::ValidateWakeWord(grpc::ServerContext*, const sp::ValidateWakeWordRequest* request,
    sp::ValidateWakeWordResponse* response)
{
    // Trimming comes first, so a phrase of only spaces counts as empty and is INVALID_TEXT, while
    // " hello " is SUPPORTED and comes back as "hello".
    const QString phrase = QString::fromStdString(request->keyword().phrase()).trimmed();
    response->set_status(phrase.isEmpty() ? sp::WAKE_WORD_VALIDATION_STATUS_INVALID_TEXT : sp::WAKE_WORD_VALIDATION_STATUS_SUPPORTED);
    response->set_normalized_phrase(phrase.toStdString());
    return grpc::Status::OK;
}

grpc::Status DemoKwsService::StartWakeWordSession(grpc::ServerContext*, const sp::StartWakeWordSessionRequest*,
    sp::WakeWordSessionResponse* response)
{
    response->set_wake_session_id(kWakeSessionId);
    response->set_state(sp::WAKE_WORD_SESSION_STATE_LISTENING);
    return grpc::Status::OK;
}

grpc::Status DemoKwsService::StopWakeWordSession(grpc::ServerContext*, const sp::StopWakeWordSessionRequest*,
    sp::WakeWordSessionResponse* response)
{
    response->set_wake_session_id(kWakeSessionId);
    response->set_state(sp::WAKE_WORD_SESSION_STATE_STOPPED);
    return grpc::Status::OK;
}

grpc::Status DemoKwsService::WatchWakeWordSession(grpc::ServerContext* context,
    const sp::WatchWakeWordSessionRequest* request, grpc::ServerWriter<sp::WakeWordSessionEvent>* writer)
{
    sp::WakeWordSessionEvent event;
    event.set_wake_session_id(request->wake_session_id());
    event.set_sequence(1);
    event.set_state(sp::WAKE_WORD_SESSION_STATE_LISTENING);
    if (!writer->Write(event)) {
        return grpc::Status::CANCELLED;
    }
    // A steady clock keeps the wait unaffected by changes to the system time.
    const auto detectAt = std::chrono::steady_clock::now() + detectAfter_;
    // Sleeping in 50 ms slices lets a cancel end the wait early; the default 3 s takes at most
    // about 60 rounds.
    while (std::chrono::steady_clock::now() < detectAt) {
        if (context->IsCancelled()) {
            return grpc::Status::CANCELLED;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The same event object is reused, so the session id set above goes out again with DETECTED.
    event.set_sequence(2);
    event.set_state(sp::WAKE_WORD_SESSION_STATE_DETECTED);
    event.set_keyword_id("demo-wake");
    event.set_phrase("你好小助手");
    if (!writer->Write(event)) {
        return grpc::Status::CANCELLED;
    }
    // Returning here would close the stream right after the detection, so the handler keeps its
    // thread until the client cancels.
    while (!context->IsCancelled()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return grpc::Status::CANCELLED;
}

} // namespace tolvane::test
