/*
 * Draws a glyph and a text in one tone, all settled in the constructor from the report and the
 * selectable flag. Whether onOpen_ is set is the one switch for being clickable: both the hand
 * cursor and the release handler go by it.
 */
#include "features/skills/picker/skill_dependency_badge.h"

#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace tolvane {

// look_ has to stay declared before text_, which is initialised from it. Without a report the
// callback is dropped, so the badge is inert even if the caller passed one.
SkillDependencyBadge::SkillDependencyBadge(const brivanta::facade::llm::SkillDependencyInspection* inspection,
    bool selectable, std::function<void()> onOpen, QWidget* parent)
    : QWidget(parent)
    , look_(skillDependencyBadgeLook(inspection, selectable))
    , text_(look_.label.text())
    , onOpen_(inspection ? std::move(onOpen) : std::function<void()>())
{
    setObjectName(QStringLiteral("llm_skill_dependency_badge"));
    setToolTip(text_);
    setAccessibleName(text_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (onOpen_)
        setCursor(Qt::PointingHandCursor);
}

QFont SkillDependencyBadge::badgeFont() const
{
    QFont small = font();
    small.setPointSizeF(kFontSize);
    return small;
}

QColor SkillDependencyBadge::toneColor() const
{
    const ThemeData& theme = themeOf(this);
    switch (look_.tone) {
    case SkillBadgeTone::error:
        return theme.colorScheme.error;
    case SkillBadgeTone::tertiary:
        return theme.colorScheme.tertiary;
    case SkillBadgeTone::success:
        return statusVisualOf(theme).success;
    case SkillBadgeTone::muted:
        // Leaves the switch for the shared return below, which also covers a value outside the
        // enum.
        break;
    }
    return theme.colorScheme.onSurfaceVariant;
}

QSize SkillDependencyBadge::sizeHint() const
{
    const QFontMetrics metrics(badgeFont());
    // A text 40 wide gives 12 + 3 + 40 = 55; the text is not elided here, so a long label widens
    // the badge.
    return {int(kIconSize) + kGap + metrics.horizontalAdvance(text_), qMax(int(kIconSize), metrics.height())};
}

void SkillDependencyBadge::paintEvent(QPaintEvent*)
{
    const QColor color = toneColor();
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    QPixmap icon = glyphPixmap(look_.label.glyph, kIconSize, color, ratio);
    painter.drawPixmap(QPointF(0, (height() - kIconSize) / 2.0), icon);
    painter.setPen(color);
    painter.setFont(badgeFont());
    painter.drawText(rect().adjusted(int(kIconSize) + kGap, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text_);
}

void SkillDependencyBadge::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must still be inside the badge, so pressing it and dragging off before letting
    // go opens nothing.
    if (onOpen_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        onOpen_();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace tolvane
