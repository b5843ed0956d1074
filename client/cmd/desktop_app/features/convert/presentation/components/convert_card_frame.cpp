/*
 * Paints the rounded card, plain or tinted. The widget and the views that paint their own tiles
 * share paintCard(), so both look alike. The tint is kept as a function and asked at each paint,
 * so it follows the theme.
 */
#include "features/convert/presentation/components/convert_card_frame.h"

#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>

namespace tolvane {

namespace {

constexpr double kRadius = 12;
constexpr double kTintFill = 0.1;
constexpr double kTintBorder = 0.4;

}  // namespace

ConvertCardFrame::ConvertCardFrame(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, false);
}

void ConvertCardFrame::setTint(std::optional<QColor> tint)
{
    // A fixed colour is stored as a function too; std::nullopt becomes a function that returns
    // none, which paints the plain card.
    setTint([tint](const ThemeData&) { return tint; });
}

void ConvertCardFrame::setTint(std::function<std::optional<QColor>(const ThemeData&)> tint)
{
    tint_ = std::move(tint);
    update();
}

void ConvertCardFrame::paintCard(QPainter& painter, const QRectF& rect, const ThemeData& theme, std::optional<QColor> tint)
{
    // The tint replaces the card colour, so at 10 % fill the parent's background shows through.
    if (tint) {
        paintRoundedBox(painter, rect, kRadius, withAlpha(*tint, kTintFill), BorderSide{withAlpha(*tint, kTintBorder), 1});
        return;
    }
    paintRoundedBox(painter, rect, kRadius, cardColor(theme), BorderSide{dividerColor(theme), 1});
}

void ConvertCardFrame::paintEvent(QPaintEvent*)
{
    const auto& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // `tint_` is empty until setTint() is called, and calling an empty std::function throws.
    paintCard(painter, rect(), theme, tint_ ? tint_(theme) : std::nullopt);
}

}  // namespace tolvane
