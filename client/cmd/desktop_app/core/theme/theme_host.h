#pragma once

// Applies the theme to a window and tells views which theme is in force. The host watches the
// mode and family choices, builds the light and dark themes of the family from the seed, picks
// one by the mode (the platform's brightness for `system`) and moves to it in one step: it
// restyles the window (palette, style sheet, font) once and emits `themeChanged`.
//
// Views find the theme with `ThemeHost::of(widget)`: the host of the nearest ancestor window or
// scope, or the default minimal light theme outside any host. A scope is a widget outside the
// host's window that shows the host's theme all the same (a dialog laid over the top-level window,
// above the view that carries the host).
//
// The host that follows the user's choices is the app's own: it also sets the application
// palette, so that windows Qt builds by itself (file dialogs, message boxes) paint their surfaces
// in the theme whose text colours the window's style sheet hands down to them.

#include "core/theme/app_theme.h"

#include <QList>
#include <QPalette>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace tolvane {

class ThemeModeNotifier;
class ThemeSheetRegions;
class ThemeFamilyNotifier;

class ThemeHost : public QObject {
    Q_OBJECT

public:
    // A host with a fixed theme (previews, tests, the gallery).
    ThemeHost(QWidget* window, ThemeData theme);
    // A host that follows the user's choices.
    ThemeHost(QWidget* window, ThemeModeNotifier* mode, ThemeFamilyNotifier* family,
              QRgb seed = defaultThemeSeedColor);

    ~ThemeHost() override;

    const ThemeData& theme() const { return current_; }
    // Moves to a theme in one step (see theme_host.cpp).
    void setTheme(ThemeData target);
    // Under reduced motion every change of choice applies at once.
    void setReducedMotion(bool reduced) { reducedMotion_ = reduced; }
    bool reducedMotion() const { return reducedMotion_; }

    // Makes `widget` and its children read and show this host's theme, now and on every change,
    // until either of them is gone.
    void extendTo(QWidget* widget);

    // From now on the theme's style sheet is set on the parts of the window around its page
    // stacks instead of on the window, so that a switch restyles a hidden page when it is shown
    // (see theme_sheet_regions.h). Called before the window's content is built: a widget that was
    // polished under a sheet keeps the palette it had then once the sheet is taken off it.
    void splitSheet();
    // Marks `widget` (a page stack, or the widget the pages will be built in): it and the widgets
    // above it carry no sheet, its children do. A widget marked before it is placed in the window
    // takes its place in the split on arrival.
    static void splitSheetAt(QWidget* widget);
    // The split's parts, once splitSheet() ran; none before.
    ThemeSheetRegions* sheetRegions() const;

    static const ThemeData& of(const QWidget* widget);
    static ThemeHost* hostOf(const QWidget* widget);
    // The platform's brightness, read from the application palette as it was before any host set
    // its own.
    static bool systemIsDark();

signals:
    void themeChanged();

private:
    void attach(QWidget* window);
    void rebuildFromChoices();
    void applyCurrent();

    QPointer<QWidget> window_;
    QList<QPointer<QWidget>> scopes_;
    // Set once the window's sheet is split around its page stacks.
    QPointer<ThemeSheetRegions> regions_;
    ThemeModeNotifier* mode_ = nullptr;
    ThemeFamilyNotifier* family_ = nullptr;
    QRgb seed_ = defaultThemeSeedColor;
    bool reducedMotion_ = false;
    // Set by the host that follows the choices: the application palette it replaced.
    std::optional<QPalette> replacedApplicationPalette_;
    ThemeData current_;
};

}  // namespace tolvane
