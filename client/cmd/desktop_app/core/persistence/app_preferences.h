#pragma once

// The process-wide preference store. Until start-up installs the file-backed store
// (setAppPreferences(std::make_shared<SettingsPreferenceStore>(path))) an in-memory one answers,
// so early readers get the defaults and nothing is written anywhere.

#include "core/persistence/preference_store.h"

#include <memory>

namespace tolvane {

PreferenceStore& appPreferences();
void setAppPreferences(std::shared_ptr<PreferenceStore> store);

}  // namespace tolvane
