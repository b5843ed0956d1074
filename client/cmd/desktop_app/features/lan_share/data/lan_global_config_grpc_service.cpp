#include "features/lan_share/data/lan_global_config_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/utils/secret_wipe.h"

#include "brivanta/facade/lan_share/lan_global_config.pb.h"

namespace tolvane {

namespace ls = brivanta::facade::lan_share;

LanGlobalConfigGrpcService& LanGlobalConfigGrpcService::instance()
{
    static LanGlobalConfigGrpcService service(NodeAgentConnector::instance());
    return service;
}

const TaggedLogger& LanGlobalConfigGrpcService::logger() const
{
    static const TaggedLogger log(QStringLiteral("LanConfigGrpc"));
    return log;
}

QCoro::Task<void> LanGlobalConfigGrpcService::setLANPassword(QString password) const
{
    ls::SetLANPasswordRequest request;
    std::string bytes = password.toStdString();
    wipeSecret(password);
    request.set_password(std::move(bytes));
    std::optional<ls::SetLANPasswordResponse> response;
    std::exception_ptr failure;
    try {
        auto pending = call<ls::SetLANPasswordRequest, ls::SetLANPasswordResponse>(
            "/brivanta.facade.lan_share.LANGlobalConfigService/SetLANPassword", request, kTimeout,
            QStringLiteral("setLANPassword"));
        response = co_await std::move(pending);
    } catch (...) {
        failure = std::current_exception();
    }
    wipeSecret(*request.mutable_password());
    if (failure)
        std::rethrow_exception(failure);
    if (response->has_error())
        throw handleCommonError(&response->error());
}

} // namespace tolvane
