/*
 * Resolves the configuration folder from the environment and turns four stored numbers into an
 * optional size and an optional position. A step that finds nothing gives an empty result instead
 * of an error, so a caller can pass the result on unchecked. Size and position are independent: a
 * file with both lengths but only one coordinate gives a size and no position.
 */
#include "runner/host/saved_window_geometry.h"

#include "core/persistence/settings_preference_store.h"
#include "core/platform/platform_channels.h"
#include "core/window/window_geometry_preferences.h"

#include <QDir>
#include <QFileInfo>

#include <variant>

namespace tolvane {

std::optional<QString> savedPreferencesFile(const NativeAppPaths::EnvironmentLookup& environment)
{
    QString configFolder;
    // Trimmed, so a value of blanks alone counts as unset.
    const QString home = environment("BRIVANTA_HOME").trimmed();
    if (!home.isEmpty()) {
        if (!home.startsWith(QLatin1Char('/'))) {
            return std::nullopt;
        }
        // "/data/app/" gives "/data/app/config", without the doubled slash.
        configFolder = QDir::cleanPath(home + QStringLiteral("/config"));
    } else {
        const auto resolved = NativeAppPaths::resolve(kFullEditionIdentity, environment);
        const auto* folders = std::get_if<QStringList>(&resolved);
        if (folders == nullptr) {
            return std::nullopt;
        }
        configFolder = folders->first();
    }
    return QDir(configFolder).filePath(kPreferencesFileInConfig);
}

SavedWindowGeometry readSavedWindowGeometry(const NativeAppPaths::EnvironmentLookup& environment)
{
    const auto file = savedPreferencesFile(environment);
    if (!file || !QFileInfo(*file).isFile()) {
        return {};  // a first run: nothing to read, and nothing may be created here
    }
    const SettingsPreferenceStore store(*file);
    SavedWindowGeometry saved;
    // The same readings App's window-state service makes, so App's own restore changes nothing.
    const auto width = kWindowWidth.stored(store);
    const auto height = kWindowHeight.stored(store);
    // A width without a height is ignored. Fractions are rounded: 1279.6 becomes 1280.
    if (width && height) {
        saved.size = QSize(qRound(*width), qRound(*height));
    }
    const auto x = kWindowX.stored(store);
    const auto y = kWindowY.stored(store);
    if (x && y) {
        saved.position = QPoint(qRound(*x), qRound(*y));
    }
    return saved;
}

}  // namespace tolvane
