/*
 * Builds the usage page's body from one period's figures, as a set of independent widgets with no
 * shared state. Small helpers make headings, lines, tiles and rows; the section functions and
 * classes stack them and pick a chart or a placeholder text. The figures are read while a section
 * is built and not kept, so a new period needs new sections. After that, only width, theme and
 * clicks on a details header change what is shown.
 */
#include "features/usage_analytics/usage_sections.h"

#include "features/usage_analytics/usage_chart_plan.h"
#include "features/usage_analytics/usage_charts.h"

#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/text/accessible_marks.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimeZone>

namespace tolvane::usage {
namespace {

constexpr int kTileGap = 8;
constexpr int kSectionGap = 12;
// Both breakpoints belong to the wider side: a strip 599 wide has one tile per row, 600 has two
// and 1200 has four.
constexpr int kCompactWidth = 600;
constexpr int kWideWidth = 1200;
constexpr int kTrendHeight = 240;
constexpr int kBarHeight = 260;
constexpr int kEmptyModelHeight = 180;
constexpr int kEmptyActivityHeight = 72;
constexpr int kActivityGap = 24;

QVariant number(std::int64_t value)
{
    // Names the type outright because std::int64_t is `long` on 64-bit Linux, for which QVariant
    // has no constructor of its own, leaving a plain conversion ambiguous.
    return QVariant::fromValue<qlonglong>(value);
}

QLabel* heading(const QString& words)
{
    QLabel* label = themedLabel(words, styleLook(&TextTheme::titleMedium, onSurface()));
    markAsHeading(label);
    return label;
}

QLabel* line(const QString& words, const QString& key = {})
{
    return themedLabel(words, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), key);
}

// One line that assistive technology reads as one item.
QLabel* dataRow(const QString& words)
{
    QLabel* row = themedLabel(words, styleLook(&TextTheme::bodyMedium, onSurface()));
    row->setAccessibleName(words);
    return row;
}

QWidget* emptyText(const QString& words, int height)
{
    QLabel* label = themedLabel(words, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedHeight(height);
    return label;
}

QWidget* column(std::initializer_list<QWidget*> parts, int gap = 4)
{
    // The parts appear top to bottom in the order given. The box becomes their parent, so deleting
    // it deletes them too.
    auto* box = new QWidget;
    auto* layout = columnLayout(box, {0, 0, 0, 0}, gap);
    for (QWidget* part : parts)
        layout->addWidget(part);
    return box;
}

QWidget* metricTile(const QString& glyph, std::int64_t value, const QString& label)
{
    auto* tile = new QWidget;
    tile->setObjectName(QStringLiteral("usage_metric"));
    tile->setAttribute(Qt::WA_StyledBackground);
    watchTheme(tile, [tile] {
        // The object name in the selector limits the background and rounded corners to the tile
        // itself; a bare rule would also reach the glyph and labels inside. The colour is read
        // from the theme on each call, so the sheet is rebuilt when the theme changes.
        tile->setStyleSheet(QStringLiteral("#usage_metric{background:%1;border-radius:12px;}")
                .arg(themeOf(tile).colorScheme.surfaceContainerHigh.name()));
    });
    auto* layout = columnLayout(tile, {16, 12, 16, 12}, 4);
    layout->addWidget(glyphLabel(glyph, 20, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    layout->addWidget(themedLabel(QString::number(value), styleLook(&TextTheme::titleLarge, onSurface())));
    layout->addWidget(line(label));
    return tile;
}

// The legend's sample line: one bar of 12, or two of 5 with a gap of 2; 3 thick.
class LegendSample : public QWidget {
public:
    LegendSample(bool dashed, bool output)
        : dashed_(dashed)
        , output_(output)
    {
        setFixedSize(12, 10);
        setAccessibleName(QString());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const ThemeData& theme = themeOf(this);
        const QColor colour = output_ ? outputColour(theme) : theme.colorScheme.primary;
        // The widget is 10 high, so the 3 thick bar starts at 3 and is vertically centred as far
        // as whole pixels allow.
        const int top = (height() - 3) / 2;
        if (dashed_) {
            painter.fillRect(QRect(0, top, 5, 3), colour);
            painter.fillRect(QRect(7, top, 5, 3), colour);
        } else {
            painter.fillRect(QRect(0, top, 12, 3), colour);
        }
    }

private:
    bool dashed_;
    bool output_;
};

QWidget* legend(bool output, const QString& label)
{
    auto* entry = new QWidget;
    auto* row = rowLayout(entry, {0, 0, 0, 0}, 6);
    // One flag sets both dash and colour, because the output series is the dashed one. Passing
    // different values would draw a sample that matches neither line of the trend chart.
    row->addWidget(new LegendSample(output, output));
    row->addWidget(line(label));
    return entry;
}

QWidget* activityRow(const QString& glyph, const QString& title, const QString& subtitle, int count)
{
    auto* row = new QWidget;
    auto* layout = rowLayout(row, {0, 4, 0, 4}, 12);
    layout->addWidget(glyphLabel(glyph, 20, onSurfaceVariant()));
    auto* texts = columnLayout(0);
    QLabel* name = themedLabel(title, styleLook(&TextTheme::bodyMedium, onSurface()));
    name->setWordWrap(false);
    texts->addWidget(name);
    texts->addWidget(line(subtitle));
    // The texts take all the spare width, which pushes the count to the far edge and lines the
    // counts up across rows.
    layout->addLayout(texts, 1);
    layout->addWidget(themedLabel(QString::number(count), styleLook(&TextTheme::titleSmall, onSurface())));
    return row;
}

// Shared by the tool and skill lists. Items are shown in the order they arrive, without sorting,
// so the caller's order decides which ones survive the cap. `makeRow` is called only before this
// function returns, so it may capture the caller's locals by reference.
template <class Item, class MakeRow>
QWidget* activityList(const QString& title, const QString& emptyWords, const QList<Item>& items, MakeRow makeRow)
{
    auto* list = new QWidget;
    auto* layout = columnLayout(list, {0, 0, 0, 0}, 4);
    layout->addWidget(heading(title));
    const int shown = std::min<int>(static_cast<int>(items.size()), kMaxActivityRows);
    // Tells the reader when the list was cut: 11 items give 8 shown of 11 in total.
    layout->addWidget(line(t("llm.usage.activity_scope", nullptr,
        {{QStringLiteral("shown"), shown}, {QStringLiteral("total"), static_cast<int>(items.size())}})));
    if (shown == 0)
        layout->addWidget(emptyText(emptyWords, kEmptyActivityHeight));
    for (int index = 0; index < shown; ++index)
        layout->addWidget(makeRow(items.at(index)));
    // Absorbs spare height at the bottom, so that a short list beside a long one keeps its rows
    // together at the top.
    layout->addStretch(1);
    return list;
}

} // namespace

QString isoUtc(const QDateTime& time)
{
    // The format carries no offset, so the time has to be converted before the Z is added: 09:30
    // at UTC+2 becomes T07:30:00.000Z.
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

QStringList dailyRows(const UsageAnalytics& figures)
{
    // One row per entry in the order of the list, days with zero tokens included.
    QStringList rows;
    for (const DailyTokenUsage& day : figures.dailyTokens)
        rows << t("llm.usage.daily_row", nullptr,
            {{QStringLiteral("date"), day.date.toString(QStringLiteral("yyyy-MM-dd"))},
                {QStringLiteral("input"), number(day.inputTokens)}, {QStringLiteral("output"), number(day.outputTokens)},
                {QStringLiteral("responses"), day.messageCount}});
    return rows;
}

QStringList modelRows(const UsageAnalytics& figures)
{
    QStringList rows;
    for (int index = 0; index < figures.models.size(); ++index) {
        const ModelTokenUsage& model = figures.models.at(index);
        // The number is the position plus one, the same as the "#1" style labels under the bars,
        // which is how a reader finds the model behind a bar. The rows are not capped: with nine
        // models, the last three appear only here.
        rows << t("llm.usage.model_row", nullptr,
            {{QStringLiteral("number"), index + 1}, {QStringLiteral("vendor"), model.vendor},
                {QStringLiteral("model"), model.modelName}, {QStringLiteral("provider"), model.providerId},
                {QStringLiteral("input"), number(model.inputTokens)}, {QStringLiteral("output"), number(model.outputTokens)}});
    }
    return rows;
}

int SummaryStrip::tilesPerRow(int width)
{
    if (width < kCompactWidth)
        return 1;
    return width >= kWideWidth ? 4 : 2;
}

SummaryStrip::SummaryStrip(const UsageAnalytics& figures, QWidget* parent)
    : QWidget(parent)
    , grid_(new QGridLayout(this))
{
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(kTileGap);
    tiles_ = {metricTile(QStringLiteral("input"), figures.inputTokens, t("llm.usage.input_tokens")),
        metricTile(QStringLiteral("output"), figures.outputTokens, t("llm.usage.output_tokens")),
        metricTile(QStringLiteral("forum"), figures.messageCount, t("llm.usage.responses")),
        metricTile(QStringLiteral("build"), figures.toolCallCount, t("llm.usage.tool_calls"))};
    // Arranges the tiles before any resize event has come. `perRow_` is still 0 at this point, so
    // the early return in place() does not skip it.
    place(2);
}

void SummaryStrip::place(int perRow)
{
    // Resize events come in quick succession while a window is dragged; the grid is rebuilt only
    // when the number per row really changes.
    if (perRow == perRow_)
        return;
    perRow_ = perRow;
    // Takes the tiles out of the grid without deleting them, so the same four widgets are placed
    // again below.
    for (QWidget* tile : tiles_)
        grid_->removeWidget(tile);
    // All four columns are set, not just the ones in use. Going from 4 to 2 per row, columns 2 and
    // 3 would otherwise keep their stretch and hold half the width empty.
    for (int column = 0; column < 4; ++column)
        grid_->setColumnStretch(column, column < perRow ? 1 : 0);
    // With two per row, tile 3 goes to row 1, column 1; with four, to row 0, column 3.
    for (int index = 0; index < tiles_.size(); ++index)
        grid_->addWidget(tiles_.at(index), index / perRow, index % perRow);
}

void SummaryStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place(tilesPerRow(event->size().width()));
}

CollapsibleDetails::CollapsibleDetails(const QString& title, const QStringList& rows, const QString& key, QWidget* parent)
    : QWidget(parent)
    , header_(appButton(ButtonVariant::text, title, key))
    , rows_(new QWidget)
{
    auto* layout = columnLayout(this, {0, 0, 0, 0}, 4);
    setButtonIcon(header_, AppIcon::expandMore);
    layout->addWidget(header_, 0, Qt::AlignLeft);
    auto* list = columnLayout(rows_, {12, 0, 0, 0}, 2);
    // Every row label is created now, even though the list starts closed; opening and closing only
    // changes visibility.
    for (const QString& row : rows)
        list->addWidget(dataRow(row));
    rows_->hide();
    layout->addWidget(rows_);
    connect(header_, &QPushButton::clicked, this, [this] {
        // The hidden flag of the rows is the only record of the open state. isHidden() reports
        // this widget's own flag, whereas isVisible() would also be false while a parent is
        // hidden.
        const bool open = rows_->isHidden();
        rows_->setVisible(open);
        setButtonIcon(header_, open ? AppIcon::expandLess : AppIcon::expandMore);
    });
}

ActivitySection::ActivitySection(const UsageAnalytics& figures, QWidget* parent)
    : QWidget(parent)
    , layout_(new QBoxLayout(QBoxLayout::TopToBottom, this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(kActivityGap);
    // Both lists get a stretch of 1, so they share the width equally when side by side. The
    // lambdas refer to locals, which is fine because activityList() calls them before it returns.
    layout_->addWidget(activityList(t("llm.usage.tools"), t("llm.usage.no_tools"), figures.tools,
        [&](const ToolUsageActivity& tool) {
            // One looked-up text, so that a language switch finds it again.
            return activityRow(QStringLiteral("build"), tool.toolName,
                t("llm.usage.tool_outcomes", nullptr,
                    {{QStringLiteral("completed"), tool.completedCount}, {QStringLiteral("not_completed"), tool.notCompletedCount()}}),
                tool.callCount);
        }), 1);
    // Looked up once, since every skill row has the same subtitle.
    const QString participating = t("llm.usage.participating_runs");
    layout_->addWidget(activityList(t("llm.usage.skills"), t("llm.usage.no_skills"), figures.skills,
        [&](const SkillUsageActivity& skill) {
            return activityRow(QStringLiteral("auto_awesome"), skill.displayName(), participating, skill.participatingRunCount);
        }), 1);
}

void ActivitySection::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Measures the window, not this section, unlike SummaryStrip, which goes by its own width. In
    // a window 1240 wide with both at 1150, the lists stand side by side while the tiles stay at
    // two per row.
    const int windowWidth = window() ? window()->width() : event->size().width();
    layout_->setDirection(windowWidth >= kWideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

QWidget* scopeSection(const UsageAnalytics& figures)
{
    return column({heading(t("llm.usage.scope")),
        line(t("llm.usage.range", nullptr, {{QStringLiteral("start"), isoUtc(figures.rangeStart)},
                                         {QStringLiteral("end"), isoUtc(figures.rangeEnd)}})),
        line(t("llm.usage.window_note")), line(t("llm.usage.not_bill")), line(t("llm.usage.definitions"))});
}

QWidget* coverageLine(const UsageAnalytics& figures)
{
    // Says how many of the period's responses reported token counts, which tells the reader how
    // much of the traffic the token figures rest on.
    QLabel* coverage = line(t("llm.usage.coverage", nullptr, {{QStringLiteral("reported"), figures.tokenReportedMessageCount},
                                                         {QStringLiteral("total"), figures.messageCount}}),
        QStringLiteral("llm.usage.coverage"));
    coverage->setAccessibleName(coverage->text());
    return coverage;
}

QWidget* tokenTrendSection(const UsageAnalytics& figures)
{
    auto* legends = new QWidget;
    auto* legendRow = rowLayout(legends, {0, 0, 0, 0}, 16);
    legendRow->addWidget(legend(false, t("llm.usage.input_solid")));
    legendRow->addWidget(legend(true, t("llm.usage.output_dashed")));
    legendRow->addStretch(1);

    QWidget* area = nullptr;
    // The order matters: a period without responses says so, and only a period with responses but
    // no reported tokens gets the second text. With 12 responses and 0 reported, the second
    // applies. Each case has the same height, so the parts below do not move between periods.
    if (figures.messageCount == 0) {
        area = emptyText(t("llm.usage.no_responses"), kTrendHeight);
    } else if (figures.tokenReportedMessageCount == 0) {
        area = emptyText(t("llm.usage.no_nonzero_tokens"), kTrendHeight);
    } else {
        // Without the charts module this is still a widget, so it can be named and sized without a
        // check. The first call may block while the module loads.
        area = tokenTrendChart(figures.dailyTokens);
        area->setObjectName(QStringLiteral("llm.usage.token_chart"));
        area->setFixedHeight(kTrendHeight);
    }
    QStringList rows{t("llm.usage.zero_day_note")};
    rows << dailyRows(figures);
    return column({heading(t("llm.usage.token_trend")), legends, area,
                      new CollapsibleDetails(t("llm.usage.daily_details"), rows, QStringLiteral("llm.usage.daily.details"))},
        kSectionGap);
}

QWidget* modelUsageSection(const UsageAnalytics& figures)
{
    const int total = static_cast<int>(figures.models.size());
    // Uses the same cap as modelBarChart(), so the scope line agrees with the bars: nine models
    // give 6 shown of 9. The details list below still has all nine.
    const int shown = std::min(total, kMaxModelGroups);
    QWidget* area = nullptr;
    if (total > 0) {
        area = modelBarChart(figures.models);
        area->setObjectName(QStringLiteral("llm.usage.model_chart"));
        area->setFixedHeight(kBarHeight);
    } else {
        area = emptyText(t("llm.usage.empty"), kEmptyModelHeight);
    }
    return column({heading(t("llm.usage.by_model")),
                      line(t("llm.usage.model_scope", nullptr, {{QStringLiteral("shown"), shown}, {QStringLiteral("total"), total}}),
                          QStringLiteral("llm.usage.model_scope")),
                      line(t("llm.usage.model_series")), area,
                      new CollapsibleDetails(t("llm.usage.model_details"), modelRows(figures), QStringLiteral("llm.usage.model.details"))},
        kSectionGap);
}

} // namespace tolvane::usage
