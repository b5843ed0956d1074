/*
 * Keeps preferences in a hash, where a missing key reads as nullopt and writing an existing key
 * replaces its value.
 */
#include "core/persistence/memory_preference_store.h"

namespace tolvane {

std::optional<QVariant> MemoryPreferenceStore::read(const QString& key) const
{
    const auto it = values_.constFind(key);
    return it == values_.cend() ? std::nullopt : std::optional<QVariant>(*it);
}

bool MemoryPreferenceStore::write(const QString& key, const QVariant& storedForm)
{
    values_.insert(key, storedForm);
    return true;
}

// Reports success even when the key was absent.
bool MemoryPreferenceStore::remove(const QString& key)
{
    values_.remove(key);
    return true;
}

}  // namespace tolvane
