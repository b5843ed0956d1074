#pragma once

// The main window as the host shows it before App is loaded: the size and place App saved in the
// last run (else App's default size, centred), App's minimum size, painted with the backdrop App's start-up splash paints first, so the window's first
// frame is the splash's colour. App takes the window over and lays its pages out in it; from then
// on the window paints as any other.
//
//   auto window = std::make_unique<HostWindow>(readSavedWindowGeometry());
//   window->show();
//   waitUntilExposed(*window);

#include "runner/host/saved_window_geometry.h"

#include <QWidget>

namespace tolvane {

class HostWindow : public QWidget {
public:
    explicit HostWindow(const SavedWindowGeometry& saved = {});

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Returns once `window` (shown) is exposed and has painted its first frame, or after a bound when
// the platform does not expose it (started minimised or on another workspace): App's loading
// must not wait for the user to look.
void waitUntilExposed(QWidget& window);

}  // namespace tolvane
