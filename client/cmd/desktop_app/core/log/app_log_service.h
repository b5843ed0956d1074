#pragma once

#include "core/log/log_config.h"
#include "core/log/rotating_file_log_output.h"
#include "core/persistence/preference_store.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <mutex>
#include <optional>

namespace tolvane {

// The process-wide preference store (core/persistence/app_preferences.h).
PreferenceStore& defaultLogPreferences();

struct AppLogServiceOptions {
    // Looked up at each use, so the store start-up installs later is the one used.
    std::function<PreferenceStore&()> preferences = defaultLogPreferences;
    RotatingFileLogOutputOptions output;
};

// Owner of the logging configuration and of the one output every logger writes to.
//
// Start-up, once the folders are known and the file-backed preference store is installed:
//   co_await AppLogService::instance().initializeDirectory(stateRoot + "/ui/logs", configRoot + "/ui");
// The log settings screen reads config() and calls updateConfig(config().copyWith({...})),
// snapshot() and clear().
//
// Failures come back as values (false, or an absent snapshot) and are also printed to the console;
// a log folder that cannot be written leaves the file sink off and the console on.
class AppLogService {
public:
    using Options = AppLogServiceOptions;

    // The process-wide service, made at first use and never destroyed; queued file work is
    // finished at process exit.
    static AppLogService& instance();

    explicit AppLogService(Options options = {});

    RotatingFileLogOutput& output() { return output_; }
    AppLogConfig config() const;
    std::optional<QString> logDirectory() const;
    std::optional<QString> configDirectory() const;
    // The time stamped on log events.
    QDateTime now() const { return options_.output.now(); }

    // Loads the configuration from the preferences, writes "logging.json" into the configuration
    // folder and points the file output at the log folder. True when both are in place.
    QCoro::Task<bool> initializeDirectory(QString logFolder, QString configFolder);
    // Takes effect at once for the level filter; stores the five preferences and, once the folders
    // are set, rewrites "logging.json" and reconfigures the output. True when all of it succeeded.
    QCoro::Task<bool> updateConfig(AppLogConfig config);
    // The empty snapshot before initializeDirectory; absent when the log folder cannot be created.
    QCoro::Task<std::optional<AppLogSnapshot>> snapshot();
    QCoro::Task<> clear();

private:
    bool writePortableConfig(const AppLogConfig& config);

    Options options_;
    mutable std::mutex mutex_;
    AppLogConfig config_;
    std::optional<QString> logDirectory_;
    std::optional<QString> configDirectory_;
    RotatingFileLogOutput output_;
};

}  // namespace tolvane
