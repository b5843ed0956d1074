#pragma once

// The status bar's machine figures for one resource-usage sample (or its absence).

#include "core/state/async_value.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace tolvane {

struct SystemStatsSample {
    double cpuPercent = 0;
    double memoryPercent = 0;
    qint64 memoryUsed = 0;
    qint64 processMemory = 0;
    int routineCount = 0;
    // Connected and total plug-ins, only when the sample carries them.
    std::optional<std::pair<int, int>> plugins;
    bool operator==(const SystemStatsSample&) const = default;
};

struct SystemStatsFigure {
    enum class Tone { primary, neutral, warning };
    QString glyph;  // Material Icons glyph name
    QString label;
    Tone tone = Tone::primary;
    bool operator==(const SystemStatsFigure&) const = default;
};

struct SystemStatsFlags {
    bool compact = false;      // bar narrower than 600
    bool showDetails = false;  // at least 1200
    bool showRoutines = false; // at least 1600
};

// A load in percent clamped to 0..100, as a whole percentage ("37%").
QString formatLoadPercent(double load);
QList<SystemStatsFigure> systemStatsFigures(const AsyncValue<SystemStatsSample>& value, SystemStatsFlags flags);

}  // namespace tolvane
