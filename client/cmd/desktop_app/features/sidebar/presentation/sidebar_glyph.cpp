/*
 * Draws an icon as label text in the icon font and colours it through a style sheet computed from
 * the current theme. The colour is kept as a function, so a theme change or a new glyph only has
 * to evaluate it again.
 */
#include "features/sidebar/presentation/sidebar_glyph.h"

#include "core/theme/app_icons.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

namespace tolvane {

SidebarGlyph::SidebarGlyph(const QString& glyph, double size, Colour colour, QWidget* parent)
    : QLabel(glyph, parent)
    , colour_(std::move(colour))
{
    setTextFormat(Qt::PlainText);
    setFont(iconFont(size));
    setFixedSize(qRound(size), qRound(size));
    setAlignment(Qt::AlignCenter);
    // Clicks pass through to the widget underneath, so a mark inside a row does not swallow the
    // row's tap.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    watchTheme(this, [this] { applyColour(); });
}

void SidebarGlyph::setGlyph(const QString& glyph, Colour colour)
{
    setText(glyph);
    colour_ = std::move(colour);
    applyColour();
}

void SidebarGlyph::applyColour()
{
    const QColor colour = colour_(themeOf(this));
    // HexArgb keeps the alpha: half-transparent red becomes #80ff0000.
    setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name(QColor::HexArgb)));
}

SidebarGlyph* sidebarGlyph(const QString& glyph, double size, SidebarGlyph::Colour colour)
{
    return new SidebarGlyph(glyph, size, std::move(colour));
}

} // namespace tolvane
