/*
 * Paints a round icon: a filled circle with a glyph, and over it the remote image once one has
 * arrived. Whether an address was given decides the colours, while the image only triggers a
 * repaint, so until it comes the glyph stands in for it.
 */
#include "features/mcp/presentation/views/market_icon.h"

#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/images/remote_image_loader.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QPainter>
#include <QPainterPath>

namespace tolvane {

namespace {

constexpr int kGlyphSize = 22;

} // namespace

MarketIcon::MarketIcon(const QString& iconUrl, QWidget* parent)
    : QWidget(parent)
    , remote_(!iconUrl.isEmpty())
{
    setObjectName(QStringLiteral("mcp_market_icon"));
    setFixedSize(kSize, kSize);
    watchTheme(this, [this] { update(); });
    if (remote_) {
        RemoteImageLoader::instance().load(QUrl(iconUrl), this, [this](const QImage& image) {
            image_ = image;
            update();
        });
    }
}

void MarketIcon::paintEvent(QPaintEvent*)
{
    const ColorScheme& colors = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    painter.fillPath(circle, remote_ ? colors.surfaceContainerHighest : colors.primaryContainer);

    const QPixmap glyph = glyphPixmap(QStringLiteral("extension"), kGlyphSize,
        remote_ ? colors.onSurfaceVariant : colors.onPrimaryContainer, devicePixelRatioF());
    // Back from device pixels to the widget's units before centring: 44 pixels at a ratio of 2
    // count as 22.
    const QSizeF glyphSize = QSizeF(glyph.size()) / glyph.devicePixelRatio();
    painter.drawPixmap(QPointF((width() - glyphSize.width()) / 2, (height() - glyphSize.height()) / 2), glyph);

    if (image_.isNull())
        return;
    painter.setClipPath(circle);
    // Scaled to cover the whole widget, with the excess centred and cut off by the circle: in a 40
    // by 40 widget, an image of 200 by 100 becomes 80 by 40 and starts at x = -20.
    const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawImage(target, image_);
}

} // namespace tolvane
