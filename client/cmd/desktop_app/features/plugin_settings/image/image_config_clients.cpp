/*
 * Turns each client method into one unary call on the plug-in's channel, naming the remote method
 * by a service prefix plus the method's name. The methods are not coroutines themselves: they hand
 * the caller the task that the call returns, along with the owner they were given.
 */
#include "features/plugin_settings/image/image_config_clients.h"

namespace tolvane {

namespace cfg = brivanta::client::plugins::image_ocr::config;

namespace {
// Each prefix ends in a slash, so appending "GetConfig" completes the path. It must match the
// package and service name the worker registers.
const std::string kEngine = "/brivanta.client.plugins.image_ocr.config.EngineConfigService/";
const std::string kQueue = "/brivanta.client.plugins.image_ocr.config.QueueConfigService/";
} // namespace

QCoro::Task<UnaryResult<cfg::GetEngineConfigResponse>> EngineConfigServiceClient::getConfig(QObject* owner) const
{
    return calls_.unary<cfg::GetEngineConfigRequest, GetResponse>(kEngine + "GetConfig", {}, CallOptions{}, owner);
}

QCoro::Task<UnaryResult<cfg::UpdateEngineConfigResponse>> EngineConfigServiceClient::updateConfig(
    UpdateRequest request, QObject* owner) const
{
    // The request is this method's own copy, so it can be moved on into the call.
    return calls_.unary<UpdateRequest, UpdateResponse>(kEngine + "UpdateConfig", std::move(request), CallOptions{}, owner);
}

QCoro::Task<UnaryResult<cfg::ResetEngineConfigResponse>> EngineConfigServiceClient::resetConfig(QObject* owner) const
{
    return calls_.unary<cfg::ResetEngineConfigRequest, ResetResponse>(kEngine + "ResetConfig", {}, CallOptions{}, owner);
}

QCoro::Task<UnaryResult<cfg::GetQueueConfigResponse>> QueueConfigServiceClient::getConfig(QObject* owner) const
{
    return calls_.unary<cfg::GetQueueConfigRequest, GetResponse>(kQueue + "GetConfig", {}, CallOptions{}, owner);
}

QCoro::Task<UnaryResult<cfg::UpdateQueueConfigResponse>> QueueConfigServiceClient::updateConfig(
    UpdateRequest request, QObject* owner) const
{
    return calls_.unary<UpdateRequest, UpdateResponse>(kQueue + "UpdateConfig", std::move(request), CallOptions{}, owner);
}

QCoro::Task<UnaryResult<cfg::ResetQueueConfigResponse>> QueueConfigServiceClient::resetConfig(QObject* owner) const
{
    return calls_.unary<cfg::ResetQueueConfigRequest, ResetResponse>(kQueue + "ResetConfig", {}, CallOptions{}, owner);
}

} // namespace tolvane
