/*
 * Shows live hardware figures in a card whose header can be clicked to open a detailed body. The
 * first show opens a metrics stream through the client; each event replaces the stored metrics and
 * triggers a rebuild. Rebuilding reads the metrics, the client and the expanded flag, then makes
 * the header figures and the body anew, so a change to any of them must be followed by a rebuild.
 * The helpers before the class build the rows, figures and bars that the card puts together.
 */
#include "features/plugins/presentation/hardware/hardware_monitor_card.h"

#include "features/plugins/presentation/hardware/hardware_metrics_format.h"
#include "features/plugins/presentation/plugin_card_frame.h"

#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/divider_line.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace pc = brivanta::client::plugins::common;

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("HardwareMonitor"));
    return log;
}

// Success is returned after the switch, so a value outside the enum also gets a colour.
QColor levelColor(const ThemeData& theme, UsageLevel level)
{
    const StatusVisualTheme& status = statusVisualOf(theme);
    switch (level) {
    case UsageLevel::danger:
        return status.error;
    case UsageLevel::warning:
        return status.warning;
    case UsageLevel::success:
        break;
    }
    return status.success;
}

ColorFn hint()
{
    return onSurfaceVariant();
}

// A thin bar on a 10 % wash of its own colour.
class UsageBar : public QWidget {
public:
    // The width uses the clamped fraction and the level the one passed in: 1.2 draws a full bar at
    // danger level. Width and level are fixed for the life of the bar, so new figures need a new
    // bar.
    explicit UsageBar(double fraction) : fraction_(clampedFraction(fraction))
    {
        setFixedHeight(4);
        setObjectName(QStringLiteral("usage_bar"));
        setProperty("fraction", fraction_);
        setProperty("level", static_cast<int>(barLevel(fraction)));
        level_ = barLevel(fraction);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Looked up at each paint, so a repaint is enough to pick up another theme.
        const QColor color = levelColor(themeOf(this), level_);
        const QRectF track = QRectF(rect());
        paintRoundedBox(painter, track, 2, withAlpha(color, 0.1));
        // At zero only the wash is drawn. Otherwise the fill is a share of the track: a fraction
        // of 0.25 on a 200 px track fills 50 px.
        if (fraction_ > 0) {
            paintRoundedBox(painter, QRectF(track.left(), track.top(), track.width() * fraction_, track.height()), 2, color);
        }
    }

private:
    double fraction_;
    UsageLevel level_;
};

// "label: value": the label in the neutral colour, the value in medium weight.
QLabel* metricItem(const QString& label, const QString& value)
{
    // Created without text, because the text contains a theme colour and is written by the lambda
    // below.
    auto* item = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurface(), 1.0, 500), QStringLiteral("metric_item"));
    item->setTextFormat(Qt::RichText);
    item->setWordWrap(false);
    item->setProperty("metricLabel", label);
    item->setProperty("metricValue", value);
    const auto apply = [item, label, value] {
        // Label and value are escaped since the item is rich text, and a "<" in them would
        // otherwise be read as markup. The three strings are filled in by one arg() call, so a
        // percent sign followed by a digit in a value is not taken for a placeholder.
        item->setText(QStringLiteral("<span style=\"color:%1;font-weight:400\">%2: </span>%3")
                          .arg(statusVisualOf(themeOf(item)).neutral.name(), label.toHtmlEscaped(), value.toHtmlEscaped()));
    };
    // The colour is baked into the HTML, so a theme change has to write the text again. The lambda
    // holds copies of both strings, because the references passed in are gone by then.
    watchTheme(item, apply);
    apply();
    return item;
}

// Puts the title on the left and the items on the right in the order given, with the bar below.
// The fraction is on a scale of 0 to 1, so callers divide their percentages by 100.
QWidget* metricRow(const QString& title, const QList<QPair<QString, QString>>& items, double fraction)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("metric_row"));
    box->setProperty("metricTitle", title);
    auto* column = columnLayout(box, {0, 0, 0, 0}, 6);
    auto* row = rowLayout(12);
    row->addWidget(themedLabel(title, styleLook(&TextTheme::bodyMedium, hint(), 1.0, 500)));
    row->addStretch(1);
    for (const auto& [label, value] : items) {
        row->addWidget(metricItem(label, value));
    }
    column->addLayout(row);
    column->addWidget(new UsageBar(fraction));
    return box;
}

