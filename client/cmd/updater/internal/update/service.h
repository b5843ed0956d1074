/*
 * Describes an update run as settings plus the operations on them. The caller fills in a Service,
 * then calls check to learn whether a newer signed release exists, or apply to install it; apply
 * runs check itself. These methods are const, so the outcome is in what they return and not in the
 * Service. An unset downloader or launchTarget falls back to a default.
 */
#pragma once

#include "internal/progress/progress.h"
#include "internal/update/deadline.h"
#include "internal/update/downloader.h"
#include "internal/update/installer.h"
#include "internal/update/manifest.h"
#include "internal/update/release_signature.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace updater {

// artifact is filled only when available is true; manifest is filled after a successful check
// either way.
struct CheckResult {
    bool available = false;
    Manifest manifest;
    std::string manifestData;  // the signed bytes; never printed
    Artifact artifact;
};

Json toJson(const CheckResult& result);

// The two online commands: check the release server, and apply an available update.
struct Service {
    std::string baseUrl;
    std::string channel;
    std::string component;
    std::string currentVersion;
    std::string updaterVersion;
    std::string installRoot;
    std::string targetPath;
    CertPoolPtr systemRoots;
    // Empty means the built-in default, and the same holds for targetArch.
    std::string targetOS;
    std::string targetArch;
    std::optional<Downloader> downloader;
    std::vector<long> waitPids;
    Clock::duration waitTimeout = Clock::duration::zero();
    bool relaunch = false;
    // Runs during activation, before the wait for waitPids. Setting it makes validate demand the
    // velaro component, relaunch and at least one pid.
    std::function<Status(const Deadline&)> beforeExit;
    Reporter progress;
    std::function<Status(const std::string& target, const std::string& launchPath)> launchTarget;

    Result<CheckResult> check(const Deadline& deadline) const;
    Result<CheckResult> apply(const Deadline& deadline) const;
    Status validate() const;
    Status launch(const std::string& target, const std::string& launchPath) const;
    std::string metadataURL(std::initializer_list<std::string> elements) const;

private:
    Status relaunchAfterInstall(Installer& installer, const Manifest& manifest, const Artifact& artifact) const;
};

Result<std::string> launchTargetPath(const std::string& target, const std::string& launchPath);
Status launchInstalledTarget(const std::string& target, const std::string& launchPath);
bool filepathHasPrefix(const std::string& path, const std::string& root);
// Polls every 250 ms until none of the processes lives; the time-out is 120 s when 0 or less.
Status waitForProcesses(const Deadline& deadline, const std::vector<long>& pids, Clock::duration timeout);

} // namespace updater
