#pragma once

#include "internal/progress/progress.h"
#include "internal/update/deadline.h"
#include "internal/update/error.h"
#include "internal/update/install_state.h"
#include "internal/update/manifest.h"
#include "internal/update/update_lock.h"

#include <functional>
#include <string>

namespace updater {

using JournalWriter = std::function<Status(const std::string& installRoot, const std::string& releaseId,
                                           const std::string& stage, const std::string& errorCode, const Timestamp&)>;

// Turns a verified package into the installed release of one component, keeps the replaced
// release for rollback, and records every step in the journal.
struct Installer {
    std::string installRoot;
    std::string targetPath;
    Reporter progress;
    JournalWriter journalWriter;                           // tests replace the journal write
    std::function<Status(const State&)> beforeActivate;   // may veto the activation

    Status install(const Deadline& deadline, const Manifest& manifest, const std::string& archivePath,
                   const Artifact& artifact);
    // The same under a lock the caller already holds from lockAndRecover(), so that the caller
    // can fetch the package inside the same transaction.
    Status install(const Deadline& deadline, const Manifest& manifest, const std::string& archivePath,
                   const Artifact& artifact, const UpdateLock& held);
    // Takes the update lock, finishes or undoes an interrupted activation and clears staging.
    // `installedVersion` is what the caller found in the target (reconcile): a swap that had
    // finished is then committed instead of undone, so the state names what is in place.
    Result<UpdateLock> lockAndRecover(const std::string& installedVersion = {});
    Status rollback();
    Status initializeExisting(const std::string& releaseId, const std::string& productVersion,
                              const std::string& rollbackPolicy, const std::string& activationMode);
    Status reconcileExisting(const std::string& releaseId, const std::string& productVersion,
                             const std::string& rollbackPolicy);
    Result<State> status() const;

private:
    Status recordJournal(const std::string& releaseId, const char* stage, const std::string& errorCode = {});
    Status checkInstallable(const Manifest& manifest, const Artifact& artifact) const;
    Status recoverInterruptedActivation(const std::string& installedVersion);
    Status commitFinishedSwap(const State& state, const std::string& interrupted, const std::string& installedVersion);
    Status activateReplacement(const Deadline& deadline, const Manifest& manifest, const std::string& staging,
                               const State& oldState, const Artifact& artifact);
    Status activateVersioned(const Manifest& manifest, const std::string& staging, const State& oldState);
    Status rollbackReplacement(const std::string& currentId, const std::string& restoreId);
    Status commitInstall(const Manifest& manifest, const std::string& version, const State& oldState);
    std::string underRoot(const std::string& a, const std::string& b = {}, const std::string& c = {}) const;
};

Status renamePath(const std::string& from, const std::string& to);
Status runHealthCheck(const Deadline& deadline, const std::string& folder, const std::optional<HealthCheck>& check);

} // namespace updater
