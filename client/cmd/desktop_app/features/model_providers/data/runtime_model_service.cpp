#include "features/model_providers/data/runtime_model_service.h"

#include "features/llm/data/providers/model_catalog_lists.h"

#include "core/services/public_error_message.h"

#include <QDebug>

namespace tolvane {

QCoro::Task<QList<RuntimeModel>> RuntimeModelService::fetchForBackend(int backend)
{
    co_return co_await fetchForBackend(ProviderGrpcService::instance(), backend);
}

QCoro::Task<QList<RuntimeModel>> RuntimeModelService::fetchForBackend(ProviderGrpcService& service, int backend)
{
    const auto wire = llm::ProviderBackendType_IsValid(backend) ? static_cast<llm::ProviderBackendType>(backend)
                                                                : llm::PROVIDER_BACKEND_UNSPECIFIED;
    try {
        const auto entries = co_await service.listRuntimeModels(wire);
        QList<RuntimeModel> models;
        for (const auto& entry : entries)
            models.append({QString::fromStdString(entry.model_id()), ModelLists::displayName(entry)});
        co_return models;
    } catch (...) {
        // The caller cannot tell an empty answer from a failure; the console can. Only the public
        // text is printed: a node agent's message may carry anything.
        qDebug().noquote() << QStringLiteral("[RuntimeModelService] node_agent listRuntimeModels(%1) failed: %2")
                                  .arg(QString::fromStdString(llm::ProviderBackendType_Name(wire)),
                                      publicErrorMessage(std::current_exception()));
        co_return {};
    }
}

} // namespace tolvane
