#include "testing/card_drag/card_drag.h"

#include "core/widgets/tool_page/reorderable_card_list.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include <memory>

namespace tolvane::test {

QPoint cardPoint(const ReorderableCardList& list, int row, CardPart part)
{
    const QRect card = list.card(row)->geometry();
    const int y = part == CardPart::upperHalf ? card.top() + 2 : part == CardPart::lowerHalf ? card.bottom() - 2 : card.center().y();
    return {card.center().x(), y};
}

bool dropCard(ReorderableCardList& list, int from, QPoint at)
{
    const std::unique_ptr<QMimeData> data(list.dragData(from));
    return dropData(list, *data, at);
}

bool dropData(ReorderableCardList& list, const QMimeData& data, QPoint at)
{
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &drop);
    const bool taken = drop.isAccepted();
    // The move is reported once the view is done with it.
    QCoreApplication::processEvents();
    return taken;
}

QStringList dragDownUpAndOntoItself(const std::function<ReorderableCardList*()>& list, const std::function<QString()>& order)
{
    struct Drag {
        int from;
        int onto;  // -1: the last card
        CardPart part;
    };
    const Drag drags[] = {{0, -1, CardPart::lowerHalf}, {-1, 0, CardPart::upperHalf}, {1, 1, CardPart::middle}};
    QStringList orders;
    for (const Drag& drag : drags) {
        ReorderableCardList* shown = list();
        if (!shown || shown->count() < 3 || !pumpUntil([&] { return shown->card(shown->count() - 1)->geometry().top() > 0; })) {
            return {};
        }
        const int last = shown->count() - 1;
        dropCard(*shown, drag.from < 0 ? last : drag.from, cardPoint(*shown, drag.onto < 0 ? last : drag.onto, drag.part));
        orders.append(order());
    }
    return orders;
}

}  // namespace tolvane::test
