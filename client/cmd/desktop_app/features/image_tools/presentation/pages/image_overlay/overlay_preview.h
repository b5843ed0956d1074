#pragma once

// The overlay page's preview: the stack of visible layers over a 10-px checkerboard, anchored at
// the chosen direction; the base fits the box, the others keep their own pixel size. The stack
// already drawn is kept (OverlayCanvas), so files arriving on top cost only their own drawing.
//
//   auto* preview = new OverlayPreview(thumbnails);
//   preview->showLayers(layers, QStringLiteral("center"));

#include "features/image_tools/presentation/pages/composition_common/cached_image_preview.h"
#include "features/image_tools/presentation/pages/image_overlay/overlay_canvas.h"
#include "features/image_tools/presentation/pages/image_overlay/overlay_state.h"

#include <QList>
#include <QString>

namespace tolvane {

class OverlayPreview : public CachedImagePreview {
public:
    explicit OverlayPreview(ThumbnailCache& cache, QWidget* parent = nullptr);

    void showLayers(const QList<OverlayImage>& layers, const QString& direction);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<OverlayImage> layers_;
    QString direction_;
    OverlayCanvas canvas_;
};

}  // namespace tolvane
