#pragma once

// Where each profile's promotion choice is kept, and the one-time reading of the older setting.
// Failures throw: a malformed stored value (FormatError "invalid preference"), a refused write
// (StateError "save failed" / "migration failed").

#include "features/promotion/domain/promotion_choice.h"

#include <QString>

#include <optional>

namespace tolvane {

class PromotionPreferences {
public:
    virtual ~PromotionPreferences() = default;

    virtual std::optional<PromotionChoice> read(const QString& profile) = 0;
    virtual void write(const QString& profile, const PromotionChoice& choice) = 0;
    // Runs once; later calls give the same answer whatever `now` they pass. A failed migration is
    // tried again by the next call.
    virtual std::optional<PromotionChoice> migration(const QDateTime& now) = 0;
};

}  // namespace tolvane
