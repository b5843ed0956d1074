#pragma once

// A view placed as the app places its pages: in a top-level window that keeps the platform's
// palette, inside a root view that carries the theme host (and so the theme's style sheet), the
// view, built apart, put in once the window shows and filling the root. Pixels are read from the
// window, as a user would see them.
//
//   ThemedPlacement placed(new StorageSetupPage(scope, {}), darkTheme);
//   EXPECT_EQ(placed.colourAt(QPoint(2, 2)), surface);

#include "core/theme/theme_data.h"

#include <QColor>
#include <QImage>
#include <QWidget>

namespace tolvane {

class ThemeHost;

namespace test {

// Writes a screenshot for a person to look at, beside the folder of the test programs, when the
// run names that folder (TOLVANE_TEST_BIN_DIR); false only when it could not be written. The name
// may start with sub-folders ("page_pixels/crop.png"), which are made when missing.
bool saveTestScreenshot(const QImage& image, const QString& fileName);

class ThemedPlacement {
public:
    // Takes the view.
    ThemedPlacement(QWidget* view, ThemeData theme);

    QWidget* view() const { return view_; }
    ThemeHost* host() const { return host_; }
    // The top-level window, 900 × 700 unless resized.
    QWidget* window() { return &window_; }
    // Moves to another theme at once, events delivered.
    void setTheme(ThemeData theme);
    // The window as shown, and the colour at a point of a widget inside it.
    QImage frame();
    QColor colourAt(const QWidget* widget, QPoint point);
    QColor colourAt(QPoint viewPoint) { return colourAt(view_, viewPoint); }

private:
    QWidget window_;
    QWidget* root_;
    ThemeHost* host_;
    QWidget* view_;
};

// The theme's surface, as its palette gives the window colour.
QColor surfaceOf(const ThemeData& theme);

}  // namespace test
}  // namespace tolvane
