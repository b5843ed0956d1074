/*
 * Creates row and column layouts with margins and spacing already set. The overloads differ in
 * whether a parent widget is given and whether margins are; two templates do the shared work and
 * keep the concrete layout type for the caller. A layout made with a parent is installed on that
 * widget, while one made without belongs to the caller until it is added to another layout.
 */
#include "core/widgets/box_layout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tolvane {

namespace {

template <typename Layout>
Layout* configured(Layout* layout, const QMargins& margins, int spacing)
{
    layout->setContentsMargins(margins);
    // Zero is a real spacing and is set; only a negative one, such as kStyleSpacing, skips the
    // call.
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

} // namespace

QHBoxLayout* rowLayout(QWidget* parent, const QMargins& margins, int spacing)
{
    return configured(new QHBoxLayout(parent), margins, spacing);
}

QHBoxLayout* rowLayout(const QMargins& margins, int spacing)
{
    return configured(new QHBoxLayout, margins, spacing);
}

QVBoxLayout* columnLayout(QWidget* parent, const QMargins& margins, int spacing)
{
    return configured(new QVBoxLayout(parent), margins, spacing);
}

QVBoxLayout* columnLayout(const QMargins& margins, int spacing)
{
    return configured(new QVBoxLayout, margins, spacing);
}

QHBoxLayout* rowLayout(QWidget* parent, int spacing)
{
    return spaced(new QHBoxLayout(parent), spacing);
}

QHBoxLayout* rowLayout(int spacing)
{
    return spaced(new QHBoxLayout, spacing);
}

QVBoxLayout* columnLayout(QWidget* parent, int spacing)
{
    return spaced(new QVBoxLayout(parent), spacing);
}

QVBoxLayout* columnLayout(int spacing)
{
    return spaced(new QVBoxLayout, spacing);
}

} // namespace tolvane
