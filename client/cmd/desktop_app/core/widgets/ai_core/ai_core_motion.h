#pragma once

// The emblem's motion as numbers: per-state playback segments and signal tables, the playback
// speed, the lit signal points and the heat colour. No widget code.

#include <QColor>
#include <QString>

#include <array>

namespace tolvane {

enum class AiCoreState { unavailable, idle, listening, thinking, executing, network, localGpu, success, error };
enum class AiCoreBrandSource { raster, vector };
enum class AiCoreDataFlow { none };

QString textForm(AiCoreState state);
QString textForm(AiCoreBrandSource source);
QString textForm(AiCoreDataFlow flow);

struct AiCoreSegment {
    int startFrame;
    double endFrame;
    bool loops;
    double speed;

    static constexpr double timelineFrames = 600;
    static const AiCoreSegment& of(AiCoreState state);
};

struct AiCoreSignal {
    int litPoints;  // of the four on each side
    int opacity;    // percent

    static const AiCoreSignal& of(AiCoreState state);
};

// success and error keep the segment's speed; the others scale it by 0.75 + 1.25 × intensity.
double playbackSpeedFor(AiCoreState state, double intensity);

// Opacities (0…100) of the animation's signal and heat layers for one frame.
struct AiCoreSignalFrame {
    std::array<int, 4> left{};
    std::array<int, 4> right{};
    std::array<int, 8> bottom{};
    int heatGlowOpacity = 0;
    QColor heatColor;
};

AiCoreSignalFrame signalFrameFor(AiCoreState state, double intensity, double overallProgress);
QColor heatColorFor(double intensity);
// Rounds halves away from zero.
int roundHalfAway(double value);

}  // namespace tolvane
