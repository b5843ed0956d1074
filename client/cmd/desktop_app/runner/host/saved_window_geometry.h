#pragma once

// The main window's geometry as App saved it in the last run, read before App is loaded so that
// the window first appears where and as large as the user left it.
//
//   const SavedWindowGeometry saved = readSavedWindowGeometry();
//   HostWindow window(saved);

#include "runner/channels/native_app_paths.h"

#include <QPoint>
#include <QSize>

#include <optional>

namespace tolvane {

struct SavedWindowGeometry {
    std::optional<QSize> size;
    std::optional<QPoint> position;
};

// The preferences file in the folder App uses: BRIVANTA_HOME's when set, else the user's
// configuration folder. Nothing for a relative BRIVANTA_HOME (App reports that) or no folder.
std::optional<QString> savedPreferencesFile(
    const NativeAppPaths::EnvironmentLookup& environment = NativeAppPaths::processEnvironment);

// Nothing is saved, or nothing readable: the window takes App's defaults.
SavedWindowGeometry readSavedWindowGeometry(
    const NativeAppPaths::EnvironmentLookup& environment = NativeAppPaths::processEnvironment);

}  // namespace tolvane
