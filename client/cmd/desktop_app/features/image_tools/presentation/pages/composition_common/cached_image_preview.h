#pragma once

// The base of the GIF and overlay previews: a box of at least 200 × 160 that paints from the
// page's thumbnail cache and repaints whenever a thumbnail arrives.
//
//   class FramePreview : public CachedImagePreview {
//       FramePreview(ThumbnailCache& cache) : CachedImagePreview(cache, "gif_preview") {}
//       void paintEvent(QPaintEvent*) override { QPainter painter(this); smoothHints(painter); ... cache().image(path) ... }
//   };

#include <QString>
#include <QWidget>

class QPainter;

namespace tolvane {

class ThumbnailCache;

class CachedImagePreview : public QWidget {
public:
    CachedImagePreview(ThumbnailCache& cache, const QString& objectName, QWidget* parent = nullptr);

protected:
    ThumbnailCache& cache() const { return cache_; }
    // Antialiased shapes and smoothly scaled images, as every preview paints them.
    static void smoothHints(QPainter& painter);

private:
    ThumbnailCache& cache_;
};

}  // namespace tolvane
