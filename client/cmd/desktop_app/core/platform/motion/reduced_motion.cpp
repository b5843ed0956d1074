/*
 * Holds one process-wide flag; deliver() stores a changed value and signals it to followers.
 */
#include "core/platform/motion/reduced_motion.h"

#include <utility>

namespace tolvane {

ReducedMotion& ReducedMotion::instance()
{
    static ReducedMotion motion;
    return motion;
}

void ReducedMotion::deliver(bool on)
{
    if (on == on_) {
        return;
    }
    // Stored before the signal, so a slot that calls isOn() reads the new value.
    on_ = on;
    emit changed(on);
}

void followReducedMotion(QObject* context, std::function<void(bool reduced)> apply)
{
    apply(ReducedMotion::instance().isOn());
    QObject::connect(&ReducedMotion::instance(), &ReducedMotion::changed, context,
                     [apply = std::move(apply)](bool on) { apply(on); });
}

void deliverReducedMotion(bool reduced)
{
    ReducedMotion::instance().deliver(reduced);
}

}  // namespace tolvane
