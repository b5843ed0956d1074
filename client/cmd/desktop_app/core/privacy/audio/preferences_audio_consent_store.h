#pragma once

#include "core/privacy/audio/audio_consent_feature.h"

#include <functional>

namespace tolvane {

class PreferenceStore;

// The consent answers in the key-value preferences: "privacy.audio." + feature + ".consent.v2",
// true once accepted.
class PreferencesAudioConsentStore {
public:
    using StoreAccessor = std::function<PreferenceStore&()>;

    explicit PreferencesAudioConsentStore(StoreAccessor preferences);

    static QString key(AudioConsentFeature feature);
    // True only when the stored value is exactly true.
    bool isAccepted(AudioConsentFeature feature) const;
    // Throws std::runtime_error "音频授权未能保存" when the store refuses the write.
    void accept(AudioConsentFeature feature);

private:
    StoreAccessor preferences_;
};

}  // namespace tolvane
