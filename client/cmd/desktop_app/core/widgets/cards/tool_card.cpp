/*
 * Draws a tool tile: the card paints its own rounded background, border and corner badge, while
 * child widgets in a column show the icon, title and description. Both constructors store the
 * texts first and then pass a finished icon widget to the shared layout step, which reads those
 * stored texts. Hover state comes from the base class and is read at paint time. A language switch
 * rewords the stored texts, which the accessible name, the painted badge and the catalogue search
 * all read.
 */
#include "core/widgets/cards/tool_card.h"

#include "core/i18n/translated_texts.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double radius = 12;
constexpr int padding = 16;
constexpr double iconSize = 28;
constexpr int badgeFontSize = 10;
constexpr int badgePadding = 4;
constexpr int badgeInset = 8;

}  // namespace

ToolCard::ToolCard(AppIcon icon, const QString& title, const QString& description,
                   std::function<void()> onTap, const QString& key, double width, QWidget* parent)
    : TappableCard(std::move(onTap), parent), title_(title), description_(description)
{
    build(new IconLabel(icon, iconSize, [](const ThemeData& t) { return t.colorScheme.primary; }), key, width);
}

ToolCard::ToolCard(const QString& glyph, const QString& title, const QString& description,
                   std::function<void()> onTap, const QString& key, const QString& badge, double width,
                   QWidget* parent)
    : TappableCard(std::move(onTap), parent), title_(title), description_(description), badge_(badge)
{
    build(glyphLabel(glyph, iconSize, [](const ThemeData& t) { return t.colorScheme.primary; }), key, width);
}

void ToolCard::build(QWidget* icon, const QString& key, double width)
{
    // The texts come from the members, so a constructor has to fill them before it calls this.
    const QString title = title_;
    const QString description = description_;
    setObjectName(key);
    setAccessibleName(title);
    // The fraction is dropped, so 180.7 gives a card 180 wide. Only the width is fixed here; the
    // closing stretch takes up spare height below the description.
    setFixedWidth(int(width));
    auto* column = columnLayout(this, {padding, padding, padding, padding}, 0);
    column->addWidget(icon, 0, Qt::AlignLeft);
    column->addSpacing(12);
    column->addWidget(themedElidedLabel(title, 2, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700),
                                        QStringLiteral("tool_card_title")));
    column->addSpacing(4);
    column->addWidget(themedElidedLabel(description, 2, styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                                        QStringLiteral("tool_card_description")));
    column->addStretch(1);
}

void ToolCard::changeEvent(QEvent* event)
{
    // The base class sees every change event first; the language switch is handled on top of that,
    // not instead of it.
    TappableCard::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        title_ = TranslatedTexts::reworded(title_);
        description_ = TranslatedTexts::reworded(description_);
        badge_ = TranslatedTexts::reworded(badge_);
        setAccessibleName(title_);
        // The badge is painted rather than held in a label, so its new wording shows only after a
        // repaint.
        update();
    }
}

void ToolCard::paintEvent(QPaintEvent*)
{
    const auto& theme = themeOf(this);
    const bool dark = theme.isDark();
    const QColor fill = dark ? theme.components.card.fill : theme.colorScheme.surfaceContainerLowest;
    const BorderSide border{withAlpha(theme.colorScheme.outlineVariant, dark ? 0.3 : 0.5), 1};
    QPainter painter(this);
    // Hovering blends the fill halfway towards the theme's hover colour; the border stays the
    // same.
    paintRoundedBox(painter, rect(), radius, hovered() ? lerpColor(fill, theme.hoverColor, 0.5) : fill,
                    border);
    if (!badge_.isEmpty()) {
        QFont font = painter.font();
        font.setPixelSize(badgeFontSize);
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        const int textWidth = QFontMetrics(font).horizontalAdvance(badge_);
        // The box is measured from the right edge and grows leftwards with the text. On a card 180
        // wide with text 30 wide, it starts at 180 - 8 - 30 - 8 = 134, is 38 wide and so ends 8
        // short of the edge. Its height is 10 + 8 = 18, and half of that as radius gives round
        // ends.
        const QRectF box(width() - badgeInset - textWidth - 2 * badgePadding, badgeInset,
                         textWidth + 2 * badgePadding, badgeFontSize + 2 * badgePadding);
        paintRoundedBox(painter, box, box.height() / 2, theme.colorScheme.tertiaryContainer);
        painter.setPen(theme.colorScheme.onTertiaryContainer);
        painter.drawText(box, Qt::AlignCenter, badge_);
    }
}

}  // namespace tolvane
