#include "features/notifications/presentation/bell/corner_count_badge.h"

#include "core/widgets/theme_context.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace tolvane {

namespace {

constexpr int kHorizontalPadding = 4;
constexpr int kBadgeLimit = 100;

QFont badgeFont(const QWidget* widget)
{
    QFont font = widget->font();
    font.setPointSizeF(CornerCountBadge::kPointSize);
    font.setBold(true);
    return font;
}

} // namespace

CornerCountBadge::CornerCountBadge(QWidget* button) : QWidget(button)
{
    setObjectName(QStringLiteral("corner_count_badge"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    button->installEventFilter(this);
    hide();
}

QString CornerCountBadge::text(int count)
{
    return count >= kBadgeLimit ? QStringLiteral("99+") : QString::number(count);
}

void CornerCountBadge::setCount(int count)
{
    count_ = count;
    setVisible(count > 0);
    place();
    update();
}

bool CornerCountBadge::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void CornerCountBadge::place()
{
    const QFontMetrics metrics(badgeFont(this));
    const int height = std::max(kMinimumDiameter, metrics.height());
    const int width = std::max(height, metrics.horizontalAdvance(text(count_)) + 2 * kHorizontalPadding);
    const QWidget* button = parentWidget();
    setGeometry(button->width() - kInset - width, kInset, width, height);
    raise();
}

void CornerCountBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(statusVisual(this).error);
    const QRectF box = rect();
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(themeOf(this).colorScheme.onError);
    painter.setFont(badgeFont(this));
    painter.drawText(box, Qt::AlignCenter, text(count_));
}

} // namespace tolvane
