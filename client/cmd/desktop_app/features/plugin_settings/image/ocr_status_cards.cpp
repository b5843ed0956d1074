/*
 * Draws one OCR status card of the kind it is given and redraws it from nothing on each change.
 * The constructor listens to the query behind that kind and, for the queue and metrics cards, to
 * the live stream as well; both notifications lead to rebuild(). A rebuild empties the body, makes
 * a new box with a header and refresh button, then fills it from the stream or from the one-shot
 * reply. showReplyState() stands between a reply and the drawing helpers, so they run only when
 * there is a response. Refreshing draws nothing itself: it invalidates the query and queues a
 * rebuild.
 */
#include "features/plugin_settings/image/ocr_status_cards.h"

#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugin_settings/state/image/metrics_stream_notifier.h"
#include "features/plugin_settings/data/image/ocr_debug_records.h"
#include "features/plugin_settings/image/ocr_status_formats.h"
#include "features/plugin_settings/image/ocr_status_parts.h"
#include "features/plugin_settings/state/image/ocr_status_queries.h"

#include "features/knowledge/presentation/files/file_quality_diagnostics.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/theme/scheme_color_of.h"

#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace ocr = brivanta::client::plugins::image_ocr;

namespace {

// Used for the messages that take the place of a card's content, which is why the text may wrap
// instead of forcing the card wider.
QLabel* centred(const QString& text, ColorFn colour, const QString& key)
{
    auto* label = themedLabel(text, sizeLook(13, 400, colour), key);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// A label above a bold value, as the metric sections show them.
QWidget* metricItem(const QString& label, const QString& value, ColorFn colour = onSurface())
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 2);
    column->addWidget(themedLabel(label, sizeLook(12, 400, hintColor())));
    column->addWidget(themedLabel(value, sizeLook(16, 700, colour), QStringLiteral("ocr_metric_value")));
    return box;
}

// Takes the title as a translation key but the items as finished widgets, so callers translate
// item labels themselves and must not translate the title first.
void addSection(QVBoxLayout* column, const QString& titleKey, const QList<QWidget*>& items)
{
    column->addWidget(themedLabel(tolvane::tr(titleKey), styleLook(&TextTheme::titleSmall, hintColor())));
    auto* wrap = new QWidget;
    auto* flow = new FlowLayout(24, 12, wrap);
    for (QWidget* item : items) {
        flow->addWidget(item);
    }
    column->addWidget(wrap);
}

