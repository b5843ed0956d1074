/*
 * Turns Qt's drag events into two optional callbacks: the highlight goes on at an accepted enter
 * and off at leave or drop, and a drop's local paths go out last.
 */
#include "core/widgets/tool_page/file_drop_target.h"

#include "core/widgets/input/dropped_local_files.h"

#include <QDragEnterEvent>
#include <QMimeData>

namespace tolvane {

FileDropTarget::FileDropTarget(std::function<void(bool)> onDragging, std::function<void(const QStringList&)> onDropped,
                               QWidget* parent)
    : QWidget(parent), onDragging_(std::move(onDragging)), onDropped_(std::move(onDropped))
{
    setAcceptDrops(true);
}

void FileDropTarget::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasUrls()) {
        return;
    }
    event->acceptProposedAction();
    if (onDragging_) {
        onDragging_(true);
    }
}

void FileDropTarget::dragLeaveEvent(QDragLeaveEvent*)
{
    if (onDragging_) {
        onDragging_(false);
    }
}

void FileDropTarget::dropEvent(QDropEvent* event)
{
    // Qt sends no leave event after a drop, so the highlight has to be cleared here too.
    if (onDragging_) {
        onDragging_(false);
    }
    const QStringList paths = droppedLocalFilePaths(event->mimeData());
    event->acceptProposedAction();
    // Links need not be local files: a dragged web address passes the enter check yet may leave no
    // path to report.
    if (onDropped_ && !paths.isEmpty()) {
        onDropped_(paths);
    }
}

}  // namespace tolvane
