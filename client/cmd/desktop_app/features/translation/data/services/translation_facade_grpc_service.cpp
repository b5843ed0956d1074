/*
 * Sends language detection requests as unary calls over the connector shared by the process.
 */
#include "features/translation/data/services/translation_facade_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace tl = brivanta::facade::translation;

TranslationFacadeGrpcService& TranslationFacadeGrpcService::instance()
{
    // Built on the first call; C++ guarantees that concurrent first calls still construct it once.
    static TranslationFacadeGrpcService service(NodeAgentConnector::instance());
    return service;
}

// Both parameters are taken by value, so the caller's variables may go away while the call is
// pending.
QCoro::Task<tl::DetectLanguageResponse> TranslationFacadeGrpcService::detectLanguage(QString text,
    CapabilityRoutingScope scope)
{
    tl::DetectLanguageRequest request;
    request.set_text(text.toStdString());
    *request.mutable_scope() = toRoutingScope(scope);
    co_return co_await callUnary<tl::DetectLanguageRequest, tl::DetectLanguageResponse>(
        "/brivanta.facade.translation.TranslationFacadeService/DetectLanguage", std::move(request), CallOptions{});
}

} // namespace tolvane
