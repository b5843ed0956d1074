#pragma once

// The two usage charts, hidden from assistive technology (the detail lists carry the same figures):
// the daily token trend (input solid in the primary colour, output dashed in the tertiary) and the
// input/output bars of the first six models. Both follow the theme. The views come from the usage
// charts module, loaded on the first call (blocking: a page starts loadUsageChartsAhead() and draws
// its charts once that has ended); without the module a chart is an empty widget.

#include "features/usage_analytics/domain/usage_analytics.h"

#include <QColor>
#include <QFuture>

class QWidget;

namespace tolvane {
struct ThemeData;
}

namespace tolvane::usage {

// The output series' colour: the tertiary colour, or the secondary one when the theme has none.
QColor outputColour(const ThemeData& theme);

struct UsageChartTable;

// Once per process; none (logged once) when the module is missing or of another version.
const UsageChartTable* usageChartTable();
// Loads the module on a worker, once; after the future has ended usageChartTable() returns at once.
QFuture<void> loadUsageChartsAhead();

QWidget* tokenTrendChart(const QList<DailyTokenUsage>& days);
QWidget* modelBarChart(const QList<ModelTokenUsage>& models);

} // namespace tolvane::usage
