/*
 * Builds the line chart and the bar chart from shared helpers for the bare chart, its view, the
 * count axis and the axis styling. Data, ranges and labels are fixed when a chart is built; new
 * figures need a new chart. Colours are set apart from that, in a theme callback registered once
 * series and axes are in place, because the styling walks the axes the chart already has.
 */
#include "features/model_config/usage_analytics/usage_charts.h"

#include "features/model_config/usage_analytics/usage_chart_plan.h"
#include "features/model_config/usage_analytics/usage_compact.h"

#include "core/theme/theme_data.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/theme_watch.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>

#include <algorithm>
#include <cmath>

namespace tolvane::usage {
namespace {

constexpr int kAnimationMs = 150;
constexpr int kLeftTicks = 4;
constexpr qreal kLineWidth = 3;

QChart* bareChart()
{
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setBackgroundRoundness(0);
    // Only the series are animated; the axes and their grid appear at once.
    chart->setAnimationOptions(QChart::SeriesAnimations);
    chart->setAnimationDuration(kAnimationMs);
    chart->setAnimationEasingCurve(QEasingCurve::Linear);
    return chart;
}

// The view takes ownership of the chart, and the chart owns its series and axes. The view itself
// has no parent yet, so the caller must place or delete it.
QChartView* viewOf(QChart* chart)
{
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setStyleSheet(QStringLiteral("background: transparent;"));
    view->setAccessibleName(QString());
    view->setFocusPolicy(Qt::NoFocus);
    return view;
}

// Left labels at even steps up to `top`, each the compact form of its rounded value.
QCategoryAxis* countAxis(double top)
{
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(0, top);
    QString previous;
    // Five ticks including zero: a top of 100 gives 0, 25, 50, 75 and 100. A top of 1 gives values
    // that round to 0, 0, 1, 1 and 1, so at most two labels appear. The values rise, so equal
    // labels are neighbours and comparing with the previous one is enough.
    for (int tick = 0; tick <= kLeftTicks; ++tick) {
        const double value = top * tick / kLeftTicks;
        const QString label = compactCount(static_cast<std::int64_t>(std::llround(value)));
        // Labels name their category, so equal ones after rounding are shown once.
        if (label != previous)
            axis->append(label, value);
        previous = label;
    }
    axis->setStartValue(0);
    return axis;
}

void styleAxes(QChart* chart, const ThemeData& theme, qreal gridWidth)
{
    const QColor divider = theme.colorScheme.outlineVariant;
    const QColor labels = theme.colorScheme.onSurfaceVariant;
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLinePenColor(Qt::transparent);
        axis->setLineVisible(false);
        axis->setLabelsColor(labels);
        axis->setGridLinePen(QPen(divider, gridWidth));
        // Only the count axis draws its grid, which gives horizontal lines at the labelled values
        // and none between days or models.
        axis->setGridLineVisible(axis->orientation() == Qt::Vertical);
    }
}

} // namespace

QColor outputColour(const ThemeData& theme)
{
    const QColor tertiary = theme.colorScheme.tertiary;
    return tertiary.isValid() ? tertiary : theme.colorScheme.secondary;
}

QChartView* tokenTrendChart(const QList<DailyTokenUsage>& days)
{
    QChart* chart = bareChart();
    auto* input = new QLineSeries;
    auto* output = new QLineSeries;
    // The x value is the position in the list, not the date, so the bottom labels must be placed
    // by the same index.
    for (int index = 0; index < days.size(); ++index) {
        input->append(index, static_cast<qreal>(days.at(index).inputTokens));
        output->append(index, static_cast<qreal>(days.at(index).outputTokens));
    }
    chart->addSeries(input);
    chart->addSeries(output);

    const TokenTrendPlan plan = tokenTrendPlan(days);
    auto* bottom = new QCategoryAxis;
    bottom->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    bottom->setRange(0, plan.xMax);
    // The step must be at least 1 or the loop would not end. With 30 days and a step of 7, the
    // labels stand at indexes 0, 7, 14, 21 and 28.
    for (int index = 0; index < days.size(); index += plan.labelStep)
        bottom->append(dayAxisLabel(days, index), index);
    QCategoryAxis* left = countAxis(plan.yMax);
    chart->addAxis(bottom, Qt::AlignBottom);
    chart->addAxis(left, Qt::AlignLeft);
    // Qt attaches an axis only when both it and the series already belong to the chart, so this
    // comes after addSeries and addAxis. Without it the points would not be scaled to these
    // ranges.
    for (QLineSeries* series : {input, output}) {
        series->attachAxis(bottom);
        series->attachAxis(left);
    }

    QChartView* view = viewOf(chart);
    // The captured pointers belong to the view through its chart, so they stay valid as long as
    // the view does.
    watchTheme(view, [view, chart, input, output] {
        const ThemeData& theme = themeOf(view);
        input->setPen(QPen(theme.colorScheme.primary, kLineWidth, Qt::SolidLine, Qt::RoundCap));
        QPen dashed(outputColour(theme), kLineWidth, Qt::CustomDashLine, Qt::FlatCap);
        // Qt counts dash lengths in pen widths, hence the division: 6 / 3 = 2 and 4 / 3 give
        // dashes of 6 and gaps of 4. The flat cap keeps those lengths, since another cap would
        // extend each dash by half the pen width at both ends.
        dashed.setDashPattern({6 / kLineWidth, 4 / kLineWidth});
        output->setPen(dashed);
        styleAxes(chart, theme, 1);
    });
    return view;
}

QChartView* modelBarChart(const QList<ModelTokenUsage>& models)
{
    QChart* chart = bareChart();
    // Models past the limit get no bars and do not count towards the axis top either.
    const int groups = std::min<int>(static_cast<int>(models.size()), kMaxModelGroups);
    auto* input = new QBarSet(QString());
    auto* output = new QBarSet(QString());
    QStringList labels;
    // Starts at 1, so that an empty list or all-zero figures still give the axis a range above
    // zero.
    double top = 1;
    for (int index = 0; index < groups; ++index) {
        const ModelTokenUsage& model = models.at(index);
        *input << static_cast<qreal>(model.inputTokens);
        *output << static_cast<qreal>(model.outputTokens);
        // The two bars stand side by side rather than stacked, so the larger figure counts, not
        // the sum: 300 in and 500 out need a top of 500.
        top = std::max({top, static_cast<double>(model.inputTokens), static_cast<double>(model.outputTokens)});
        // The bar axis identifies categories by their text, so the labels must differ from one
        // another.
        labels << modelAxisLabel(index, groups);
    }
    auto* series = new QBarSeries;
    series->append(input);
    series->append(output);
    // A share of the category's width that the two bars of a model divide between them; the rest
    // is the space between models.
    series->setBarWidth(0.35);
    chart->addSeries(series);
    auto* bottom = new QBarCategoryAxis;
    bottom->append(labels);
    QCategoryAxis* left = countAxis(top);
    chart->addAxis(bottom, Qt::AlignBottom);
    chart->addAxis(left, Qt::AlignLeft);
    series->attachAxis(bottom);
    series->attachAxis(left);

    QChartView* view = viewOf(chart);
    watchTheme(view, [view, chart, input, output] {
        const ThemeData& theme = themeOf(view);
        input->setColor(theme.colorScheme.primary);
        input->setBorderColor(theme.colorScheme.primary);
        output->setColor(outputColour(theme));
        output->setPen(QPen(theme.colorScheme.onSurface, 2));
        styleAxes(chart, theme, 2);
    });
    return view;
}

} // namespace tolvane::usage
