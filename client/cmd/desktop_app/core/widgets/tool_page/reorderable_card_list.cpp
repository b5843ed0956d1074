#include "core/widgets/tool_page/reorderable_card_list.h"

#include "core/widgets/tool_page/reorder_drag.h"

#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/cards/soft_shadow.h"
#include "core/widgets/theme/theme_context.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDragMoveEvent>
#include <QEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <utility>

namespace tolvane {

namespace {

// Room around a lifted card for its shadow, as the drag's full depth of 8.
constexpr int kLiftMargin = 12;
// The shadow's corners, those of the cards the lifted lists hold.
constexpr double kLiftedCardRadius = 12;

// Places each card in its row, less the gap under it; a lifted list draws nothing behind them.
class CardRowDelegate : public QStyledItemDelegate {
public:
    CardRowDelegate(int gapBelow, bool drawsRows, QObject* parent)
        : QStyledItemDelegate(parent), gapBelow_(gapBelow), drawsRows_(drawsRows)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (drawsRows_) {
            QStyledItemDelegate::paint(painter, option, index);
        }
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        if (gapBelow_ > 0) {
            editor->setGeometry(editor->geometry().adjusted(0, 0, 0, -gapBelow_));
        }
    }

private:
    int gapBelow_;
    bool drawsRows_;
};

}  // namespace

ReorderableCardList::ReorderableCardList(const QString& key, int count, const std::function<QWidget*(int)>& buildCard,
                                         std::function<void(int from, int to)> onReorder, Look look, QWidget* parent)
    : QListWidget(parent), look_(look), reorder_(new ReorderDrag(std::move(onReorder), this))
{
    setObjectName(key);
    setDragDropMode(QAbstractItemView::InternalMove);
    setFrameShape(QFrame::NoFrame);
    setSpacing(look_.gapBelowOnly ? 0 : look_.cardGap);
    setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
    setItemDelegate(new CardRowDelegate(look_.gapBelowOnly ? look_.cardGap : 0, !look_.lift, this));
    setDropIndicatorShown(!look_.lift);
    // The cards' buttons are the focus chain's stops; the list itself offers the keyboard nothing
    // (its cards move by dragging only), so Tab does not stop on it, where a screen reader would
    // read an unnamed list of unnamed rows. A list that marks its rows keeps the click's focus.
    setFocusPolicy(look_.lift ? Qt::NoFocus : Qt::ClickFocus);
    for (int i = 0; i < count; ++i) {
        insertCard(i, buildCard(i));
    }
    // The view is still inside its own move: the reorder reports it once the view has finished.
    connect(model(), &QAbstractItemModel::rowsMoved, this, [this](const QModelIndex&, int start, int, const QModelIndex&, int row) {
        if (!ownersMove_) {
            reorder_->moved(start, row);
        }
    });
}

void ReorderableCardList::insertCard(int row, QWidget* card)
{
    auto* item = new QListWidgetItem;
    insertItem(row, item);
    item->setSizeHint(rowSizeHint(card));
    setItemWidget(item, card);
    card->installEventFilter(this);
}

void ReorderableCardList::removeCard(int row)
{
    QWidget* shown = card(row);
    if (shown != nullptr) {
        shown->removeEventFilter(this);
        shown->hide();
        shown->deleteLater();
    }
    // The view lets go of the row's widget with the row; it is deleted later, as above.
    delete takeItem(row);
}

void ReorderableCardList::moveCard(int from, int to)
{
    ownersMove_ = true;
    model()->moveRow(QModelIndex(), from, QModelIndex(), to);
    ownersMove_ = false;
}

QMimeData* ReorderableCardList::dragData(int row) const
{
    return reorder_->mark(model()->mimeData({model()->index(row, 0)}), row);
}

QWidget* ReorderableCardList::card(int row) const
{
    return itemWidget(item(row));
}

int ReorderableCardList::landingRow(int y) const
{
    int row = 0;
    for (int i = 0; i < count(); ++i) {
        if (y > cardRect(i).center().y()) {
            ++row;
        }
    }
    return row;
}

bool ReorderableCardList::eventFilter(QObject* watched, QEvent* event)
{
    // A card laid out again (its page took another width form) keeps its row as tall as it asks.
    if (event->type() == QEvent::LayoutRequest) {
        for (int row = 0; row < count(); ++row) {
            QListWidgetItem* entry = item(row);
            if (itemWidget(entry) == watched) {
                entry->setSizeHint(rowSizeHint(static_cast<QWidget*>(watched)));
                break;
            }
        }
    }
    return QListWidget::eventFilter(watched, event);
}

