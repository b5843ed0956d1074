#pragma once

// What the usage charts module (libtolvane_usage_charts.so, the Qt Charts side of the usage page)
// hands App: one table of functions behind one C entry. Qt Charts costs every start its mappings
// and relocations, so App loads the module when the usage page first draws a chart
// (usage_charts.cpp). App works out every figure and label; the module only draws them.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace tolvane::usage {

struct ChartAxisMark {
    QString label;
    double value = 0;
};

// Two series over x = 0, 1, 2 …: input (solid) and output (dashed).
struct TrendChartFigures {
    QList<double> input;
    QList<double> output;
    double xMax = 1;
    QList<ChartAxisMark> bottom;
    double yMax = 1;
    QList<ChartAxisMark> left;
};

// Input and output bars per category.
struct BarChartFigures {
    QList<double> input;
    QList<double> output;
    QStringList categories;
    QList<ChartAxisMark> left;
    double yMax = 1;
};

struct ChartLook {
    QColor primary;
    QColor output;
    QColor onSurface;
    QColor divider;
    QColor labels;
};

struct UsageChartTable {
    // Bumped whenever the table changes; App refuses a module of another version.
    int version = 0;
    // Chart views (a QChartView each), made on the UI thread and styled by the matching function.
    QWidget* (*trendChart)(const TrendChartFigures& figures) = nullptr;
    void (*styleTrendChart)(QWidget* view, const ChartLook& look) = nullptr;
    QWidget* (*barChart)(const BarChartFigures& figures) = nullptr;
    void (*styleBarChart)(QWidget* view, const ChartLook& look) = nullptr;
};

inline constexpr int kUsageChartTableVersion = 1;
inline constexpr const char* kUsageChartTableEntry = "tolvane_usage_charts";

} // namespace tolvane::usage

extern "C" {
using TolvaneUsageChartEntry = const tolvane::usage::UsageChartTable* (*)();
}
