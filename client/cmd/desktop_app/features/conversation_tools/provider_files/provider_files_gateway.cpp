/*
 * Passes list and delete calls to the service and publishes that forwarder through a provider, so
 * the dialog depends on the interface alone.
 */
#include "features/conversation_tools/provider_files/provider_files_gateway.h"

#include "features/conversation_tools/provider_files/provider_files_service.h"

namespace tolvane {

namespace llm = brivanta::facade::llm;

QCoro::Task<llm::ProviderFilePage> GrpcProviderFilesGateway::list(llm::ProviderFilePolicy policy, std::string cursor)
{
    auto call = service_.listProviderFiles(std::move(policy), std::move(cursor));
    co_return co_await call;
}

QCoro::Task<void> GrpcProviderFilesGateway::remove(llm::ProviderFilePolicy policy, std::string fileId)
{
    auto call = service_.deleteProviderFile(std::move(policy), std::move(fileId));
    co_await call;
}

// The gateway is built on first read and lives until the program ends, so readers may keep the
// plain pointer and must not delete it.
const Provider<ProviderFilesGateway*> providerFilesGatewayProvider{"providerFilesGatewayProvider",
    [](Ref&) -> ProviderFilesGateway* {
        static GrpcProviderFilesGateway gateway(ProviderFilesService::instance());
        return &gateway;
    }};

} // namespace tolvane
