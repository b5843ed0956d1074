#pragma once

#include "core/persistence/preference_store.h"

#include <QSettings>

namespace tolvane {

// Preferences kept in an INI file. Every write is synced to disk at once (QSettings replaces the
// file through a temporary copy), so a crash loses nothing that a setter reported as stored.
// Lists are kept as INI arrays ("key/size", "key/1/value", ...): the plain comma form cannot tell
// a one-element list from a text, nor an empty list from a missing key. Keys are dotted and must
// not contain "/".
class SettingsPreferenceStore final : public PreferenceStore {
public:
    explicit SettingsPreferenceStore(const QString& iniPath);

    bool remove(const QString& key) override;

protected:
    std::optional<QVariant> read(const QString& key) const override;
    bool write(const QString& key, const QVariant& storedForm) override;

private:
    bool syncOk();

    mutable QSettings settings_;
};

}  // namespace tolvane
