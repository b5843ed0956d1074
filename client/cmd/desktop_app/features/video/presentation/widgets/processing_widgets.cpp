/*
 * Builds small themed views out of glyphs, labels and nested layouts. Colours are handed over as
 * functions of the theme, or read from it while painting, instead of being fixed when a view is
 * built. The status mark restyles its two labels in place, while the settings card paints its own
 * frame and stacks its children in an inner column.
 */
#include "features/video/presentation/widgets/processing_widgets.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/divider_line.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QPainter>

namespace tolvane {

StatusIndicator::StatusIndicator(const QString& label, bool isActive, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("video_status_indicator"));
    setMaximumWidth(300);
    auto* row = rowLayout(this, {0, 0, 0, 0}, 6);
    glyph_ = glyphLabel(QStringLiteral("radio_button_unchecked"), 18, onSurfaceVariant());
    row->addWidget(glyph_);
    label_ = themedElidedLabel(label, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    row->addWidget(label_, 1);
    // Runs last because setActive() uses both labels; the unchosen look given above holds only
    // until this call.
    setActive(isActive);
}

void StatusIndicator::setActive(bool isActive)
{
    // Two different lambda types have no common type, so this arm is wrapped in ColorFn to let the
    // conditional choose between them.
    const ColorFn color = isActive ? ColorFn([](const ThemeData& t) { return statusVisualOf(t).success; }) : onSurfaceVariant();
    setLabelGlyph(glyph_, isActive ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), color);
    setThemedLook(label_, styleLook(&TextTheme::bodySmall, color, 1.0, isActive ? 600 : 400));
}

VideoSettingsSection::VideoSettingsSection(const QString& title, const QString& glyph, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("video_settings_section"));
    auto* column = columnLayout(this, {16, 16, 16, 16}, 12);
    auto* header = rowLayout(10);
    header->addWidget(glyphLabel(glyph, 20, [](const ThemeData& t) { return t.colorScheme.primary; }));
    header->addWidget(themedElidedLabel(title, 2, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)), 1);
    column->addLayout(header);
    QWidget* divider = dividerLine();
    divider->setObjectName(QStringLiteral("video_settings_divider"));
    column->addWidget(divider);
    // An inner column of its own, so children added through add() or body() stay below the header
    // and divider.
    body_ = columnLayout(12);
    column->addLayout(body_);
}

// The layout reparents the child to this card, which then deletes it with itself.
void VideoSettingsSection::add(QWidget* child)
{
    body_->addWidget(child);
}

void VideoSettingsSection::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ThemeData& theme = themeOf(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.colorScheme.outlineVariant, 1));
    painter.setBrush(theme.colorScheme.surface);
    // A 1 wide pen is centred on its path, so the half-pixel inset keeps the whole border inside:
    // at 100 wide the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// Returned without a parent, so the caller must place it in a layout or own it.
QWidget* selectVideoFirstPlaceholder(const QString& glyph, const QString& text)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("video_select_first"));
    auto* column = columnLayout(box, {16, 32, 16, 32}, 12);
    column->addWidget(glyphLabel(glyph, 64, [](const ThemeData& t) { return scaledAlpha(t.colorScheme.onSurfaceVariant, 0.35); }),
                      0, Qt::AlignHCenter);
    auto* label = themedLabel(text, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    label->setAlignment(Qt::AlignHCenter);
    column->addWidget(label);
    return box;
}

}  // namespace tolvane
