/*
 * Publishes the promotion preference as a series of phases: an interim one while the store is
 * asked or written, then the outcome through apply() or fail(). load() and save() both raise
 * generation_ and cancel the resume timer before they touch the store, and they publish an outcome
 * only if the number is still theirs. apply() arms that timer for a running pause, and its end
 * leads back into load().
 */
#include "features/promotion/state/promotion_preference_controller.h"

#include "core/async/clock.h"
#include "core/log/tagged_logger.h"

#include <QPointer>
#include <QTimer>

namespace tolvane {

namespace {

const TaggedLogger& promotionLogger()
{
    static const TaggedLogger logger(QStringLiteral("PromotionPreference"));
    return logger;
}

}  // namespace

PromotionPreferenceController::PromotionPreferenceController(PromotionScope scope, std::shared_ptr<PromotionPreferences> preferences,
    PromotionClock now)
    : Notifier<PromotionPreference>(PromotionPreference{}), scope_(std::move(scope)), preferences_(std::move(preferences)),
      now_(std::move(now))
{
    const qint64 started = ++generation_;
    // The first load waits for the event loop, so construction is over before it publishes
    // anything. If pause() comes first, the generation goes from 1 to 2 and the queued load does
    // nothing.
    QPointer<PromotionPreferenceController> self(this);
    QTimer::singleShot(0, this, [self, started] {
        if (self && self->generation_ == started)
            self->load();
    });
}

PromotionPreferenceController::~PromotionPreferenceController()
{
    ++generation_;
    resumeTimer_.cancel();
}

void PromotionPreferenceController::load()
{
    const qint64 started = ++generation_;
    resumeTimer_.cancel();
    setState(PromotionPreference{});
    try {
        const QDateTime now = now_().toUTC();
        // Asked for even when the profile has a choice of its own; that choice wins below, and the
        // migrated one counts only without it.
        const std::optional<PromotionChoice> migrated = preferences_->migration(now);
        if (generation_ != started)
            return;
        const std::optional<PromotionChoice> own = preferences_->read(scope_.profile);
        if (generation_ != started)
            return;
        if (own)
            apply(own, false);
        else
            apply(migrated, migrated.has_value());
    } catch (const std::exception& error) {
        // A stale failure is dropped like a stale result, so an old error cannot replace what a
        // newer step published.
        if (generation_ == started)
            fail(error);
    }
}

// No choice at all means enabled, and so does a pause that has run out. The comparison is strict:
// a pause ending exactly now is already over.
void PromotionPreferenceController::apply(const std::optional<PromotionChoice>& choice, bool migrated)
{
    const QDateTime now = now_().toUTC();
    if (choice && !choice->validAt(now)) {
        promotionLogger().w(QStringLiteral("stored promotion choice is not valid now"));
        setState(PromotionPreference{PromotionPhase::failed, std::nullopt, false});
        return;
    }
    if (choice && choice->pausedUntil && *choice->pausedUntil > now) {
        setState(PromotionPreference{PromotionPhase::paused, choice->pausedUntil, migrated});
        // The delay is above zero because of the check before it; 90 minutes left give 5,400,000
        // ms. Going through load() consults the store again, and if the timer fires a little
        // early, load() finds the pause still running and arms the timer for the rest.
        resumeTimer_ = clock().singleShot(now.msecsTo(*choice->pausedUntil), this, [this] { load(); });
        return;
    }
    setState(PromotionPreference{PromotionPhase::enabled, std::nullopt, false});
}

void PromotionPreferenceController::save(bool pausing)
{
    // A second press during a save is ignored, so there is no overlapping write from here.
    if (state().phase == PromotionPhase::saving)
        return;
    const qint64 started = ++generation_;
    // Without this, the end of the previous pause could start a load() that makes this save stale.
    resumeTimer_.cancel();
    setState(PromotionPreference{PromotionPhase::saving, std::nullopt, false});
    const QDateTime now = now_().toUTC();
    const PromotionChoice choice = pausing ? PromotionChoice::pauseFrom(now) : PromotionChoice::onFrom(now);
    try {
        preferences_->write(scope_.profile, choice);
        if (generation_ == started)
            apply(choice, false);
    } catch (const std::exception& error) {
        if (generation_ == started)
            fail(error);
    }
}

// Callers check the generation first. The resume timer was cancelled when the step began, so the
// failed phase stays until another load() or save().
void PromotionPreferenceController::fail(const std::exception& error)
{
    promotionLogger().w(QStringLiteral("promotion preference failed: %1").arg(QString::fromUtf8(error.what())));
    setState(PromotionPreference{PromotionPhase::failed, std::nullopt, false});
}

}  // namespace tolvane