// One box per engine. The description, feature chips and language line appear only when the engine
// reports them, so boxes differ in height.
QWidget* engineItem(const ocr::EngineInfo& engine)
{
    // Availability alone picks this colour, and the dot, the status message and the box's 0.3 tint
    // all share it, so they cannot disagree.
    const ColorFn status = bandColour(engine.available() ? StatusBand::success : StatusBand::error);
    auto* box = new TintedBox(
        [](const ThemeData& t) {
            // Falls back to the plain surface colour when the scheme has no valid container
            // colour. The choice sits inside the function so that it is made against the theme
            // passed in, not fixed when the box is built.
            QColor c = t.colorScheme.surfaceContainerHighest.isValid() ? t.colorScheme.surfaceContainerHighest
                                                                       : t.colorScheme.surface;
            c.setAlphaF(0.5);
            return c;
        },
        8, nullptr, tinted(status, 0.3));
    box->setObjectName(QStringLiteral("ocr_engine_item"));
    auto* column = columnLayout(box, {12, 12, 12, 12}, 6);
    auto* first = new QHBoxLayout;
    first->addWidget(themedLabel(QStringLiteral("●"), sizeLook(8, 400, status)));
    // The stretch of 1 gives the name all spare width, which pushes the version and status message
    // to the far end of the row.
    first->addWidget(themedLabel(QString::fromStdString(engine.name()), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)), 1);
    first->addWidget(chip(QStringLiteral("v") + QString::fromStdString(engine.version()), hintColor()));
    first->addWidget(themedLabel(QString::fromStdString(engine.status_message()), sizeLook(12, 400, status)));
    column->addLayout(first);
    // An empty description adds no label at all, because a blank one would still take a line and
    // the column's spacing.
    if (!engine.description().empty()) {
        auto* description = themedLabel(QString::fromStdString(engine.description()), sizeLook(12, 400, hintColor()));
        description->setWordWrap(true);
        column->addWidget(description);
    }
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(8, 4, chips);
    // The rating picks its own colour through ratingBand(): a speed of 8 is success, 7 is warning
    // and 4 is neutral.
    flow->addWidget(chip(joinedParts({tolvane::tr(QStringLiteral("plugin_manager.image.speed")),
                                      QString::number(engine.speed_rating())},
                                     QStringLiteral(": ")),
        bandColour(ratingBand(engine.speed_rating())), QStringLiteral("ocr_engine_speed")));
    flow->addWidget(chip(joinedParts({tolvane::tr(QStringLiteral("plugin_manager.image.accuracy")),
                                      QString::number(engine.accuracy_rating())},
                                     QStringLiteral(": ")),
        bandColour(ratingBand(engine.accuracy_rating())), QStringLiteral("ocr_engine_accuracy")));
    const ColorFn positive = bandColour(StatusBand::success);
    const QString check = QStringLiteral("check");
    // A capability gets a chip only when it is present; a missing one leaves no mark. The four
    // capability chips share one key, so that key does not identify a single chip.
    if (engine.supports_table()) {
        flow->addWidget(featureChip(check, QStringLiteral("Table"), positive, QStringLiteral("ocr_engine_feature")));
    }
    if (engine.supports_formula()) {
        flow->addWidget(featureChip(check, tolvane::tr(QStringLiteral("plugin_manager.image.formula")), positive,
            QStringLiteral("ocr_engine_feature")));
    }
    if (engine.supports_handwriting()) {
        flow->addWidget(featureChip(check, tolvane::tr(QStringLiteral("plugin_manager.image.handwriting")), positive,
            QStringLiteral("ocr_engine_feature")));
    }
    if (engine.supports_layout()) {
        flow->addWidget(featureChip(check, tolvane::tr(QStringLiteral("plugin_manager.image.layout")), positive,
            QStringLiteral("ocr_engine_feature")));
    }
    // The need for a network is a condition rather than a capability, so it has the warning colour
    // and a key of its own.
    if (engine.requires_network()) {
        flow->addWidget(featureChip(QStringLiteral("wifi"), tolvane::tr(QStringLiteral("plugin_manager.image.requires_network")),
            bandColour(StatusBand::warning), QStringLiteral("ocr_engine_network")));
    }
    column->addWidget(chips);
    // Without this check an engine that lists no languages would show the caption with nothing
    // after it. Two entries "en" and "de" become "en, de" in the translated text.
    if (engine.supported_languages_size() > 0) {
        QStringList languages;
        for (const std::string& language : engine.supported_languages()) {
            languages << QString::fromStdString(language);
        }
        column->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.image.supported_languages_value"), std::nullopt,
                                          {{QStringLiteral("languages"), languages.join(QStringLiteral(", "))}}),
            sizeLook(11, 400, hintColor())));
    }
    return box;
}

// One colour serves twice: at 0.1 opacity behind the tile and at full strength for the number.
QWidget* queueStat(const QString& labelKey, std::int64_t value, ColorFn colour)
{
    auto* box = new TintedBox(tinted(colour, 0.1), 8);
    auto* column = columnLayout(box, {12, 12, 12, 12});
    column->addWidget(themedLabel(QString::number(value), sizeLook(20, 700, colour), QStringLiteral("ocr_queue_stat")));
    column->addWidget(themedLabel(tolvane::tr(labelKey), sizeLook(12, 400, hintColor())));
    return box;
}

