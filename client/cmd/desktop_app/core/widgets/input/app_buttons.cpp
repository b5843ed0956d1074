#include "core/widgets/input/app_buttons.h"

#include "core/i18n/tr_literal.h"

#include "core/theme/theme_style_sheet.h"
#include "core/widgets/input/push_button_accessible.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace tolvane {

namespace {
constexpr double kButtonIconSize = 18;
constexpr double kIconButtonGlyphSize = 20;
constexpr int kIconButtonSize = 40;
// A filled or tonal icon button is a 40-wide circle inside the room its sheet gives it, 44 in
// every theme (the circle and a ring of 2 around it): its box is that, so that a row lays it out
// where it is drawn, rather than 40 wide and pushed 2 past its place.
constexpr int kFilledIconButtonBox = 44;
}  // namespace

QString variantName(ButtonVariant variant)
{
    switch (variant) {
    case ButtonVariant::filled:
        return QStringLiteral("filled");
    case ButtonVariant::tonal:
        return QStringLiteral("tonal");
    case ButtonVariant::elevated:
        return QStringLiteral("elevated");
    case ButtonVariant::outlined:
        return QStringLiteral("outlined");
    case ButtonVariant::text:
        return QStringLiteral("text");
    case ButtonVariant::danger:
        return QStringLiteral("danger");
    case ButtonVariant::filterChip:
        return QStringLiteral("filterChip");
    }
    return {};
}

QString variantName(IconButtonVariant variant)
{
    switch (variant) {
    case IconButtonVariant::standard:
        return QStringLiteral("standard");
    case IconButtonVariant::filled:
        return QStringLiteral("filled");
    case IconButtonVariant::tonal:
        return QStringLiteral("tonal");
    }
    return {};
}

QPushButton* appButton(ButtonVariant variant, const QString& label, const QString& key, QWidget* parent)
{
    auto* button = new QPushButton(label, parent);
    setButtonVariant(button, variant);
    if (!key.isEmpty()) {
        button->setObjectName(key);
    }
    // No accessible name of its own: a button is spoken by the text it shows, so a later label
    // ("导入 3 个文件" after "导入 0 个文件") is what a screen reader says too.
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void setIconButtonGlyph(QToolButton* button, const QString& glyph, const QString& tooltip)
{
    button->setText(glyph);
    button->setToolTip(tooltip);
    button->setAccessibleName(iconButtonName(glyph, tooltip));
}

void setButtonVariant(QPushButton* button, ButtonVariant variant)
{
    // A chip is chosen by a screen reader's toggle as by a click; installed before anything asks
    // how the button is spoken, in a test as in the app.
    installPushButtonAccessible();
    const QVariant name = variantName(variant);
    if (button->property(variantProperty) == name) {
        return;
    }
    button->setProperty(variantProperty, name);
    button->setProperty("buttonVariant", static_cast<int>(variant));
    // A button already styled takes its new look at once: the sheet reads the property at a polish.
    if (button->testAttribute(Qt::WA_WState_Polished)) {
        button->style()->unpolish(button);
        button->style()->polish(button);
        button->update();
    }
}

void setButtonLabel(QPushButton* button, const QString& label)
{
    button->setText(label);
}

QColor buttonForeground(ButtonVariant variant, const ThemeData& theme)
{
    const auto& scheme = theme.colorScheme;
    const auto& components = theme.components;
    switch (variant) {
    case ButtonVariant::filled:
        return components.filledButton.foreground.value_or(scheme.onPrimary);
    case ButtonVariant::tonal:
        return scheme.onSecondaryContainer;
    case ButtonVariant::elevated:
        return components.elevatedButton.foreground.value_or(scheme.primary);
    case ButtonVariant::outlined:
        return components.outlinedButton.foreground.value_or(scheme.primary);
    case ButtonVariant::text:
        return components.textButton.foreground.value_or(scheme.primary);
    case ButtonVariant::danger:
        return scheme.onError;
    case ButtonVariant::filterChip:
        return scheme.onSurfaceVariant;
    }
    return scheme.onSurface;
}

QColor buttonForegroundOf(const QAbstractButton* button)
{
    const QVariant variant = button->property("buttonVariant");
    if (!variant.isValid()) {
        return button->palette().color(QPalette::ButtonText);
    }
    return buttonForeground(static_cast<ButtonVariant>(variant.toInt()), themeOf(button));
}

void setButtonIcon(QPushButton* button, AppIcon icon, IconPlacement placement)
{
    // Qt draws a push button's icon before its label; mirrored, the icon follows the label.
    button->setLayoutDirection(placement == IconPlacement::trailing ? Qt::RightToLeft : Qt::LeftToRight);
    button->setIconSize(QSize(int(kButtonIconSize), int(kButtonIconSize)));
    watchTheme(button, [button, icon] {
        const ThemeData& theme = themeOf(button);
        QIcon drawn(iconPixmap(icon, kButtonIconSize, buttonForegroundOf(button), button->devicePixelRatioF()));
        QColor disabled = theme.colorScheme.onSurface;
        disabled.setAlphaF(0.38);
        drawn.addPixmap(iconPixmap(icon, kButtonIconSize, disabled, button->devicePixelRatioF()), QIcon::Disabled);
        button->setIcon(drawn);
    });
}

namespace {

// The spoken name of an icon-only button without a tooltip. Without one a screen reader reads the
// button's text, which is the glyph's name ("more_vert").
QString spokenNameOf(const QString& glyph)
{
    struct Name {
        const char* glyph;
        const char* key;
        const char* fallback;
    };
    static const Name names[] = {
        {"more_vert", "common.more_actions", "更多操作"}, {"more_horiz", "common.more_actions", "更多操作"},
        {"expand_more", "common.expand", "展开"},         {"expand_less", "common.collapse", "收起"},
        {"content_copy", "common.copy", "复制"},          {"close", "common.close", "关闭"},
        {"delete", "common.delete", "删除"},              {"delete_outline", "common.delete", "删除"},
        {"arrow_back", "common.back", "返回"},            {"refresh", "common.refresh", "刷新"},
    };
    for (const Name& name : names) {
        if (glyph == QLatin1String(name.glyph)) {
            return t(name.key, name.fallback);
        }
    }
    return {};
}

}  // namespace

QString iconButtonName(const QString& glyph, const QString& tooltip)
{
    return tooltip.isEmpty() ? spokenNameOf(glyph) : tooltip;
}

void setIconButtonVariant(QToolButton* button, IconButtonVariant variant)
{
    const QVariant name = variantName(variant);
    if (button->property(variantProperty) == name) {
        return;
    }
    button->setProperty(variantProperty, name);
    const int side = variant == IconButtonVariant::standard ? kIconButtonSize : kFilledIconButtonBox;
    button->setFixedSize(side, side);
    if (button->testAttribute(Qt::WA_WState_Polished)) {
        button->style()->unpolish(button);
        button->style()->polish(button);
        button->update();
    }
}

QToolButton* appIconButton(IconButtonVariant variant, const QString& glyph, const QString& tooltip,
                           const QString& key, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setProperty(variantProperty, variantName(variant));
    if (!key.isEmpty()) {
        button->setObjectName(key);
    }
    const int side = variant == IconButtonVariant::standard ? kIconButtonSize : kFilledIconButtonBox;
    button->setFixedSize(side, side);
    button->setFont(iconFont(kIconButtonGlyphSize));
    button->setText(glyph);
    button->setToolTip(tooltip);
    button->setAccessibleName(iconButtonName(glyph, tooltip));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace tolvane
