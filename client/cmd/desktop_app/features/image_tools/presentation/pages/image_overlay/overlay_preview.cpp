/*
 * Paints the page's layers through the kept canvas, or a notice when none is visible. showLayers
 * and addOnTop just store what they are given and ask for a repaint; onlyAddedOnTop_ tells the
 * next paint which kind of change came before it.
 */
#include "features/image_tools/presentation/pages/image_overlay/overlay_preview.h"

#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/theme/theme_context.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

namespace tolvane {

namespace {

Qt::Alignment alignmentOf(const QString& direction)
{
    static const QHash<QString, Qt::Alignment> map = {
        {"topLeft", Qt::AlignTop | Qt::AlignLeft},         {"top", Qt::AlignTop | Qt::AlignHCenter},
        {"topRight", Qt::AlignTop | Qt::AlignRight},       {"left", Qt::AlignVCenter | Qt::AlignLeft},
        {"right", Qt::AlignVCenter | Qt::AlignRight},      {"bottomLeft", Qt::AlignBottom | Qt::AlignLeft},
        {"bottom", Qt::AlignBottom | Qt::AlignHCenter},    {"bottomRight", Qt::AlignBottom | Qt::AlignRight}};
    // "center" has no entry and relies on this fallback, as does any unknown direction.
    return map.value(direction, Qt::AlignCenter);
}

}  // namespace

OverlayPreview::OverlayPreview(ThumbnailCache& cache, QWidget* parent)
    : CachedImagePreview(cache, QStringLiteral("overlay_preview"), parent)
{
}

void OverlayPreview::showLayers(const QList<OverlayImage>& layers, const QString& direction)
{
    layers_ = layers;
    direction_ = direction;
    // addOnTop does not set this back to true, so a showLayers followed by an addOnTop before the
    // next paint still has the drawn layers compared.
    onlyAddedOnTop_ = false;
    if (layers_.isEmpty()) {
        // The copies go with an emptied list; files added again are read afresh.
        canvas_.drop();
    }
    update();
}

void OverlayPreview::addOnTop(const QList<OverlayImage>& arrived)
{
    // Its own list, not the page's: taking the page's whole list again would have the page copy
    // it on its next append.
    layers_.append(arrived);
    update();
}

void OverlayPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool anyVisible = std::any_of(layers_.begin(), layers_.end(), [](const auto& l) { return l.isVisible; });
    // An empty list ends up here as well, since any_of finds nothing in it.
    if (!anyVisible) {
        smoothHints(painter);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), OverlayCanvas::kCornerRadius, OverlayCanvas::kCornerRadius);
        painter.setClipPath(clip);
        painter.fillRect(rect(), themeOf(this).colorScheme.surface);
        painter.setPen(themeOf(this).colorScheme.onSurfaceVariant);
        painter.drawText(rect(), Qt::AlignCenter, t("image_tools.overlay.all_layers_hidden", "所有图层都已隐藏"));
        return;
    }
    // Reads the flag and resets it for the next paint in one step. The notice above returns before
    // this, so a change made while all layers were hidden is still compared once one is visible
    // again.
    const OverlayCanvas::Since since = std::exchange(onlyAddedOnTop_, true) ? OverlayCanvas::Since::addedOnTop : OverlayCanvas::Since::anyChange;
    canvas_.paint(painter, layers_, size(), devicePixelRatioF(), alignmentOf(direction_), [this](const QString& path) -> std::optional<QImage> {
        QImage copy = cache().image(path);
        // Tells a copy still being read, which the canvas waits for, from a null image of a
        // finished read, which it passes over.
        if (!cache().isLoaded(path)) {
            return std::nullopt;
        }
        return copy;
    }, since);
}

}  // namespace tolvane
