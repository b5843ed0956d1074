#include "testing/card_drag/card_drag.h"

#include "core/widgets/tool_page/reorderable_card_list.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWindow>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace tolvane::test {

QPoint cardPoint(const ReorderableCardList& list, int row, CardPart part)
{
    // Mapped through the column: a list that keeps room above its rows stands its column above the
    // view's top and scrolls it, so a card's place in the column is not its place in the view.
    const QWidget* card = list.card(row);
    const QRect box = card->rect();
    const int y = part == CardPart::upperHalf ? box.top() + 2 : part == CardPart::lowerHalf ? box.bottom() - 2 : box.center().y();
    return card->mapTo(list.viewport(), QPoint(box.center().x(), y));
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

// The left button pressed, moved with or released at `place`, through the window system: the
// cursor's place and the buttons are the window's as they are for a real mouse, and a running drag
// takes what it watches for (the drag begins from the window pressed in, as on a desktop).
void sendMouse(QEvent::Type type, const MousePlace& place)
{
    QWidget* window = place.widget->window();
    QWindow* handle = window->windowHandle();
    const QPoint at = place.widget->mapTo(window, place.at);
    if (type == QEvent::MouseButtonPress) {
        QTest::mousePress(handle, Qt::LeftButton, {}, at);
    } else if (type == QEvent::MouseMove) {
        QTest::mouseMove(handle, at);
    } else {
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
    }
}

}  // namespace

bool dragWithMouse(MousePlace from, const std::function<void()>& during, const std::function<MousePlace()>& onto)
{
    if (!from.widget) {
        return false;
    }
    const QPointer<QWidget> window(from.widget->window());
    // A drag of the window's that ended may wait for its deferred deletion: only a new one counts.
    const QList<QDrag*> before = window->findChildren<QDrag*>();
    bool ranInside = false;
    // Looks at every turn of a loop until a new drag of the window runs, as the move below starts
    // one: the press and the move may turn the loop themselves before the drag begins. Gone with
    // the context once the move has returned.
    QObject context;
    auto* watch = new QTimer(&context);
    watch->setInterval(0);
    QObject::connect(watch, &QTimer::timeout, &context, [&] {
        const QList<QDrag*> drags = window ? window->findChildren<QDrag*>() : QList<QDrag*>{};
        if (std::all_of(drags.begin(), drags.end(), [&before](QDrag* drag) { return before.contains(drag); })) {
            return;
        }
        watch->stop();
        ranInside = true;
        during();
        MousePlace target = onto();
        if (!target.widget) {
            target = {window, QPoint(1, 1)};
        }
        sendMouse(QEvent::MouseMove, target);
        sendMouse(QEvent::MouseButtonRelease, target);
    });
    watch->start();
    sendMouse(QEvent::MouseButtonPress, from);
    sendMouse(QEvent::MouseMove, {from.widget, from.at + QPoint(0, QApplication::startDragDistance() + 10)});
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
