/*
 * Keeps a count and sizes, places and paints the pill for it. An inline badge leaves its position
 * to the layout, while a corner badge sets its own geometry whenever the count or the size of its
 * parent changes. Size and painting both start from the same text and font, so the pill fits what
 * is drawn.
 */
#include "core/widgets/feedback/count_badge.h"

#include "core/theme/theme_style_sheet.h"
#include "core/widgets/theme/theme_context.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace tolvane {

namespace {

constexpr int kCornerLimit = 100;

} // namespace

CountBadge::CountBadge(BadgePlacement placement, QWidget* parent) : QWidget(parent), placement_(placement)
{
    if (placement_ == BadgePlacement::corner) {
        setObjectName(QStringLiteral("corner_count_badge"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        if (parent)
            parent->installEventFilter(this);
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // An explicit hide keeps the badge hidden when its parent is shown, until a positive count
    // arrives.
    hide();
}

QString CountBadge::cornerText(int count)
{
    return count >= kCornerLimit ? QStringLiteral("99+") : QString::number(count);
}

QString CountBadge::text() const
{
    return placement_ == BadgePlacement::corner ? cornerText(count_) : QString::number(count_);
}

void CountBadge::setCount(int count)
{
    count_ = count;
    // An inline badge needs a parent before a positive count is set, or it is shown as a window of
    // its own.
    setVisible(count > 0);
    updateGeometry();
    if (placement_ == BadgePlacement::corner)
        place();
    update();
}

// The theme's text face: the buttons a badge sits on draw their glyph in the icon font, which
// has no digits.
QFont CountBadge::badgeFont() const
{
    QFont font = appFont(themeOf(this));
    font.setPointSizeF(kPointSize);
    font.setBold(true);
    return font;
}

QSize CountBadge::sizeHint() const
{
    const QFontMetrics metrics(badgeFont());
    const int height = std::max(kMinimumDiameter, metrics.height());
    // The width never falls below the height, so a single digit sits in a circle; wider text
    // stretches it into a pill.
    return {std::max(height, metrics.horizontalAdvance(text()) + 2 * kPadding), height};
}

bool CountBadge::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void CountBadge::place()
{
    const QWidget* button = parentWidget();
    if (!button)
        return;
    const QSize size = sizeHint();
    // With a button 40 wide and a badge 16 wide, the left edge is 40 - 4 - 16 = 20.
    setGeometry(button->width() - kInset - size.width(), kInset, size.width(), size.height());
    raise();
}

void CountBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(statusVisual(this).error);
    // A layout may make the widget taller than its hint; the pill keeps its own height and is
    // centred, at 4 from the top for 16 in 24.
    const int height = std::min(this->height(), sizeHint().height());
    const QRectF pill(0, (this->height() - height) / 2.0, width(), height);
    painter.drawRoundedRect(pill, height / 2.0, height / 2.0);
    painter.setPen(themeOf(this).colorScheme.onError);
    painter.setFont(badgeFont());
    painter.drawText(pill, Qt::AlignCenter, text());
}

} // namespace tolvane
