#pragma once

// The node agent's built-in model facade: the catalogue and the install of one model with its
// progress. Stateless; each caller makes its own.
//
//   GrpcBuiltinModelsService models(NodeAgentConnector::instance());
//   auto listing = models.list();
//   QList<BuiltinModel> catalogue = co_await listing;

#include "core/services/base_grpc_service.h"
#include "features/preparation/domain/builtin_models_service.h"

#include "brivanta/facade/models/builtin_models.pb.h"

#include <chrono>

namespace tolvane {

class GrpcBuiltinModelsService : public BaseGrpcService, public BuiltinModelsService {
public:
    static constexpr std::chrono::seconds kListDeadline{120};
    static constexpr std::chrono::seconds kInstallDeadline{3600};
    static constexpr const char* kServicePath = "/brivanta.facade.models.BuiltinModelService/";

    using BaseGrpcService::BaseGrpcService;

    // Throws ChannelNotInitializedError without a channel, GrpcError (unmapped) for a failed call,
    // the common public failure for a reply error, FormatError "Empty model catalog" or
    // "Invalid model identity".
    QCoro::Task<QList<BuiltinModel>> list() const override;
    // Ends with FormatError "Model identity mismatch" or "Model preparation failed", the common
    // public failure of an event's error, or GrpcError for a failed call. The service must
    // outlive the stream (it maps the events' errors).
    StreamSubscriptionPtr install(const QString& modelId, StreamListener<BuiltinModelProgress> listener) const override;

    // The checks of a catalogue reply, in order.
    QList<BuiltinModel> mapCatalogue(const brivanta::facade::models::ListBuiltinModelsResponse& response) const;

protected:
    QString serviceName() const override { return QStringLiteral("GrpcBuiltinModelsService"); }
};

} // namespace tolvane
