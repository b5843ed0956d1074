#pragma once

// Drives the emblem's animation position (0…1): plays a state's segment at its speed, looping or
// once, and keeps the position when the same state is played again with a new intensity.

#include "core/widgets/ai_core/ai_core_motion.h"

#include <QObject>
#include <QVariantAnimation>

#include <chrono>

namespace tolvane {

class AiCoreController : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::microseconds initialDuration = std::chrono::seconds(20);

    explicit AiCoreController(QObject* parent = nullptr);

    double value() const { return value_; }
    std::chrono::microseconds referenceDuration() const { return referenceDuration_; }
    std::chrono::microseconds period() const { return period_; }
    bool hasPlayed() const { return hasPlayed_; }
    AiCoreState currentState() const { return currentState_; }
    bool isAnimating() const { return animation_.state() == QAbstractAnimation::Running; }
    bool loops() const { return animation_.loopCount() < 0; }
    QVariantAnimation& animation() { return animation_; }

    // The loaded animation's full duration becomes the reference.
    void attachComposition(std::chrono::microseconds duration);
    void play(AiCoreState state, bool animate, double intensity);
    static double playbackSpeedFor(AiCoreState state, double intensity)
    {
        return tolvane::playbackSpeedFor(state, intensity);
    }

signals:
    void valueChanged(double value);

private:
    void setValue(double value);

    QVariantAnimation animation_;
    double value_ = 0;
    std::chrono::microseconds referenceDuration_ = initialDuration;
    std::chrono::microseconds period_{0};
    bool hasPlayed_ = false;
    AiCoreState currentState_ = AiCoreState::idle;
};

}  // namespace tolvane