// The level comes separately from the text, as the figure shown need not be the one that decides
// the colour: memory shows the bytes of the process but is coloured by the usage of the whole
// system.
QWidget* miniMetric(const QString& label, const QString& value, UsageLevel level)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("mini_metric"));
    box->setProperty("level", static_cast<int>(level));
    auto* row = rowLayout(box, {0, 0, 0, 0}, 4);
    const ColorFn color = [level](const ThemeData& theme) { return levelColor(theme, level); };
    row->addWidget(glyphLabel(QStringLiteral("circle"), 8, color));
    row->addWidget(themedLabel(label + QStringLiteral(": ") + value, styleLook(&TextTheme::bodySmall, color)));
    return box;
}

QString bytes(std::int64_t value)
{
    return formatMetricBytes(value);
}

} // namespace

HardwareMonitorCard::HardwareMonitorCard(std::shared_ptr<const HardwareMonitoringServiceClient> client, QWidget* parent)
    : QWidget(parent), client_(std::move(client))
{
    setObjectName(QStringLiteral("hardware_monitor_card"));
    // The Maximum policy keeps the card from growing taller than its content when the surrounding
    // layout has room to spare.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column_ = columnLayout(this, {16, 12, 16, 12}, 12);
    header_ = new QWidget;
    header_->setObjectName(QStringLiteral("hardware_monitor_header"));
    header_->setCursor(Qt::PointingHandCursor);
    // Lets the card see the header's mouse events without a widget class of its own for the
    // header.
    header_->installEventFilter(this);
    auto* row = rowLayout(header_, {0, 0, 0, 0}, 8);
    row->addWidget(glyphLabel(QStringLiteral("monitor_heart"), 20, [](const ThemeData& t) { return t.colorScheme.primary; }));
    row->addWidget(themedLabel(t("plugin_manager.hardware.title", "硬件资源监控"), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    row->addStretch(1);
    miniMetrics_ = new QWidget;
    // This layout has to exist before the first rebuild, which fetches it from the widget and
    // fills it.
    rowLayout(miniMetrics_, {0, 0, 0, 0}, 12);
    row->addWidget(miniMetrics_);
    expandIcon_ = new QLabel;
    row->addWidget(expandIcon_);
    column_->addWidget(header_);
    // Must stay last: it uses the column, the mini metrics and the expand icon created above.
    rebuild();
}

HardwareMonitorCard::~HardwareMonitorCard() = default;

void HardwareMonitorCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Watching starts with the first show, so a card that is never shown opens no stream. Hiding
    // and showing it again does not start a second one.
    if (!shown_) {
        shown_ = true;
        startWatching();
    }
}

void HardwareMonitorCard::setClient(std::shared_ptr<const HardwareMonitoringServiceClient> client)
{
    // Passing the same client again leaves the running stream alone.
    if (client == client_) {
        return;
    }
    client_ = std::move(client);
    // The old stream is let go before another starts, so that figures from two clients do not mix.
    // With a null client nothing replaces it.
    subscription_.reset();
    // Before the first show the new client is only stored; showing the card then starts the
    // stream.
    if (shown_) {
        startWatching();
    }
    rebuild();
}

void HardwareMonitorCard::setExpanded(bool expanded)
{
    expanded_ = expanded;
    rebuild();
}

// Opens the stream for the current client, or does nothing without one. Failures are logged and
// not passed on, so neither showing the card nor changing the client throws because of a standard
// exception raised here.
void HardwareMonitorCard::startWatching()
{
    if (!client_) {
        return;
    }
    try {
        pc::WatchHardwareMetricsRequest request;
        request.set_interval_ms(kIntervalMs);
        request.set_include_gpu(true);
        StreamHandlers<pc::HardwareMetricsEvent> handlers;
        // The card owns the stream: its handlers never outlive it.
        handlers.onMessage = [this](const pc::HardwareMetricsEvent& event) {
            // Copied, because the event is only lent to the handler while the metrics are read
            // again by later rebuilds, for example when the card is expanded.
            metrics_ = event.metrics();
            rebuild();
        };
        // Captures nothing and only logs a failed end. The last figures stay on the card, and no
        // new stream is opened from here.
        handlers.onFinished = [](const CallStatus& end) {
            if (!end.ok()) {
                logger().w(QStringLiteral("Watch metrics error: ") + QString::fromStdString(end.status.error_message()));
            }
        };
        subscription_ = client_->watchHardwareMetrics(std::move(request), std::move(handlers));
    } catch (const std::exception& error) {
        logger().w(QStringLiteral("Start watching error: ") + QString::fromUtf8(error.what()));
    }
}

bool HardwareMonitorCard::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, which is valid only for mouse events. A left release
    // toggles the card and is consumed; everything else goes on to the base class.
    if (watched == header_ && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        setExpanded(!expanded_);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Makes the header figures, the icon and the body again from the current state. It runs for each
// metrics event, so widgets created here are short-lived and pointers to them must not be kept
// elsewhere.
void HardwareMonitorCard::rebuild()
{
    // The cast relies on the constructor having given this widget a horizontal row layout.
    auto* minis = static_cast<QHBoxLayout*>(miniMetrics_->layout());
    clearLayout(minis);
    // Until the first event the header has no figures.
    if (metrics_) {
        minis->addWidget(miniMetric(QStringLiteral("CPU"), formatMetricPercent(metrics_->cpu().process_usage_percent()),
            headerLevel(metrics_->cpu().process_usage_percent())));
        minis->addWidget(miniMetric(t("plugin_manager.hardware.memory", "内存"), bytes(metrics_->memory().process_rss_bytes()),
            headerLevel(metrics_->memory().system_usage_percent())));
    }
    const QString glyph = expanded_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more");
    expandIcon_->setPixmap(glyphPixmap(glyph, 20, themeOf(this).colorScheme.onSurfaceVariant, devicePixelRatioF()));
    // Hiding takes the old body off the card at once, while its deletion waits for the event loop.
    // The pointer is cleared so that a collapsed card holds no reference to a widget about to go.
    if (body_) {
        body_->hide();
        body_->deleteLater();
        body_ = nullptr;
    }
    if (expanded_) {
        body_ = expandedBody();
        // Appended below the header, which the constructor put into the column first.
        column_->addWidget(body_);
        body_->show();
    }
}

// Builds a body without a parent; the caller takes it over by adding it to the column. It only
// reads the card's state.
QWidget* HardwareMonitorCard::expandedBody() const
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("hardware_monitor_body"));
    auto* column = columnLayout(body, {0, 0, 0, 0}, 12);
    // Metrics are looked at before the client. With none yet, a missing client gives the notice
    // and a present one a spinner while the first event is awaited.
    if (!metrics_) {
        if (!client_) {
            auto* disconnected = themedLabel(t("plugin_manager.hardware.disconnected", "Plugin disconnected"), styleLook(&TextTheme::bodyMedium, hint()));
            disconnected->setObjectName(QStringLiteral("hardware_monitor_disconnected"));
            addAlignedText(column, disconnected, Qt::AlignCenter);
        } else {
            column->addWidget(new CircularProgress(24, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
        }
        return body;
    }
    column->addWidget(dividerLine());
    const pc::HardwareMetrics& m = *metrics_;
    // The bar follows the share of this process, not that of the system: a process at 45 % gives
    // 0.45, a bar a little under half full at success level.
    column->addWidget(metricRow(QStringLiteral("CPU"),
        {{t("plugin_manager.hardware.system", "系统"), formatMetricPercent(m.cpu().system_usage_percent())},
            {t("plugin_manager.hardware.process", "进程"), formatMetricPercent(m.cpu().process_usage_percent())},
            {t("plugin_manager.hardware.cores", "核心"), QString::number(m.cpu().core_count())}},
        m.cpu().process_usage_percent() / 100));
    // Here the bar follows the system's memory usage, since the process figure is in bytes and has
    // no percentage beside it.
    column->addWidget(metricRow(t("plugin_manager.hardware.memory", "内存"),
        {{t("plugin_manager.hardware.system", "系统"), formatMetricPercent(m.memory().system_usage_percent())},
            {t("plugin_manager.hardware.process_rss", "进程 RSS"), bytes(m.memory().process_rss_bytes())},
            {QStringLiteral("Available"), bytes(m.memory().available_bytes())}},
        m.memory().system_usage_percent() / 100));
    // One row for each GPU in the message, and none when the list is empty. The bar shows video
    // memory, while utilisation appears only as text.
    for (const pc::GpuMetrics& gpu : m.gpus()) {
        QList<QPair<QString, QString>> items{{t("plugin_manager.hardware.utilisation", "利用率"), formatMetricPercent(gpu.usage_percent())},
            {t("plugin_manager.hardware.video_memory", "显存"), bytes(gpu.memory_used_bytes()) + QStringLiteral(" / ") + bytes(gpu.memory_total_bytes())}};
        // Temperature and power are optional: a figure of zero or less is left out instead of
        // being shown as a reading.
        if (gpu.temperature_celsius() > 0) {
            items.append({t("plugin_manager.hardware.temperature", "温度"), QString::number(gpu.temperature_celsius(), 'f', 0) + QStringLiteral("°C")});
        }
        if (gpu.power_watts() > 0) {
            items.append({t("plugin_manager.hardware.power", "功率"), QString::number(gpu.power_watts(), 'f', 1) + QStringLiteral("W")});
        }
        column->addWidget(metricRow(QStringLiteral("GPU ") + QString::number(gpu.index()) + QStringLiteral(": ")
                                        + QString::fromStdString(gpu.name()),
            items, gpu.memory_usage_percent() / 100));
    }
    QList<QPair<QString, QString>> disk{{t("plugin_manager.hardware.usage", "使用率"), formatMetricPercent(m.disk().usage_percent())},
        {QStringLiteral("Available"), bytes(m.disk().available_bytes())}};
    // The cache size is listed only when there is one, so the row has two or three items.
    if (m.disk().model_cache_bytes() > 0) {
        disk.append({t("plugin_manager.hardware.model_cache", "模型缓存"), bytes(m.disk().model_cache_bytes())});
    }
    column->addWidget(metricRow(t("plugin_manager.hardware.disk", "磁盘"), disk, m.disk().usage_percent() / 100));
    // The process row has no bar, as its figures are not shares of a whole.
    auto* process = new QWidget;
    process->setObjectName(QStringLiteral("process_row"));
    auto* row = rowLayout(process, {0, 0, 0, 0}, 8);
    row->addWidget(glyphLabel(QStringLiteral("settings_applications"), 16, hint()));
    row->addWidget(themedLabel(t("plugin_manager.hardware.process", "进程"), styleLook(&TextTheme::bodyMedium, hint(), 1.0, 500)));
    row->addStretch(1);
    row->addWidget(metricItem(QStringLiteral("PID"), QString::number(m.process().pid())));
    row->addWidget(metricItem(t("plugin_manager.hardware.uptime", "运行时间"), formatUptime(m.process().uptime_seconds())));
    row->addWidget(metricItem(t("plugin_manager.hardware.threads", "线程"), QString::number(m.process().thread_count())));
    column->addWidget(process);
    return body;
}

void HardwareMonitorCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The figures and the body hold text translated when they were made, so they are built again
    // in the new language.
    if (event->type() == QEvent::LanguageChange) {
        rebuild();
    }
}

void HardwareMonitorCard::paintEvent(QPaintEvent*)
{
    paintPluginCard(*this);
}

} // namespace tolvane
