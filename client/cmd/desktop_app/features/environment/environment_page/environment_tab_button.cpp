/*
 * Paints a checkable tab by hand: icon, text, hover tint and the line under the selected tab. The
 * constructor fixes the height and lets the width stretch, and paintEvent() derives everything
 * else from the current size, checked state and theme, so no colour or position is stored.
 */
#include "features/environment/environment_page/environment_tab_button.h"

#include "core/labels/file_icon_utils.h"
#include "core/theme/app_icons.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>

namespace tolvane {

namespace {

constexpr double kIconSize = 16;
constexpr int kTextSize = 13;
constexpr int kHeight = 48;
constexpr int kIndicator = 2;
constexpr int kIconTextGap = 2;

} // namespace

EnvironmentTabButton::EnvironmentTabButton(const QString& text, EnvironmentTabIcon icon, QWidget* parent)
    : QAbstractButton(parent), icon_(std::move(icon))
{
    setText(text);
    setAccessibleName(text);
    // Without this setChecked() has no effect, and the tab could never be painted as selected.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize EnvironmentTabButton::sizeHint() const
{
    return {72, kHeight};
}

void EnvironmentTabButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const ThemeData& theme = themeOf(this);
    const QColor color = isChecked() ? theme.colorScheme.primary : theme.colorScheme.onSurfaceVariant;
    if (underMouse() && !isChecked()) {
        painter.fillRect(rect(), withAlpha(theme.colorScheme.onSurface, 0.04));
    }
    QFont textFont = font();
    textFont.setPixelSize(kTextSize);
    textFont.setWeight(isChecked() ? QFont::DemiBold : QFont::Normal);
    const QFontMetrics metrics(textFont);
    // Icon, gap and text are centred as one block. With a text height of 18 the block is 16 + 2 +
    // 18 = 36, so the icon starts at (48 - 36) / 2 = 6 and the text at 24.
    const double block = kIconSize + kIconTextGap + metrics.height();
    const double top = (height() - block) / 2;
    const QRectF iconBox((width() - kIconSize) / 2, top, kIconSize, kIconSize);
    painter.setPen(color);
    // A zero brandGlyph means the icon is in materialGlyph, which needs the other font.
    if (icon_.brandGlyph != 0) {
        painter.setFont(FileIconUtils::iconFont(kIconSize * 0.9));
        painter.drawText(iconBox, Qt::AlignCenter, QString::fromUcs4(&icon_.brandGlyph, 1));
    } else {
        painter.setFont(iconFont(kIconSize));
        painter.drawText(iconBox, Qt::AlignCenter, icon_.materialGlyph);
    }
    painter.setFont(textFont);
    painter.drawText(QRectF(0, top + kIconSize + kIconTextGap, width(), metrics.height()), Qt::AlignCenter, text());
    if (isChecked()) {
        painter.fillRect(QRectF(0, height() - kIndicator, width(), kIndicator), theme.colorScheme.primary);
    }
}

} // namespace tolvane
