/*
 * Ties a preview to a thumbnail cache that it keeps by reference, so the cache must outlive any
 * painting from it.
 */
#include "features/image_tools/presentation/pages/composition_common/cached_image_preview.h"

#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"

#include <QPainter>

namespace tolvane {

CachedImagePreview::CachedImagePreview(ThumbnailCache& cache, const QString& objectName, QWidget* parent)
    : QWidget(parent), cache_(cache)
{
    setObjectName(objectName);
    setMinimumSize(200, 160);
    // The signal's arguments are ignored and the whole box repaints; the connection ends with the
    // widget.
    connect(&cache, &ThumbnailCache::loaded, this, [this] { update(); });
}

void CachedImagePreview::smoothHints(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

}  // namespace tolvane
