/*
 * Reads the storage status whenever the connection changes, a refresh is asked for or a repoll
 * falls due, and publishes it as one AsyncValue. All of these go through build, which numbers the
 * read; read and armRepoll compare that number before they act, so only the newest read can change
 * the state or arm the timer.
 */
#include "features/storage_setup/state/storage_setup_status_hub.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "features/storage_setup/state/storage_connection_status.h"

namespace tolvane {

StorageSetupStatusHub::StorageSetupStatusHub(std::shared_ptr<StorageSetupOperations> operations,
                                             StorageConnectionStatusNotifier& connection)
    : operations_(std::move(operations)), connection_(&connection)
{
    connect(&connection, &NotifierBase::changed, this, [this] {
        // Connection changes before the first start are ignored; the first build looks at the
        // connection itself.
        if (started_) {
            build(false);
        }
    });
}

void StorageSetupStatusHub::ensureStarted()
{
    if (!started_) {
        started_ = true;
        build(false);
    }
}

void StorageSetupStatusHub::refresh()
{
    // Marks the hub as started, so a later ensureStarted does not begin a second read.
    started_ = true;
    build(true);
}

void StorageSetupStatusHub::build(bool keepPrevious)
{
    // Raised even when offline, so an answer still on its way cannot replace the offline status.
    // If read 4 is pending when the connection drops, the number becomes 5 and the answer to 4 is
    // discarded.
    const quint64 generation = ++generation_;
    repoll_.cancel();
    const bool connected = connection_ && connection_->state() == NodeAgentConnectionStatus::connected;
    if (!connected) {
        setState(AsyncValue<StorageSetupStatus>::data(StorageSetupStatus::offline()));
        return;
    }
    setState(keepPrevious ? state().toLoading() : AsyncValue<StorageSetupStatus>::loading());
    launchGuarded(read(QPointer<StorageSetupStatusHub>(this), generation));
}

QCoro::Task<void> StorageSetupStatusHub::read(QPointer<StorageSetupStatusHub> self, quint64 generation)
{
    std::shared_ptr<StorageSetupOperations> operations = self->operations_;
    try {
        QCoro::Task<StorageSetupStatus> reading = operations->getStatus();
        StorageSetupStatus status = co_await reading;
        if (!self || self->generation_ != generation) {
            co_return;
        }
        // Asked before the status is moved into the state.
        const bool repoll = status.needsRepoll();
        self->setState(AsyncValue<StorageSetupStatus>::data(std::move(status)));
        // Listeners run during setState and may start a newer read or destroy the hub, so both are
        // checked again.
        if (repoll && self && self->generation_ == generation) {
            self->armRepoll(generation);
        }
    } catch (...) {
        // A failed read arms no repoll; the next read comes from a refresh or a connection change.
        if (self && self->generation_ == generation) {
            self->setState(self->state().toError(std::current_exception()));
        }
    }
}

void StorageSetupStatusHub::armRepoll(quint64 generation)
{
    repoll_ = clock().singleShot(kRepollMs, this, [this, generation] {
        if (generation_ != generation) {
            return;
        }
        // Queued rather than run in the timer's turn: the re-read starts once the event loop has
        // handled what is pending, and a newer read in between drops it.
        QMetaObject::invokeMethod(this, [this, generation] {
            if (generation_ == generation) {
                build(true);
            }
        }, Qt::QueuedConnection);
    });
}

}  // namespace tolvane
