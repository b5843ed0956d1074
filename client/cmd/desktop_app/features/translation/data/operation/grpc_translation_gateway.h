#pragma once

// The translation gateway over the node-agent channel, read at every operation so that a
// reconnection is followed at once. Deadlines: list, get and cancel 30 s, prepare 300 s, execute
// 3600 s. Error records with a non-zero code become common public failures; transport failures
// become the public failures of handleGrpcError; everything handed out is a frozen copy.
//
//   auto gateway = std::make_shared<GrpcTranslationGateway>(NodeAgentConnector::instance());
//   auto call = gateway->list(scope);   // a call in flight keeps the gateway alive   // throws at once without a channel or a complete scope

#include "features/translation/domain/operation/translation_gateway.h"

#include "core/services/base_grpc_service.h"

#include <chrono>
#include <memory>

namespace tolvane {

class GrpcTranslationGateway : public BaseGrpcService,
                               public TranslationGateway,
                               public std::enable_shared_from_this<GrpcTranslationGateway> {
public:
    static constexpr std::chrono::seconds kPrepareTimeout{300};
    static constexpr std::chrono::seconds kExecuteTimeout{3600};

    using BaseGrpcService::BaseGrpcService;

    TranslationCall<TranslationDirectory> list(const CapabilityRoutingScope& scope) override;
    TranslationCall<Frozen<brivanta::facade::translation::PreparedTranslation>> prepare(
        const brivanta::facade::translation::PrepareTranslationRequest& request) override;
    std::shared_ptr<TranslationStream> execute(const brivanta::facade::translation::ExecuteTranslationRequest& request,
        TranslationStreamHandlers handlers) override;
    TranslationCall<Frozen<brivanta::facade::translation::TranslationOperation>> get(const CapabilityRoutingScope& scope,
        const brivanta::facade::translation::TranslationPlanReference& reference) override;
    TranslationCall<Frozen<brivanta::facade::translation::TranslationOperation>> cancel(const CapabilityRoutingScope& scope,
        const brivanta::facade::translation::TranslationPlanReference& reference) override;

protected:
    QString serviceName() const override { return QStringLiteral("GrpcTranslationGateway"); }

private:
    // Sends one unary call; `map` turns the reply into the result (and may throw).
    template <class Request, class Response, class T>
    TranslationCall<T> call(const char* method, Request request, CallOptions options, std::function<T(const Response&)> map);
    // Throws the common public failure of a reply's error record unless its code is 0.
    void check(const brivanta::client::common::Error* error) const;
};

} // namespace tolvane
