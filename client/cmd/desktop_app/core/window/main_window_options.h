#pragma once

// How the main window first appears: the saved size (else 1280 by 850, centred), never smaller
// than 900 by 600, with the normal title bar, shown in the task switcher.
//
//   const MainWindowOptions options = mainWindowOptions(WindowStateService::readSavedSize());
//   applyMainWindowOptions(window, options);

#include <QSize>

#include <optional>

class QWidget;

namespace tolvane {

struct MainWindowOptions {
    static constexpr QSize kDefaultSize{1280, 850};
    static constexpr QSize kMinimumSize{900, 600};

    QSize size = kDefaultSize;
    bool center = true;
    QSize minimumSize = kMinimumSize;
};

MainWindowOptions mainWindowOptions(const std::optional<QSize>& savedSize);
// Applies size, centring and minimum size.
void applyMainWindowOptions(QWidget* window, const MainWindowOptions& options);

}  // namespace tolvane
