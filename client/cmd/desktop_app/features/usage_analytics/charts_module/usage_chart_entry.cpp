// The usage charts module's one entry: the chart table App looks up after loading it.

#include "features/usage_analytics/usage_chart_table.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QEasingCurve>
#include <QLineSeries>
#include <QPainter>
#include <QPen>

namespace tolvane::usage {
namespace {

constexpr int kAnimationMs = 150;
constexpr qreal kLineWidth = 3;

// Both chart kinds start from this: no legend, background or margins, so the page behind shows
// through. Colours are left to the style functions, which can run again on the same widget without
// rebuilding the chart.
QChart* bareChart()
{
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setBackgroundRoundness(0);
    chart->setAnimationOptions(QChart::SeriesAnimations);
    chart->setAnimationDuration(kAnimationMs);
    chart->setAnimationEasingCurve(QEasingCurve::Linear);
    return chart;
}

QChartView* viewOf(QChart* chart)
{
    // The view takes ownership of the chart, so deleting the returned widget frees the chart with
    // its series and axes.
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setStyleSheet(QStringLiteral("background: transparent;"));
    view->setAccessibleName(QString());
    view->setFocusPolicy(Qt::NoFocus);
    return view;
}

// An axis from 0 to top that carries labels only at the given marks. Labels sit on the mark's
// value rather than in the middle of the interval that ends there.
QCategoryAxis* markAxis(double top, const QList<ChartAxisMark>& marks)
{
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(0, top);
    // QCategoryAxis ignores a label it already has and a value not above the previous one, so
    // marks must have distinct labels and come in rising order.
    for (const ChartAxisMark& mark : marks)
        axis->append(mark.label, mark.value);
    return axis;
}

void styleAxes(QChart* chart, const ChartLook& look, qreal gridWidth)
{
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLinePenColor(Qt::transparent);
        axis->setLineVisible(false);
        axis->setLabelsColor(look.labels);
        axis->setGridLinePen(QPen(look.divider, gridWidth));
        // Only the vertical axis draws grid lines, which gives horizontal rules and no upright
        // ones.
        axis->setGridLineVisible(axis->orientation() == Qt::Vertical);
    }
}

QWidget* trendChart(const TrendChartFigures& figures)
{
    QChart* chart = bareChart();
    auto* input = new QLineSeries;
    auto* output = new QLineSeries;
    // The x value is the point's index, so the bottom marks must be given in index units too.
    // value() yields 0 where output is shorter than input, while at() would be out of range.
    for (int index = 0; index < figures.input.size(); ++index) {
        input->append(index, figures.input.at(index));
        output->append(index, figures.output.value(index));
    }
    // Series and axes must both belong to the chart before attachAxis can link them. Input goes in
    // first because styleTrendChart tells the two lines apart by position alone.
    chart->addSeries(input);
    chart->addSeries(output);
    QCategoryAxis* bottom = markAxis(figures.xMax, figures.bottom);
    QCategoryAxis* left = markAxis(figures.yMax, figures.left);
    left->setStartValue(0);
    chart->addAxis(bottom, Qt::AlignBottom);
    chart->addAxis(left, Qt::AlignLeft);
    for (QLineSeries* series : {input, output}) {
        series->attachAxis(bottom);
        series->attachAxis(left);
    }
    return viewOf(chart);
}

void styleTrendChart(QWidget* widget, const ChartLook& look)
{
    auto* view = qobject_cast<QChartView*>(widget);
    // A widget that is not a chart view ends up with an empty list here, so the count check below
    // turns it away as well.
    const QList<QAbstractSeries*> series = view ? view->chart()->series() : QList<QAbstractSeries*>();
    if (series.size() != 2)
        return;
    static_cast<QLineSeries*>(series.at(0))->setPen(QPen(look.primary, kLineWidth, Qt::SolidLine, Qt::RoundCap));
    QPen dashed(look.output, kLineWidth, Qt::CustomDashLine, Qt::FlatCap);
    // Dash lengths are in units of the pen width: 6 / 3 = 2 and 4 / 3 = 1.33 widths, so dashes of
    // 6 and gaps of 4. The flat cap matters, since other caps would lengthen each dash into its
    // gap.
    dashed.setDashPattern({6 / kLineWidth, 4 / kLineWidth});
    static_cast<QLineSeries*>(series.at(1))->setPen(dashed);
    styleAxes(view->chart(), look, 1);
}

QWidget* barChart(const BarChartFigures& figures)
{
    QChart* chart = bareChart();
    auto* input = new QBarSet(QString());
    auto* output = new QBarSet(QString());
    for (int index = 0; index < figures.input.size(); ++index) {
        *input << figures.input.at(index);
        *output << figures.output.value(index);
    }
    auto* series = new QBarSeries;
    series->append(input);
    series->append(output);
    // For a QBarSeries this is the width of the whole group, so the two bars share 0.35 of a
    // category, 0.175 each.
    series->setBarWidth(0.35);
    chart->addSeries(series);
    auto* bottom = new QBarCategoryAxis;
    // The axis leaves out repeated categories, which would move later labels onto the wrong bars,
    // so the names must be distinct.
    bottom->append(figures.categories);
    QCategoryAxis* left = markAxis(figures.yMax, figures.left);
    left->setStartValue(0);
    chart->addAxis(bottom, Qt::AlignBottom);
    chart->addAxis(left, Qt::AlignLeft);
    series->attachAxis(bottom);
    series->attachAxis(left);
    return viewOf(chart);
}

void styleBarChart(QWidget* widget, const ChartLook& look)
{
    auto* view = qobject_cast<QChartView*>(widget);
    // The emptiness test comes before first(), which must not be called on an empty list. Anything
    // but a bar series gives null and is left unstyled.
    auto* series = view && !view->chart()->series().isEmpty() ? qobject_cast<QBarSeries*>(view->chart()->series().first()) : nullptr;
    if (!series || series->count() != 2)
        return;
    // The sets come back in the order barChart appended them, input and then output.
    QBarSet* input = series->barSets().at(0);
    QBarSet* output = series->barSets().at(1);
    input->setColor(look.primary);
    input->setBorderColor(look.primary);
    output->setColor(look.output);
    output->setPen(QPen(look.onSurface, 2));
    styleAxes(view->chart(), look, 2);
}

// Filled by position, so the entries must keep the member order of UsageChartTable.
const UsageChartTable table{kUsageChartTableVersion, &trendChart, &styleTrendChart, &barChart, &styleBarChart};

} // namespace
} // namespace tolvane::usage

// C linkage keeps the symbol name unmangled so that it can be looked up by its plain name, and
// default visibility keeps it exported even in a build that hides symbols. The table has static
// storage: callers don't free it, and the pointer holds only while the module stays loaded.
extern "C" __attribute__((visibility("default"))) const tolvane::usage::UsageChartTable* tolvane_usage_charts()
{
    return &tolvane::usage::table;
}
