/*
 * Small widgets and a graphics effect for building a file input: callbacks for paint and hover,
 * drawing at a scale, a glyph badge and a pill that fits its text. Their owner drives them through
 * hooks and setters, and the badge and pill read the theme's colours as they paint.
 */
#include "core/widgets/tool_page/tool_file_input_parts.h"

#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/gradient_icon_badge.h"
#include "core/widgets/theme/theme_context.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace tolvane::file_input {

// The painter lives only for this call, so the hook must not keep it.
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
    // The scale is stored first because `boundingRectFor` reads it when Qt works out the new
    // bounds.
    scale_ = scale;
    updateBoundingRect();
    update();
}

QRectF StageScaleEffect::boundingRectFor(const QRectF& rect) const
{
    // Grows about the centre: 400 x 200 at 1.05 becomes 420 x 210. Scales below 1 keep the
    // source's own bounds.
    const QSizeF size = rect.size() * std::max(1.0, scale_);
    return QRectF(rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void StageScaleEffect::draw(QPainter* painter)
{
    // At exactly 1.0 the source is drawn directly, without a detour through a scaled pixmap.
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
    // Scaling about the centre matches the bounds above: with the centre at x = 200 and a scale of
    // 1.05, the left edge moves from 0 to -10.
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
    // Different metrics can give the same size (32 + 2 * 16 and 40 + 2 * 12 are both 64), where a
    // resize alone would not repaint.
    update();
}

void IconBubble::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintGradientBadge(painter, QRectF(rect()), kBubbleRadius, theme);
    const QPixmap glyph = glyphPixmap(glyph_, iconSize_, theme.colorScheme.primary, devicePixelRatioF());
    // Centred by logical size, since the pixmap holds more pixels on a dense screen.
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
    // The label would wrap at its own hint, so the pill widens to fit one line: a hint of 200 for
    // text needing 321 adds 121.
    if (text_->heightForWidth(textHint) > oneLineHeight) {
        const int oneLine = qCeil(QFontMetricsF(text_->font()).horizontalAdvance(text_->text())) + 2 * text_->margin() + 1;
        hint.setWidth(hint.width() + std::max(0, oneLine - textHint));
        // The base version is called on purpose: the override below asks for `sizeHint` and would
        // recurse without end.
        hint.setHeight(QWidget::heightForWidth(hint.width()));
    }
    return hint;
}

int FormatsPill::heightForWidth(int width) const
{
    // Extra width is ignored: with a hint of 321, a width of 800 is answered as 321, while 200
    // stays 200 and may wrap.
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

}  // namespace tolvane::file_input
