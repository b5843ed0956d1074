#include "core/widgets/tool_page/reorderable_card_list.h"

#include <QAbstractItemModel>
#include <QEvent>

namespace tolvane {

ReorderableCardList::ReorderableCardList(const QString& key, int count, const std::function<QWidget*(int)>& buildCard,
                                         std::function<void(int from, int to)> onReorder, int cardGap, QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(key);
    setDragDropMode(QAbstractItemView::InternalMove);
    setFrameShape(QFrame::NoFrame);
    setSpacing(cardGap);
    setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
    for (int i = 0; i < count; ++i) {
        auto* item = new QListWidgetItem(this);
        QWidget* card = buildCard(i);
        item->setSizeHint(card->sizeHint());
        setItemWidget(item, card);
        card->installEventFilter(this);
    }
    connect(model(), &QAbstractItemModel::rowsMoved, this,
            [this, onReorder = std::move(onReorder)](const QModelIndex&, int start, int, const QModelIndex&, int row) {
                // The view is still inside its own move: report once it has finished.
                QMetaObject::invokeMethod(this, [onReorder, start, row] { onReorder(start, row); }, Qt::QueuedConnection);
            });
}

bool ReorderableCardList::eventFilter(QObject* watched, QEvent* event)
{
    // A card laid out again (its page took another width form) keeps its row as tall as it asks.
    if (event->type() == QEvent::LayoutRequest) {
        for (int row = 0; row < count(); ++row) {
            QListWidgetItem* entry = item(row);
            if (itemWidget(entry) == watched) {
                entry->setSizeHint(static_cast<QWidget*>(watched)->sizeHint());
                break;
            }
        }
    }
    return QListWidget::eventFilter(watched, event);
}

}  // namespace tolvane
