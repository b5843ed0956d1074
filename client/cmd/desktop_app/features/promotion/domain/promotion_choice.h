#pragma once

// A profile's decision about sponsored promotions: on, or paused for exactly 24 hours from the
// moment of the decision. Anything else read back is not trusted.

#include <QDateTime>

#include <optional>

namespace tolvane {

inline constexpr qint64 kPromotionPauseSeconds = 86'400;

struct PromotionChoice {
    QDateTime decidedAt;
    std::optional<QDateTime> pausedUntil;  // none: promotions on

    // A decision in the future, or a pause of any other length, is not valid.
    bool validAt(const QDateTime& now) const;

    static PromotionChoice pauseFrom(const QDateTime& now) { return {now, now.addSecs(kPromotionPauseSeconds)}; }
    static PromotionChoice onFrom(const QDateTime& now) { return {now, std::nullopt}; }

    bool operator==(const PromotionChoice&) const = default;
};

enum class PromotionPhase { loading, enabled, paused, saving, failed };

struct PromotionPreference {
    PromotionPhase phase = PromotionPhase::loading;
    std::optional<QDateTime> pausedUntil;  // only while paused
    bool migrated = false;                 // a pause that came from the older on/off setting

    bool operator==(const PromotionPreference&) const = default;
};

}  // namespace tolvane

namespace tolvane {

// Whole minutes left of a pause, truncated and kept within 0..1440.
int remainingPauseMinutes(const QDateTime& now, const QDateTime& pausedUntil);

}  // namespace tolvane
