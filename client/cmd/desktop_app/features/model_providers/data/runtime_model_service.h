#pragma once

// The models that a runtime endpoint reports, for the text-embedding plug-in settings. Never
// fails: an unreachable node agent reads as no models, after a debug line.
//
//   const QList<RuntimeModel> models = co_await RuntimeModelService::fetchForBackend(1);   // LOCAL_E5

#include "features/model_providers/data/provider_grpc_service.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

namespace tolvane {

struct RuntimeModel {
    QString modelId;
    // The entry's display name, or its model id when that is empty.
    QString displayName;
    bool operator==(const RuntimeModel&) const = default;
};

class RuntimeModelService {
public:
    // `backend` is the wire number of ProviderBackendType.
    static QCoro::Task<QList<RuntimeModel>> fetchForBackend(int backend);
    // The same over a given service.
    static QCoro::Task<QList<RuntimeModel>> fetchForBackend(ProviderGrpcService& service, int backend);
};

} // namespace tolvane
