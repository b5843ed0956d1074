/*
 * Checks where the host looks for saved preferences and how it turns them into a window size and
 * position. The environment is passed in as a lookup function, so the tests name their variables
 * without touching those of the process.
 */
#include "runner/host/host_window.h"
#include "runner/host/saved_window_geometry.h"

#include "core/persistence/settings_preference_store.h"
#include "core/window/window_geometry_preferences.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tolvane {
namespace {

NativeAppPaths::EnvironmentLookup environmentOf(std::map<std::string, QString> values)
{
    // The lambda owns the map, so the lookup stays usable after this function returns. A name that
    // is not in the map gives an empty string.
    return [values = std::move(values)](const char* name) {
        const auto found = values.find(name);
        return found == values.end() ? QString() : found->second;
    };
}

TEST(SavedWindowGeometryTest, LooksWhereAppKeepsItsPreferences)
{
    const QString full = QStringLiteral("net.mirovex.tolvane.full");
    struct Case {
        const char* name;
        std::map<std::string, QString> environment;
        std::optional<QString> expected;
    };
    // The override wins over HOME, with the spaces around it trimmed and its trailing slash
    // dropped. A relative override gives no path at all and does not fall back to HOME.
    const Case cases[] = {
        {"home override", {{"BRIVANTA_HOME", " /srv/brivanta/ "}, {"HOME", "/home/u"}},
         QStringLiteral("/srv/brivanta/config/ui/preferences.ini")},
        {"relative override: App reports it", {{"BRIVANTA_HOME", "brivanta"}, {"HOME", "/home/u"}}, std::nullopt},
        {"XDG configuration folder", {{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/u"}},
         QStringLiteral("/cfg/") + full + QStringLiteral("/ui/preferences.ini")},
        {"home's .config", {{"HOME", "/home/u"}},
         QStringLiteral("/home/u/.config/") + full + QStringLiteral("/ui/preferences.ini")},
        {"no folder at all", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(savedPreferencesFile(environmentOf(c.environment)), c.expected) << c.name;
    }
}

TEST(SavedWindowGeometryTest, TheWindowOpensWithWhatAppSavedAndCreatesNothingOnAFirstRun)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const auto environment = environmentOf({{"BRIVANTA_HOME", home.path()}});
    // Dereferenced directly because the override is an absolute path, which yields a file.
    const QString file = *savedPreferencesFile(environment);

    const SavedWindowGeometry none = readSavedWindowGeometry(environment);
    EXPECT_FALSE(none.size);
    EXPECT_FALSE(none.position);
    // The read must not create the folder either, so this check comes before mkpath.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(file).path()));

    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    {
        SettingsPreferenceStore store(file);  // as App writes it
        // The store's block ends before the file is read back, so the values come from disk.
        ASSERT_TRUE(kWindowWidth.write(store, 1000.4));
        ASSERT_TRUE(kWindowHeight.write(store, 700.0));
        ASSERT_TRUE(kWindowX.write(store, 40.0));
        ASSERT_TRUE(kWindowY.write(store, 60.6));
    }
    const SavedWindowGeometry saved = readSavedWindowGeometry(environment);
    // Fractions are rounded to the nearest pixel and not cut off: 1000.4 becomes 1000 and 60.6
    // becomes 61.
    EXPECT_EQ(saved.size, QSize(1000, 700));
    EXPECT_EQ(saved.position, QPoint(40, 61));

    HostWindow window(saved);
    EXPECT_EQ(window.size(), QSize(1000, 700));
    EXPECT_EQ(window.pos(), QPoint(40, 61));
}

}  // namespace
}  // namespace tolvane
