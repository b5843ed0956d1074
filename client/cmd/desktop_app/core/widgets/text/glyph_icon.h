#pragma once

// Icons of the icon font by glyph name, for buttons and rows whose symbols
// (compress, preview, flag, forum, mail ...) have no role of their own in AppIcon.
//
//   setButtonGlyph(compact, QStringLiteral("compress"));
//   row->addWidget(glyphLabel(QStringLiteral("flag"), 24, primary));

#include "core/widgets/text/themed_text.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>

class QLabel;
class QAbstractButton;
class QPushButton;
class QTabBar;

namespace tolvane {

// A glyph drawn at `size` in `color`, for a screen of `ratio` device pixels per point.
QPixmap glyphPixmap(const QString& glyph, double size, const QColor& color, qreal ratio = 1.0);

// Leading icon of a push button in its label's colour (or `color`), greyed when disabled;
// follows the theme. Called again, it draws the new glyph in place of the one before.
void setButtonGlyph(QPushButton* button, const QString& glyph, ColorFn color = {});
// The icon setButtonGlyph draws, in the theme in force where `button` is: for a button that
// draws its glyph itself (one that shows a busy mark in its place for a while).
QIcon buttonGlyphIcon(const QAbstractButton* button, const QString& glyph, const ColorFn& color = {});

// A glyph on its own, in a colour of the theme.
QLabel* glyphLabel(const QString& glyph, double size, ColorFn color, const QString& key = {});
// Another glyph or colour for a label of glyphLabel, in place (a status that changes).
void setLabelGlyph(QLabel* label, const QString& glyph, ColorFn color);

// Hands `set` the glyph as an icon in a colour of the theme where `widget` lives, once the widget
// is placed in its window and again on every theme change: for the icons of tabs, actions and
// tool buttons, which keep a picture rather than a colour.
//
//   themedGlyphIcon(tabs, QStringLiteral("dns"), 18, onSurfaceVariant(), [tabs](const QIcon& icon) { tabs->setTabIcon(0, icon); });
void themedGlyphIcon(QWidget* widget, const QString& glyph, double size, ColorFn color,
                     std::function<void(const QIcon& icon)> set);
// The same for a `set` that reaches `owner` (an action the widget does not own): it is no longer
// called once `owner` is gone, as watchTheme(widget, owner, ...) says.
//
//   themedGlyphIcon(edit, clear_, QStringLiteral("close"), 18, onSurfaceVariant(), [clear = clear_](const QIcon& icon) { clear->setIcon(icon); });
void themedGlyphIcon(QWidget* widget, QObject* owner, const QString& glyph, double size, ColorFn color,
                     std::function<void(const QIcon& icon)> set);
// The icon of tab `index` so.
void setTabGlyph(QTabBar* tabs, int index, const QString& glyph, double size, ColorFn color);

} // namespace tolvane
