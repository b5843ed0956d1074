/*
 * Draws one readiness check as a rounded, tinted tile with an icon beside a title and a detail
 * line. New data enters through setItem, which stores the item, rewrites the labels and asks for a
 * repaint; paintEvent then reads the stored level again for the background. Both take their hue
 * from levelColor, so icon, fill and border agree.
 */
#include "features/onboarding/presentation/widgets/core_readiness_tile.h"

#include "core/i18n/joined_text.h"
#include "core/theme/app_icons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "features/onboarding/presentation/widgets/core_readiness_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr double kReadinessTileRadius = 10;
constexpr double kFill = 0.09;
constexpr double kBorder = 0.35;
constexpr int kIconSize = 18;

// The switch has no default, so a compiler that checks enum switches can point out a level left
// out here. A value outside the named ones gives an empty glyph name.
QString levelGlyph(CoreReadinessLevel level)
{
    switch (level) {
    case CoreReadinessLevel::loading:
        return QStringLiteral("hourglass_top");
    case CoreReadinessLevel::ready:
        return QStringLiteral("check_circle_outline");
    case CoreReadinessLevel::advisory:
        return QStringLiteral("info_outline");
    case CoreReadinessLevel::actionRequired:
        return QStringLiteral("settings");
    case CoreReadinessLevel::authenticationRequired:
        return QStringLiteral("login");
    case CoreReadinessLevel::unavailable:
        return QStringLiteral("sync_problem");
    }
    return {};
}
}  // namespace

// Builds the labels without text; they stay blank until the first setItem call.
CoreReadinessTile::CoreReadinessTile(CoreReadinessKind kind, QWidget* parent)
    : QWidget(parent), item_{kind}, icon_(new QLabel), title_(new QLabel), detail_(new QLabel)
{
    setObjectName(coreReadinessKey(kind));
    title_->setTextFormat(Qt::PlainText);
    detail_->setTextFormat(Qt::PlainText);
    // An explicit minimum of 1 replaces the label's own size hint, so a long text can't keep the
    // tile wide. Zero would count as unset.
    title_->setMinimumWidth(1);
    detail_->setMinimumWidth(1);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    icon_->setFont(iconFont(kIconSize));
    auto* texts = columnLayout(2);
    texts->addWidget(title_);
    texts->addWidget(detail_);
    auto* row = rowLayout(this, {12, 8, 12, 8}, 8);
    row->addWidget(icon_);
    row->addLayout(texts, 1);
}

QColor CoreReadinessTile::levelColor() const
{
    const auto& scheme = themeOf(this).colorScheme;
    switch (item_.level) {
    case CoreReadinessLevel::ready:
        return tertiaryOrSecondary(themeOf(this));
    case CoreReadinessLevel::advisory:
        return scheme.secondary;
    case CoreReadinessLevel::unavailable:
        return scheme.error;
    default:
        return scheme.primary;
    }
}

void CoreReadinessTile::setItem(const CoreReadinessItem& item)
{
    item_ = item;
    const QString title = coreReadinessTitle(item.kind);
    const QString detail = coreReadinessDetail(item);
    // The floor of 40 leaves room for some text when the label has next to no width: at 1 px wide,
    // the title is still cut for 40 px.
    title_->setText(title_->fontMetrics().elidedText(title, Qt::ElideRight, qMax(40, title_->width())));
    detail_->setText(detail);
    detail_->setToolTip(detail);
    icon_->setText(levelGlyph(item.level));
    icon_->setStyleSheet(QStringLiteral("color: %1;").arg(levelColor().name()));
    detail_->setStyleSheet(QStringLiteral("color: %1;").arg(themeOf(this).colorScheme.onSurfaceVariant.name()));
    // Uses the full title, not the shortened one on the label.
    setAccessibleName(joinedParts({title, detail}, QStringLiteral(" ")));
    update();
}

void CoreReadinessTile::paintEvent(QPaintEvent*)
{
    QColor fill = levelColor();
    // Copied before the alpha is set, so each colour gets its own opacity.
    QColor border = fill;
    fill.setAlphaF(kFill);
    border.setAlphaF(kBorder);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The 1 px outline is centred on the path. Inset by half a pixel, a 100 px wide tile strokes
    // from 0 to 100 and no edge is clipped.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kReadinessTileRadius, kReadinessTileRadius);
    painter.fillPath(shape, fill);
    painter.setPen(border);
    painter.drawPath(shape);
}

}  // namespace tolvane
