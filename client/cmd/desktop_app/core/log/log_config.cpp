/*
 * Moves the logging configuration between three forms: the struct, five preferences and a compact
 * JSON object. loadLogConfig and storeLogConfig go through the same LogPreferences objects, so
 * both use the same keys, and the level travels as its name rather than as a number.
 */
#include "core/log/log_config.h"

#include <nlohmann/json.hpp>

namespace tolvane {

namespace {

// Must stay above the preferences: they copy their defaults from it during static initialization,
// which runs in order of definition within one source file.
const AppLogConfig kDefaults;

}  // namespace

AppLogConfig AppLogConfig::copyWith(const AppLogConfigChanges& changes) const
{
    AppLogConfig copy = *this;
    // An absent change keeps the current value, while a present false or 0 replaces it:
    // {.retainedFiles = 0} gives 0 and leaves the other four fields alone.
    copy.fileLoggingEnabled = changes.fileLoggingEnabled.value_or(fileLoggingEnabled);
    copy.level = changes.level.value_or(level);
    copy.maxFileSizeMb = changes.maxFileSizeMb.value_or(maxFileSizeMb);
    copy.retainedFiles = changes.retainedFiles.value_or(retainedFiles);
    copy.retentionDays = changes.retentionDays.value_or(retentionDays);
    return copy;
}

const Preference<bool> LogPreferences::fileEnabled{QStringLiteral("logging.file.enabled"),
                                                   kDefaults.fileLoggingEnabled};
const Preference<QString> LogPreferences::level{QStringLiteral("logging.level"),
                                                appLogLevelName(kDefaults.level)};
const Preference<int> LogPreferences::maxFileSizeMb{QStringLiteral("logging.max_file_size_mb"),
                                                    kDefaults.maxFileSizeMb};
const Preference<int> LogPreferences::retainedFiles{QStringLiteral("logging.retained_files"),
                                                    kDefaults.retainedFiles};
const Preference<int> LogPreferences::retentionDays{QStringLiteral("logging.retention_days"),
                                                    kDefaults.retentionDays};

AppLogConfig loadLogConfig(const PreferenceStore& store)
{
    AppLogConfig config;
    config.fileLoggingEnabled = LogPreferences::fileEnabled.read(store);
    config.level = appLogLevelFromName(LogPreferences::level.stored(store));
    config.maxFileSizeMb = LogPreferences::maxFileSizeMb.read(store);
    config.retainedFiles = LogPreferences::retainedFiles.read(store);
    config.retentionDays = LogPreferences::retentionDays.read(store);
    return config;
}

bool storeLogConfig(PreferenceStore& store, const AppLogConfig& config)
{
    // All five are written even when one fails, as the settings screen saves them together.
    bool ok = LogPreferences::fileEnabled.write(store, config.fileLoggingEnabled);
    // The write stands left of && so that it runs even when ok is already false; with ok first,
    // one failure would skip every later key.
    ok = LogPreferences::level.write(store, appLogLevelName(config.level)) && ok;
    ok = LogPreferences::maxFileSizeMb.write(store, config.maxFileSizeMb) && ok;
    ok = LogPreferences::retainedFiles.write(store, config.retainedFiles) && ok;
    ok = LogPreferences::retentionDays.write(store, config.retentionDays) && ok;
    return ok;
}

QByteArray portableLogConfigJson(const AppLogConfig& config)
{
    // ordered_json keeps the keys in the order they are inserted; the plain json type would sort
    // them by name.
    nlohmann::ordered_json json;
    json["enabled"] = config.fileLoggingEnabled;
    json["level"] = appLogLevelName(config.level).toStdString();
    json["maxFileSizeMb"] = config.maxFileSizeMb;
    json["retainedFiles"] = config.retainedFiles;
    json["retentionDays"] = config.retentionDays;
    return QByteArray::fromStdString(json.dump());
}

}  // namespace tolvane
