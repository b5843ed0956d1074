#pragma once

#include <QWidget>

#include <functional>

namespace tolvane {

// What the shell view is given: the branch stack to place and the way to switch branch.
struct NavigationShell {
    QWidget* branches;
    std::function<void(int)> goBranch;
};

using ShellBuilder = std::function<QWidget*(NavigationShell& shell)>;
// Wraps a routed page in an application-wide layer (storage set-up gate, sign-in prompt, ...).
using PageLayer = std::function<QWidget*(QWidget* page)>;

}  // namespace tolvane
