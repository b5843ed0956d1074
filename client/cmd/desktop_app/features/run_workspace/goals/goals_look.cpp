#include "features/run_workspace/goals/goals_look.h"

#include "core/theme/app_icons.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/theme_watch.h"

#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

constexpr double kButtonGlyphSize = 18;
constexpr double kDisabledOpacity = 0.38;

QString css(const QColor& color)
{
    return color.name(QColor::HexArgb);
}

QPixmap glyphPixmap(const QString& glyph, double size, const QColor& color, qreal ratio)
{
    const int edge = qMax(1, int(std::ceil(size * ratio)));
    QPixmap pixmap(edge, edge);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(iconFont(size));
    painter.setPen(color);
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, glyph);
    return pixmap;
}

} // namespace

void applyGoalInputLook(QWidget* field)
{
    field->setAttribute(Qt::WA_StyledBackground);
    watchTheme(field, [field] {
        const ThemeData& theme = themeOf(field);
        const auto& input = theme.components.input;
        // Outlined like the themed text fields beside it, which draw their own outline.
        const QColor fill = input.fill.alpha() > 0 ? input.fill : theme.colorScheme.surface;
        const BorderSide border{theme.colorScheme.outline, 1};
        const QString type = QString::fromLatin1(field->metaObject()->className());
        field->setStyleSheet(QStringLiteral("%1 { background: %2; color: %3; border-radius: %4px; padding: %5px %6px; "
                                            "border: %7px solid %8; }")
                                 .arg(type, css(fill), css(theme.colorScheme.onSurface))
                                 .arg(input.radius)
                                 .arg(input.paddingVertical / 2)
                                 .arg(input.paddingHorizontal - 1)
                                 .arg(border.width)
                                 .arg(css(border.color)));
    });
}

void setGoalButtonGlyph(QPushButton* button, const QString& glyph)
{
    button->setIconSize(QSize(int(kButtonGlyphSize), int(kButtonGlyphSize)));
    watchTheme(button, [button, glyph] {
        const ThemeData& theme = themeOf(button);
        const qreal ratio = button->devicePixelRatioF();
        QIcon drawn(glyphPixmap(glyph, kButtonGlyphSize, buttonForegroundOf(button), ratio));
        QColor disabled = theme.colorScheme.onSurface;
        disabled.setAlphaF(kDisabledOpacity);
        drawn.addPixmap(glyphPixmap(glyph, kButtonGlyphSize, disabled, ratio), QIcon::Disabled);
        button->setIcon(drawn);
    });
}

QLabel* goalGlyphLabel(const QString& glyph, double size, ColorFn color, const QString& key)
{
    auto* label = new QLabel;
    if (!key.isEmpty())
        label->setObjectName(key);
    label->setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    watchTheme(label, [label, glyph, size, color] {
        label->setPixmap(glyphPixmap(glyph, size, color(themeOf(label)), label->devicePixelRatioF()));
    });
    return label;
}

void fitGoalDialogScroll(QScrollArea* scroll, QWidget* parent, double heightFactor)
{
    if (QLayout* layout = scroll->widget()->layout()) {
        layout->invalidate();
        layout->activate();
    }
    const int wanted = scroll->widget()->sizeHint().height();
    const int limit = parent ? int(windowSizeOf(parent).height() * heightFactor) : wanted;
    scroll->setFixedHeight(std::min(wanted, limit));
}

QScrollArea* goalDialogScroll(QWidget* form, QWidget* parent, double heightFactor)
{
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(form);
    fitGoalDialogScroll(scroll, parent, heightFactor);
    return scroll;
}

} // namespace tolvane
