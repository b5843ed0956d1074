/*
 * Reads and writes the two kinds of per-space policy and manages the P2P endpoints, through three
 * node agent services. The three classes follow one pattern: build a request, await the inherited
 * call(), hand an unusable reply to failReply with a translated text, and convert the returned
 * record. They share the timeout and path prefixes below but no mutable state. Since failReply
 * never returns, the conversion after each check can rely on the record being present.
 */
#include "features/lan_share/data/p2p_policy_grpc_services.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/i18n/tr.h"
#include "core/services/wire_record_list.h"

namespace tolvane {

namespace ls = brivanta::facade::lan_share;

namespace {
// One deadline for all three services in this file; changing it affects policies and endpoints
// alike.
constexpr std::chrono::milliseconds kTimeout{10000};
// Each prefix ends in a slash, ready for the method name. The first two services have similar
// names but separate request and reply types, so they cannot stand in for each other.
constexpr char kP2PPolicy[] = "/brivanta.facade.lan_share.P2PSpacePolicyService/";
constexpr char kSpacePolicy[] = "/brivanta.facade.lan_share.SpacePolicyService/";
constexpr char kEndpoints[] = "/brivanta.facade.lan_share.P2PEndpointService/";
} // namespace

P2PSpacePolicyGrpcService& P2PSpacePolicyGrpcService::instance()
{
    static P2PSpacePolicyGrpcService service(NodeAgentConnector::instance());
    return service;
}

const TaggedLogger& P2PSpacePolicyGrpcService::logger() const
{
    static const TaggedLogger log(QStringLiteral("P2PSpacePolicyGrpc"));
    return log;
}

QCoro::Task<P2PSpacePolicy> P2PSpacePolicyGrpcService::getPolicy(QString spaceId) const
{
    ls::GetP2PSpacePolicyRequest request;
    request.set_space_id(spaceId.toStdString());
    auto response = co_await call<ls::GetP2PSpacePolicyRequest, ls::GetP2PSpacePolicyResponse>(
        std::string(kP2PPolicy) + "GetP2PSpacePolicy", std::move(request), kTimeout, QStringLiteral("getPolicy"));
    // A success without a policy fails as well, so a default policy is never shown as the stored
    // one. If the reply has an error with a non-zero code, failReply throws the common failure and
    // the text goes unused; otherwise the text is logged and becomes the message.
    if (!response.success() || !response.has_policy())
        failReply(response, tolvane::tr(QStringLiteral("lan.p2p_policy_read_failed"), QStringLiteral("读取Quelta共享网络设置失败")));
    co_return P2PSpacePolicy::fromPb(response.policy());
}

QCoro::Task<P2PSpacePolicy> P2PSpacePolicyGrpcService::setPolicy(P2PSpacePolicy policy) const
{
    ls::SetP2PSpacePolicyRequest request;
    // The fields are copied one by one, so a field added to P2PSpacePolicy needs its own line here
    // or it will not be sent.
    request.set_space_id(policy.spaceId.toStdString());
    request.set_publish_enabled(policy.publishEnabled);
    request.set_remote_access_enabled(policy.remoteAccessEnabled);
    auto response = co_await call<ls::SetP2PSpacePolicyRequest, ls::SetP2PSpacePolicyResponse>(
        std::string(kP2PPolicy) + "SetP2PSpacePolicy", std::move(request), kTimeout, QStringLiteral("setPolicy"));
    if (!response.success() || !response.has_policy())
        failReply(response, tolvane::tr(QStringLiteral("lan.p2p_policy_save_failed"), QStringLiteral("保存Quelta共享网络设置失败")));
    // Answers the policy from the reply, not the argument, so callers should display this value.
    co_return P2PSpacePolicy::fromPb(response.policy());
}

SpacePolicyGrpcService& SpacePolicyGrpcService::instance()
{
    static SpacePolicyGrpcService service(NodeAgentConnector::instance());
    return service;
}

// P2PSpacePolicyGrpcService also logs its calls as getPolicy and setPolicy; the tag is what tells
// the two apart in the log.
const TaggedLogger& SpacePolicyGrpcService::logger() const
{
    static const TaggedLogger log(QStringLiteral("SpacePolicyGrpc"));
    return log;
}

QCoro::Task<SpaceCapabilityPolicy> SpacePolicyGrpcService::getPolicy(QString spaceId) const
{
    ls::GetSpacePolicyRequest request;
    request.set_space_id(spaceId.toStdString());
    auto response = co_await call<ls::GetSpacePolicyRequest, ls::GetSpacePolicyResponse>(
        std::string(kSpacePolicy) + "GetSpacePolicy", std::move(request), kTimeout, QStringLiteral("getPolicy"));
    if (!response.success() || !response.has_policy())
        failReply(response, tolvane::tr(QStringLiteral("lan.space_policy_read_failed"), QStringLiteral("读取 Space 能力策略失败")));
    co_return SpaceCapabilityPolicy::fromPb(response.policy());
}

// Sends the whole record through toPb, unlike the P2P policy's field-by-field copy, so a new field
// belongs in the record's own conversions and not here.
QCoro::Task<SpaceCapabilityPolicy> SpacePolicyGrpcService::setPolicy(SpaceCapabilityPolicy policy) const
{
    ls::SetSpacePolicyRequest request;
    *request.mutable_policy() = policy.toPb();
    auto response = co_await call<ls::SetSpacePolicyRequest, ls::SetSpacePolicyResponse>(
        std::string(kSpacePolicy) + "SetSpacePolicy", std::move(request), kTimeout, QStringLiteral("setPolicy"));
    // The policy is required even after a successful write, because the result is built from it.
    if (!response.success() || !response.has_policy())
        failReply(response, tolvane::tr(QStringLiteral("lan.space_policy_save_failed"), QStringLiteral("保存 Space 能力策略失败")));
    co_return SpaceCapabilityPolicy::fromPb(response.policy());
}

P2PEndpointGrpcService& P2PEndpointGrpcService::instance()
{
    static P2PEndpointGrpcService service(NodeAgentConnector::instance());
    return service;
}

const TaggedLogger& P2PEndpointGrpcService::logger() const
{
    static const TaggedLogger log(QStringLiteral("P2PEndpointGrpc"));
    return log;
}

QCoro::Task<QList<P2PEndpoint>> P2PEndpointGrpcService::listEndpoints() const
{
    ls::ListP2PEndpointsRequest request;
    // Narrows the list to relay endpoints; those of another type are not asked for.
    request.set_type(ls::P2P_ENDPOINT_TYPE_RELAY);
    // Disabled endpoints are requested too, so that one switched off through setEndpointEnabled
    // can still be listed and switched on again.
    request.set_include_disabled(true);
    auto response = co_await call<ls::ListP2PEndpointsRequest, ls::ListP2PEndpointsResponse>(
        std::string(kEndpoints) + "ListP2PEndpoints", std::move(request), kTimeout, QStringLiteral("listEndpoints"));
    // Only success is checked, because an empty list is a valid answer and there is no single
    // record to demand.
    if (!response.success())
        failReply(response, tolvane::tr(QStringLiteral("lan.p2p_endpoints_read_failed"), QStringLiteral("读取共享网络连接地址失败")));
    co_return wireRecordList<QList>(response.endpoints(), P2PEndpoint::fromPb);
}

QCoro::Task<P2PEndpoint> P2PEndpointGrpcService::upsertEndpoint(P2PEndpoint endpoint) const
{
    auto response = co_await call<ls::UpsertP2PEndpointRequest, ls::UpsertP2PEndpointResponse>(
        std::string(kEndpoints) + "UpsertP2PEndpoint", endpoint.toUpsertRequest(), kTimeout,
        QStringLiteral("upsertEndpoint"));
    // The saved endpoint has to come back, as the caller receives that one and not its own
    // argument.
    if (!response.success() || !response.has_endpoint())
        failReply(response, tolvane::tr(QStringLiteral("lan.p2p_endpoint_save_failed"), QStringLiteral("保存共享网络连接地址失败")));
    co_return P2PEndpoint::fromPb(response.endpoint());
}

QCoro::Task<void> P2PEndpointGrpcService::deleteEndpoint(QString id) const
{
    ls::DeleteP2PEndpointRequest request;
    request.set_id(id.toStdString());
    auto response = co_await call<ls::DeleteP2PEndpointRequest, ls::DeleteP2PEndpointResponse>(
        std::string(kEndpoints) + "DeleteP2PEndpoint", std::move(request), kTimeout, QStringLiteral("deleteEndpoint"));
    // Nothing is returned, so completing without an exception is the caller's only sign that the
    // endpoint was deleted.
    if (!response.success())
        failReply(response, tolvane::tr(QStringLiteral("lan.p2p_endpoint_delete_failed"), QStringLiteral("删除共享网络连接地址失败")));
}

// Sends just the id and the switch, so toggling an endpoint does not need its full record as
// upsertEndpoint does.
QCoro::Task<void> P2PEndpointGrpcService::setEndpointEnabled(QString id, bool enabled) const
{
    ls::SetP2PEndpointEnabledRequest request;
    request.set_id(id.toStdString());
    request.set_enabled(enabled);
    auto response = co_await call<ls::SetP2PEndpointEnabledRequest, ls::SetP2PEndpointEnabledResponse>(
        std::string(kEndpoints) + "SetP2PEndpointEnabled", std::move(request), kTimeout,
        QStringLiteral("setEndpointEnabled"));
    // No endpoint is read from the reply; a caller that shows the list updates its own copy or
    // lists again.
    if (!response.success())
        failReply(response, tolvane::tr(QStringLiteral("lan.p2p_endpoint_update_failed"), QStringLiteral("更新共享网络连接状态失败")));
}

} // namespace tolvane
