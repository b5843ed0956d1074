#pragma once

// The promotion choices in the key-value preference store: ["2", decidedAt ms, pausedUntil ms or
// "on"] under "ads.pause.v2.<percent-encoded profile>", the migration record under
// "ads.migration.v2" (["none"] or a choice), and the older "search.ad.enabled", only ever read.

#include "features/promotion/domain/promotion_preferences.h"

#include <QStringList>

namespace tolvane {

class PreferenceStore;

class LocalPromotionPreferences final : public PromotionPreferences {
public:
    explicit LocalPromotionPreferences(PreferenceStore& store) : store_(store) {}

    static QString keyFor(const QString& profile);
    static QStringList encode(const PromotionChoice& choice);
    static PromotionChoice decode(const QStringList& stored);  // throws FormatError

    std::optional<PromotionChoice> read(const QString& profile) override;
    void write(const QString& profile, const PromotionChoice& choice) override;
    std::optional<PromotionChoice> migration(const QDateTime& now) override;

private:
    std::optional<PromotionChoice> migrate(const QDateTime& now);

    PreferenceStore& store_;
    bool migrated_ = false;
    std::optional<PromotionChoice> migration_;
};

}  // namespace tolvane
