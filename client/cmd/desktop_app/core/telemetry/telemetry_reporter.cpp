/*
 * Turns start-up operations and page views into events, saves the whole queue after each append
 * and submits it in batches. State is loaded once; appendEvent then adds, prunes and saves, and
 * either arms the timer or launches flush, which joins a running flush or starts flushOnce. Events
 * leave the queue by age, by size, through a settled batch, or at load when telemetry is switched
 * off. The queue, timer and flags have no locking, so the calls belong on one thread.
 */
#include "core/telemetry/telemetry_reporter.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"
#include "core/persistence/app_preferences.h"
#include "core/services/channel_provider.h"
#include "core/telemetry/preferences_telemetry_store.h"
#include "core/telemetry/routing_telemetry_transport.h"
#include "core/telemetry/shared_completion.h"
#include "core/telemetry/telemetry_duration_bucket.h"
#include "core/telemetry/telemetry_transport_exception.h"

#include <QPointer>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tolvane {

using namespace brivanta::common;

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger instance(QStringLiteral("TelemetryReporter"));
    return instance;
}

// Lets the process-wide reporter be made before the connector is wired in.
class ForwardingChannelProvider final : public ChannelProvider {
public:
    std::shared_ptr<GrpcChannel> currentChannel() const override
    {
        return target ? target->currentChannel() : nullptr;
    }
    // Not owned: the provider must stay alive for as long as it is set here.
    const ChannelProvider* target = nullptr;
};

ForwardingChannelProvider& productionChannels()
{
    static ForwardingChannelProvider forwarding;
    return forwarding;
}

// Gives the 16 raw bytes of a new random UUID, used for event, operation and batch ids.
std::string uuidBytes()
{
    const QByteArray bytes = QUuid::createUuid().toRfc4122();
    return bytes.toStdString();
}

qint64 occurredAtMs(const TelemetryEvent& event)
{
    return event.occurred_at().seconds() * 1000 + event.occurred_at().nanos() / 1000000;
}

// Builds a set key from raw id bytes: 0, 255, 16 becomes "0,255,16". The unsigned cast keeps bytes
// above 127 from turning negative, and the comma keeps 1,23 apart from 12,3.
QString bytesKey(const std::string& bytes)
{
    QStringList parts;
    for (const char byte : bytes) {
        parts.append(QString::number(static_cast<unsigned char>(byte)));
    }
    return parts.join(QLatin1Char(','));
}

TelemetryClientContext clientContext()
{
    TelemetryClientContext context;
    context.set_app_edition(TELEMETRY_APP_EDITION_FULL);
    context.set_platform(TELEMETRY_PLATFORM_MACOS);
    context.set_distribution_channel(TELEMETRY_DISTRIBUTION_CHANNEL_DIRECT);
    context.set_app_version(TelemetryReporter::kAppVersion);
    context.set_build_number(TelemetryReporter::kBuildNumber);
    return context;
}

// A batch is settled when its disposition is final, which includes REJECTED, and the three counts
// cover every event sent. For 100 events, 60 accepted, 30 duplicate and 10 rejected settle it;
// with 9 rejected the sum is 99 and the batch stays queued.
bool isSettled(const SubmitTelemetryBatchResponse& response, size_t sent)
{
    const bool final = response.disposition() == TELEMETRY_BATCH_DISPOSITION_ACCEPTED ||
        response.disposition() == TELEMETRY_BATCH_DISPOSITION_REJECTED;
    // The first operand is widened so that the additions are done in 64 bits.
    const quint64 counted = quint64(response.accepted_count()) + response.duplicate_count() +
        response.rejected_count();
    return final && counted >= sent;
}

}  // namespace

TelemetryReporter::TelemetryReporter(std::shared_ptr<TelemetryStore> store,
                                     std::shared_ptr<TelemetryTransport> transport, QObject* parent)
    : QObject(parent), store_(std::move(store)), transport_(std::move(transport))
{
}

TelemetryReporter::~TelemetryReporter() = default;

TelemetryReporter& TelemetryReporter::instance()
{
    // The forwarding provider is constructed before the reporter finishes construction, so at exit
    // it is destroyed after the reporter that refers to it.
    static const std::unique_ptr<TelemetryReporter> reporter = production(productionChannels());
    return *reporter;
}

