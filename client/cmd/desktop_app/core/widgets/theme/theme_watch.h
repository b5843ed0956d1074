#pragma once

#include <QWidget>

#include <functional>

namespace tolvane {

// Runs `apply` when the widget is polished (first shown, fully placed in its window) and whenever
// its palette or style changes, which is how a theme change, or a move of the view under the
// theme's host, reaches every widget of the window. For an `apply` that reaches only the widget
// itself and values.
void watchTheme(QWidget* widget, std::function<void()> apply);

// The same for an `apply` that reaches `owner` as well (the page or view that built the widget,
// a widget or action beside it): it never runs once `owner` is gone. A widget can outlive what
// built it: one retired from a rebuilt panel leaves the tree and is deleted later, and a polish
// posted to it meanwhile still arrives.
//
//   watchTheme(chip, this, [this, id, chip] { markPreset(id, chip); });
void watchTheme(QWidget* widget, QObject* owner, std::function<void()> apply);

// Runs the looks of `widget`'s theme watches now, for a look that reads a value of its own that
// has just changed (a row's subtitle turned to the warning colour): the look stays the one a
// later restyle gives it, where a colour set beside it by hand would be lost to it.
//
//   warning_ = true;
//   applyThemeWatches(subtitle_);
void applyThemeWatches(QWidget* widget);

// Makes the theme watches `widget` has so far end with `owner` as above: for a widget a helper has
// just made (themedLabel, glyphLabel, setButtonGlyph ...) whose look reads `owner`.
//
//   speedText_ = themedLabel(QString(), sizeLook(32, 700, accentFn), QStringLiteral("video_speed_value"));
//   endThemeWatchesWith(speedText_, this);   // accentFn reads the page's accent
void endThemeWatchesWith(QWidget* widget, QObject* owner);

}  // namespace tolvane
