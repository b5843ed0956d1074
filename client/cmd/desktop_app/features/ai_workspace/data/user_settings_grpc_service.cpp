/*
 * Reads and writes one setting at a time as a unary gRPC call to the node agent. Both calls take
 * the same path: fill the request, await the reply under the shared timeout, and turn whatever is
 * thrown into a log line and a plain answer. Callers thus need no try block, but cannot tell a
 * failed read from a missing key.
 */
#include "features/ai_workspace/data/user_settings_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/log/log_error.h"
#include "core/log/tagged_logger.h"

#include "brivanta/facade/settings/settings.pb.h"

namespace tolvane {
namespace {

namespace settings = brivanta::facade::settings;

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("UserSettings"));
    return logger;
}

} // namespace

UserSettingsGrpcService& UserSettingsGrpcService::instance()
{
    // Built on the first call, over the process-wide connector as its channel provider.
    static UserSettingsGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<std::optional<QString>> UserSettingsGrpcService::getSetting(QString key)
{
    settings::GetSettingRequest request;
    request.set_key(key.toStdString());
    try {
        auto call = callUnary<settings::GetSettingRequest, settings::GetSettingResponse>(
            kGetMethod, std::move(request), createCallOptions(kTimeout));
        const settings::GetSettingResponse reply = co_await std::move(call);
        // A key stored with an empty value is found and gives an empty string; only an unknown key
        // gives none.
        if (!reply.found())
            co_return std::nullopt;
        co_return QString::fromStdString(reply.value());
    } catch (...) {
        // Values may be private: only the key is logged.
        log().w(QStringLiteral("setting not read: %1").arg(key), {.error = LogError(std::current_exception())});
    }
    co_return std::nullopt;
}

QCoro::Task<bool> UserSettingsGrpcService::setSetting(QString key, QString value)
{
    settings::SetSettingRequest request;
    request.set_key(key.toStdString());
    request.set_value(value.toStdString());
    try {
        auto call = callUnary<settings::SetSettingRequest, settings::SetSettingResponse>(
            kSetMethod, std::move(request), createCallOptions(kTimeout));
        const settings::SetSettingResponse reply = co_await std::move(call);
        // A false here is the node agent's own refusal and, unlike a thrown failure, leaves no log
        // line.
        co_return reply.success();
    } catch (...) {
        log().w(QStringLiteral("setting not saved: %1").arg(key), {.error = LogError(std::current_exception())});
    }
    co_return false;
}

} // namespace tolvane
