/*
 * Keeps the logging configuration and both folders behind one mutex and hands file work to the
 * single output. initializeDirectory loads the preferences, publishes them together with the
 * folders, writes the portable file and then configures the output. updateConfig publishes and
 * stores a new configuration, then takes the same last two steps once a log folder is set. The
 * mutex covers just the copying of these fields and is released before every co_await.
 */
#include "core/log/app_log_service.h"

#include "core/log/log_files.h"
#include "core/persistence/app_preferences.h"

#include <QCoro/QCoroFuture>

#include <cstdlib>

namespace tolvane {

AppLogService& AppLogService::instance()
{
    // Never destroyed: loggers and the Qt message handler may still write during static
    // destruction. The exit hook makes sure queued lines reach the file.
    static AppLogService* const service = [] {
        auto* created = new AppLogService();
        std::atexit([] { instance().output().waitForIdle(); });
        return created;
    }();
    return *service;
}

PreferenceStore& defaultLogPreferences()
{
    return appPreferences();
}

// options_ is declared before output_, so it is already filled when output_ reads it; the
// parameter has been moved from by then.
AppLogService::AppLogService(Options options)
    : options_(std::move(options)), output_(options_.output)
{
}

AppLogConfig AppLogService::config() const
{
    const std::lock_guard lock(mutex_);
    return config_;
}

std::optional<QString> AppLogService::logDirectory() const
{
    const std::lock_guard lock(mutex_);
    return logDirectory_;
}

std::optional<QString> AppLogService::configDirectory() const
{
    const std::lock_guard lock(mutex_);
    return configDirectory_;
}

bool AppLogService::writePortableConfig(const AppLogConfig& config)
{
    const auto folder = configDirectory();
    // Without a configuration folder there is nothing to write, which counts as success.
    if (!folder || log_files::writePortableConfig(*folder, config)) {
        return true;
    }
    output_.print(QStringLiteral("file_log_error=PortableConfigNotWritten"));
    return false;
}

QCoro::Task<bool> AppLogService::initializeDirectory(QString logFolder, QString configFolder)
{
    const AppLogConfig loaded = loadLogConfig(options_.preferences());
    {
        const std::lock_guard lock(mutex_);
        config_ = loaded;
        configDirectory_ = configFolder;
        logDirectory_ = logFolder;
    }
    const bool portableWritten = writePortableConfig(loaded);
    const bool configured = co_await output_.configure(loaded, logFolder);
    co_return portableWritten && configured;
}

QCoro::Task<bool> AppLogService::updateConfig(AppLogConfig config)
{
    {
        const std::lock_guard lock(mutex_);
        // Published before storing, so the new level applies in this run even when storing fails
        // and the result is false.
        config_ = config;
    }
    const bool stored = storeLogConfig(options_.preferences(), config);
    const auto folder = logDirectory();
    if (!folder) {
        co_return stored;
    }
    const bool portableWritten = writePortableConfig(config);
    const bool configured = co_await output_.configure(config, *folder);
    co_return stored && portableWritten && configured;
}

QCoro::Task<std::optional<AppLogSnapshot>> AppLogService::snapshot()
{
    const auto folder = logDirectory();
    if (!folder) {
        co_return AppLogSnapshot{};
    }
    co_return co_await output_.snapshot(*folder);
}

QCoro::Task<> AppLogService::clear()
{
    co_await output_.clear();
}

}  // namespace tolvane
