#include "features/settings/model_providers/state/provider_settings_notifier.h"

namespace tolvane {

ProviderSettingsNotifier::ProviderSettingsNotifier(std::shared_ptr<ProviderGateway> gateway,
    std::function<void()> invalidateSharedProviders)
    : gateway_(std::move(gateway)), invalidateShared_(std::move(invalidateSharedProviders))
{
}

QCoro::Task<void> ProviderSettingsNotifier::refresh()
{
    const std::weak_ptr<bool> alive = alive_;
    setState(state().copyWith(true, std::nullopt, std::nullopt, true));
    std::optional<QList<ProviderDetail>> listed;
    std::exception_ptr error;
    try {
        listed = co_await gateway_->listProviders();
    } catch (...) {
        error = std::current_exception();
    }
    if (alive.expired())
        co_return;
    if (listed) {
        setState(ProviderListState{false, std::move(*listed), std::nullopt});
    } else {
        reportProviderSettingsFailure(ProviderSettingsFailure::loadProviders, error);
        setState(state().copyWith(false, std::nullopt, ProviderSettingsFailure::loadProviders));
    }
    invalidateSharedProviders();
}

QCoro::Task<ProviderMutationResult> ProviderSettingsNotifier::mutate(QCoro::Task<ProviderMutationResult> call,
    ProviderSettingsFailure kind)
{
    const std::weak_ptr<bool> alive = alive_;
    std::optional<ProviderMutationResult> result;
    try {
        result = co_await std::move(call);
    } catch (...) {
        reportProviderSettingsFailure(kind, std::current_exception());
    }
    if (!result)
        throw ProviderSettingsException(kind);
    if (result->validationPassed && !alive.expired())
        co_await refresh();
    co_return *result;
}

QCoro::Task<ProviderMutationResult> ProviderSettingsNotifier::addProvider(NewProvider provider)
{
    return mutate(gateway_->addProvider(std::move(provider)), ProviderSettingsFailure::createProvider);
}

QCoro::Task<ProviderMutationResult> ProviderSettingsNotifier::updateProvider(ProviderUpdate update)
{
    return mutate(gateway_->updateProvider(std::move(update)), ProviderSettingsFailure::updateProvider);
}

QCoro::Task<std::optional<ProviderSettingsFailure>> ProviderSettingsNotifier::removeProvider(QString providerId)
{
    const std::weak_ptr<bool> alive = alive_;
    try {
        co_await gateway_->removeProvider(std::move(providerId));
    } catch (...) {
        reportProviderSettingsFailure(ProviderSettingsFailure::removeProvider, std::current_exception());
        co_return ProviderSettingsFailure::removeProvider;
    }
    if (!alive.expired())
        co_await refresh();
    co_return std::nullopt;
}

QCoro::Task<ProviderValidationReport> ProviderSettingsNotifier::testProvider(QString providerId)
{
    const std::weak_ptr<bool> alive = alive_;
    std::optional<ProviderValidationReport> report;
    try {
        report = co_await gateway_->testProvider(providerId);
    } catch (...) {
        reportProviderSettingsFailure(ProviderSettingsFailure::validateProvider, std::current_exception());
    }
    if (!report)
        throw ProviderSettingsException(ProviderSettingsFailure::validateProvider);
    if (!alive.expired())
        applyValidationReport(providerId, *report);
    co_return *report;
}

void ProviderSettingsNotifier::applyValidationReport(const QString& providerId, const ProviderValidationReport& report)
{
    QList<ProviderDetail> providers = state().providers;
    for (ProviderDetail& provider : providers) {
        if (provider.providerId == providerId)
            provider.validationReport = report;
    }
    setState(state().copyWith(std::nullopt, std::move(providers)));
    invalidateSharedProviders();
}

void ProviderSettingsNotifier::invalidateSharedProviders()
{
    if (invalidateShared_)
        invalidateShared_();
}

} // namespace tolvane
