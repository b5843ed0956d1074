/*
 * Reads and writes one boolean preference per feature, fetching the store through the accessor at
 * each use instead of keeping a reference.
 */
#include "core/privacy/audio/preferences_audio_consent_store.h"

#include "core/persistence/preference.h"

#include <stdexcept>

namespace tolvane {

QString audioConsentFeatureName(AudioConsentFeature feature)
{
    // A value other than voice is named meeting, so a new feature needs its own branch here or it
    // shares meeting's answer.
    return feature == AudioConsentFeature::voice ? QStringLiteral("voice") : QStringLiteral("meeting");
}

namespace {

Preference<bool> consentPreference(AudioConsentFeature feature)
{
    return Preference<bool>(PreferencesAudioConsentStore::key(feature), false);
}

}  // namespace

PreferencesAudioConsentStore::PreferencesAudioConsentStore(StoreAccessor preferences)
    : preferences_(std::move(preferences))
{
}

QString PreferencesAudioConsentStore::key(AudioConsentFeature feature)
{
    // For voice this gives privacy.audio.voice.consent.v2; changing a part would leave answers
    // already saved unread.
    return QStringLiteral("privacy.audio.") + audioConsentFeatureName(feature) + QStringLiteral(".consent.v2");
}

bool PreferencesAudioConsentStore::isAccepted(AudioConsentFeature feature) const
{
    return consentPreference(feature).stored(preferences_()) == true;
}

void PreferencesAudioConsentStore::accept(AudioConsentFeature feature)
{
    if (!consentPreference(feature).write(preferences_(), true)) {
        throw std::runtime_error("音频授权未能保存");
    }
}

}  // namespace tolvane
