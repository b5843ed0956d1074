/*
 * Carries the LAN configuration, password and nickname calls to the node agent. Failure reaches
 * the caller in two ways: the awaited call throws, or a completed reply holds an error record that
 * handleCommonError turns into the thrown exception. Configuration replies are converted to the
 * domain record, and an update can fall back on getLANConfig for its answer.
 */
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
    // The UTF-8 bytes have to be taken before this wipe, which destroys the text they are
    // converted from.
    wipeSecret(password);
    request.set_password(std::move(bytes));
    std::optional<ls::SetLANPasswordResponse> response;
    std::exception_ptr failure;
    try {
        // The request is passed without std::move, unlike in setPeerNickname, so its password
        // field stays here for the wipe below to reach.
        auto pending = call<ls::SetLANPasswordRequest, ls::SetLANPasswordResponse>(
            "/brivanta.facade.lan_share.LANGlobalConfigService/SetLANPassword", request, kTimeout,
            QStringLiteral("setLANPassword"));
        response = co_await std::move(pending);
    } catch (...) {
        // Kept instead of left to propagate, so that the wipe runs after a failed call as well.
        failure = std::current_exception();
    }
    wipeSecret(*request.mutable_password());
    // Comes before the reply is examined, because after a failed call the optional is empty and
    // must not be dereferenced.
    if (failure)
        std::rethrow_exception(failure);
    if (response->has_error())
        throw handleCommonError(&response->error());
}

QCoro::Task<LanGlobalConfig> LanGlobalConfigGrpcService::getLANConfig() const
{
    auto response = co_await call<ls::GetLANConfigRequest, ls::GetLANConfigResponse>(
        "/brivanta.facade.lan_share.LANGlobalConfigService/GetLANConfig", ls::GetLANConfigRequest(), kTimeout,
        QStringLiteral("getLANConfig"));
    if (response.has_error())
        throw handleCommonError(&response.error());
    co_return LanGlobalConfig::fromPb(response.config());
}

QCoro::Task<LanGlobalConfig> LanGlobalConfigGrpcService::updateLANConfig(LanConfigUpdate update) const
{
    auto response = co_await call<ls::UpdateLANConfigRequest, ls::UpdateLANConfigResponse>(
        "/brivanta.facade.lan_share.LANGlobalConfigService/UpdateLANConfig", update.toPb(), kTimeout,
        QStringLiteral("updateLANConfig"));
    // Tested before the missing-configuration case; otherwise a refused update without a
    // configuration would be answered by a fresh read and look like a success.
    if (response.has_error())
        throw handleCommonError(&response.error());
    // A node agent that answers without the stored configuration is asked for it.
    if (!response.has_config())
        co_return co_await getLANConfig();
    co_return LanGlobalConfig::fromPb(response.config());
}

QCoro::Task<void> LanGlobalConfigGrpcService::setPeerNickname(QString nodeId, QString nickname) const
{
    ls::SetPeerNicknameRequest request;
    request.set_node_id(nodeId.toStdString());
    request.set_nickname(nickname.toStdString());
    auto response = co_await call<ls::SetPeerNicknameRequest, ls::SetPeerNicknameResponse>(
        "/brivanta.facade.lan_share.LANGlobalConfigService/SetPeerNickname", std::move(request), kTimeout,
        QStringLiteral("setPeerNickname"));
    // A refusal can come as an error record or as a plain false success flag; in the second case
    // there is no record to hand over, so null is passed.
    if (response.has_error() || !response.success()) {
        logger().w(QStringLiteral("setPeerNickname refused by the node agent"));
        throw handleCommonError(response.has_error() ? &response.error() : nullptr);
    }
}

} // namespace tolvane
