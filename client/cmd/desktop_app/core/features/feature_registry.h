#pragma once

// The fixed catalogue of features ("abilities") that cost lines, ledger entries, approvals and
// guarded routes name:
//
//   const FeatureInfo& info = FeatureRegistry::instance().feature(FeatureId::lanShare);
//   if (const FeatureInfo* byKey = FeatureRegistry::instance().getFeatureByKey(abilityKey)) ...
//   tr(info.nameKey, info.name);
//
// Compiled in; nothing is loaded at run time.

#include "core/features/feature_list.h"

#include <QHash>
#include <QList>
#include <QString>

namespace tolvane {

enum class FeatureId {
#define TOLVANE_FEATURE_ENUM(key, name, category) key,
    TOLVANE_FEATURE_LIST(TOLVANE_FEATURE_ENUM)
#undef TOLVANE_FEATURE_ENUM
};

// The build flavour; this build has only the full one.
enum class AppFlavor { full };
inline constexpr AppFlavor kAppFlavor = AppFlavor::full;

struct FeatureInfo {
    FeatureId id;
    QString key;
    QString name;
    QString description;
    QString nameKey;
    QString descriptionKey;
    QString category;
};

class FeatureRegistry {
public:
    static const FeatureRegistry& instance();

    // The whole table, in table order.
    const QList<FeatureInfo>& features() const { return table_; }
    const FeatureInfo& feature(FeatureId id) const;
    // Exact, case-sensitive match of the member name; null when none.
    const FeatureInfo* getFeatureByKey(const QString& key) const;

private:
    FeatureRegistry();

    QList<FeatureInfo> table_;
    mutable QHash<QString, const FeatureInfo*> keyIndex_;
    mutable bool keyIndexBuilt_ = false;
};

}  // namespace tolvane
