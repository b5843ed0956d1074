/*
 * Provides one client template for reading, updating and resetting a worker configuration, bound
 * to a service by a struct of message types. The struct also supplies the service path, so
 * choosing it fixes both what is sent and where. Each call builds its path, passes the request to
 * the scoped calls and returns the task for the caller to await.
 */
#pragma once

// The image OCR worker's engine and queue configuration services over its scoped plug-in calls;
// no deadline of their own (a call ends when the worker answers or the connection fails). The two
// services have the same three calls over their own messages.

#include "core/services/plugin_scoped_calls.h"

#include "brivanta/client/plugins/image_ocr/config/engine.pb.h"
#include "brivanta/client/plugins/image_ocr/config/queue.pb.h"

#include <string>

namespace tolvane {

// Compile-time description of the engine service, never instantiated here. A further service with
// the same calls needs a struct with these same member names and an alias below.
struct EngineConfigMessages {
    using GetRequest = brivanta::client::plugins::image_ocr::config::GetEngineConfigRequest;
    using GetResponse = brivanta::client::plugins::image_ocr::config::GetEngineConfigResponse;
    using UpdateRequest = brivanta::client::plugins::image_ocr::config::UpdateEngineConfigRequest;
    using UpdateResponse = brivanta::client::plugins::image_ocr::config::UpdateEngineConfigResponse;
    using ResetRequest = brivanta::client::plugins::image_ocr::config::ResetEngineConfigRequest;
    using ResetResponse = brivanta::client::plugins::image_ocr::config::ResetEngineConfigResponse;
    // Ends in a slash because path() appends the method name with no separator.
    static constexpr const char* service = "/brivanta.client.plugins.image_ocr.config.EngineConfigService/";
};

struct QueueConfigMessages {
    using GetRequest = brivanta::client::plugins::image_ocr::config::GetQueueConfigRequest;
    using GetResponse = brivanta::client::plugins::image_ocr::config::GetQueueConfigResponse;
    using UpdateRequest = brivanta::client::plugins::image_ocr::config::UpdateQueueConfigRequest;
    using UpdateResponse = brivanta::client::plugins::image_ocr::config::UpdateQueueConfigResponse;
    using ResetRequest = brivanta::client::plugins::image_ocr::config::ResetQueueConfigRequest;
    using ResetResponse = brivanta::client::plugins::image_ocr::config::ResetQueueConfigResponse;
    static constexpr const char* service = "/brivanta.client.plugins.image_ocr.config.QueueConfigService/";
};

// Holds no configuration itself: a caller that needs the current values asks for them again. The
// aliases let callers name the message types without knowing the Messages struct.
template <class Messages>
class OcrConfigServiceClient {
public:
    using GetResponse = typename Messages::GetResponse;
    using UpdateRequest = typename Messages::UpdateRequest;
    using UpdateResponse = typename Messages::UpdateResponse;
    using ResetResponse = typename Messages::ResetResponse;

    explicit OcrConfigServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<GetResponse>> getConfig(QObject* owner) const
    {
        // The braces send a default-constructed request, since reading takes no parameters.
        return calls_.unary<typename Messages::GetRequest, GetResponse>(path("GetConfig"), {}, CallOptions{}, owner);
    }
    QCoro::Task<UnaryResult<UpdateResponse>> updateConfig(UpdateRequest request, QObject* owner) const
    {
        // The request was taken by value, so it can be moved on; a caller that still needs its own
        // passes a copy.
        return calls_.unary<UpdateRequest, UpdateResponse>(path("UpdateConfig"), std::move(request), CallOptions{}, owner);
    }
    QCoro::Task<UnaryResult<ResetResponse>> resetConfig(QObject* owner) const
    {
        return calls_.unary<typename Messages::ResetRequest, ResetResponse>(path("ResetConfig"), {}, CallOptions{}, owner);
    }

private:
    // The std::string around method is required, as two char pointers can't be added. For the
    // queue struct, path("GetConfig") gives
    // "/brivanta.client.plugins.image_ocr.config.QueueConfigService/GetConfig".
    static std::string path(const char* method) { return Messages::service + std::string(method); }

    PluginScopedCalls calls_;
};

using EngineConfigServiceClient = OcrConfigServiceClient<EngineConfigMessages>;
using QueueConfigServiceClient = OcrConfigServiceClient<QueueConfigMessages>;

} // namespace tolvane
