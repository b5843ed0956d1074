/*
 * Holds the state of the reranker settings: loads the stored config with the providers that can be
 * chosen, applies choices locally, and saves them on request. The select methods change just the
 * state; the node agent hears of a choice in save. Both load and save publish a busy state, wait
 * on a gateway, and then write to the state again if the notifier still exists.
 */
#include "features/settings/reranker/state/reranker_settings_notifier.h"

#include "core/log/tagged_logger.h"

#include <QPointer>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger instance(QStringLiteral("RerankerSettings"));
    return instance;
}

// A provider is offered if it is active, has passed validation and names a model; an empty model
// name could not be saved in plugin mode.
bool usableReranker(const ProviderDetail& provider)
{
    return provider.isActive && provider.validationReport.status == ProviderValidationStatus::passed
        && !provider.modelName.isEmpty();
}

} // namespace

QStringList RerankerSettingsState::providerIds() const
{
    QStringList ids;
    for (const ProviderDetail& provider : providers) {
        // Joins provider and model, as in "p1/m1", so two entries of one provider with different
        // models stay distinct.
        ids << provider.providerId + QLatin1Char('/') + provider.modelName;
    }
    return ids;
}

RerankerSettingsNotifier::RerankerSettingsNotifier(std::shared_ptr<RerankerFeatureGateway> reranker,
    std::shared_ptr<ProviderGateway> providers)
    : reranker_(std::move(reranker)), providers_(std::move(providers))
{
}

QCoro::Task<void> RerankerSettingsNotifier::load()
{
    RerankerSettingsState loading = state();
    loading.isLoading = true;
    loading.failure.reset();
    setState(loading);
    // The notifier may be destroyed during a co_await. Locals live on in the coroutine frame but
    // members do not, so self is checked before the state is touched again, and the gateways are
    // held by shared pointers of their own.
    QPointer<RerankerSettingsNotifier> self(this);
    std::shared_ptr<RerankerFeatureGateway> reranker = reranker_;
    std::shared_ptr<ProviderGateway> providers = providers_;
    bool failed = false;
    RerankerConfig config;
    QList<ProviderDetail> kept;
    // Both asked at once; both are awaited to their end before either answer is used.
    QCoro::Task<RerankerConfig> reading = reranker->getRerankerConfig();
    QCoro::Task<QList<ProviderDetail>> listing = providers->listProviders(ProviderCapability::rerank);
    std::exception_ptr error;
    QList<ProviderDetail> listed;
    try {
        config = co_await std::move(reading);
    } catch (...) {
        // The error is stored rather than rethrown, so that the second task is still awaited.
        error = std::current_exception();
    }
    try {
        listed = co_await std::move(listing);
    } catch (...) {
        // Keeps the first error: if both requests fail, the one from reading the config is logged.
        if (!error) {
            error = std::current_exception();
        }
    }
    if (error) {
        failed = true;
        logger().e(QStringLiteral("Reranker 设置加载失败"), {.error = LogError(error)});
    } else {
        for (const ProviderDetail& provider : listed) {
            if (usableReranker(provider)) {
                kept.append(provider);
            }
        }
        // Provider and model must both match: a stored "p1" with "m1" is no longer offered if p1
        // now lists "m2".
        const bool stillOffered = std::any_of(kept.begin(), kept.end(), [&](const ProviderDetail& p) {
            return p.providerId == config.providerId && p.modelName == config.modelName;
        });
        if (config.mode == RerankerMode::plugin && !stillOffered) {
            // The mode stays plugin but the choice is emptied, so the user has to pick again; save
            // refuses until both names are set.
            config = RerankerConfig{RerankerMode::plugin, QString(), QString()};
        }
    }
    if (!self) {
        co_return;
    }
    // Starts from the state as it is now, not the copy taken before the wait. A failure keeps the
    // config and providers already there; a success replaces both.
    RerankerSettingsState next = self->state();
    next.isLoading = false;
    if (failed) {
        next.failure = RerankerSettingsFailure::load;
    } else {
        next.isSaving = false;
        next.config = config;
        next.providers = kept;
        next.failure.reset();
    }
    self->setState(std::move(next));
}

void RerankerSettingsNotifier::selectMode(RerankerMode mode)
{
    RerankerSettingsState next = state();
    next.config.mode = mode;
    // Leaving plugin mode drops the chosen provider and model, so switching to off and back starts
    // again from the first provider offered.
    if (mode != RerankerMode::plugin) {
        next.config.providerId.clear();
        next.config.modelName.clear();
    } else if (next.config.providerId.isEmpty() && !next.providers.isEmpty()) {
        // Preselects the first provider if none is chosen. With no providers the names stay empty,
        // and save will refuse them.
        next.config.providerId = next.providers.first().providerId;
        next.config.modelName = next.providers.first().modelName;
    }
    next.failure.reset();
    setState(std::move(next));
}

void RerankerSettingsNotifier::selectProvider(const QString& providerId)
{
    RerankerSettingsState next = state();
    for (const ProviderDetail& provider : next.providers) {
        // Takes the first entry with this id, along with its model. An unknown id leaves the
        // choice as it was, though the failure is still cleared.
        if (provider.providerId == providerId) {
            next.config.providerId = provider.providerId;
            next.config.modelName = provider.modelName;
            break;
        }
    }
    next.failure.reset();
    setState(std::move(next));
}

void RerankerSettingsNotifier::selectModel(const QString& modelName)
{
    RerankerSettingsState next = state();
    next.config.modelName = modelName;
    next.failure.reset();
    setState(std::move(next));
}

QCoro::Task<std::optional<RerankerSettingsFailure>> RerankerSettingsNotifier::save()
{
    const RerankerConfig config = state().config;
    // Plugin mode needs both names. Without them nothing is sent, and the failure is both put in
    // the state and returned.
    if (config.mode == RerankerMode::plugin && (config.providerId.isEmpty() || config.modelName.isEmpty())) {
        RerankerSettingsState refused = state();
        refused.failure = RerankerSettingsFailure::save;
        setState(std::move(refused));
        co_return RerankerSettingsFailure::save;
    }
    RerankerSettingsState saving = state();
    saving.isSaving = true;
    saving.failure.reset();
    setState(std::move(saving));
    QPointer<RerankerSettingsNotifier> self(this);
    std::shared_ptr<RerankerFeatureGateway> reranker = reranker_;
    std::optional<RerankerConfig> stored;
    try {
        // The call is made inside the try as well, so an exception thrown before there is a task
        // to await is handled like a failed save.
        QCoro::Task<RerankerConfig> writing = reranker->setRerankerConfig(config);
        stored = co_await std::move(writing);
    } catch (...) {
        logger().e(QStringLiteral("Reranker 设置保存失败"), {.error = LogError(std::current_exception())});
    }
    if (!self) {
        // With the notifier gone there is no state to update, but the caller still learns whether
        // the save went through.
        if (stored) {
            co_return std::nullopt;
        }
        co_return RerankerSettingsFailure::save;
    }
    RerankerSettingsState next = self->state();
    next.isSaving = false;
    if (!stored) {
        next.failure = RerankerSettingsFailure::save;
        self->setState(std::move(next));
        co_return RerankerSettingsFailure::save;
    }
    // Shows what the node agent stored, which takes the place of the config in the state.
    next.config = *stored;
    next.failure.reset();
    self->setState(std::move(next));
    co_return std::nullopt;
}

} // namespace tolvane
