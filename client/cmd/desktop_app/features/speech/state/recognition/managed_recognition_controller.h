#pragma once

// Turns one local media file into recognition results without the UI reading the media: the
// node adopts the file, recognises it as an operation whose event stream is followed to a
// terminal state, and the asset is released afterwards. Every record, result and event is held
// to the protocol's rules; any violation, transport failure or early end fails the recognition,
// after which the node's operation is cancelled and the asset released (again on request).
//
//   auto& recognition = container.read(managedRecognitionProvider(ManagedRecognitionSurface::subtitle));
//   co_await recognition.start(path);            // refusals throw; later problems go to state().error
//   co_await recognition.cancel();
//   if (recognition.state().failureCleanupPending) co_await recognition.retryFailureCleanup();

#include "features/speech/state/recognition/managed_recognition_state.h"

#include "features/speech/data/recognition/managed_recognition_gateway.h"
#include "features/speech/data/recognition/managed_recognition_resource_ledger.h"

#include "core/state/notifier.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

namespace tolvane {

class ManagedRecognitionController : public Notifier<ManagedRecognitionState> {
public:
    ManagedRecognitionController(std::shared_ptr<ManagedRecognitionGateway> gateway,
        std::function<std::string()> requestIds);
    ~ManagedRecognitionController() override;

    // Throws ArgumentError for a blank or untrimmed path, StateError
    // "已有批量识别 operation，必须先取消或等待完成" while a recognition is under way or its
    // clean-up pending; completes when the start sequence is over.
    QCoro::Task<void> start(QString absolutePath);
    // Asks the node to cancel the held operation while it is not terminal; nothing otherwise.
    QCoro::Task<void> cancel();
    // After a failure: reconciles the node's operation if it may still run, then releases.
    QCoro::Task<void> retryFailureCleanup();
    // Voids every step under way and releases what is held, without waiting.
    void dispose();

    const ManagedRecognitionResourceLedger& resources() const { return *ledger_; }

private:
    struct Guard {
        int generation = 0;
        bool disposed = false;
    };

    static bool current(const std::shared_ptr<Guard>& guard, int generation)
    {
        return !guard->disposed && guard->generation == generation;
    }

    void acceptOperation(const brivanta::facade::speech::ManagedMediaRecognitionOperation& record,
        bool preserveFailure = false, bool confirmTerminal = true);
    void acceptEvent(const brivanta::facade::speech::ManagedMediaRecognitionEvent& event);
    void startWatch(int generation);
    void fail(std::exception_ptr error);
    QCoro::Task<void> settleFailedOperation(int generation);
    QCoro::Task<void> reconcileFailedOperation(int generation);
    QCoro::Task<void> recoverAfterWatchDone(int generation);
    static brivanta::facade::speech::ManagedMediaRecognitionOperation operationOf(
        const brivanta::facade::speech::ManagedMediaRecognitionOperationResponse& answer);
    bool heldTerminal() const;

    std::shared_ptr<ManagedRecognitionGateway> gateway_;
    std::function<std::string()> requestIds_;
    std::shared_ptr<ManagedRecognitionResourceLedger> ledger_;
    std::shared_ptr<Guard> guard_;
    SpeechStreamPtr watch_;
};

} // namespace tolvane
