#pragma once

// The design system's buttons, drawn by the theme's style sheet (theme_style_sheet.h) through
// their "variant" property, so they follow theme changes like every other themed control:
//
//   auto* next = appButton(ButtonVariant::filled, tr("onboarding.next", "下一步"), "onboarding_next");
//   setButtonIcon(next, AppIcon::arrowForward, IconPlacement::trailing);
//   auto* pick = appIconButton(IconButtonVariant::tonal, "folder", tr(...), "storage_setup_pick_directory");

#include "core/theme/app_icons.h"

#include <QColor>
#include <QString>

class QAbstractButton;
class QPushButton;
class QToolButton;
class QWidget;

namespace tolvane {

struct ThemeData;

// filterChip: a checkable chip, tinted while checked.
enum class ButtonVariant { filled, tonal, elevated, outlined, text, danger, filterChip };
enum class IconButtonVariant { standard, filled, tonal };
enum class IconPlacement { leading, trailing };

// The "variant" property value of a variant.
QString variantName(ButtonVariant variant);
QString variantName(IconButtonVariant variant);

// A labelled button of a variant with its automation key; a screen reader speaks the label it
// shows, whatever it is set to later.
QPushButton* appButton(ButtonVariant variant, const QString& label, const QString& key = {},
                       QWidget* parent = nullptr);
// Turns an existing button into one of a variant, restyled at once if it is already shown.
void setButtonVariant(QPushButton* button, ButtonVariant variant);
// Another label for a button of appButton, shown and spoken.
void setButtonLabel(QPushButton* button, const QString& label);
// An icon beside the label, in the variant's label colour of the theme in force (and again on
// every theme change); trailing puts it after the label ("下一步 →").
void setButtonIcon(QPushButton* button, AppIcon icon, IconPlacement placement = IconPlacement::leading);
// The label colour of a button variant in a theme.
QColor buttonForeground(ButtonVariant variant, const ThemeData& theme);
// The label colour of a button in the theme in force: its variant's, or its palette's button text.
QColor buttonForegroundOf(const QAbstractButton* button);

// The accessible name of an icon-only button: its tooltip, else the name of a common glyph
// ("more_vert": "更多操作"), never the glyph's own name.
QString iconButtonName(const QString& glyph, const QString& tooltip);

// A round icon-only button showing a Material Icons glyph; the tooltip is its accessible name.
QToolButton* appIconButton(IconButtonVariant variant, const QString& glyph, const QString& tooltip,
                           const QString& key = {}, QWidget* parent = nullptr);
// Another glyph and tooltip for such a button, in place (a lock that opens).
void setIconButtonGlyph(QToolButton* button, const QString& glyph, const QString& tooltip);
// Turns such a button into one of another variant, sized and restyled at once (a toggle shown filled while on).
void setIconButtonVariant(QToolButton* button, IconButtonVariant variant);

}  // namespace tolvane