std::unique_ptr<TelemetryReporter> TelemetryReporter::production(const ChannelProvider& channels)
{
    auto store = std::make_shared<PreferencesTelemetryStore>([]() -> PreferenceStore& {
        return appPreferences();
    });
    return std::make_unique<TelemetryReporter>(std::move(store),
                                               RoutingTelemetryTransport::production(channels));
}

void TelemetryReporter::useChannelProvider(const ChannelProvider* channels)
{
    productionChannels().target = channels;
}

QCoro::Task<void> TelemetryReporter::initialize()
{
    ensureInitialized();
    co_return;
}

void TelemetryReporter::ensureInitialized()
{
    // The store answers synchronously, so one run on the UI thread serves every caller.
    if (initialized_) {
        return;
    }
    // Set before the attempt, so a failed load is not repeated: telemetry then stays off for the
    // life of this reporter.
    initialized_ = true;
    try {
        initializeOnce();
    } catch (const std::exception& error) {
        enabled_ = false;
        logger().e(QStringLiteral("匿名使用统计初始化失败，本次启动保持关闭"), {.error = error});
    }
}

// Fills the switch, hash and queue from the store. The hash is loaded even when the switch is off,
// so a seed error ends up in the catch of ensureInitialized either way. Expired events are dropped
// from memory here; the stored list changes with the next save.
void TelemetryReporter::initializeOnce()
{
    enabled_ = store_->isEnabled();
    installationHash_ = store_->loadOrCreateInstallationHash();
    const qint64 cutoff = clock().nowUtc().toMSecsSinceEpoch() - kMaxEventAgeMs;
    std::vector<TelemetryEvent> stored = store_->loadEvents();
    std::erase_if(stored, [cutoff](const TelemetryEvent& event) { return occurredAtMs(event) <= cutoff; });
    queue_ = std::move(stored);
    if (queue_.empty()) {
        return;
    }
    // Events left from a time when telemetry was on are discarded, in the store as well, instead
    // of waiting for it to be switched on again.
    if (!enabled_) {
        queue_.clear();
        store_->saveEvents(queue_);
    } else {
        scheduleFlush();
    }
}

TelemetryEvent TelemetryReporter::newEvent(const QByteArray& operationId,
                                           TelemetryCapabilityId capability,
                                           TelemetryEventType type) const
{
    TelemetryEvent event;
    event.set_event_id(uuidBytes());
    event.set_operation_id(operationId.toStdString());
    // One clock reading feeds both fields: 1700000001234 ms becomes 1700000001 s and 234000000 ns.
    const qint64 nowMs = clock().nowUtc().toMSecsSinceEpoch();
    event.mutable_occurred_at()->set_seconds(nowMs / 1000);
    event.mutable_occurred_at()->set_nanos(int(nowMs % 1000) * 1000000);
    event.set_origin(TELEMETRY_EVENT_ORIGIN_VELARO);
    event.set_capability_id(capability);
    event.set_event_type(type);
    event.set_duration_bucket(TELEMETRY_DURATION_BUCKET_UNSPECIFIED);
    event.set_error_code(TELEMETRY_ERROR_CODE_NONE);
    return event;
}

// Returns an operation only after its STARTED event was queued and saved. With telemetry off or a
// failed save the result is empty, which turns the later complete() or fail() into a no-op.
QCoro::Task<std::optional<TelemetryOperation>> TelemetryReporter::start()
{
    ensureInitialized();
    if (!enabled_) {
        co_return std::nullopt;
    }
    try {
        TelemetryOperation operation{QByteArray::fromStdString(uuidBytes()),
                                     TELEMETRY_CAPABILITY_ID_APP_STARTUP, clock().nowUtc()};
        appendEvent(newEvent(operation.operationId, operation.capabilityId,
                             TELEMETRY_EVENT_TYPE_STARTED));
        co_return operation;
    } catch (const std::exception& error) {
        logger().w(QStringLiteral("匿名使用统计写入失败，不影响当前业务"), {.error = error});
    }
    co_return std::nullopt;
}

// Not a coroutine itself: it moves the operation into finish(), whose by-value parameter lives in
// that coroutine's frame.
QCoro::Task<void> TelemetryReporter::complete(std::optional<TelemetryOperation> operation)
{
    return finish(std::move(operation), TELEMETRY_EVENT_TYPE_COMPLETED, TELEMETRY_ERROR_CODE_NONE);
}

