#pragma once

#include "core/persistence/preference_store.h"

#include <QHash>

namespace tolvane {

// Preferences held in memory: the store of tests, and the process-wide store until start-up
// installs the file-backed one.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    bool remove(const QString& key) override;

protected:
    std::optional<QVariant> read(const QString& key) const override;
    bool write(const QString& key, const QVariant& storedForm) override;

private:
    QHash<QString, QVariant> values_;
};

}  // namespace tolvane
