/*
 * Answers a provider listing from preset fields, for suites that need a gateway without a backend.
 * A suite fills the list or the failure before the call; `listProviders` notes the filter it was
 * given, then rethrows the failure if one is set, else completes with the list.
 */
#pragma once

// A provider gateway whose listing answers with `listed` (or fails with `failure`); the other
// calls are not used by the suites that take it.

#include "features/model_providers/data/provider_gateway.h"

#include <exception>
#include <optional>
#include <stdexcept>

namespace tolvane::test {

class ScriptedProviders final : public ProviderGateway {
public:
    QList<ProviderDetail> listed;
    std::optional<ProviderCapability> lastFilter;

    std::exception_ptr failure;

    QCoro::Task<QList<ProviderDetail>> listProviders(std::optional<ProviderCapability> filter) override
    {
        // Recorded before the failure check, so a listing that fails still shows which filter was
        // asked for.
        lastFilter = filter;
        if (failure) {
            std::rethrow_exception(failure);
        }
        // The answer is built from a local copy, so `listed` keeps its entries for a later call.
        const QList<ProviderDetail> copy = listed;
        co_return copy;
    }
    // Not a coroutine, as the body has no co_return or co_await: the exception leaves at the call
    // itself, not when a task is awaited.
    QCoro::Task<ProviderMutationResult> addProvider(NewProvider) override { throw std::logic_error("unused"); }
    QCoro::Task<ProviderMutationResult> updateProvider(ProviderUpdate) override { throw std::logic_error("unused"); }
    QCoro::Task<void> removeProvider(QString) override { throw std::logic_error("unused"); }
    QCoro::Task<ProviderValidationReport> testProvider(QString) override { throw std::logic_error("unused"); }
    QCoro::Task<QList<ProviderPreset>> listPresets() override { throw std::logic_error("unused"); }
    QCoro::Task<QList<ProviderKeyGroup>> listKeyGroups() override { throw std::logic_error("unused"); }
    QCoro::Task<DefaultProviders> getAllDefaultModels() override { throw std::logic_error("unused"); }
    QCoro::Task<void> setDefaultModel(ProviderCapability, QString) override { throw std::logic_error("unused"); }
    QCoro::Task<QList<UnifiedModelEntry>> listUnifiedModels(brivanta::client::common::WorkerType) override
    {
        throw std::logic_error("unused");
    }
};

} // namespace tolvane::test
