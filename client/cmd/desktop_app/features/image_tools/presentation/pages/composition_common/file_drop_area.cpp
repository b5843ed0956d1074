/*
 * Accepts drags that carry URLs and reports them to two optional callbacks: true on entering,
 * false on leaving or dropping, then the dropped local paths if there are some.
 */
#include "features/image_tools/presentation/pages/composition_common/file_drop_area.h"

#include "core/widgets/dropped_local_files.h"

#include <QDragEnterEvent>
#include <QMimeData>

namespace tolvane {

FileDropArea::FileDropArea(std::function<void(bool)> onDragging, std::function<void(const QStringList&)> onDropped,
                           QWidget* parent)
    : QWidget(parent), onDragging_(std::move(onDragging)), onDropped_(std::move(onDropped))
{
    setAcceptDrops(true);
}

void FileDropArea::dragEnterEvent(QDragEnterEvent* event)
{
    // Returning without accepting refuses the drag, so Qt sends this widget no drop for it.
    if (!event->mimeData()->hasUrls()) {
        return;
    }
    event->acceptProposedAction();
    if (onDragging_) {
        onDragging_(true);
    }
}

void FileDropArea::dragLeaveEvent(QDragLeaveEvent*)
{
    if (onDragging_) {
        onDragging_(false);
    }
}

void FileDropArea::dropEvent(QDropEvent* event)
{
    // Qt sends no leave event after a drop, so without this the highlight would stay on.
    if (onDragging_) {
        onDragging_(false);
    }
    const QStringList paths = droppedLocalFilePaths(event->mimeData());
    event->acceptProposedAction();
    if (onDropped_ && !paths.isEmpty()) {
        onDropped_(paths);
    }
}

}  // namespace tolvane