// A template because the live QueueMetrics and the one-shot QueueStatus are unrelated types that
// share getter names for task counts, concurrency and the memory limit. Whatever the two name
// differently, such as pending images or memory in use, comes in as a separate argument, so a new
// figure must either exist under the same name in both or be passed by the callers.
template <class Queue>
void showQueue(QVBoxLayout* column, const Queue& queue, std::int64_t images, std::int64_t memoryBytes, double utilisation,
    bool accepting, const QString& pressureKey, bool pressure)
{
    auto* wrap = new StatTileWrap;
    StatTileWrap* flow = wrap;
    flow->addTile(queueStat(QStringLiteral("plugin_manager.image.pending"), queue.pending_tasks(), bandColour(StatusBand::warning)));
    flow->addTile(queueStat(QStringLiteral("plugin_manager.image.processing"), queue.processing_tasks(), bandColour(StatusBand::info)));
    flow->addTile(queueStat(QStringLiteral("plugin_manager.image.paused"), queue.paused_tasks(), bandColour(StatusBand::neutral)));
    flow->addTile(queueStat(QStringLiteral("plugin_manager.image.images"), images, tertiaryOrSecondary));
    column->addWidget(wrap);
    // The empty unit makes usageBar() print bare numbers, as in "2 / 4".
    column->addWidget(usageBar(tolvane::tr(QStringLiteral("plugin_manager.image.concurrency_usage")),
        queue.current_concurrency(), queue.max_concurrency(), {}, StatusBand::info));
    // Both byte counts become whole megabytes by integer division before the bar sees them, so
    // 157286400 bytes show as 150 MB and fractions are dropped. A limit under one megabyte turns
    // into 0, for which barFill() gives an empty bar.
    column->addWidget(usageBar(tolvane::tr(QStringLiteral("plugin_manager.image.memory_usage")), memoryBytes / 1048576,
        queue.memory_limit_bytes() / 1048576, QStringLiteral("MB"), memoryBand(utilisation)));
    auto* chips = rowLayout(8);
    // The two chips read in opposite senses. Accepting is good when on, so it goes from success to
    // neutral; pressure is bad when on, so its inverted flag makes it go from error to success.
    chips->addWidget(statusChip(QStringLiteral("input"), tolvane::tr(QStringLiteral("plugin_manager.image.accepting_tasks")), accepting,
        false, QStringLiteral("ocr_queue_accepting")));
    chips->addWidget(statusChip(QStringLiteral("warning_amber"), tolvane::tr(pressureKey), pressure, true, QStringLiteral("ocr_queue_pressure")));
    chips->addStretch(1);
    column->addLayout(chips);
}

// Serves the live message and the one-shot reply alike, as both arrive as the same response type.
void showMetrics(QVBoxLayout* column, const ocr::GetMetricsResponse& metrics)
{
    // An unset protobuf submessage reads as its default instance, so without processing figures
    // the sections below still appear, with zero counts and a success rate of "0%".
    const ocr::ProcessingStats& p = metrics.processing();
    // Checked first because an unset uptime would otherwise read as zero and show as "0s". Only
    // the whole seconds are used.
    if (metrics.process().has_uptime()) {
        column->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.image.uptime_value"), std::nullopt,
                                          {{QStringLiteral("value"), uptimeText(metrics.process().uptime().seconds())}}),
            sizeLook(12, 400, hintColor()), QStringLiteral("ocr_metrics_uptime")));
    }
    // The total is the sum of successes and failures, so it counts finished tasks and leaves out
    // those pending or running. With 3 successes and 1 failure it shows 4, and the rate shows
    // "75.0%".
    addSection(column, QStringLiteral("plugin_manager.image.task_stats"),
        {metricItem(tolvane::tr(QStringLiteral("plugin_manager.image.total_tasks")), QString::number(p.success_count() + p.failed_count())),
            metricItem(tolvane::tr(QStringLiteral("plugin_manager.image.success")), QString::number(p.success_count()),
                bandColour(StatusBand::success)),
            metricItem(tolvane::tr(QStringLiteral("plugin_manager.image.failed")), QString::number(p.failed_count()),
                bandColour(StatusBand::error)),
            metricItem(tolvane::tr(QStringLiteral("plugin_manager.success_rate")), successRateText(p.success_count(), p.failed_count()))});
    // The cast cuts off the fraction instead of rounding, so 12.9 ms is formatted as 12.
    const auto ms = [](double value) { return formatProcessingTime(std::int64_t(value)); };
    addSection(column, QStringLiteral("plugin_manager.image.processing_performance"),
        {metricItem(tolvane::tr(QStringLiteral("plugin_manager.image.avg_duration")), ms(p.avg_processing_time_ms())),
            metricItem(QStringLiteral("P50"), ms(p.p50_processing_time_ms())),
            metricItem(QStringLiteral("P95"), ms(p.p95_processing_time_ms())),
            metricItem(QStringLiteral("P99"), ms(p.p99_processing_time_ms()))});
    // The running totals can grow large and are shortened, 2500000 to "2.5M", while the
    // last-minute count is printed in full.
    addSection(column, QStringLiteral("plugin_manager.image.recognition_stats"),
        {metricItem(tolvane::tr(QStringLiteral("plugin_manager.image.recognized_chars")), compactNumber(p.total_chars_recognized())),
            metricItem(tolvane::tr(QStringLiteral("plugin_manager.image.processed_images")), compactNumber(p.total_images_processed())),
            metricItem(tolvane::tr(QStringLiteral("plugin_manager.image.last_minute")), QString::number(p.last_minute_count())),
            metricItem(tolvane::tr(QStringLiteral("plugin_manager.image.avg_confidence")), formatConfidencePercent(p.avg_confidence()))});
    // The queue part is optional in the message. Leaving the section out keeps absent data from
    // looking like an idle queue full of zeros.
    if (metrics.has_queue()) {
        const ocr::QueueMetrics& q = metrics.queue();
        addSection(column, QStringLiteral("plugin_manager.image.queue_status"),
            {metricItem(QStringLiteral("Pending"), QString::number(q.pending_tasks())),
                metricItem(QStringLiteral("Processing"), QString::number(q.processing_tasks())),
                metricItem(tolvane::tr(QStringLiteral("plugin_manager.image.concurrency")),
                    QStringLiteral("%1/%2").arg(q.current_concurrency()).arg(q.max_concurrency())),
                metricItem(tolvane::tr(QStringLiteral("plugin_manager.image.throughput")),
                    QString::number(q.images_per_second(), 'f', 1) + QStringLiteral("/s"))});
    }
}

