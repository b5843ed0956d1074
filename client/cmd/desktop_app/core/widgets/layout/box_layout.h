#pragma once

// Box layouts made with their margins and spacing in one call, the way nearly every panel of the
// app opens its rows and columns:
//
//   auto* row = rowLayout(card, {16, 12, 12, 12}, 12);
//   auto* column = columnLayout({0, 0, 0, 0}, 8); // no parent yet: added to an outer layout later
//   auto* body = columnLayout(this, kBodyMargins); // the style's own spacing
//   auto* texts = columnLayout(2);                  // the style's own margins
//   auto* pair = boxLayout(QBoxLayout::LeftToRight, host, {0, 0, 0, 0}, 16); // turned to a column when narrow
//
// Inline, so that a module of the frame (router, startup, shell) can use them without taking in
// the whole widget library.

#include <QHBoxLayout>
#include <QMargins>
#include <QVBoxLayout>

namespace tolvane {

// A spacing below zero leaves the spacing to the style, as a layout made without one has it.
inline constexpr int kStyleSpacing = -1;

namespace box_layout_detail {

template <typename Layout>
Layout* configured(Layout* layout, const QMargins& margins, int spacing)
{
    layout->setContentsMargins(margins);
    if (spacing >= 0) {
        layout->setSpacing(spacing);
    }
    return layout;
}

template <typename Layout>
Layout* spaced(Layout* layout, int spacing)
{
    layout->setSpacing(spacing);
    return layout;
}

} // namespace box_layout_detail

inline QHBoxLayout* rowLayout(QWidget* parent, const QMargins& margins, int spacing = kStyleSpacing)
{
    return box_layout_detail::configured(new QHBoxLayout(parent), margins, spacing);
}

inline QHBoxLayout* rowLayout(const QMargins& margins, int spacing = kStyleSpacing)
{
    return box_layout_detail::configured(new QHBoxLayout, margins, spacing);
}

inline QVBoxLayout* columnLayout(QWidget* parent, const QMargins& margins, int spacing = kStyleSpacing)
{
    return box_layout_detail::configured(new QVBoxLayout(parent), margins, spacing);
}

inline QVBoxLayout* columnLayout(const QMargins& margins, int spacing = kStyleSpacing)
{
    return box_layout_detail::configured(new QVBoxLayout, margins, spacing);
}

// A box whose direction the owner turns later (a row that stands as a column when narrow).
inline QBoxLayout* boxLayout(QBoxLayout::Direction direction, QWidget* parent, const QMargins& margins,
                             int spacing = kStyleSpacing)
{
    return box_layout_detail::configured(new QBoxLayout(direction, parent), margins, spacing);
}

inline QBoxLayout* boxLayout(QBoxLayout::Direction direction, const QMargins& margins, int spacing = kStyleSpacing)
{
    return box_layout_detail::configured(new QBoxLayout(direction), margins, spacing);
}

// Only the spacing given; the margins stay the style's.
inline QHBoxLayout* rowLayout(QWidget* parent, int spacing)
{
    return box_layout_detail::spaced(new QHBoxLayout(parent), spacing);
}

inline QHBoxLayout* rowLayout(int spacing)
{
    return box_layout_detail::spaced(new QHBoxLayout, spacing);
}

inline QVBoxLayout* columnLayout(QWidget* parent, int spacing)
{
    return box_layout_detail::spaced(new QVBoxLayout(parent), spacing);
}

inline QVBoxLayout* columnLayout(int spacing)
{
    return box_layout_detail::spaced(new QVBoxLayout, spacing);
}

inline QBoxLayout* boxLayout(QBoxLayout::Direction direction, int spacing)
{
    return box_layout_detail::spaced(new QBoxLayout(direction), spacing);
}

} // namespace tolvane
