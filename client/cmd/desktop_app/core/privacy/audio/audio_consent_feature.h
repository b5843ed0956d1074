#pragma once

#include <QString>

namespace tolvane {

// The features that ask separately; the member name is part of the preference key.
enum class AudioConsentFeature { voice, meeting };

QString audioConsentFeatureName(AudioConsentFeature feature);

}  // namespace tolvane
