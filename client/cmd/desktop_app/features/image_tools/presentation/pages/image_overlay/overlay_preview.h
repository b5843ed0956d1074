#pragma once

// The overlay page's preview: the stack of visible layers over a 10-px checkerboard, anchored at
// the chosen direction; the base fits the box, the others keep their own pixel size. The stack
// already drawn is kept (OverlayCanvas), so files arriving on top cost only their own drawing,
// and a layer's copy is needed only while it is drawn: the cache keeps kCopiesKept of them.
//
//   auto* preview = new OverlayPreview(thumbnails);
//   preview->showLayers(layers, QStringLiteral("center"));
//   preview->addOnTop(arrived);  // files that joined on top: the kept stack is not looked over again

#include "features/image_tools/presentation/pages/composition_common/cached_image_preview.h"
#include "features/image_tools/presentation/pages/image_overlay/overlay_canvas.h"
#include "features/image_tools/presentation/pages/image_overlay/overlay_state.h"

#include <QList>
#include <QString>

namespace tolvane {

class OverlayPreview : public CachedImagePreview {
public:
    // The copies its cache need keep: those one paint asks for, and as many read for a stack
    // that changed meanwhile.
    static constexpr int kCopiesKept = 2 * OverlayCanvas::kCopiesAtOnce;

    explicit OverlayPreview(ThumbnailCache& cache, QWidget* parent = nullptr);

    void showLayers(const QList<OverlayImage>& layers, const QString& direction);
    // The layers shown with `arrived` on top of them.
    void addOnTop(const QList<OverlayImage>& arrived);
    const OverlayCanvas& canvas() const { return canvas_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<OverlayImage> layers_;
    QString direction_;
    OverlayCanvas canvas_;
    // Whether layers only joined on top since the last paint.
    bool onlyAddedOnTop_ = false;
};

}  // namespace tolvane