// The one-shot answer's loading, failed and empty looks; true when there is a reply to show.
template <class Reply>
const typename decltype(Reply::response)::value_type* showReplyState(QVBoxLayout* column, const AsyncValue<Reply>& value)
{
    // The value is tried before the error, so the failure text appears only when there is no value
    // to fall back on.
    if (const Reply* reply = value.valueOrNull()) {
        // A reply can arrive without a response inside; that is shown as a disconnected service,
        // apart from a query that failed.
        if (reply->response) {
            // The pointer leads into the value passed in, not to a copy. Use it at once, as
            // rebuild() does, and do not keep it past a change of that state.
            return &*reply->response;
        }
        column->addWidget(centred(tolvane::tr(QStringLiteral("plugin_manager.service_disconnected")), hintColor(),
            QStringLiteral("ocr_status_disconnected")));
        // Null tells the caller that the column already holds its message or progress bar and that
        // nothing more should be added.
        return nullptr;
    }
    if (value.hasError()) {
        column->addWidget(centred(tolvane::tr(QStringLiteral("plugin_manager.market.load_failed")),
            bandColour(StatusBand::error), QStringLiteral("ocr_status_failed")));
        return nullptr;
    }
    // Neither a value nor an error means the answer is still on its way. A range of 0 to 0 puts
    // QProgressBar into its busy look, which needs no known progress.
    auto* bar = new QProgressBar;
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    column->addWidget(bar);
    return nullptr;
}

} // namespace

OcrStatusCard::OcrStatusCard(ProviderContainer& scope, Kind kind, QWidget* parent)
    : QWidget(parent), scope_(scope), kind_(kind)
{
    // The name has to be set before the first rebuild(), which builds the names of the box and the
    // refresh button from it.
    setObjectName(kind == Kind::engines ? QStringLiteral("ocr_engine_status_card")
            : kind == Kind::queue       ? QStringLiteral("ocr_queue_status_card")
                                        : QStringLiteral("ocr_metrics_card"));
    body_ = columnLayout(this, {0, 0, 0, 0});
    // The three providers are cast to their common base because the conditional operator needs one
    // type for all its branches.
    const ProviderBase& query = kind == Kind::engines ? static_cast<const ProviderBase&>(engineStatusProvider)
        : kind == Kind::queue                         ? static_cast<const ProviderBase&>(queueStatusProvider)
                                                      : static_cast<const ProviderBase&>(metricsProvider);
    watchingQuery_ = scope_.listen(query, this, [this] { rebuild(); });
    // The engines card shows nothing that comes from the stream, so listening there would only
    // cause needless rebuilds.
    if (kind != Kind::engines) {
        watchingStream_ = scope_.listen(metricsStreamProvider, this, [this] { rebuild(); });
    }
    // Fills the card right away, so it has a header and a loading or ready state before any
    // notification comes.
    rebuild();
}

