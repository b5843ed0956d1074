#pragma once

// Whether a feature may use the microphone, and the request flow that asks once:
//
//   auto& consent = container.read(audioConsentProvider);
//   if (!co_await requestAudioConsent(this, *consent, AudioConsentFeature::meeting)) co_return;
//   bool mayListen = co_await consent->isAccepted(AudioConsentFeature::voice);   // background
//
// Concurrent requests for one feature share one prompt and one answer. Acceptance is permanent.

#include "core/privacy/audio/preferences_audio_consent_store.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

namespace tolvane {

// One request in progress; joiners wait for `finished`.
class PendingAudioConsent : public QObject {
    Q_OBJECT
signals:
    void finished(bool accepted);
};

class AudioConsentService {
public:
    // Shows the consent question; true when the user agreed.
    using Prompt = std::function<QCoro::Task<bool>()>;

    explicit AudioConsentService(PreferencesAudioConsentStore store);

    // False when reading fails.
    QCoro::Task<bool> isAccepted(AudioConsentFeature feature) const;
    QCoro::Task<bool> request(AudioConsentFeature feature, Prompt prompt);

private:
    QCoro::Task<bool> runRequest(AudioConsentFeature feature, Prompt prompt);

    PreferencesAudioConsentStore store_;
    std::map<AudioConsentFeature, std::shared_ptr<PendingAudioConsent>> pendingRequests_;
};

std::shared_ptr<AudioConsentService> productionAudioConsentService();

inline const Provider<std::shared_ptr<AudioConsentService>> audioConsentProvider{
    "audioConsentProvider", [](Ref&) { return productionAudioConsentService(); }};

}  // namespace tolvane
