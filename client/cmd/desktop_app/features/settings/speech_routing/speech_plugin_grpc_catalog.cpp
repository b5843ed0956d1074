/*
 * Lists the plug-ins a speech capability can use by filtering the reply of the plug-in service.
 * The capability is first translated to a worker type, then one call fetches the plug-ins and the
 * loop keeps the fitting ones.
 */
#include "features/settings/speech_routing/speech_plugin_grpc_catalog.h"

#include "core/connection/plugin/plugin_grpc_service.h"
#include "core/services/common_public_failure.h"
#include "core/services/error_record.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;
namespace common = brivanta::client::common;

QCoro::Task<QList<SpeechPluginOption>> SpeechPluginGrpcCatalog::listPlugins(sp::SpeechCapability capability)
{
    common::WorkerType wanted;
    if (capability == sp::SPEECH_CAPABILITY_ASR) {
        wanted = common::WORKER_TYPE_ASR;
    } else if (capability == sp::SPEECH_CAPABILITY_TTS) {
        wanted = common::WORKER_TYPE_TTS;
    } else {
        co_return {};
    }
    const pm::ListInstalledPluginsResponse reply = co_await pluginService_.listInstalledPlugins(true);
    // A failed reply is thrown to the awaiting caller, so an empty list means that nothing fits
    // and not that the call failed.
    if (hasFailure(reply)) {
        throw commonPublicFailureFromError(&reply.error());
    }
    QList<SpeechPluginOption> options;
    for (const auto& installed : reply.plugins()) {
        // An entry without an id is dropped too, because the id is what identifies the option.
        if (!installed.enabled() || !installed.has_info() || installed.info().worker_type() != wanted
            || installed.info().plugin_id().empty()) {
            continue;
        }
        const QString id = QString::fromStdString(installed.info().plugin_id());
        const QString name = QString::fromStdString(installed.info().name());
        options.append({id, name.isEmpty() ? id : name});
    }
    co_return options;
}

} // namespace tolvane
