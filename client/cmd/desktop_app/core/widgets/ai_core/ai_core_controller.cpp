/*
 * Turns a state and an intensity into one run of a QVariantAnimation and republishes its values as
 * the emblem's position. play() works out the period from the reference duration, so
 * attachComposition has to come first for a new duration to count; it does not retime a run
 * already started.
 */
#include "core/widgets/ai_core/ai_core_controller.h"

#include <QPointF>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

// The standard ease-in-out curve.
QEasingCurve easeInOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

}  // namespace

AiCoreController::AiCoreController(QObject* parent) : QObject(parent)
{
    connect(&animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setValue(value.toDouble()); });
}

void AiCoreController::attachComposition(std::chrono::microseconds duration)
{
    referenceDuration_ = duration;
}

void AiCoreController::setValue(double value)
{
    if (value == value_) {
        return;
    }
    value_ = value;
    emit valueChanged(value);
}

void AiCoreController::play(AiCoreState state, bool animate, double intensity)
{
    const bool restart = !(hasPlayed_ && state == currentState_);
    // A loop held while its emblem is hidden still counts as running.
    const bool wasRunningLoop = animation_.state() != QAbstractAnimation::Stopped && loops();
    currentState_ = state;
    // stop() comes after wasRunningLoop is read, since it sets the animation to Stopped and a
    // replay would then lose its place.
    animation_.stop();

    const auto& segment = AiCoreSegment::of(state);
    const double start = segment.startFrame / AiCoreSegment::timelineFrames;
    const double end = segment.endFrame / AiCoreSegment::timelineFrames;
    const double speed = playbackSpeedFor(state, intensity);
    // The segment's share of the timeline divided by the speed: success covers 35 of 600 frames at
    // speed 1, so 20 s gives about 1.17 s.
    period_ = std::chrono::microseconds(
        std::llround(double(referenceDuration_.count()) * (end - start) / speed));
    const int periodMs = qMax(1, int(std::llround(period_.count() / 1000.0)));

    if (!animate) {
        // Without animation the emblem rests at position 0, whatever the state.
        setValue(0);
        hasPlayed_ = true;
        return;
    }
    if (restart) {
        setValue(0);
    }
    hasPlayed_ = true;
    if (segment.loops) {
        // A replay of the same state keeps the position and changes only the period.
        const double from = restart || !wasRunningLoop ? start : std::clamp(value_, start, end);
        animation_.setEasingCurve(QEasingCurve::Linear);
        animation_.setStartValue(start);
        animation_.setEndValue(end);
        animation_.setDuration(periodMs);
        animation_.setLoopCount(-1);
        animation_.start();
        // Set after start(), which rewinds to time 0. A loop at position 0.25 with a new period of
        // 8000 ms goes on from 2000 ms.
        animation_.setCurrentTime(int(std::llround((from - start) / (end - start) * periodMs)));
        return;
    }
    animation_.setEasingCurve(easeInOut());
    // A new state has just been set to 0, while a replay goes on from where it is, so a finished
    // success does not run again.
    animation_.setStartValue(value_);
    animation_.setEndValue(end);
    animation_.setDuration(periodMs);
    animation_.setLoopCount(1);
    animation_.start();
}

}  // namespace tolvane
