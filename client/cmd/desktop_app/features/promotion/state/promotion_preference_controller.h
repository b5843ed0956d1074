#pragma once

// The promotion preference of one promotion scope. It loads the profile's choice (or, without one,
// the migrated older setting), pauses for 24 hours or resumes, and reloads by itself when a pause
// ends. Every step carries the generation it started with; a later step makes it stale.

#include "features/promotion/domain/promotion_preferences.h"

#include "core/async/timer.h"
#include "core/startup/neighbours/promotion_providers.h"
#include "core/state/notifier.h"

#include <functional>
#include <memory>

namespace tolvane {

using PromotionClock = std::function<QDateTime()>;

class PromotionPreferenceController final : public Notifier<PromotionPreference> {
public:
    PromotionPreferenceController(PromotionScope scope, std::shared_ptr<PromotionPreferences> preferences, PromotionClock now);
    ~PromotionPreferenceController() override;

    void load();
    void pause() { save(true); }
    void resume() { save(false); }

private:
    void apply(const std::optional<PromotionChoice>& choice, bool migrated);
    void save(bool pausing);
    void fail(const std::exception& error);

    PromotionScope scope_;
    std::shared_ptr<PromotionPreferences> preferences_;
    PromotionClock now_;
    qint64 generation_ = 0;
    Timer resumeTimer_;
};

}  // namespace tolvane
