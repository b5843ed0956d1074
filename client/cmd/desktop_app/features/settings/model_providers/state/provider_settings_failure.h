#pragma once

// What a provider settings operation failed at. Screens show tr(providerSettingsFailureKey(kind))
// and never the error's own text; the error itself is logged by reportProviderSettingsFailure.
//
//   try { co_await notifier.testProvider(id); }
//   catch (const ProviderSettingsException& failed) { showError(tr(providerSettingsFailureKey(failed.failure()))); }

#include <QString>

#include <exception>
#include <stdexcept>

namespace tolvane {

enum class ProviderSettingsFailure {
    loadProviders,
    loadDefaults,
    loadPresets,
    createProvider,
    updateProvider,
    removeProvider,
    setDefault,
    validateProvider,
};

// The member name ("loadProviders").
QString providerSettingsFailureName(ProviderSettingsFailure failure);
// "settings.provider.failure.load_providers" and so on.
QString providerSettingsFailureKey(ProviderSettingsFailure failure);

class ProviderSettingsException : public std::runtime_error {
public:
    explicit ProviderSettingsException(ProviderSettingsFailure failure);
    ProviderSettingsFailure failure() const { return failure_; }

private:
    ProviderSettingsFailure failure_;
};

// Keeps only the file name of "file:///..." addresses and the first 24 lines.
QString maskProviderStackTrace(const QString& stackTrace);

// One error line "AI Provider 操作失败: failure=<kind>, errorType=<type>" with the masked trace;
// the error's message is never written, since it may quote a key or an endpoint's credentials.
void reportProviderSettingsFailure(ProviderSettingsFailure failure, const std::exception_ptr& error,
    const QString& stackTrace = {});

} // namespace tolvane