QCoro::Task<void> TelemetryReporter::fail(std::optional<TelemetryOperation> operation)
{
    return finish(std::move(operation), TELEMETRY_EVENT_TYPE_FAILED, TELEMETRY_ERROR_CODE_INTERNAL);
}

QCoro::Task<void> TelemetryReporter::finish(std::optional<TelemetryOperation> operation,
                                            TelemetryEventType type, TelemetryErrorCode errorCode)
{
    ensureInitialized();
    if (!operation || !enabled_) {
        co_return;
    }
    try {
        TelemetryEvent event = newEvent(operation->operationId, TELEMETRY_CAPABILITY_ID_APP_STARTUP, type);
        // Only the bucket is reported, not the exact duration: 1200 ms becomes 1_TO_3_S.
        event.set_duration_bucket(durationBucket(operation->startTime.msecsTo(clock().nowUtc())));
        event.set_error_code(errorCode);
        appendEvent(std::move(event));
    } catch (const std::exception& error) {
        logger().w(QStringLiteral("匿名使用统计终态写入失败，不影响当前业务"), {.error = error});
    }
}

QCoro::Task<void> TelemetryReporter::visitRoute(TelemetryRouteId routeId)
{
    ensureInitialized();
    if (!enabled_ || routeId == TELEMETRY_ROUTE_ID_UNSPECIFIED) {
        co_return;
    }
    try {
        // Each page view is an operation of its own.
        TelemetryEvent event = newEvent(QByteArray::fromStdString(uuidBytes()),
                                        TELEMETRY_CAPABILITY_ID_UNSPECIFIED,
                                        TELEMETRY_EVENT_TYPE_PAGE_VIEWED);
        event.set_route_id(routeId);
        appendEvent(std::move(event));
    } catch (const std::exception& error) {
        logger().w(QStringLiteral("匿名页面统计写入失败，不影响页面访问"), {.error = error});
    }
}

// Callers must catch: a failed save throws and skips the flush scheduling below. Pruning comes
// before saving so that the stored queue obeys the same limits as the one in memory.
void TelemetryReporter::appendEvent(TelemetryEvent event)
{
    queue_.push_back(std::move(event));
    pruneQueue();
    if (!store_->saveEvents(queue_)) {
        // The event stays in memory and is written with the next successful save.
        throw std::logic_error("telemetry_queue_not_persisted");
    }
    if (queue_.size() < kImmediateFlushLength) {
        scheduleFlush();
    } else {
        // From the tenth queued event on, each append asks for a flush at once; if one is already
        // running, this call merely joins it.
        launchGuarded(flush());
    }
}

// Applies the age limit first, then drops the oldest events until the encoded sizes fit. An event
// exactly seven days old goes; a total exactly at the byte limit stays. With 2097452 bytes and
// oldest events of 200 and 150 bytes, both are dropped, leaving 2097102.
void TelemetryReporter::pruneQueue()
{
    const qint64 cutoff = clock().nowUtc().toMSecsSinceEpoch() - kMaxEventAgeMs;
    std::erase_if(queue_, [cutoff](const TelemetryEvent& event) { return occurredAtMs(event) <= cutoff; });
    qint64 total = 0;
    for (const TelemetryEvent& event : queue_) {
        total += qint64(event.ByteSizeLong());
    }
    size_t dropped = 0;
    while (dropped < queue_.size() && total > kMaxQueueBytes) {
        total -= qint64(queue_[dropped].ByteSizeLong());
        ++dropped;
    }
    queue_.erase(queue_.begin(), queue_.begin() + qsizetype(dropped));
}

void TelemetryReporter::scheduleFlush()
{
    // An armed timer is left as it is, so further events do not postpone the flush.
    if (flushTimer_.isActive() || !enabled_ || restricted_ || queue_.empty()) {
        return;
    }
    // A single-shot timer is inactive once it has fired, so the next event may arm a new one.
    flushTimer_ = clock().singleShot(kFlushDelayMs, this, [this] { launchGuarded(flush()); });
}

