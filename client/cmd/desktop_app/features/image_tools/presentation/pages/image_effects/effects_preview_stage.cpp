/*
 * Shows a picture with the chosen effects and keeps the slow work off the UI thread. setPath() has
 * a worker read a reduced copy into source_, refilter() has a worker render that copy into
 * filtered_, and paintEvent() draws whichever of the two applies inside cardRect(). Two counters
 * guard the results: reads_ numbers the reads and generation_ the filter passes, and a result
 * whose number is no longer the latest is dropped. The border and corners are painted live from
 * the settings, so they need no worker.
 */
#include "features/image_tools/presentation/pages/image_effects/effects_preview_stage.h"

#include "features/image_tools/presentation/pages/image_effects/effects_save.h"
#include "features/image_tools/presentation/pages/local_tools/common/editor_keys.h"
#include "features/image_tools/services/effects/image_effect_service.h"
#include "core/image_codec/raster/raster_image.h"
#include "core/picture/shown_picture.h"
#include "core/widgets/cards/soft_shadow.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/i18n/tr_literal.h"
#include "core/layout/app_layout_constraints.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleHints>

namespace tolvane {

namespace {

struct PreviewPicture {
    QImage image;
    double pixelScale = 1;  // pixels of the picture file per preview pixel
};

// Runs on a worker, so it works from the path alone and touches no widget. A picture that can't be
// read gives a null image with scale 1, which setPath() turns into the broken state.
PreviewPicture readScaled(const QString& path)
{
    QSize stored;
    const QImage image =
        readShownPicture(path,
                         {.box = QSize(EffectsPreviewStage::kPreviewLongSide, EffectsPreviewStage::kPreviewLongSide),
                          .allocationLimitMb = kRasterAllocationLimitMb},
                         &stored);
    PreviewPicture picture;
    if (image.isNull()) {
        return picture;
    }
    // The effects work unpremultiplied, as on the decoded file.
    picture.image = image.convertToFormat(QImage::Format_ARGB32);
    // A stored picture of 3600 x 2400 gives 3600 / 900 = 4 file pixels per preview pixel; one of
    // 800 x 600 keeps the scale of 1.
    const int longSide = std::max(stored.width(), stored.height());
    if (longSide > EffectsPreviewStage::kPreviewLongSide) {
        picture.pixelScale = double(longSide) / EffectsPreviewStage::kPreviewLongSide;
    }
    return picture;
}

}  // namespace

// An empty path equals the initial path_, so setPath() then starts no read and the stage stays
// unloaded.
EffectsPreviewStage::EffectsPreviewStage(const QString& path, std::function<void(bool)> onHold, QWidget* parent)
    : QWidget(parent), onHold_(std::move(onHold))
{
    setObjectName(editorKey(kEffectsKey, u"preview_stage"));
    setMinimumSize(200, 160);
    setPath(path);
}

// The same path again does nothing, so a file changed on disk is not read anew this way.
void EffectsPreviewStage::setPath(const QString& path)
{
    if (path == path_) {
        return;
    }
    path_ = path;
    // The continuation below carries this number and gives up when a later call has raised the
    // count.
    const int read = ++reads_;
    // Before the first load there is nothing to clear. Afterwards the old picture goes at once,
    // and raising generation_ turns away a filter result still under way for it.
    if (loaded_) {
        loaded_ = false;
        broken_ = false;
        source_ = QImage();
        filtered_ = QImage();
        ++generation_;
        update();
    }
    launchGuarded(this, runOnWorker([path] { return readScaled(path); }), [this, read](PreviewPicture picture) {
        if (read != reads_) {
            return;
        }
        loaded_ = true;
        broken_ = picture.image.isNull();
        source_ = std::move(picture.image);
        pixelScale_ = picture.pixelScale;
        // Has to follow the assignments above, since refilter() copies source_ and pixelScale_.
        // Until its result arrives filtered_ is null and the plain source is painted.
        refilter();
        update();
    });
}

// The update() shows a new border, corner radius or switch to the original right away; the
// previous filtered pixels stay until the worker delivers new ones.
void EffectsPreviewStage::setSettings(const EffectsSettings& settings, bool showingOriginal)
{
    settings_ = settings;
    original_ = showingOriginal;
    refilter();
    update();
}

// The count rises even when there is no source to filter. Nothing is launched then, so isCurrent()
// stays false for a picture that is unread or broken.
void EffectsPreviewStage::refilter()
{
    const int generation = ++generation_;
    if (source_.isNull()) {
        return;
    }
    // The worker gets its own copies, because the members may change on the UI thread while it
    // renders. Copying a QImage shares the pixels until one side writes.
    const EffectsSettings s = settings_;
    const QImage source = source_;
    const double pixelScale = pixelScale_;
    // The very pipeline that writes the file, on the preview-sized picture; the stage draws the
    // border itself around the card.
    launchGuarded(this,
                  runOnWorker([s, source, pixelScale] {
                      ImageEffectOptions options = EffectsSave::optionsFor(s, {}, {}, {});
                      options.borderEnabled = false;
                      return ImageEffectService::render(toRaster(source), options, pixelScale).pixels;
                  }),
                  [this, generation](QImage image) {
                      if (generation != generation_) {
                          return;  // a newer change is on its way
                      }
                      // The image and its number are set together, as isCurrent() vouches for the
                      // one by the other.
                      filtered_ = std::move(image);
                      shownGeneration_ = generation;
                      update();
                  });
}

QString EffectsPreviewStage::hintText() const
{
    return original_ ? t("image_tools.effects.viewing_original", "正在查看原图")
                     : t("image_tools.effects.long_press_original", "长按查看原图");
}

// The extra 40 at the bottom makes room for the hint chip. With a margin of 32 a stage of 864 x
// 704 leaves 800 x 600, and a 900 x 600 source becomes about 800 x 533 in its middle. Smaller
// pictures are enlarged to fit. Without a source the card is a 4:3 placeholder.
QRectF EffectsPreviewStage::cardRect() const
{
    const double margin = AppBoxConstraintsX{double(width())}.isCompact() ? 16 : 32;
    const QRectF area = QRectF(rect()).adjusted(margin, margin, -margin, -margin - 40);
    QSizeF size = source_.isNull() ? QSizeF(4, 3) : QSizeF(source_.size());
    size.scale(area.size(), Qt::KeepAspectRatio);
    return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void EffectsPreviewStage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath stage;
    stage.addRoundedRect(QRectF(rect()), 16, 16);
    painter.setClipPath(stage);
    const QColor even(0xFF2A2A2A), odd(0xFF3A3A3A);
    for (int row = 0; row * kSquare < height(); ++row) {
        for (int col = 0; col * kSquare < width(); ++col) {
            painter.fillRect(QRectF(col * kSquare, row * kSquare, kSquare, kSquare), (col + row) % 2 ? odd : even);
        }
    }
    const ThemeData& theme = themeOf(this);
    const QRectF card = cardRect();
    // Until the read ends only the checkerboard and the chip are painted.
    if (loaded_) {
        if (broken_) {
            paintRoundedBox(painter, card, 8, semanticColors(this).surfaceMuted);
            QColor icon(Qt::white);
            icon.setAlphaF(0.54);
            painter.drawPixmap(card.center() - QPointF(32, 32),
                               glyphPixmap(QStringLiteral("broken_image"), 64, icon, devicePixelRatioF()));
        } else {
            // The original is shown bare, with square corners and no border.
            const double radius = original_ ? 0 : settings_.borderRadius;
            paintSoftShadow(painter, card, radius, QColor(0, 0, 0, 77), 20);
            QRectF picture = card;
            double clip = radius;
            if (!original_ && settings_.borderEnabled) {
                paintRoundedBox(painter, card, radius, settings_.borderColor);
                picture = card.adjusted(settings_.borderWidth, settings_.borderWidth, -settings_.borderWidth,
                                        -settings_.borderWidth);
                // The inner corner shrinks by the border so both curves stay parallel: radius 20
                // with a border of 8 leaves 12, and a border wider than the radius gives square
                // inner corners.
                clip = std::max(0.0, radius - settings_.borderWidth);
            }
            painter.save();
            QPainterPath path;
            path.addRoundedRect(picture, clip, clip);
            // Intersecting keeps the stage's own rounded clip in force; replacing it would let the
            // picture paint over the stage's corners.
            painter.setClipPath(path, Qt::IntersectClip);
            painter.drawImage(picture, original_ || filtered_.isNull() ? source_ : filtered_);
            painter.restore();
        }
    }
    // The hint chip, 16 above the bottom edge.
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const QString text = hintText();
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text);
    // The 44 beside the text is 12 before the icon, 16 for the icon, 6 between and 10 after, which
    // is why the text starts at 34.
    const QRectF chip(width() / 2.0 - (textWidth + 44) / 2, height() - 16 - 32, textWidth + 44, 32);
    QColor fill = original_ ? theme.colorScheme.primary : QColor(0, 0, 0, 222);
    paintRoundedBox(painter, chip, 16, fill);
    painter.drawPixmap(QPointF(chip.left() + 12, chip.center().y() - 8),
                       glyphPixmap(original_ ? QStringLiteral("image") : QStringLiteral("compare"), 16, Qt::white,
                                   devicePixelRatioF()));
    painter.setPen(Qt::white);
    painter.drawText(chip.adjusted(34, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
}

// A hold counts only after the platform's press-and-hold interval, so a quick click reports
// nothing. The stage doesn't switch to the original itself: original_ changes only through
// setSettings(), which is left to whoever gets onHold_.
void EffectsPreviewStage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && cardRect().contains(event->position())) {
        hold_ = clock().singleShot(QApplication::styleHints()->mousePressAndHoldInterval(), this, [this] {
            holding_ = true;
            if (onHold_) {
                onHold_(true);
            }
        });
    }
}

// Cancelling first stops a hold that hasn't begun. Only one that has begun is reported as ended,
// so each false follows a true.
void EffectsPreviewStage::mouseReleaseEvent(QMouseEvent*)
{
    hold_.cancel();
    if (holding_) {
        holding_ = false;
        if (onHold_) {
            onHold_(false);
        }
    }
}

}  // namespace tolvane
