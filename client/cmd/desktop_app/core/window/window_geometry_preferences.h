#pragma once

// Where the main window's geometry is kept between runs. The host reads it before App is loaded,
// so these stay header-only over the persistence module.

#include "core/persistence/preference.h"

namespace tolvane {

inline const Preference<double> kWindowX{QStringLiteral("window_x"), 0};
inline const Preference<double> kWindowY{QStringLiteral("window_y"), 0};
inline const Preference<double> kWindowWidth{QStringLiteral("window_width"), 0};
inline const Preference<double> kWindowHeight{QStringLiteral("window_height"), 0};

// The preferences file, relative to the configuration folder.
inline const QString kPreferencesFileInConfig = QStringLiteral("ui/preferences.ini");

}  // namespace tolvane
