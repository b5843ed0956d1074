/*
 * Builds the list widget and turns its model's rowsMoved signal into a queued call of the page's
 * callback.
 */
#include "features/image_tools/presentation/pages/composition_common/reorderable_row_list.h"

#include <QAbstractItemModel>
#include <QListWidget>
#include <QMetaObject>

namespace tolvane {

QListWidget* reorderableRowList(const QString& objectName, QObject* page, std::function<void(int from, int to)> onMoved)
{
    auto* list = new QListWidget;
    list->setObjectName(objectName);
    list->setDragDropMode(QAbstractItemView::InternalMove);
    list->setFrameShape(QFrame::NoFrame);
    list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
    QObject::connect(list->model(), &QAbstractItemModel::rowsMoved, page,
                     [page, onMoved = std::move(onMoved)](const QModelIndex&, int start, int, const QModelIndex&, int destination) {
                         // Destination counts rows as they stood before the move: dragging row 0
                         // below row 2 reports 0 and 3. With page as context, a call already
                         // posted is dropped when page dies.
                         QMetaObject::invokeMethod(page, [onMoved, start, destination] { onMoved(start, destination); },
                                                   Qt::QueuedConnection);
                     });
    return list;
}

}  // namespace tolvane
