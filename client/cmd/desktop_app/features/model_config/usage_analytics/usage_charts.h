#pragma once

// The two usage charts, hidden from assistive technology (the detail lists carry the same figures):
// the daily token trend (input solid in the primary colour, output dashed in the tertiary) and the
// input/output bars of the first six models. Both follow the theme.

#include "features/model_config/usage_analytics/usage_analytics.h"

#include <QColor>

class QChartView;

namespace tolvane {
struct ThemeData;
}

namespace tolvane::usage {

// The output series' colour: the tertiary colour, or the secondary one when the theme has none.
QColor outputColour(const ThemeData& theme);

QChartView* tokenTrendChart(const QList<DailyTokenUsage>& days);
QChartView* modelBarChart(const QList<ModelTokenUsage>& models);

} // namespace tolvane::usage
