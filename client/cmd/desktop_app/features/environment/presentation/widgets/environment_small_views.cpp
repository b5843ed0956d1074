#include "features/environment/presentation/widgets/environment_small_views.h"

#include "core/labels/file_icon_utils.h"
#include "core/theme/color_lerp.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

constexpr int kHeaderGap = 12;
constexpr int kDescriptionGap = 4;
constexpr int kStatGap = 2;

QFont monospaceFont(double size, int weight)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setFamilies({QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(qMax(1, int(std::lround(size))));
    font.setWeight(QFont::Weight(weight));
    return font;
}

} // namespace

ColorFn environmentPrimary()
{
    return [](const ThemeData& theme) { return theme.colorScheme.primary; };
}

ColorFn environmentError()
{
    return [](const ThemeData& theme) { return theme.colorScheme.error; };
}

TextLookFn monoLook(double size, int weight, ColorFn color)
{
    return [size, weight, color](const ThemeData& theme) { return TextLook{monospaceFont(size, weight), color(theme)}; };
}

QLabel* environmentBoundLabel(const Follow& follow, EnvironmentText text, TextLookFn look, const QString& key)
{
    auto* label = themedLabel(QString(), std::move(look), key);
    bindText(label, follow, std::move(text));
    return label;
}

QWidget* environmentRow(const Follow& follow, EnvironmentText label, EnvironmentText value, int labelWidth, int gapBelow)
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 0, 0, gapBelow}, 0);
    auto* name = environmentBoundLabel(follow, std::move(label), styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 500));
    name->setFixedWidth(labelWidth);
    name->setWordWrap(false);
    line->addWidget(name, 0, Qt::AlignTop);
    auto* shown = environmentBoundLabel(follow, std::move(value), monoLook(13, 400, onSurfaceVariant()));
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(shown, 1);
    return row;
}

QLabel* environmentChip(const QString& text, double size)
{
    auto* chip = themedLabel(text, monoLook(size, 400, onSurfaceVariant()));
    chip->setWordWrap(false);
    return chip;
}

QWidget* environmentStat(const Follow& follow, EnvironmentText label, EnvironmentText value)
{
    auto* stat = new QWidget;
    auto* column = columnLayout(stat, {0, 0, 0, 0}, kStatGap);
    column->addWidget(environmentBoundLabel(follow, std::move(label), sizeLook(11, 400, onSurfaceVariant())));
    auto* shown = environmentBoundLabel(follow, std::move(value), monoLook(13, 500, onSurface()));
    shown->setWordWrap(false);
    column->addWidget(shown);
    return stat;
}

QLabel* environmentBadge(const QString& text, ColorFn color, double size, int weight, double fillOpacity,
    double borderOpacity, double radius, const QString& key)
{
    auto* badge = new QLabel(text);
    badge->setObjectName(key);
    badge->setTextFormat(Qt::PlainText);
    badge->setAlignment(Qt::AlignCenter);
    watchTheme(badge, [badge, color, size, weight, fillOpacity, borderOpacity, radius] {
        const QColor c = color(themeOf(badge));
        QFont font = badge->font();
        font.setPixelSize(int(std::lround(size)));
        font.setWeight(QFont::Weight(weight));
        badge->setFont(font);
        const QString border = borderOpacity > 0
            ? QStringLiteral("border: 1px solid %1;").arg(cssColor(withAlpha(c, borderOpacity)))
            : QStringLiteral("border: none;");
        badge->setStyleSheet(QStringLiteral("color: %1; background: %2; %3 border-radius: %4px; padding: 2px 6px;")
                                 .arg(cssColor(c), cssColor(withAlpha(c, fillOpacity)), border)
                                 .arg(radius));
    });
    return badge;
}

namespace {

// The glyph a label of faGlyph paints, kept on the label so that a theme change paints the one
// shown last.
constexpr char kGlyphProperty[] = "environment_glyph";

void paintGlyph(QLabel* label, double size, const ColorFn& color)
{
    const char32_t code = label->property(kGlyphProperty).value<uint>();
    const qreal ratio = label->devicePixelRatioF();
    QPixmap pixmap(int(std::ceil(size * ratio)), int(std::ceil(size * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(FileIconUtils::iconFont(size * 0.9));
    painter.setPen(color(themeOf(label)));
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QString::fromUcs4(&code, 1));
    painter.end();
    label->setPixmap(pixmap);
}

} // namespace

QLabel* faGlyph(char32_t code, double size, ColorFn color)
{
    auto* label = new QLabel;
    const int edge = int(std::ceil(size));
    label->setFixedSize(edge, edge);
    label->setProperty(kGlyphProperty, uint(code));
    watchTheme(label, [label, size, color] { paintGlyph(label, size, color); });
    return label;
}

QLabel* faGlyph(const Follow& follow, std::function<char32_t()> code, double size, ColorFn color)
{
    auto* label = faGlyph(code(), size, color);
    bindValue(label, follow, std::move(code), [size, color](QLabel* shown, char32_t now) {
        shown->setProperty(kGlyphProperty, uint(now));
        paintGlyph(shown, size, color);
    });
    return label;
}

namespace {

struct HeaderParts {
    QWidget* header;
    ElidedLabel* title;
    ElidedLabel* description;
    QToolButton* refresh;
};

HeaderParts makeHeader(QWidget* icon, const QString& title, const QString& description,
    const QString& refreshTooltip, std::function<void()> refresh, const QString& refreshKey)
{
    auto* header = new QWidget;
    auto* row = rowLayout(header, {0, 0, 0, 0}, 0);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addSpacing(kHeaderGap);
    auto* texts = columnLayout(kDescriptionGap);
    auto* heading = themedElidedLabel(title, 1, styleLook(&TextTheme::headlineSmall, onSurface(), 1.0, 700),
        QStringLiteral("environment_page_title"));
    texts->addWidget(heading);
    auto* subtitle = themedElidedLabel(description, 2, styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
        QStringLiteral("environment_page_description"));
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    auto* button = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), refreshTooltip,
        refreshKey.isEmpty() ? QStringLiteral("environment_refresh") : refreshKey);
    QObject::connect(button, &QToolButton::clicked, button, [refresh = std::move(refresh)] {
        if (refresh) {
            refresh();
        }
    });
    row->addWidget(button, 0, Qt::AlignVCenter);
    return {header, heading, subtitle, button};
}

} // namespace

QWidget* environmentHeader(QWidget* icon, const QString& title, const QString& description,
    const QString& refreshTooltip, std::function<void()> refresh, const QString& refreshKey)
{
    return makeHeader(icon, title, description, refreshTooltip, std::move(refresh), refreshKey).header;
}

QWidget* environmentHeader(QWidget* icon, const Follow& follow, EnvironmentText title, EnvironmentText description,
    EnvironmentText refreshTooltip, std::function<void()> refresh, const QString& refreshKey, std::function<bool()> canRefresh)
{
    const HeaderParts parts = makeHeader(icon, QString(), QString(), QString(), std::move(refresh), refreshKey);
    if (canRefresh) {
        bindEnabled(parts.refresh, follow, std::move(canRefresh));
    }
    bindText(parts.title, follow, std::move(title));
    bindText(parts.description, follow, std::move(description));
    bindValue(parts.refresh, follow, std::move(refreshTooltip),
        [](QToolButton* button, const QString& tooltip) {
            button->setToolTip(tooltip);
            button->setAccessibleName(iconButtonName(button->text(), tooltip));
        });
    return parts.header;
}

} // namespace tolvane
