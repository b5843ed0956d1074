#pragma once

// How a settings sub-page moves on: push a page on top of it, or go to another place of the shell.

#include <QString>

#include <functional>

namespace tolvane {

struct SettingsNavigation {
    std::function<void(const QString&)> push;
    std::function<void(const QString&)> go;
};

} // namespace tolvane
