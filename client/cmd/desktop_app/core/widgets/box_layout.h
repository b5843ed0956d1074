#pragma once

// Box layouts made with their margins and spacing in one call, the way nearly every panel of the
// app opens its rows and columns:
//
//   auto* row = rowLayout(card, {16, 12, 12, 12}, 12);
//   auto* column = columnLayout({0, 0, 0, 0}, 8); // no parent yet: added to an outer layout later
//   auto* body = columnLayout(this, kBodyMargins); // the style's own spacing
//   auto* texts = columnLayout(2);                  // the style's own margins

#include <QMargins>

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace tolvane {

// A spacing below zero leaves the spacing to the style, as a layout made without one has it.
inline constexpr int kStyleSpacing = -1;

QHBoxLayout* rowLayout(QWidget* parent, const QMargins& margins, int spacing = kStyleSpacing);
QHBoxLayout* rowLayout(const QMargins& margins, int spacing = kStyleSpacing);
QVBoxLayout* columnLayout(QWidget* parent, const QMargins& margins, int spacing = kStyleSpacing);
QVBoxLayout* columnLayout(const QMargins& margins, int spacing = kStyleSpacing);

// Only the spacing given; the margins stay the style's.
QHBoxLayout* rowLayout(QWidget* parent, int spacing);
QHBoxLayout* rowLayout(int spacing);
QVBoxLayout* columnLayout(QWidget* parent, int spacing);
QVBoxLayout* columnLayout(int spacing);

} // namespace tolvane