QCoro::Task<void> TelemetryReporter::flush()
{
    if (inFlightFlush_) {
        // The local copy keeps the completion alive while this joiner waits, since the running
        // flush resets the member before finishing.
        const std::shared_ptr<SharedCompletion> running = inFlightFlush_;
        co_await running->wait();
        co_return;
    }
    const auto mine = std::make_shared<SharedCompletion>();
    inFlightFlush_ = mine;
    QPointer<TelemetryReporter> self(this);
    co_await flushOnce();
    // Cleared before the joiners resume, so one that calls flush() again starts a new run instead
    // of waiting on a finished one. The local pointer lets them resume even if the reporter is
    // gone.
    if (self && inFlightFlush_ == mine) {
        inFlightFlush_.reset();
    }
    mine->finish();
}

QCoro::Task<void> TelemetryReporter::flushOnce()
{
    ensureInitialized();
    // Nothing resets restricted_, so one refusal stops sending for the life of this reporter,
    // while new events are still queued and saved.
    if (!enabled_ || restricted_ || queue_.empty() || installationHash_.isEmpty()) {
        co_return;
    }
    flushTimer_.cancel();
    // A copy, because appends and pruning may change queue_ while the submission is suspended. It
    // holds the oldest events, at most 100.
    std::vector<TelemetryEvent> batch(queue_.begin(),
                                      queue_.begin() + qsizetype(std::min(kBatchSize, queue_.size())));
    SubmitTelemetryBatchRequest request;
    request.set_schema_version(1);
    // Each attempt gets a new batch id, while the events keep their ids across retries.
    request.set_batch_id(uuidBytes());
    request.set_installation_id_sha256(installationHash_.toStdString());
    *request.mutable_client() = clientContext();
    for (const TelemetryEvent& event : batch) {
        *request.add_events() = event;
    }

    // The reporter may be destroyed during the await; the tracked pointer then becomes null.
    QPointer<TelemetryReporter> self(this);
    try {
        const SubmitTelemetryBatchResponse response = co_await transport_->submit(std::move(request));
        if (!self) {
            co_return;
        }
        // Anything short of a full account keeps the whole batch; the receiver recognises repeats
        // by event id.
        if (isSettled(response, batch.size())) {
            // Throws if the shortened queue cannot be saved; the catch-all below then records the
            // run as failing.
            removeSnapshot(batch);
        }
        // Reached for an unsettled response too: the exchange worked, so the next failure is
        // logged as a change.
        enterDelivery(Delivery::sent);
    } catch (const TelemetryTransportException& error) {
        if (error.is(TelemetryTransportException::kOperationRestricted)) {
            restricted_ = true;
            logger().i(QStringLiteral("匿名统计被本地策略限制 BV-3010，本次启动暂停发送并保留有界队列"));
        } else if (self && enterDelivery(Delivery::waitingForService)) {
            logger().i(QStringLiteral("匿名使用统计等待本地服务就绪，已保留有界队列"));
        }
    } catch (...) {
        if (self && enterDelivery(Delivery::failing)) {
            logger().w(QStringLiteral("匿名使用统计暂未发送，将保留有界队列重试"),
                       {.error = LogError(std::current_exception())});
        }
    }
    if (!self) {
        co_return;
    }
    // Covers both a retry after failure and a remainder: 250 queued events go out as 100, 100 and
    // 50, with the timer between the runs.
    if (!queue_.empty()) {
        scheduleFlush();
    }
}

// Stores the new state and tells whether it differs from the old one. Two failures in a row give
// true, then false; after a success the next failure gives true again.
bool TelemetryReporter::enterDelivery(Delivery delivery)
{
    return std::exchange(delivery_, delivery) != delivery;
}

// Matches by event id rather than position, since the front of the queue may have been pruned and
// new events appended during the submission.
void TelemetryReporter::removeSnapshot(const std::vector<TelemetryEvent>& batch)
{
    QSet<QString> sent;
    for (const TelemetryEvent& event : batch) {
        sent.insert(bytesKey(event.event_id()));
    }
    std::erase_if(queue_, [&sent](const TelemetryEvent& event) {
        return sent.contains(bytesKey(event.event_id()));
    });
    if (!store_->saveEvents(queue_)) {
        // Already gone from memory; still stored, so the next launch sends them again and the
        // receiver counts them as duplicates.
        throw std::logic_error("telemetry_queue_ack_not_persisted");
    }
}

}  // namespace tolvane
