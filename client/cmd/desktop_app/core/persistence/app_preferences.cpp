/*
 * Keeps the current store in one static slot that is created on first use and never holds null.
 */
#include "core/persistence/app_preferences.h"

#include "core/persistence/memory_preference_store.h"

namespace tolvane {

namespace {

std::shared_ptr<PreferenceStore>& storeSlot()
{
    static std::shared_ptr<PreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    return store;
}

}  // namespace

PreferenceStore& appPreferences()
{
    return *storeSlot();
}

void setAppPreferences(std::shared_ptr<PreferenceStore> store)
{
    // Passing null installs a fresh, empty in-memory store. References obtained earlier do not
    // follow the change.
    storeSlot() = store ? std::move(store) : std::make_shared<MemoryPreferenceStore>();
}

}  // namespace tolvane
