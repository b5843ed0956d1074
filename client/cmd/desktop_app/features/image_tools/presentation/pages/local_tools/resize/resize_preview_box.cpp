/*
 * Paints the resize preview in layers: a checkerboard ground, then the picture or a broken-image
 * glyph, then the size pill on top. setOutput stores what the next paint needs and asks for a
 * repaint; the paint methods read those members and change none of them. The stored size counts
 * twice, as the pill's text and, through pictureSize(), as the proportions the base class works
 * with.
 */
#include "features/image_tools/presentation/pages/local_tools/resize/resize_preview_box.h"

#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>
#include <QPainterPath>

namespace tolvane {

namespace {

constexpr int kSquare = 20;

}  // namespace

// The box leaves room for the pill below it.
ResizePreviewBox::ResizePreviewBox(QWidget* parent)
    : OneImagePreview({.key = QStringLiteral("image_resize_preview_box"), .minimumHeight = 200, .share = 1.0,
                       .inset = QMarginsF(16, 16, 16, 56)},
                      parent)
{
}

// Nothing is worked out here: the caller gives the finished size, label and colour together, so
// the pill's two texts can't come from different states.
void ResizePreviewBox::setOutput(QSize output, bool fill, const QString& scaleLabel, ColorFn scaleColor)
{
    output_ = output;
    fill_ = fill;
    scaleLabel_ = scaleLabel;
    scaleColor_ = std::move(scaleColor);
    update();
}

void ResizePreviewBox::paintGround(QPainter& painter)
{
    const SemanticColors& semantic = semanticColors(this);
    painter.fillRect(rect(), semantic.surfaceSubtle);
    // A square is drawn as long as its start lies inside the widget, so the last row and column
    // may run past the edge. A width of 50 gives squares at 0, 20 and 40, the last one reaching
    // 60.
    for (int j = 0; j * kSquare < height(); ++j) {
        for (int i = 0; i * kSquare < width(); ++i) {
            painter.fillRect(QRect(i * kSquare, j * kSquare, kSquare, kSquare),
                             (i + j) % 2 ? semantic.surfaceSubtle : semantic.surfaceMuted);
        }
    }
}

// An output box with a picture that could not be read shows it broken; no box shows nothing.
void ResizePreviewBox::paintMissing(QPainter& painter, const QRectF& box)
{
    if (box.isEmpty()) {
        return;
    }
    // The glyph is 48 wide and high, so stepping back 24 from the centre puts it in the middle of
    // the box.
    painter.drawPixmap(box.center() - QPointF(24, 24),
                       glyphPixmap(QStringLiteral("broken_image"), 48, themeOf(this).colorScheme.onSurfaceVariant));
}

void ResizePreviewBox::paintPicture(QPainter& painter, const QRectF& box)
{
    if (!fill_) {
        OneImagePreview::paintPicture(painter, box);
        return;
    }
    // The picture grows until both sides reach the box, keeping its ratio. A 400 × 300 picture in
    // a 200 × 200 box becomes about 267 × 200, and some 33 is cut off at the left and at the
    // right.
    const QSizeF cover = QSizeF(shown().size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    painter.save();
    // Without the clip the covering picture would spill over the checkerboard. The save and
    // restore around it keep the clip from also cutting the pill drawn later.
    painter.setClipRect(box);
    painter.drawImage(QRectF(box.center().x() - cover.width() / 2, box.center().y() - cover.height() / 2, cover.width(),
                             cover.height()),
                      shown());
    painter.restore();
}

// The size pill.
void ResizePreviewBox::paintOver(QPainter& painter, const QRectF&)
{
    const QString size = QStringLiteral("%1 × %2").arg(output_.width()).arg(output_.height());
    QFont font = painter.font();
    font.setPointSizeF(10);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double badgeWidth = metrics.horizontalAdvance(scaleLabel_) + 16;
    // The 36 is 14 before the size text, 14 between text and badge, and 8 after the badge. Change
    // it together with the offsets used below.
    const double pillWidth = metrics.horizontalAdvance(size) + badgeWidth + 36;
    // The pill starts 44 above the bottom edge and is 32 high, which leaves 12 below it and 12 up
    // to the inset of 56 kept free by the constructor.
    const QRectF pill((width() - pillWidth) / 2, height() - 44, pillWidth, 32);
    QPainterPath path;
    path.addRoundedRect(pill, 16, 16);
    painter.fillPath(path, QColor(0, 0, 0, 178));
    painter.setPen(Qt::white);
    painter.drawText(QRectF(pill.x() + 14, pill.y(), pill.width(), pill.height()), Qt::AlignVCenter | Qt::AlignLeft, size);
    const QRectF badge(pill.right() - badgeWidth - 8, pill.y() + 6, badgeWidth, 20);
    QPainterPath badgePath;
    badgePath.addRoundedRect(badge, 10, 10);
    // There is no colour function until setOutput has given one, so it is tested before the call.
    painter.fillPath(badgePath, scaleColor_ ? scaleColor_(themeOf(this)) : QColor());
    painter.drawText(badge, Qt::AlignCenter, scaleLabel_);
}

}  // namespace tolvane
