#include "core/log/log_config.h"
#include "core/persistence/memory_preference_store.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

using namespace tolvane;

namespace {

TEST(AppLogLevel, ReadsOnlyExactMemberNames)
{
    const std::pair<std::optional<QString>, AppLogLevel> cases[] = {
        {"trace", AppLogLevel::trace}, {"debug", AppLogLevel::debug}, {"warning", AppLogLevel::warning},
        {"error", AppLogLevel::error}, {"info", AppLogLevel::info},   {"WARNING", AppLogLevel::info},
        {"fatal", AppLogLevel::info},  {"", AppLogLevel::info},       {std::nullopt, AppLogLevel::info},
    };
    for (const auto& [name, level] : cases) {
        EXPECT_EQ(appLogLevelFromName(name), level) << name.value_or("<none>").toStdString();
    }
    EXPECT_EQ(appLogLevelName(AppLogLevel::warning), "warning");
}

TEST(AppLogConfig, LoadsDefaultsAndStoredValuesUnchecked)
{
    MemoryPreferenceStore store;
    EXPECT_EQ(loadLogConfig(store), AppLogConfig{});

    store.setString("logging.level", "verbose");
    store.setInt("logging.max_file_size_mb", 0);
    store.setBool("logging.file.enabled", false);
    const AppLogConfig loaded = loadLogConfig(store);
    EXPECT_EQ(loaded.level, AppLogLevel::info);
    EXPECT_EQ(loaded.maxFileSizeMb, 0);
    EXPECT_FALSE(loaded.fileLoggingEnabled);

    const AppLogConfig changed = AppLogConfig{}.copyWith({.level = AppLogLevel::error, .retainedFiles = 2});
    ASSERT_TRUE(storeLogConfig(store, changed));
    EXPECT_EQ(loadLogConfig(store), changed);
    EXPECT_EQ(store.getString("logging.level"), QString("error"));
    EXPECT_EQ(store.getInt("logging.retained_files"), 2);
    EXPECT_EQ(store.getInt("logging.retention_days"), 14);
}

TEST(AppLogConfig, PortableFormIsCompactWithItsKeyOrder)
{
    EXPECT_EQ(portableLogConfigJson(AppLogConfig{}),
              R"({"enabled":true,"level":"info","maxFileSizeMb":10,"retainedFiles":5,"retentionDays":14})");
    EXPECT_EQ(portableLogConfigJson(AppLogConfig{}.copyWith({.fileLoggingEnabled = false,
                                                             .level = AppLogLevel::trace,
                                                             .maxFileSizeMb = -1})),
              R"({"enabled":false,"level":"trace","maxFileSizeMb":-1,"retainedFiles":5,"retentionDays":14})");
}

}  // namespace
