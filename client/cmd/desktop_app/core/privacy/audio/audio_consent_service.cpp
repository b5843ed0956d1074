/*
 * Answers whether a feature has consent and runs at most one prompt per feature at a time.
 * request() either joins the pending entry or creates one, lets runRequest() check the store,
 * prompt and save, then hands the result to the joiners. Failures while reading, prompting or
 * saving count as refusal.
 */
#include "core/privacy/audio/audio_consent_service.h"

#include "core/persistence/app_preferences.h"

#include <QCoroSignal>

namespace tolvane {

AudioConsentService::AudioConsentService(PreferencesAudioConsentStore store) : store_(std::move(store)) {}

std::shared_ptr<AudioConsentService> productionAudioConsentService()
{
    return std::make_shared<AudioConsentService>(
        PreferencesAudioConsentStore([]() -> PreferenceStore& { return appPreferences(); }));
}

QCoro::Task<bool> AudioConsentService::isAccepted(AudioConsentFeature feature) const
{
    try {
        co_return store_.isAccepted(feature);
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<bool> AudioConsentService::request(AudioConsentFeature feature, Prompt prompt)
{
    // A joiner's own prompt is dropped unused; its copy of the shared_ptr keeps the sender alive
    // after the first request erases the map entry.
    if (const auto found = pendingRequests_.find(feature); found != pendingRequests_.end()) {
        const std::shared_ptr<PendingAudioConsent> pending = found->second;
        const bool accepted = co_await qCoro(pending.get(), &PendingAudioConsent::finished);
        co_return accepted;
    }
    const auto pending = std::make_shared<PendingAudioConsent>();
    pendingRequests_[feature] = pending;
    // runRequest() turns exceptions into false, so the erase and the signal below still run and
    // joiners do not wait for ever.
    const bool accepted = co_await runRequest(feature, std::move(prompt));
    pendingRequests_.erase(feature);  // a later request starts afresh
    emit pending->finished(accepted);
    co_return accepted;
}

QCoro::Task<bool> AudioConsentService::runRequest(AudioConsentFeature feature, Prompt prompt)
{
    // Each co_await stands alone: GCC 12 mishandles awaited temporaries inside conditions.
    try {
        if (store_.isAccepted(feature)) {
            co_return true;
        }
        const bool agreed = co_await prompt();
        if (!agreed) {
            co_return false;
        }
        store_.accept(feature);
        // True only when the answer really reached the store.
        co_return store_.isAccepted(feature);
    } catch (...) {
        co_return false;
    }
}

}  // namespace tolvane
