#pragma once

#include "core/log/log_level.h"
#include "core/persistence/preference.h"

#include <QString>

#include <optional>

namespace tolvane {

struct AppLogConfigChanges;

// The logging configuration. No field's range is checked: a size of 0 or below makes every append
// to a non-empty file rotate it.
struct AppLogConfig {
    bool fileLoggingEnabled = true;
    AppLogLevel level = AppLogLevel::info;
    int maxFileSizeMb = 10;
    int retainedFiles = 5;  // including the current file
    int retentionDays = 14;

    // config.copyWith({.level = AppLogLevel::warning})
    AppLogConfig copyWith(const AppLogConfigChanges& changes) const;

    friend bool operator==(const AppLogConfig&, const AppLogConfig&) = default;
};

struct AppLogConfigChanges {
    std::optional<bool> fileLoggingEnabled;
    std::optional<AppLogLevel> level;
    std::optional<int> maxFileSizeMb;
    std::optional<int> retainedFiles;
    std::optional<int> retentionDays;
};

// What the log settings screen shows of the log folder.
struct AppLogSnapshot {
    QString directoryPath;
    int fileCount = 0;
    qint64 totalBytes = 0;
    QString preview;

    friend bool operator==(const AppLogSnapshot&, const AppLogSnapshot&) = default;
};

// The preferences of the configuration; their defaults are AppLogConfig's.
struct LogPreferences {
    static const Preference<bool> fileEnabled;
    static const Preference<QString> level;
    static const Preference<int> maxFileSizeMb;
    static const Preference<int> retainedFiles;
    static const Preference<int> retentionDays;
};

AppLogConfig loadLogConfig(const PreferenceStore& store);
// Stores all five keys; false when any of them was not stored.
bool storeLogConfig(PreferenceStore& store, const AppLogConfig& config);

// The portable form written to "logging.json": one compact object, keys in a fixed order.
QByteArray portableLogConfigJson(const AppLogConfig& config);

}  // namespace tolvane
