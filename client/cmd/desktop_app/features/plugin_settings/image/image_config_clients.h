/*
 * Wraps two configuration services in small clients of the same shape, each with get, update and
 * reset. Each client holds its own calls object, through which its methods send their requests,
 * and returns a task carrying the call's result.
 */
#pragma once

// The image OCR worker's engine and queue configuration services over its scoped plug-in calls;
// no deadline of their own (a call ends when the worker answers or the connection fails).

#include "core/services/plugin_scoped_calls.h"

#include "brivanta/client/plugins/image_ocr/config/engine.pb.h"
#include "brivanta/client/plugins/image_ocr/config/queue.pb.h"

namespace tolvane {

// The aliases carry the same names as those of the queue client, so code templated on the client
// type can name the messages of either one.
class EngineConfigServiceClient {
public:
    using GetResponse = brivanta::client::plugins::image_ocr::config::GetEngineConfigResponse;
    using UpdateRequest = brivanta::client::plugins::image_ocr::config::UpdateEngineConfigRequest;
    using UpdateResponse = brivanta::client::plugins::image_ocr::config::UpdateEngineConfigResponse;
    using ResetResponse = brivanta::client::plugins::image_ocr::config::ResetEngineConfigResponse;

    explicit EngineConfigServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<GetResponse>> getConfig(QObject* owner) const;
    // Takes the request by value: a caller that is done with it can move it in and spare a copy.
    QCoro::Task<UnaryResult<UpdateResponse>> updateConfig(UpdateRequest request, QObject* owner) const;
    QCoro::Task<UnaryResult<ResetResponse>> resetConfig(QObject* owner) const;

private:
    PluginScopedCalls calls_;
};

// Keep the aliases and method signatures in step with the engine client, or code written against
// both stops compiling.
class QueueConfigServiceClient {
public:
    using GetResponse = brivanta::client::plugins::image_ocr::config::GetQueueConfigResponse;
    using UpdateRequest = brivanta::client::plugins::image_ocr::config::UpdateQueueConfigRequest;
    using UpdateResponse = brivanta::client::plugins::image_ocr::config::UpdateQueueConfigResponse;
    using ResetResponse = brivanta::client::plugins::image_ocr::config::ResetQueueConfigResponse;

    explicit QueueConfigServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<GetResponse>> getConfig(QObject* owner) const;
    QCoro::Task<UnaryResult<UpdateResponse>> updateConfig(UpdateRequest request, QObject* owner) const;
    QCoro::Task<UnaryResult<ResetResponse>> resetConfig(QObject* owner) const;

private:
    PluginScopedCalls calls_;
};

} // namespace tolvane
