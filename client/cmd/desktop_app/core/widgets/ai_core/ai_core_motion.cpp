/*
 * Holds the per-state tables and computes playback speed, dot opacities and heat colour from them,
 * with no state kept between calls. The tables are indexed by the value of AiCoreState, so their
 * rows must follow the enum's order. The controller takes segments and speeds from here; the
 * widget asks for a signal frame at each paint.
 */
#include "core/widgets/ai_core/ai_core_motion.h"

#include "core/theme/color_lerp.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

constexpr std::array<const char*, 9> stateNames = {
    "unavailable", "idle", "listening", "thinking", "executing", "network", "localGpu", "success", "error"};

constexpr std::array<AiCoreSegment, 9> segments = {{
    {0, 600, true, 1.0},   {0, 600, true, 0.65}, {0, 600, true, 0.85},
    {0, 600, true, 1.1},   {0, 600, true, 1.65}, {0, 600, true, 1.35},
    {0, 600, true, 1.8},   {0, 35, false, 1.0},  {0, 1, false, 1.0},
}};

constexpr std::array<AiCoreSignal, 9> signalTable = {{
    {0, 0}, {1, 72}, {2, 80}, {3, 88}, {4, 100}, {3, 94}, {4, 100}, {2, 86}, {1, 82},
}};

constexpr std::array<QRgb, 4> heatStops = {0xFF625DFF, 0xFFA45CFF, 0xFFD94ACD, 0xFFE77AAB};

// In C++ % keeps the sign of the left operand: -1 % 4 is -1, where this gives 3.
int positiveMod(int value, int modulus)
{
    return ((value % modulus) + modulus) % modulus;
}

}  // namespace

QString textForm(AiCoreState state)
{
    return QStringLiteral("AiCoreState.") + QString::fromLatin1(stateNames[std::size_t(state)]);
}

QString textForm(AiCoreBrandSource source)
{
    return QStringLiteral("AiCoreBrandSource.") +
           (source == AiCoreBrandSource::raster ? QStringLiteral("raster") : QStringLiteral("vector"));
}

QString textForm(AiCoreDataFlow)
{
    return QStringLiteral("AiCoreDataFlow.none");
}

const AiCoreSegment& AiCoreSegment::of(AiCoreState state)
{
    return segments[std::size_t(state)];
}

const AiCoreSignal& AiCoreSignal::of(AiCoreState state)
{
    return signalTable[std::size_t(state)];
}

double playbackSpeedFor(AiCoreState state, double intensity)
{
    const double base = AiCoreSegment::of(state).speed;
    if (state == AiCoreState::success || state == AiCoreState::error) {
        return base;
    }
    // A NaN intensity plays at the base rate's lower end rather than stalling the animation.
    const double x = std::isnan(intensity) ? 0.0 : std::clamp(intensity, 0.0, 1.0);
    // Intensity 0 gives 0.75 of the base and 1 gives twice it: executing runs from 1.2375 to 3.3.
    return base * (0.75 + 1.25 * x);
}

int roundHalfAway(double value)
{
    return int(std::round(value));
}

QColor heatColorFor(double intensity)
{
    const double t = 3 * std::clamp(intensity, 0.0, 1.0);
    // k stops at 2 so that k + 1 stays inside the four stops; at intensity 1, t is 3 and the
    // fraction 1 gives the last stop exactly.
    const int k = std::clamp(int(std::floor(t)), 0, 2);
    return lerpColor(QColor::fromRgba(heatStops[k]), QColor::fromRgba(heatStops[k + 1]), t - k);
}

AiCoreSignalFrame signalFrameFor(AiCoreState state, double intensity, double overallProgress)
{
    const auto& signal = AiCoreSignal::of(state);
    const int n = signal.litPoints;
    const int o = signal.opacity;
    // The pattern moves on 20 times over the timeline and repeats after every fourth step.
    const int phase = int(std::floor(20 * overallProgress));
    AiCoreSignalFrame frame;
    for (int i = 0; i < 4; ++i) {
        frame.left[i] = positiveMod(i - phase, 4) < n ? o : 0;
        // The right side runs two points ahead of the left. With two lit points and phase 1, the
        // left lights 1 and 2, the right 3 and 0.
        frame.right[i] = positiveMod(i - positiveMod(phase + 2, 4), 4) < n ? o : 0;
    }
    // NaN is replaced before the rounding and the colour lookup, which both convert to int.
    const double x = std::isnan(intensity) ? 0.0 : intensity;
    // Three points are lit at intensity 0, six at 0.5 (2.5 rounds to 3) and all eight at 1.
    const int bottomLit = roundHalfAway(5 * x) + 3;
    for (int i = 0; i < 8; ++i) {
        frame.bottom[i] = i < bottomLit ? o : 0;
    }
    // The heat glow follows the intensity, not the state: 0.5 gives 44 percent.
    frame.heatGlowOpacity = std::clamp(roundHalfAway(88 * x), 0, 100);
    frame.heatColor = heatColorFor(x);
    return frame;
}

}  // namespace tolvane
