#include "testing/card_drag/card_drag.h"

#include "core/widgets/tool_page/reorderable_card_list.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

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

namespace {

// A move or release of the left button at `place`, as the window system sends it (what a running
// drag's own loop watches for).
void sendMouse(QEvent::Type type, const MousePlace& place, Qt::MouseButtons held)
{
    const QPointF local(place.at);
    const QPointF global(place.widget->mapToGlobal(place.at));
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(place.widget, &event);
}

}  // namespace

bool dragWithMouse(MousePlace from, const std::function<void()>& during, const std::function<MousePlace()>& onto)
{
    if (!from.widget) {
        return false;
    }
    const QPointer<QWidget> window(from.widget->window());
    bool dragging = false;
    bool ranInside = false;
    // Fires in the first turn of a loop: the drag's, when the move below started one; gone with
    // the context when it did not.
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        if (!dragging) {
            return;
        }
        ranInside = true;
        during();
        MousePlace target = onto();
        if (!target.widget) {
            target = {window, QPoint(1, 1)};
        }
        sendMouse(QEvent::MouseMove, target, Qt::LeftButton);
        sendMouse(QEvent::MouseButtonRelease, target, Qt::NoButton);
    });
    QTest::mousePress(from.widget, Qt::LeftButton, {}, from.at);
    dragging = true;
    sendMouse(QEvent::MouseMove, {from.widget, from.at + QPoint(0, QApplication::startDragDistance() + 10)}, Qt::LeftButton);
    dragging = false;
    return ranInside;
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
