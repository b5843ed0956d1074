/*
 * Starts the catalogue's list and refresh calls over gRPC and returns at once with a request that
 * the reply settles later. The public method picks the message pair, the timeout and the reader
 * for the answer; the shared template sends the call and routes its result. A converted snapshot
 * ends in `succeed`, while a transport failure or an exception from the reader ends in `fail`. The
 * returned request holds the call's owner, so dropping or cancelling the request also ends the
 * call.
 */
#include "features/model_providers/data/catalog/provider_catalog_grpc_gateway.h"

#include "features/model_providers/data/catalog/provider_model_catalog_conversion.h"
#include "features/llm/data/common/connection_check.h"

#include "features/llm/data/providers/model_catalog_lists.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/grpc/unary_call.h"
#include "core/log/tagged_logger.h"
#include "core/utils/app_errors.h"

#include "brivanta/facade/llm/providers_models.pb.h"

#include <QObject>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

const TaggedLogger& catalogLog()
{
    static const TaggedLogger logger(QStringLiteral("ModelCatalog"));
    return logger;
}

// Logs a refused snapshot and rethrows the same exception, which the catch in `start` then turns
// into the request's failure.
ProviderModelCatalogSnapshot convertReplySnapshot(bool hasSnapshot, const llm::ProviderModelCatalogSnapshot& snapshot,
    ProviderCatalogOutcome outcome)
{
    if (!hasSnapshot) {
        catalogLog().w(QStringLiteral("catalogue reply carries no snapshot"));
        throw StateError(QStringLiteral("目录响应缺失"));
    }
    try {
        return convertProviderModelCatalogSnapshot(snapshot, outcome);
    } catch (const StateError& error) {
        catalogLog().w(QStringLiteral("catalogue snapshot refused: %1").arg(error.message()));
        throw;
    }
}

} // namespace

ProviderCatalogGrpcGateway& ProviderCatalogGrpcGateway::instance()
{
    static ProviderCatalogGrpcGateway gateway(NodeAgentConnector::instance());
    return gateway;
}

// The provider is kept by reference for the connection check before each call, so it must outlive
// the gateway.
ProviderCatalogGrpcGateway::ProviderCatalogGrpcGateway(const ChannelProvider& channels)
    : AgentFacadeService(channels), channels_(channels)
{
}

std::shared_ptr<ProviderCatalogRequest> ProviderCatalogGrpcGateway::requestProviderModelCatalog(
    const QString& providerId, bool refresh)
{
    requireNodeAgentConnection(channels_);
    const std::string id = providerId.toStdString();
    if (refresh) {
        return start<llm::RefreshProviderModelCatalogRequest, llm::RefreshProviderModelCatalogResponse>(
            "RefreshProviderModelCatalog", ModelLists::refreshCatalog(id, refresh), kRefreshTimeout,
            [this](const llm::RefreshProviderModelCatalogResponse& response) {
                // A failed fetch still comes back as a snapshot: only `error` fails the answer.
                if (response.has_error())
                    throw handleCommonError(&response.error());
                return convertReplySnapshot(response.has_snapshot(), response.snapshot(),
                    providerCatalogOutcomeFromProto(response.outcome()));
            });
    }
    return start<llm::ListProviderModelCatalogRequest, llm::ListProviderModelCatalogResponse>(
        "ListProviderModelCatalog", ModelLists::listCatalog(id), kListTimeout,
        [this](const llm::ListProviderModelCatalogResponse& response) {
            // A reply may fail without naming an error; null is passed then instead of an unset
            // message.
            if (!response.success())
                throw handleCommonError(response.has_error() ? &response.error() : nullptr);
            return convertReplySnapshot(response.has_snapshot(), response.snapshot(),
                ProviderCatalogOutcome::unspecified);
        });
}

// `method` completes the service path, as in
// "/brivanta.facade.llm.ProviderModelService/ListProviderModelCatalog". The callbacks capture
// `this`, so the gateway must outlive its calls in flight.
template <class Request, class Response>
std::shared_ptr<ProviderCatalogRequest> ProviderCatalogGrpcGateway::start(const char* method, Request request,
    std::chrono::seconds timeout, std::function<ProviderModelCatalogSnapshot(const Response&)> read)
{
    auto target = channel();
    // Destroying the call's owner cancels the call; until then it only anchors it.
    std::shared_ptr<QObject> owner(new QObject, [](QObject* object) { object->deleteLater(); });
    // After this function returns, the lambda holds the last reference to the owner. Running,
    // clearing or destroying it therefore lets the owner go.
    auto request_ = std::make_shared<ProviderCatalogRequest>([owner]() mutable { owner.reset(); });
    // A strong reference in the callback would keep a dropped request alive, and with it the
    // owner, so dropping would no longer cancel.
    std::weak_ptr<ProviderCatalogRequest> weak = request_;
    startUnaryCall<Request, Response>(std::move(target),
        std::string("/brivanta.facade.llm.ProviderModelService/") + method, std::move(request),
        withClientInterceptors(createCallOptions(timeout)), owner.get(),
        [this, weak, read = std::move(read)](UnaryResult<Response> result) {
            // The locked pointer keeps the request alive while settling resumes the awaiting
            // coroutine, which may release its own reference.
            auto pending = weak.lock();
            if (!pending)
                return;
            try {
                if (!result.ok())
                    throw handleGrpcError(result.status);
                pending->succeed(read(result.response));
            } catch (...) {
                pending->fail(std::current_exception());
            }
        });
    return request_;
}

} // namespace tolvane
