#include "core/widgets/tool_page/tool_file_input_parts.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/gradient_icon_badge.h"
#include "core/widgets/theme/theme_context.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>

namespace tolvane::file_input {

void HookedWidget::paintEvent(QPaintEvent*)
{
    if (onPaint) {
        QPainter painter(this);
        onPaint(painter);
    }
}

void HookedWidget::enterEvent(QEnterEvent*)
{
    if (onHover) {
        onHover(true);
    }
}

void HookedWidget::leaveEvent(QEvent*)
{
    if (onHover) {
        onHover(false);
    }
}

void StageScaleEffect::setScale(double scale)
{
    scale_ = scale;
    updateBoundingRect();
    update();
}

QRectF StageScaleEffect::boundingRectFor(const QRectF& rect) const
{
    const QSizeF size = rect.size() * std::max(1.0, scale_);
    return QRectF(rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void StageScaleEffect::draw(QPainter* painter)
{
    if (scale_ == 1.0) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pixmap.isNull()) {
        return;
    }
    const QPointF centre = sourceBoundingRect(Qt::LogicalCoordinates).center();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(centre);
    painter->scale(scale_, scale_);
    painter->translate(-centre);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

IconBubble::IconBubble(const QString& glyph) : glyph_(glyph)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconBubble::setMetrics(int iconSize, int inset)
{
    iconSize_ = iconSize;
    setFixedSize(iconSize + 2 * inset, iconSize + 2 * inset);
    update();
}

void IconBubble::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintGradientBadge(painter, QRectF(rect()), kBubbleRadius, theme);
    const QPixmap glyph = glyphPixmap(glyph_, iconSize_, theme.colorScheme.primary, devicePixelRatioF());
    const QSizeF size = glyph.deviceIndependentSize();
    painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), glyph);
}

QSize FormatsPill::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    if (!text_ || !layout()) {
        return hint;
    }
    const int textHint = text_->sizeHint().width();
    const int oneLineHeight = text_->heightForWidth(QWIDGETSIZE_MAX);
    if (text_->heightForWidth(textHint) > oneLineHeight) {
        const int oneLine = qCeil(QFontMetricsF(text_->font()).horizontalAdvance(text_->text())) + 2 * text_->margin() + 1;
        hint.setWidth(hint.width() + std::max(0, oneLine - textHint));
        hint.setHeight(QWidget::heightForWidth(hint.width()));
    }
    return hint;
}

int FormatsPill::heightForWidth(int width) const
{
    return QWidget::heightForWidth(std::min(width, sizeHint().width()));
}

void FormatsPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(themeOf(this).colorScheme.surfaceContainerLow);
    painter.drawRoundedRect(QRectF(rect()), 20, 20);
}

PreviewStrip::PreviewStrip(QString glyph, std::optional<QString> badge) : glyph_(std::move(glyph)), badge_(std::move(badge))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int PreviewStrip::heightForWidth(int width) const
{
    return std::clamp(int(0.42 * width), 120, 180);
}

void PreviewStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = themeOf(this);
    const SemanticColors& semantic = semanticColorsOf(theme);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, semantic.textPrimary);
    gradient.setColorAt(1, semantic.textSecondary);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(clip, gradient);
    const QPointF centre = QRectF(rect()).center();
    painter.drawPixmap(QPointF(centre.x() - 36, centre.y() - 36), glyphPixmap(glyph_, 72, scaledAlpha(Qt::white, 0.15)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.colorScheme.primary);
    painter.drawEllipse(centre, 24, 24);
    painter.drawPixmap(QPointF(centre.x() - 14, centre.y() - 14),
                       glyphPixmap(QStringLiteral("play_arrow"), 28, theme.colorScheme.onPrimary));
    if (badge_) {
        QFont font = painter.font();
        font.setPixelSize(12);
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        const QRectF badge(width() - metrics.horizontalAdvance(*badge_) - 24, height() - 32,
                           metrics.horizontalAdvance(*badge_) + 16, 22);
        painter.setBrush(QColor(0, 0, 0, 170));
        painter.drawRoundedRect(badge, 6, 6);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, *badge_);
    }
}

}  // namespace tolvane::file_input
