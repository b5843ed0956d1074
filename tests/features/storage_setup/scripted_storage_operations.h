/*
 * Stands in for the real set-up operations by answering from public fields, without a server. Only
 * status reads go through a queue; validation and initialisation return whatever their field holds
 * at the time, and a recovery retry answers with the starting status. The named factories build
 * the usual statuses and a failure, which tests queue here or pass straight to the code under
 * test.
 */
#pragma once

// An in-process StorageSetupOperations whose answers a test queues: a status or a failure per
// call, counted. Unscripted calls answer the fallback status.

#include "features/storage_setup/data/services/storage_setup_operations.h"
#include "core/utils/app_errors.h"

#include <deque>
#include <exception>

namespace tolvane::test {

class ScriptedStorageOperations : public StorageSetupOperations {
public:
    // A status, or the failure to throw when `error` is set.
    struct Answer {
        StorageSetupStatus status;
        std::exception_ptr error;
        // Both constructors are implicit, so a status or an exception pointer can be queued
        // directly. With a status, error stays null, and that is how getStatus() tells them apart.
        Answer(StorageSetupStatus s) : status(std::move(s)) {}
        Answer(std::exception_ptr e) : error(std::move(e)) {}
    };

    static StorageSetupStatus status(bool setupRequired, bool initialized, bool ready, StorageRuntimePhase phase)
    {
        StorageSetupStatus s;
        s.setupRequired = setupRequired;
        s.storageInitialized = initialized;
        s.runtimeReady = ready;
        s.runtimePhase = phase;
        return s;
    }
    static StorageSetupStatus firstSetup() { return status(true, false, false, StorageRuntimePhase::setupRequired); }
    static StorageSetupStatus starting() { return status(false, true, false, StorageRuntimePhase::starting); }
    static StorageSetupStatus ready() { return status(false, true, true, StorageRuntimePhase::ready); }
    static StorageSetupStatus runtimeError() { return status(false, true, false, StorageRuntimePhase::error); }
    static StorageSetupStatus recoveryRequired()
    {
        return status(false, false, false, StorageRuntimePhase::recoveryRequired);
    }
    static std::exception_ptr failure()
    {
        return std::make_exception_ptr(FormatError(QStringLiteral("invalid storage setup state")));
    }

    QCoro::Task<StorageSetupStatus> getStatus() const override
    {
        // Counted before the queue is looked at, so fallback and failing answers count too.
        ++statusCalls;
        if (statusAnswers.empty()) {
            co_return fallback;
        }
        // Copied before the pop, which destroys the queued element. A failure is therefore used up
        // as well, and the next call moves on.
        const Answer answer = statusAnswers.front();
        statusAnswers.pop_front();
        if (answer.error) {
            std::rethrow_exception(answer.error);
        }
        co_return answer.status;
    }
    QCoro::Task<StorageRootValidation> validateRoot(QString) const override { co_return validation; }
    QCoro::Task<InitializeStorageRootResult> initializeRoot(QString) const override { co_return initialization; }
    QCoro::Task<StorageSetupStatus> retryRecovery() const override { co_return starting(); }

    // Mutable because getStatus() is const but has to take answers off the queue.
    mutable std::deque<Answer> statusAnswers;
    StorageSetupStatus fallback = firstSetup();
    mutable int statusCalls = 0;
    StorageRootValidation validation;
    InitializeStorageRootResult initialization;
};

}  // namespace tolvane::test
