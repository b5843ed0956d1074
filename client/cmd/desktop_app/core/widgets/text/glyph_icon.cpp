#include "core/widgets/text/glyph_icon.h"

#include "core/theme/app_icons.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include <cmath>

namespace tolvane {

namespace {

constexpr double kButtonGlyphSize = 18;
constexpr double kDisabledOpacity = 0.38;

} // namespace

QPixmap glyphPixmap(const QString& glyph, double size, const QColor& color, qreal ratio)
{
    return iconFontGlyphPixmap(glyph, size, color, ratio);
}

void setButtonGlyph(QPushButton* button, const QString& glyph, ColorFn color)
{
    button->setIconSize(QSize(int(kButtonGlyphSize), int(kButtonGlyphSize)));
    watchTheme(button, [button, glyph, color] {
        const ThemeData& theme = themeOf(button);
        const qreal ratio = button->devicePixelRatioF();
        QIcon drawn(glyphPixmap(glyph, kButtonGlyphSize, color ? color(theme) : buttonForegroundOf(button), ratio));
        QColor disabled = theme.colorScheme.onSurface;
        disabled.setAlphaF(kDisabledOpacity);
        drawn.addPixmap(glyphPixmap(glyph, kButtonGlyphSize, disabled, ratio), QIcon::Disabled);
        button->setIcon(drawn);
    });
}

QLabel* glyphLabel(const QString& glyph, double size, ColorFn color, const QString& key)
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

void themedGlyphIcon(QWidget* widget, const QString& glyph, double size, ColorFn color,
                     std::function<void(const QIcon& icon)> set)
{
    themedGlyphIcon(widget, nullptr, glyph, size, std::move(color), std::move(set));
}

void themedGlyphIcon(QWidget* widget, QObject* owner, const QString& glyph, double size, ColorFn color,
                     std::function<void(const QIcon& icon)> set)
{
    watchTheme(widget, owner, [widget, glyph, size, color = std::move(color), set = std::move(set)] {
        set(QIcon(glyphPixmap(glyph, size, color(themeOf(widget)), widget->devicePixelRatioF())));
    });
}

void setTabGlyph(QTabBar* tabs, int index, const QString& glyph, double size, ColorFn color)
{
    themedGlyphIcon(tabs, glyph, size, std::move(color), [tabs, index](const QIcon& icon) { tabs->setTabIcon(index, icon); });
}

} // namespace tolvane
