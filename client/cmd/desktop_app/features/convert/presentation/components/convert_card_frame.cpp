#include "features/convert/presentation/components/convert_card_frame.h"

#include "features/image_tools/presentation/widgets/kit_style.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/rounded_box.h"
#include "core/widgets/theme_context.h"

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
    tint_ = tint;
    update();
}

void ConvertCardFrame::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    update();
}

void ConvertCardFrame::paintEvent(QPaintEvent*)
{
    const auto& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (tint_) {
        paintRoundedBox(painter, rect(), kRadius, withAlpha(*tint_, kTintFill), BorderSide{withAlpha(*tint_, kTintBorder), 1});
        return;
    }
    const QColor border = highlighted_ ? theme.colorScheme.primary : kit::dividerColor(theme);
    paintRoundedBox(painter, rect(), kRadius, kit::cardColor(theme), BorderSide{border, highlighted_ ? 2.0 : 1.0});
}

}  // namespace tolvane
