#pragma once

// What the provider files dialog needs of the file store, as a seam: the app forwards to
// ProviderFilesService, tests script their own.
//
//   ProviderFilesGateway* files = container.read(providerFilesGatewayProvider);
//   auto page = co_await files->list(policy, cursor);

#include "core/state/provider.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <QCoro/QCoroTask>

#include <string>

namespace tolvane {

class ProviderFilesService;

class ProviderFilesGateway {
public:
    virtual ~ProviderFilesGateway() = default;
    virtual QCoro::Task<brivanta::facade::llm::ProviderFilePage> list(
        brivanta::facade::llm::ProviderFilePolicy policy, std::string cursor) = 0;
    virtual QCoro::Task<void> remove(brivanta::facade::llm::ProviderFilePolicy policy, std::string fileId) = 0;
};

// Forwards each call unchanged to a ProviderFilesService.
class GrpcProviderFilesGateway final : public ProviderFilesGateway {
public:
    explicit GrpcProviderFilesGateway(const ProviderFilesService& service) : service_(service) {}
    QCoro::Task<brivanta::facade::llm::ProviderFilePage> list(
        brivanta::facade::llm::ProviderFilePolicy policy, std::string cursor) override;
    QCoro::Task<void> remove(brivanta::facade::llm::ProviderFilePolicy policy, std::string fileId) override;

private:
    const ProviderFilesService& service_;
};

extern const Provider<ProviderFilesGateway*> providerFilesGatewayProvider;

} // namespace tolvane
