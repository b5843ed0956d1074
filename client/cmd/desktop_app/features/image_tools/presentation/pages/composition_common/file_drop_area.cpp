#include "features/image_tools/presentation/pages/composition_common/file_drop_area.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>

namespace tolvane {

FileDropArea::FileDropArea(std::function<void(bool)> onDragging, std::function<void(const QStringList&)> onDropped,
                           QWidget* parent)
    : QWidget(parent), onDragging_(std::move(onDragging)), onDropped_(std::move(onDropped))
{
    setAcceptDrops(true);
}

void FileDropArea::dragEnterEvent(QDragEnterEvent* event)
{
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
    if (onDragging_) {
        onDragging_(false);
    }
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths.append(url.toLocalFile());
        }
    }
    event->acceptProposedAction();
    if (onDropped_ && !paths.isEmpty()) {
        onDropped_(paths);
    }
}

}  // namespace tolvane
