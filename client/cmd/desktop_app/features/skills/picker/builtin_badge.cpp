/*
 * Paints a single rounded label whose word, font and width are worked out again on each call, so
 * measuring and painting agree without a cached copy. sizeHint() sets the width, shownText() cuts
 * the word to fit it, and paintEvent() draws the result in the theme's info colours.
 */
#include "features/skills/picker/builtin_badge.h"

#include "core/i18n/tr.h"
#include "core/widgets/theme/theme_context.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace tolvane {

BuiltinBadge::BuiltinBadge(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("llm_skill_builtin_badge"));
    setAccessibleName(label());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString BuiltinBadge::label()
{
    return tolvane::tr(QStringLiteral("skill.picker.builtin_badge"), QStringLiteral("内置"));
}

QFont BuiltinBadge::badgeFont() const
{
    QFont small = font();
    small.setPointSizeF(kFontSize);
    return small;
}

QSize BuiltinBadge::sizeHint() const
{
    const QFontMetrics metrics(badgeFont());
    // The text itself gets at most 56 - 2 * 4 = 48: a word 30 wide makes a badge of 38, while one
    // 70 wide is held at 56 and elided.
    const int width = qMin(kMaxWidth, metrics.horizontalAdvance(label()) + 2 * kPaddingX);
    return {width, metrics.height() + 2 * kPaddingY};
}

QString BuiltinBadge::shownText() const
{
    return QFontMetrics(badgeFont()).elidedText(label(), Qt::ElideRight, sizeHint().width() - 2 * kPaddingX);
}

void BuiltinBadge::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The new word may have another width, so the layout has to ask sizeHint() again.
    if (event->type() == QEvent::LanguageChange)
        updateGeometry();
}

void BuiltinBadge::paintEvent(QPaintEvent*)
{
    const StatusVisualTheme& status = statusVisual(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(status.infoSurface);
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.setPen(status.infoText);
    painter.setFont(badgeFont());
    painter.drawText(rect().adjusted(kPaddingX, 0, -kPaddingX, 0), Qt::AlignCenter, shownText());
}

} // namespace tolvane