// Invalidates only the query of this card's kind, leaving the other two cards' queries alone.
void OcrStatusCard::refresh()
{
    switch (kind_) {
    case Kind::engines:
        scope_.invalidate(engineStatusProvider);
        break;
    case Kind::queue:
        scope_.invalidate(queueStatusProvider);
        break;
    case Kind::metrics:
        scope_.invalidate(metricsProvider);
        // The metrics card also starts the stream's subscription, since its figures come from the
        // stream before the query.
        scope_.read(metricsStreamProvider).startSubscription(scope_);
        break;
    }
    // The clicked button sits inside the card that rebuild() clears, so the call is queued to run
    // after the click has been handled. With this as the context object, Qt drops the call if the
    // card is destroyed first.
    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

// No widget survives from one rebuild to the next, so do not keep pointers to anything inside the
// card. State that must last belongs in the providers or in members.
void OcrStatusCard::rebuild()
{
    // Must come first, or each notification would stack another card below the old one.
    clearLayout(body_);
    auto* card = new SettingsCard(objectName() + QStringLiteral("_box"));
    QVBoxLayout* column = card->column();
    const MetricsStreamState& stream = scope_.read(metricsStreamProvider).state();
    // Each case below has to set this, because the refresh button is added to it without a check.
    // A new Kind needs a case here as well as in the second switch.
    QBoxLayout* header = nullptr;
    switch (kind_) {
    case Kind::engines:
        header = card->addHeader(QStringLiteral("memory"), tolvane::tr(QStringLiteral("plugin_manager.image.engine_status")));
        break;
    case Kind::queue:
        header = card->addHeader(QStringLiteral("queue"), tolvane::tr(QStringLiteral("plugin_manager.image.queue_status")));
        break;
    case Kind::metrics:
        header = card->addHeader(QStringLiteral("analytics"),
            tolvane::tr(QStringLiteral("plugin_manager.image.performance_metrics")));
        // The live mark follows the same test that selects the stream's figures further down, so
        // it never stands over one-shot numbers.
        if (stream.latestMetrics) {
            header->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.image.live_updating")),
                sizeLook(10, 500, bandColour(StatusBand::success)), QStringLiteral("ocr_metrics_live")));
        }
        break;
    }
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("common.refresh")), objectName() + QStringLiteral("_refresh"));
    // The local button hides the method of the same name, hence the explicit this->.
    connect(refresh, &QToolButton::clicked, this, [this] { this->refresh(); });
    header->addWidget(refresh);

    switch (kind_) {
    case Kind::engines:
        if (const auto* reply = showReplyState(column, scope_.read(engineStatusProvider).state())) {
            // An answer with no engines is a valid reply, so it gets its own message; the loop
            // after it then adds nothing.
            if (reply->engines_size() == 0) {
                column->addWidget(centred(tolvane::tr(QStringLiteral("plugin_manager.image.no_engines")), hintColor(),
                    QStringLiteral("ocr_no_engines")));
            }
            for (const ocr::EngineInfo& engine : reply->engines()) {
                column->addWidget(engineItem(engine));
            }
        }
        break;
    case Kind::queue:
        // Live metrics may come without a queue part. In that case the card uses the one-shot
        // queue reply even though the stream is delivering.
        if (stream.latestMetrics && stream.latestMetrics->has_queue()) {
            const ocr::QueueMetrics& q = stream.latestMetrics->queue();
            showQueue(column, q, q.pending_images(), q.queue_memory_bytes(), q.memory_utilization(), true,
                QStringLiteral("plugin_manager.image.memory_pressure"), q.memory_pressure());
        } else if (const auto* reply = showReplyState(column, scope_.read(queueStatusProvider).state())) {
            // The one-shot reply reports a full queue where the stream reports memory pressure, so
            // the last chip changes its label along with its source.
            const ocr::QueueStatus& q = reply->queue();
            showQueue(column, q, q.total_pending_images(), q.current_memory_bytes(), q.memory_usage_percent(),
                q.is_accepting_tasks(), QStringLiteral("plugin_manager.image.queue_full"), q.is_queue_full());
        }
        break;
    case Kind::metrics:
        // No loading or error state is drawn once live metrics exist, whatever state the one-shot
        // query is in.
        if (stream.latestMetrics) {
            showMetrics(column, *stream.latestMetrics);
        } else if (const auto* reply = showReplyState(column, scope_.read(metricsProvider).state())) {
            showMetrics(column, *reply);
        }
        break;
    }
    // The body holds just this one widget, so the next clearing removes the whole card.
    body_->addWidget(card);
}

} // namespace tolvane
