#pragma once

// The small views the environment pages repeat: label/value rows, monospace chips and figures,
// badges, brand and solid glyphs of the icon font, and the header row of a page.
//
//   card->column()->addWidget(environmentRow(QStringLiteral("型号"), model, 120, 10));
//   list->addHeader(environmentHeader(faGlyph(kFaMicrochip, 24, environmentPrimary()), title, text, t("environment.refresh", "刷新"), refresh));

#include "core/widgets/binding/bound_part.h"
#include "core/widgets/text/themed_text.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace tolvane {

// A text worked out from the shown record, again on each change the page tells and on a switch of
// language (bindText).
using EnvironmentText = std::function<QString()>;

// Font Awesome code points of the glyphs the pages show.
inline constexpr char32_t kFaLinux = 0xf17c;
inline constexpr char32_t kFaApple = 0xf179;
inline constexpr char32_t kFaWindows = 0xf17a;
inline constexpr char32_t kFaDesktop = 0xf108;
inline constexpr char32_t kFaMicrochip = 0xf2db;
inline constexpr char32_t kFaCubes = 0xf1b3;
inline constexpr char32_t kFaHdd = 0xf0a0;
inline constexpr char32_t kFaTelevision = 0xf26c;
inline constexpr char32_t kFaFileText = 0xf0f6;

ColorFn environmentPrimary();
ColorFn environmentError();

// A monospace face at a size and weight.
TextLookFn monoLook(double size, int weight, ColorFn color);
// A themed label whose text follows `follow`.
QLabel* environmentBoundLabel(const Follow& follow, EnvironmentText text, TextLookFn look, const QString& key = {});
// The label (weight 500) in a box `labelWidth` wide, then the monospace value; `gapBelow` under it.
QWidget* environmentRow(const Follow& follow, EnvironmentText label, EnvironmentText value, int labelWidth, int gapBelow);
// A monospace text in the on-surface-variant colour.
QLabel* environmentChip(const QString& text, double size = 12);
// A small label above a monospace value.
QWidget* environmentStat(const Follow& follow, EnvironmentText label, EnvironmentText value);
// A text on its colour at `fillOpacity`, optionally bordered, in a rounded box.
QLabel* environmentBadge(const QString& text, ColorFn color, double size, int weight, double fillOpacity,
    double borderOpacity = 0, double radius = 4, const QString& key = {});
// A glyph of the brand and solid icon font.
QLabel* faGlyph(char32_t code, double size, ColorFn color);
// The same with the glyph following `follow`.
QLabel* faGlyph(const Follow& follow, std::function<char32_t()> code, double size, ColorFn color);
// The header row: icon, 12, title above its description, and the refresh button at the end.
QWidget* environmentHeader(QWidget* icon, const QString& title, const QString& description,
    const QString& refreshTooltip, std::function<void()> refresh, const QString& refreshKey = {});
// The same with its texts following `follow`; the refresh takes a press while `canRefresh` (when
// given) holds.
QWidget* environmentHeader(QWidget* icon, const Follow& follow, EnvironmentText title, EnvironmentText description,
    EnvironmentText refreshTooltip, std::function<void()> refresh, const QString& refreshKey = {},
    std::function<bool()> canRefresh = {});

} // namespace tolvane
