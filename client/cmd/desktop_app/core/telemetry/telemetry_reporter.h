#pragma once

// Anonymous usage telemetry: start-up operations and page views become events in a bounded queue
// that survives restarts and is sent in batches through the node agent's telemetry proxy.
//
//   auto operation = co_await TelemetryReporter::instance().start();   // none when off
//   ...
//   launchGuarded(TelemetryReporter::instance().complete(operation));  // or fail(operation)
//   launchGuarded(TelemetryReporter::instance().visitRoute(TELEMETRY_ROUTE_ID_HOME));
//
// Nothing here throws to callers and nothing disturbs the user: failures are logged and dropped.
// The queue keeps at most 7 days and 2 MiB of events; 10 queued events send at once, fewer arm a
// one-shot 15 s timer (on the clock facade, so tests use fake time). A batch leaves the queue only
// when the receiver has accounted for all of its events.

#include "core/async/timer.h"
#include "core/telemetry/telemetry_operation.h"

#include "brivanta/common/telemetry.pb.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace tolvane {

class ChannelProvider;
class SharedCompletion;
class TelemetryStore;
class TelemetryTransport;

class TelemetryReporter : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxEventAgeMs = 604800LL * 1000;
    static constexpr qint64 kMaxQueueBytes = 2097152;
    static constexpr size_t kBatchSize = 100;
    static constexpr size_t kImmediateFlushLength = 10;
    static constexpr qint64 kFlushDelayMs = 15000;
    static constexpr const char* kAppVersion = "1.0.11";
    static constexpr const char* kBuildNumber = "1";

    TelemetryReporter(std::shared_ptr<TelemetryStore> store,
                      std::shared_ptr<TelemetryTransport> transport, QObject* parent = nullptr);
    ~TelemetryReporter() override;

    // The process-wide reporter over the app preferences and the node agent's proxy; its calls use
    // the channel provider installed with useChannelProvider (none yet: the queue waits).
    static TelemetryReporter& instance();
    static std::unique_ptr<TelemetryReporter> production(const ChannelProvider& channels);
    // Wires the connector into the process-wide reporter (start-up does this once).
    static void useChannelProvider(const ChannelProvider* channels);

    // Loads switch, installation hash and stored queue once; every other operation does it first.
    QCoro::Task<void> initialize();
    QCoro::Task<std::optional<TelemetryOperation>> start();
    QCoro::Task<void> complete(std::optional<TelemetryOperation> operation);
    QCoro::Task<void> fail(std::optional<TelemetryOperation> operation);
    QCoro::Task<void> visitRoute(brivanta::common::TelemetryRouteId routeId);
    // Sends at most one batch now; joins a flush already running.
    QCoro::Task<void> flush();

    const std::vector<brivanta::common::TelemetryEvent>& queuedEvents() const { return queue_; }
    bool isEnabled() const { return enabled_; }
    bool isRestricted() const { return restricted_; }
    bool isFlushTimerArmed() const { return flushTimer_.isActive(); }

private:
    void ensureInitialized();
    void initializeOnce();
    QCoro::Task<void> finish(std::optional<TelemetryOperation> operation,
                             brivanta::common::TelemetryEventType type,
                             brivanta::common::TelemetryErrorCode errorCode);
    brivanta::common::TelemetryEvent newEvent(const QByteArray& operationId,
                                              brivanta::common::TelemetryCapabilityId capability,
                                              brivanta::common::TelemetryEventType type) const;
    void appendEvent(brivanta::common::TelemetryEvent event);
    void pruneQueue();
    void scheduleFlush();
    QCoro::Task<void> flushOnce();
    void removeSnapshot(const std::vector<brivanta::common::TelemetryEvent>& batch);

    // How the last submission went; a line is logged only when it changes, not at every retry.
    enum class Delivery { sent, waitingForService, failing };
    bool enterDelivery(Delivery delivery);

    std::shared_ptr<TelemetryStore> store_;
    std::shared_ptr<TelemetryTransport> transport_;
    std::vector<brivanta::common::TelemetryEvent> queue_;
    bool initialized_ = false;
    std::shared_ptr<SharedCompletion> inFlightFlush_;
    Timer flushTimer_;
    QByteArray installationHash_;
    bool enabled_ = true;
    bool restricted_ = false;
    Delivery delivery_ = Delivery::sent;
};

}  // namespace tolvane
