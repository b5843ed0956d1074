#include "core/widgets/tool_page/reorder_drag.h"

#include "core/widgets/layout/clear_layout.h"

#include <QDrag>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

namespace tolvane {

namespace {

constexpr const char* kMarkFormat = "application/x-tolvane-reordered-item";

QByteArray nextMark()
{
    static int reorders = 0;
    return QByteArray::number(++reorders);
}

}  // namespace

ReorderDrag::ReorderDrag(std::function<void(int from, int to)> onMove, QObject* parent)
    : QObject(parent), onMove_(std::move(onMove)), mark_(nextMark())
{
}

QMimeData* ReorderDrag::mark(QMimeData* data, int index) const
{
    data->setData(QString::fromLatin1(kMarkFormat), mark_ + ':' + QByteArray::number(index));
    return data;
}

std::optional<int> ReorderDrag::draggedFrom(const QMimeData* data) const
{
    const QList<QByteArray> parts = data->data(QString::fromLatin1(kMarkFormat)).split(':');
    bool ok = false;
    const int index = parts.size() == 2 && parts[0] == mark_ ? parts[1].toInt(&ok) : -1;
    return ok && index >= 0 ? std::optional(index) : std::nullopt;
}

bool ReorderDrag::run(QWidget& source, QMimeData* data, const QPixmap& picture, QPoint hotSpot)
{
    // Made with its source, which a view needs to take the drag for its own, then handed to the
    // window, which outlives the source.
    auto* drag = new QDrag(&source);
    drag->setParent(source.window());
    drag->setMimeData(data);
    drag->setPixmap(picture);
    drag->setHotSpot(hotSpot);
    const QPointer<QWidget> alive(&source);
    const QPointer<ReorderDrag> self(this);
    dragging_ = true;
    movedInDrag_.reset();
    {
        // A page that builds its cards again in the drag's loop retires the old ones, which the
        // drag may be over: they are deleted once it has ended.
        const RetiredWidgetsKept kept;
        drag->exec(Qt::MoveAction, Qt::MoveAction);
    }
    if (!self) {
        return false;
    }
    dragging_ = false;
    if (const auto move = std::exchange(movedInDrag_, std::nullopt)) {
        report(move->first, move->second);
    }
    if (std::function<void()> work = std::exchange(afterDrag_, nullptr)) {
        QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
    }
    return !alive.isNull();
}

void ReorderDrag::afterDrag(std::function<void()> work)
{
    if (dragging_) {
        afterDrag_ = std::move(work);
    } else if (work) {
        work();
    }
}

void ReorderDrag::moved(int from, int to)
{
    if (dragging_) {
        movedInDrag_ = std::pair(from, to);
    } else {
        report(from, to);
    }
}

void ReorderDrag::report(int from, int to)
{
    QMetaObject::invokeMethod(
        this,
        [this, from, to] {
            if (onMove_) {
                onMove_(from, to);
            }
        },
        Qt::QueuedConnection);
}

}  // namespace tolvane