void ReorderableCardList::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event);
    const QModelIndex pressed = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : QModelIndex();
    pressedRow_ = pressed.isValid() ? pressed.row() : -1;
    pressedAt_ = event->position().toPoint();
}

void ReorderableCardList::mouseMoveEvent(QMouseEvent* event)
{
    if (pressedRow_ >= 0 && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        // The list may be gone once the drag returns, so nothing follows it here.
        runDrag(std::exchange(pressedRow_, -1));
        return;
    }
    QListWidget::mouseMoveEvent(event);
}

void ReorderableCardList::mouseReleaseEvent(QMouseEvent* event)
{
    pressedRow_ = -1;
    QListWidget::mouseReleaseEvent(event);
}

void ReorderableCardList::runDrag(int row)
{
    QPoint hotSpot;
    const QPixmap picture = dragPicture(row, &hotSpot);
    // A file that finished loading meanwhile may have rebuilt the page, and the list with it.
    if (!reorder_->run(*this, dragData(row), picture, hotSpot)) {
        return;
    }
    markedRow_ = -1;
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
}

QPixmap ReorderableCardList::dragPicture(int row, QPoint* hotSpot) const
{
    const QRect box = cardRect(row);
    const qreal ratio = devicePixelRatioF();
    if (look_.lift) {
        QPixmap picture((box.size() + QSize(2 * kLiftMargin, 2 * kLiftMargin)) * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shown(QPointF(kLiftMargin, kLiftMargin), QSizeF(box.size()));
        paintSoftShadow(painter, shown, kLiftedCardRadius, QColor(0, 0, 0, 70), 8, 0, QPointF(0, 3));
        painter.drawPixmap(QPoint(kLiftMargin, kLiftMargin), card(row)->grab());
        *hotSpot = pressedAt_ - box.topLeft() + QPoint(kLiftMargin, kLiftMargin);
        return picture;
    }
    // The row as the view draws it selected.
    QPixmap picture(box.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.state |= QStyle::State_Selected;
    option.rect = QRect(QPoint(), box.size());
    const QModelIndex index = model()->index(row, 0);
    itemDelegateForIndex(index)->paint(&painter, option, index);
    *hotSpot = pressedAt_ - box.topLeft();
    return picture;
}

std::optional<int> ReorderableCardList::draggedRow(const QMimeData* mime) const
{
    const std::optional<int> row = reorder_->draggedFrom(mime);
    return row && *row < count() ? row : std::nullopt;
}

QRect ReorderableCardList::cardRect(int row) const
{
    return visualRect(model()->index(row, 0)).adjusted(0, 0, 0, look_.gapBelowOnly ? -look_.cardGap : 0);
}

QSize ReorderableCardList::rowSizeHint(const QWidget* card) const
{
    // As wide as the card can shrink: the view widens every row to its own width, and a wider hint
    // would make it scroll sideways instead.
    return {card->minimumSizeHint().width(), card->sizeHint().height() + (look_.gapBelowOnly ? look_.cardGap : 0)};
}

// Only this list's own cards are taken, wherever they are held over it.
void ReorderableCardList::dragEnterEvent(QDragEnterEvent* event)
{
    if (!draggedRow(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    setState(DraggingState);
}

void ReorderableCardList::dragMoveEvent(QDragMoveEvent* event)
{
    // The view scrolls near its edges and marks the landing place.
    QListWidget::dragMoveEvent(event);
    const bool own = draggedRow(event->mimeData()).has_value();
    if (own) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
    const int marked = own ? landingRow(event->position().toPoint().y()) : -1;
    if (marked != markedRow_) {
        markedRow_ = marked;
        viewport()->update();
    }
}

void ReorderableCardList::dragLeaveEvent(QDragLeaveEvent* event)
{
    QListWidget::dragLeaveEvent(event);
    markedRow_ = -1;
    viewport()->update();
}

void ReorderableCardList::dropEvent(QDropEvent* event)
{
    markedRow_ = -1;
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    const std::optional<int> from = draggedRow(event->mimeData());
    if (!from) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    const int to = landingRow(event->position().toPoint().y());
    if (to != *from && to != *from + 1) {
        model()->moveRow(QModelIndex(), *from, QModelIndex(), to);
    }
}

void ReorderableCardList::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    if (!look_.lift || markedRow_ < 0 || count() == 0) {
        return;
    }
    // The landing line, in the middle of the gap before the card at the row (or after the last one).
    const int y = markedRow_ < count() ? cardRect(markedRow_).top() - look_.cardGap / 2
                                       : cardRect(count() - 1).bottom() + look_.cardGap / 2;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, QRectF(4, y - 1, viewport()->width() - 8, 3), 1.5, themeOf(this).colorScheme.primary);
}

}  // namespace tolvane
