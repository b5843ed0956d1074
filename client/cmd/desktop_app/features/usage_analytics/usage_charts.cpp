/*
 * Turns usage figures into plain numbers and axis labels, passes them to the functions of the
 * separately loaded charts module, and ties the returned view to the theme. Both chart builders
 * first ask usageChartTable(), which does the loading on its first call and blocks until it is
 * done. A null table gives an empty widget instead, so callers get something to lay out either
 * way.
 */
#include "features/usage_analytics/usage_charts.h"

#include "features/usage_analytics/usage_chart_plan.h"
#include "features/usage_analytics/usage_chart_table.h"
#include "features/usage_analytics/usage_compact.h"

#include "core/theme/theme_data.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include "core/log/tagged_logger.h"
#include "core/platform/modules/feature_module.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace tolvane::usage {
namespace {

constexpr int kLeftTicks = 4;

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("UsageCharts"));
    return log;
}

// Left labels at even steps up to `top`, each the compact form of its rounded value.
QList<ChartAxisMark> countMarks(double top)
{
    // A top of 1.15 has steps at 0, 0.2875, 0.575, 0.8625 and 1.15, which round to 0, 0, 1, 1 and
    // 1; only "0" at 0 and "1" at 0.575 remain. The mark keeps the unrounded value as its
    // position.
    QList<ChartAxisMark> marks;
    QString previous;
    for (int tick = 0; tick <= kLeftTicks; ++tick) {
        const double value = top * tick / kLeftTicks;
        const QString label = compactCount(static_cast<std::int64_t>(std::llround(value)));
        // Labels name their category, so equal ones after rounding are shown once.
        if (label != previous)
            marks.append({label, value});
        previous = label;
    }
    return marks;
}

ChartLook lookOf(const ThemeData& theme)
{
    // The order must follow the fields of ChartLook: all five are colours, so a swapped pair would
    // still compile.
    return {theme.colorScheme.primary, outputColour(theme), theme.colorScheme.onSurface, theme.colorScheme.outlineVariant,
        theme.colorScheme.onSurfaceVariant};
}

// Styles `view` now and on every theme change.
QWidget* themed(QWidget* view, void (*style)(QWidget*, const ChartLook&))
{
    watchTheme(view, [view, style] { style(view, lookOf(themeOf(view))); });
    return view;
}

// Stands where a chart would when the module cannot be used; the detail lists still carry the figures.
QWidget* missingChart()
{
    return new QWidget;
}

} // namespace

const UsageChartTable* usageChartTable()
{
    // A null result is kept as well, so a failed load is not tried again. A thread that arrives
    // while another is loading waits for it here.
    static const UsageChartTable* const loaded = loadFeatureModuleOrLog<UsageChartTable>(
        logger(), "libtolvane_usage_charts.so", kUsageChartTableEntry, kUsageChartTableVersion);
    return loaded;
}

QFuture<void> loadUsageChartsAhead()
{
    // Later callers share this one future. The worker drops the table, since usageChartTable()
    // keeps it.
    static const QFuture<void> load = QtConcurrent::run([] { usageChartTable(); });
    return load;
}

QColor outputColour(const ThemeData& theme)
{
    return tertiaryOrSecondary(theme);
}

QWidget* tokenTrendChart(const QList<DailyTokenUsage>& days)
{
    const UsageChartTable* charts = usageChartTable();
    if (!charts)
        return missingChart();
    TrendChartFigures figures;
    for (const DailyTokenUsage& day : days) {
        figures.input.append(static_cast<double>(day.inputTokens));
        figures.output.append(static_cast<double>(day.outputTokens));
    }
    const TokenTrendPlan plan = tokenTrendPlan(days);
    figures.xMax = plan.xMax;
    for (int index = 0; index < days.size(); index += plan.labelStep)
        figures.bottom.append({dayAxisLabel(days, index), static_cast<double>(index)});
    figures.yMax = plan.yMax;
    figures.left = countMarks(plan.yMax);
    return themed(charts->trendChart(figures), charts->styleTrendChart);
}

QWidget* modelBarChart(const QList<ModelTokenUsage>& models)
{
    const UsageChartTable* charts = usageChartTable();
    if (!charts)
        return missingChart();
    BarChartFigures figures;
    const int groups = std::min<int>(static_cast<int>(models.size()), kMaxModelGroups);
    double top = 1;
    for (int index = 0; index < groups; ++index) {
        const ModelTokenUsage& model = models.at(index);
        figures.input.append(static_cast<double>(model.inputTokens));
        figures.output.append(static_cast<double>(model.outputTokens));
        // Starting from 1 keeps the range above zero when all counts are zero. No headroom is
        // added, so the tallest bar reaches the top of the axis.
        top = std::max({top, static_cast<double>(model.inputTokens), static_cast<double>(model.outputTokens)});
        figures.categories << modelAxisLabel(index, groups);
    }
    figures.yMax = top;
    figures.left = countMarks(top);
    return themed(charts->barChart(figures), charts->styleBarChart);
}

} // namespace tolvane::usage
