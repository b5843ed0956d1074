/*
 * Stands in for the provider backend in tests: a test fills the public members, runs the code
 * under test, then reads back what was recorded. Each method is a coroutine that notes its call or
 * arguments where a member exists for that, then throws if its flag is set, and otherwise returns
 * a copy of the prepared answer. The answers do not depend on earlier calls, so removing a
 * provider leaves the prepared list as it was. A small helper builds provider entries for that
 * list.
 */
#pragma once

// A provider gateway scripted per test: each call answers from its member (or throws when its
// fail flag is set) and counts what it received.

#include "features/model_providers/data/provider_gateway.h"

#include <stdexcept>

namespace tolvane::test {

class ScriptedProviderGateway final : public ProviderGateway {
public:
    QList<ProviderDetail> providers;
    QList<ProviderPreset> presets;
    QList<ProviderKeyGroup> keyGroups;
    DefaultProviders defaults;
    ProviderMutationResult mutation;
    ProviderValidationReport testReport;
    QList<UnifiedModelEntry> unified;
    // failMutation covers both adding and updating; removal has its own flag. Flags stay set until
    // the test clears them, so every later call of that kind fails too.
    bool failList = false, failMutation = false, failRemove = false, failTest = false, failDefaults = false,
         failSetDefault = false, failPresets = false, failUnified = false;
    int listCalls = 0, presetCalls = 0, unifiedCalls = 0;
    // Holds the last request only; a second add overwrites the first. Empty means that no add was
    // attempted.
    std::optional<NewProvider> added;
    std::optional<ProviderUpdate> updated;
    // These lists keep every id in call order, including those of calls that then failed.
    QStringList removed, tested;
    QList<QPair<ProviderCapability, QString>> defaultsSet;

    QCoro::Task<QList<ProviderDetail>> listProviders(std::optional<ProviderCapability>) override
    {
        // Counted before the flag is checked, so a failed attempt is included in the number.
        ++listCalls;
        // Thrown inside a coroutine, the exception is kept in the task and reaches the caller when
        // it awaits the result, as a failed remote call would.
        if (failList)
            throw std::runtime_error("secret-in-message sk-123");
        // The answer is fixed when the call runs; a test that changes providers afterwards does
        // not alter a list already handed out.
        const QList<ProviderDetail> copy = providers;
        co_return copy;
    }
    QCoro::Task<ProviderMutationResult> addProvider(NewProvider provider) override
    {
        added = provider;
        if (failMutation)
            throw std::runtime_error("refused");
        const ProviderMutationResult copy = mutation;
        co_return copy;
    }
    QCoro::Task<ProviderMutationResult> updateProvider(ProviderUpdate update) override
    {
        updated = update;
        if (failMutation)
            throw std::runtime_error("refused");
        const ProviderMutationResult copy = mutation;
        co_return copy;
    }
    QCoro::Task<void> removeProvider(QString providerId) override
    {
        removed.append(providerId);
        if (failRemove)
            throw std::runtime_error("refused");
        // Needed although there is no value to return: it makes this function a coroutine, so that
        // the throw above ends up in the task and not directly in the caller.
        co_return;
    }
    QCoro::Task<ProviderValidationReport> testProvider(QString providerId) override
    {
        tested.append(providerId);
        if (failTest)
            throw std::runtime_error("testProvider returned no validation report");
        const ProviderValidationReport copy = testReport;
        co_return copy;
    }
    QCoro::Task<QList<ProviderPreset>> listPresets() override
    {
        ++presetCalls;
        if (failPresets)
            throw std::runtime_error("gRPC service unavailable");
        const QList<ProviderPreset> copy = presets;
        co_return copy;
    }
    QCoro::Task<QList<ProviderKeyGroup>> listKeyGroups() override
    {
        const QList<ProviderKeyGroup> copy = keyGroups;
        co_return copy;
    }
    QCoro::Task<DefaultProviders> getAllDefaultModels() override
    {
        if (failDefaults)
            throw std::runtime_error("down");
        const DefaultProviders copy = defaults;
        co_return copy;
    }
    QCoro::Task<void> setDefaultModel(ProviderCapability capability, QString providerId) override
    {
        defaultsSet.append({capability, providerId});
        if (failSetDefault)
            throw std::runtime_error("refused");
        co_return;
    }
    QCoro::Task<QList<UnifiedModelEntry>> listUnifiedModels(brivanta::client::common::WorkerType) override
    {
        ++unifiedCalls;
        if (failUnified)
            throw std::runtime_error("unreachable");
        const QList<UnifiedModelEntry> copy = unified;
        co_return copy;
    }
};

// Builds an active, validated entry unless told otherwise. The id also serves as the name and
// yields the model name, so "a" gives "model-a". Fields not set here keep their defaults.
inline ProviderDetail providerNamed(const QString& id, QList<ProviderCapability> capabilities, bool active = true,
    ProviderValidationStatus status = ProviderValidationStatus::passed)
{
    ProviderDetail detail;
    detail.providerId = id;
    detail.name = id;
    detail.modelName = QStringLiteral("model-") + id;
    detail.capabilities = std::move(capabilities);
    detail.isActive = active;
    detail.validationReport.status = status;
    return detail;
}

} // namespace tolvane::test
