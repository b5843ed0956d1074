#include "core/widgets/tool_page/reorderable_card_list.h"

#include "core/widgets/tool_page/card_column.h"
#include "core/widgets/tool_page/reorder_drag.h"

#include "core/i18n/heap_after_release.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/cards/soft_shadow.h"
#include "core/widgets/focus/focus_order.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/theme/theme_context.h"

#include <QAccessible>
#include <QApplication>
#include <QDragMoveEvent>
#include <QEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace tolvane {

namespace {

// Room around a lifted card for its shadow, as the drag's full depth of 8.
constexpr int kLiftMargin = 12;
// The shadow's corners, those of the cards the lifted lists hold.
constexpr double kLiftedCardRadius = 12;
// A drag held this near the top or bottom edge scrolls the list, a step each tick, as item views do.
constexpr int kAutoScrollMargin = 16;
constexpr int kAutoScrollTickMs = 50;
constexpr int kWheelStep = 20;
// So many cards let go at once (a list cleared) leave gaps in the heap worth giving back.
constexpr int kManyLetGo = 32;

}  // namespace

ReorderableCardList::ReorderableCardList(const QString& key, int count, const std::function<QWidget*(int)>& buildCard,
                                         std::function<void(int from, int to)> onReorder, Look look, QWidget* parent)
    : QAbstractScrollArea(parent),
      look_(look),
      column_(nullptr),
      reorder_(new ReorderDrag(std::move(onReorder), this)),
      autoScroll_(new QTimer(this))
{
    readCardColumnsAsLists();
    setObjectName(key);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Transparent: the page's ground shows between the cards.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    viewport()->setAcceptDrops(true);
    // The cards' buttons are the focus chain's stops; the list itself offers the keyboard nothing
    // (its cards move by dragging only), so Tab does not stop on it.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setSingleStep(kWheelStep);
    column_ = new CardColumn(viewport(), [this](QPainter& painter) {
        if (markedRow_ < 0 || rows_.isEmpty()) {
            return;
        }
        // The landing line, in the gap before the card at the row (or after the last one).
        const int y = (markedRow_ < this->count() ? cardRect(markedRow_).top() - look_.cardGap / 2
                                            : cardRect(this->count() - 1).bottom() + look_.cardGap / 2)
                      + verticalScrollBar()->value() + lead_;
        if (look_.lift) {
            painter.setRenderHint(QPainter::Antialiasing);
            paintRoundedBox(painter, QRectF(4, y - 1, column_->width() - 8, 3), 1.5, themeOf(this).colorScheme.primary);
            return;
        }
        QStyleOption line;
        line.initFrom(this);
        line.rect = QRect(margin(), y, column_->width() - 2 * margin(), 0);
        style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemDrop, &line, &painter, this);
    });
    autoScroll_->setInterval(kAutoScrollTickMs);
    connect(autoScroll_, &QTimer::timeout, this, [this] {
        QScrollBar* bar = verticalScrollBar();
        const int before = bar->value();
        bar->setValue(before + autoScrollStep_);
        if (bar->value() == before) {
            autoScroll_->stop();
        }
    });
    // A card's button reached by Tab is brought into sight.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        ensureFocusInSight(now);
        // A card held out of sight for its focus is handed on once the focus leaves it.
        if (sight_) {
            fillSight();
        }
    });
    QList<QWidget*> cards;
    for (int i = 0; i < count; ++i) {
        cards.append(buildCard(i));
    }
    appendCards(cards);
}

ReorderableCardList::~ReorderableCardList()
{
    // The cards go with the column while the list still stands, unheard.
    tearingDown_ = true;
    delete column_;
}

QWidget* ReorderableCardList::card(int row) const
{
    if (sight_) {
        return made_.value(row);
    }
    return row >= 0 && row < rows_.size() ? rows_.at(row).card : nullptr;
}

int ReorderableCardList::madeCount() const
{
    return sight_ ? int(made_.size()) : count();
}

int ReorderableCardList::rowOf(const QWidget* card) const
{
    const auto found = rowOf_.constFind(card);
    return found == rowOf_.cend() ? -1 : *found - firstMark_;
}

int ReorderableCardList::margin() const
{
    return look_.gapBelowOnly ? 0 : look_.cardGap;
}

int ReorderableCardList::pitchOf(const Row& row) const
{
    return row.height + 2 * margin() + (look_.gapBelowOnly ? look_.cardGap : 0);
}

int ReorderableCardList::rowHeight(const QWidget* card) const
{
    return std::clamp(card->sizeHint().height(), card->minimumHeight(), std::max(card->minimumHeight(), card->maximumHeight()));
}

void ReorderableCardList::takeIn(QWidget* card)
{
    card->setParent(column_);
    // A card named before it came here had its reading made then, as a plain part: made again,
    // it reads as one of the list's items.
    if (QAccessibleInterface* read = QAccessible::queryAccessibleInterface(card); read && read->role() != QAccessible::ListItem) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(read));
    }
    card->installEventFilter(this);
    connect(card, &QObject::destroyed, this, [this](QObject* gone) { cardGone(gone); });
}

void ReorderableCardList::letGo(QWidget* card)
{
    rowOf_.remove(card);
    card->removeEventFilter(this);
    disconnect(card, &QObject::destroyed, this, nullptr);
    // Deleted once the event loop is back, so that its own button may take it away, and not while
    // a drag runs over it; left in the column until then, since a list cleared lets go of thousands.
    retireInPlace(card);
}

void ReorderableCardList::cardGone(QObject* card)
{
    if (tearingDown_) {
        return;
    }
    if (sight_) {
        free_.removeAll(static_cast<QWidget*>(card));
        dragged_ = dragged_ == card ? nullptr : dragged_;
        const auto found = rowOf_.constFind(card);
        if (found != rowOf_.cend()) {
            made_.remove(*found);
            rowOf_.erase(found);
        }
        return;
    }
    const int row = rowOf(static_cast<QWidget*>(card));
    if (row < 0) {
        return;
    }
    rowOf_.remove(card);
    rows_.removeAt(row);
    layRowsFrom(row);
}

void ReorderableCardList::setCards(const QList<QWidget*>& cards)
{
    QWidget* before = stopBeforeRows();
    QHash<const QObject*, int> wanted;
    wanted.reserve(cards.size());
    for (int i = 0; i < cards.size(); ++i) {
        wanted.insert(cards.at(i), i);
    }
    QList<Row> rows;
    rows.reserve(cards.size());
    int letGoNow = 0;
    for (const Row& row : std::as_const(rows_)) {
        if (!wanted.contains(row.card)) {
            letGo(row.card);
            ++letGoNow;
        }
    }
    if (letGoNow >= kManyLetGo) {
        // Once the cards are gone (on the next turn), the texts they showed go too, then the heap.
        giveBackAfterRelease();
    }
    int first = -1;
    for (int i = 0; i < cards.size(); ++i) {
        QWidget* card = cards.at(i);
        const int held = rowOf(card);
        if (held >= 0) {
            rows.append(rows_.at(held));
        } else {
            takeIn(card);
            rows.append({card, -1, rowHeight(card)});
        }
        if (first < 0 && (i >= rows_.size() || rows_.at(i).card != card)) {
            first = i;
        }
    }
    if (first < 0) {
        first = int(cards.size());
        if (first == rows_.size()) {
            return;
        }
    }
    rows_ = std::move(rows);
    layRowsFrom(first);
    chainTabStopsFrom(first, before);
}

void ReorderableCardList::appendCards(const QList<QWidget*>& cards)
{
    if (cards.isEmpty()) {
        return;
    }
    QWidget* before = stopBeforeRows();
    const int first = count();
    rows_.reserve(rows_.size() + cards.size());
    for (QWidget* card : cards) {
        takeIn(card);
        rows_.append({card, -1, rowHeight(card)});
    }
    layRowsFrom(first);
    chainTabStopsFrom(first, before);
}

void ReorderableCardList::insertCard(int row, QWidget* card)
{
    QWidget* before = stopBeforeRows();
    row = std::clamp(row, 0, count());
    takeIn(card);
    rows_.insert(row, {card, -1, rowHeight(card)});
    layRowsFrom(row);
    chainTabStopsFrom(row, before);
}

void ReorderableCardList::removeCard(int row)
{
    if (row < 0 || row >= count()) {
        return;
    }
    letGo(rows_.at(row).card);
    rows_.removeAt(row);
    // The stops of the cards left keep their order: the card's own left the chain with it.
    layRowsFrom(row);
}

void ReorderableCardList::moveCard(int from, int to)
{
    if (from < 0 || from >= count()) {
        return;
    }
    const int at = std::clamp(to > from ? to - 1 : to, 0, count() - 1);
    if (at == from) {
        return;
    }
    QWidget* before = stopBeforeRows();
    rows_.move(from, at);
    const int first = std::min(from, at);
    layRowsFrom(first);
    chainTabStopsFrom(first, before);
}

void ReorderableCardList::layRowsFrom(int first)
{
    const int width = viewport()->width();
    if (width != placedWidth_) {
        first = 0;
    }
    first = std::clamp(first, 0, count());
    if (rows_.isEmpty() && lead_ > 0) {
        // An emptied list keeps no room above its rows.
        setLead(0);
        scrollContentsBy(0, 0);
    }
    int top = first > 0 ? rows_.at(first - 1).top + pitchOf(rows_.at(first - 1)) : lead_;
    for (int row = first; row < rows_.size(); ++row) {
        rowOf_.insert(rows_.at(row).card, firstMark_ + row);
        top = place(rows_[row], top, width);
    }
    placedWidth_ = width;
    if (column_->size() != QSize(width, top)) {
        column_->resize(width, top);
    }
    sizeScrollBar(top - lead_);
}

int ReorderableCardList::place(Row& row, int top, int width)
{
    const int m = margin();
    const QRect place(m, top + m, std::max(0, width - 2 * m), row.height);
    if (row.top < 0 || row.card->geometry() != place) {
        row.card->setGeometry(place);
    }
    if (row.top < 0) {
        row.card->show();
    }
    row.top = top;
    return top + pitchOf(row);
}

void ReorderableCardList::sizeScrollBar(int rowsHeight)
{
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, std::max(0, rowsHeight - viewport()->height()));
}

void ReorderableCardList::prependCards(const QList<QWidget*>& cards)
{
    if (cards.isEmpty()) {
        return;
    }
    if (rows_.isEmpty() || viewport()->width() != placedWidth_) {
        QList<QWidget*> all = cards;
        for (const Row& row : std::as_const(rows_)) {
            all.append(row.card);
        }
        setCards(all);
        return;
    }
    QWidget* before = stopBeforeRows();
    QList<Row> added;
    added.reserve(cards.size());
    int needed = 0;
    for (QWidget* card : cards) {
        takeIn(card);
        added.append({card, -1, rowHeight(card)});
        needed += pitchOf(added.constLast());
    }
    const int bottom = column_->height();
    if (needed > lead_) {
        // The room above runs out: it is made as tall again as the rows and those put in, so a
        // list filled from the top moves its rows again only as often as its height doubles.
        const int grown = needed + (bottom - lead_);
        const int shift = grown - lead_;
        setLead(grown);
        for (Row& row : rows_) {
            row.top += shift;
            place(row, row.top, placedWidth_);
        }
        column_->resize(placedWidth_, bottom + shift);
    }
    setLead(lead_ - needed);
    firstMark_ -= int(added.size());
    int top = lead_;
    for (int i = 0; i < added.size(); ++i) {
        rowOf_.insert(added.at(i).card, firstMark_ + i);
        top = place(added[i], top, placedWidth_);
    }
    for (qsizetype i = added.size() - 1; i >= 0; --i) {
        rows_.prepend(added.at(i));
    }
    scrollContentsBy(0, 0);
    sizeScrollBar(column_->height() - lead_);
    if (before == nullptr) {
        chainTabStopsFrom(0, nullptr);
        return;
    }
    // The rows below keep their stops in order; those of the rows put in go between them and the
    // stop before the list.
    QList<QWidget*> stops;
    for (const Row& row : std::as_const(added)) {
        stops += tabStopsIn(row.card);
    }
    chainTabStops(before, stops);
}

void ReorderableCardList::setLead(int lead)
{
    lead_ = lead;
    // The room holds nothing: it is the column's margin, not a part of it out of sight.
    column_->setContentsMargins(0, lead, 0, 0);
}

void ReorderableCardList::measureLater(int first)
{
    const bool asked = remeasureFrom_.has_value();
    remeasureFrom_ = std::min(first, remeasureFrom_.value_or(first));
    if (asked) {
        return;
    }
    // Once for all the cards laid out in this turn (a switch of language lays them all out).
    QMetaObject::invokeMethod(
        this,
        [this] {
            const int from = std::exchange(remeasureFrom_, std::nullopt).value_or(count());
            int changed = -1;
            for (int row = from; row < rows_.size(); ++row) {
                const int height = rowHeight(rows_.at(row).card);
                if (height != rows_.at(row).height) {
                    rows_[row].height = height;
                    changed = changed < 0 ? row : changed;
                }
            }
            if (changed >= 0) {
                layRowsFrom(changed);
            }
        },
        Qt::QueuedConnection);
}

QWidget* ReorderableCardList::stopBeforeRows() const
{
    for (const Row& row : rows_) {
        const QList<QWidget*> stops = tabStopsIn(row.card);
        if (!stops.isEmpty()) {
            return takingTabBefore(stops.first(), column_);
        }
    }
    return nullptr;
}

void ReorderableCardList::chainTabStopsFrom(int first, QWidget* before)
{
    QWidget* after = nullptr;
    for (int row = first - 1; row >= 0 && after == nullptr; --row) {
        const QList<QWidget*> stops = tabStopsIn(rows_.at(row).card);
        after = stops.isEmpty() ? nullptr : stops.last();
    }
    if (after == nullptr) {
        after = before;
    }
    QList<QWidget*> stops;
    for (int row = first; row < rows_.size(); ++row) {
        stops += tabStopsIn(rows_.at(row).card);
    }
    if (stops.isEmpty()) {
        return;
    }
    chainTabStops(after, stops);
    // No stop before them yet: the list's stops go where the list stands in its page, once.
    if (after == nullptr) {
        placeTabStopsWhereHeld(this);
    }
}

QRect ReorderableCardList::cardRect(int row) const
{
    if (row < 0 || row >= count()) {
        return {};
    }
    if (sight_) {
        const int m = margin();
        return {m, row * sightPitch() + m - verticalScrollBar()->value(), std::max(0, column_->width() - 2 * m), sight_->cardHeight};
    }
    const Row& shown = rows_.at(row);
    const int m = margin();
    return {m, shown.top - lead_ + m - verticalScrollBar()->value(), std::max(0, column_->width() - 2 * m), shown.height};
}

int ReorderableCardList::rowAt(int y) const
{
    if (sight_) {
        const int at = y + verticalScrollBar()->value();
        const int row = at < 0 ? -1 : at / sightPitch();
        const QRect card = cardRect(row);
        return row < count() && y >= card.top() && y <= card.bottom() ? row : -1;
    }
    const int at = y + verticalScrollBar()->value() + lead_;
    // The last row starting at or above `at`.
    const auto after = std::upper_bound(rows_.cbegin(), rows_.cend(), at, [](int value, const Row& row) { return value < row.top; });
    if (after == rows_.cbegin()) {
        return -1;
    }
    const int row = int(std::distance(rows_.cbegin(), after)) - 1;
    const QRect card = cardRect(row);
    return y >= card.top() && y <= card.bottom() ? row : -1;
}

int ReorderableCardList::landingRow(int y) const
{
    // The rows whose middle lies above the drop.
    int low = 0;
    int high = count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (y > cardRect(middle).center().y()) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

QMimeData* ReorderableCardList::dragData(int row) const
{
    return reorder_->mark(new QMimeData, row);
}

void ReorderableCardList::afterDrag(std::function<void()> work)
{
    reorder_->afterDrag(std::move(work));
}

bool ReorderableCardList::eventFilter(QObject* watched, QEvent* event)
{
    // A card laid out again (its page took another width form, its texts another language) keeps
    // its row as tall as it asks, measured once for all of them in this turn.
    if (event->type() == QEvent::LayoutRequest && !sight_) {
        const int row = rowOf(static_cast<QWidget*>(watched));
        if (row >= 0) {
            measureLater(row);
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

bool ReorderableCardList::viewportEvent(QEvent* event)
{
    // Another width places every card again; another height sizes the scroll bar only.
    if (event->type() == QEvent::Resize) {
        if (sight_) {
            fillSight();
        } else {
            layRowsFrom(count());
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void ReorderableCardList::scrollContentsBy(int, int)
{
    column_->move(0, -verticalScrollBar()->value() - lead_);
    if (sight_) {
        fillSight();
    }
}

void ReorderableCardList::ensureFocusInSight(QWidget* focused)
{
    if (focused == nullptr || !column_->isAncestorOf(focused)) {
        return;
    }
    const QRect shown(focused->mapTo(column_, QPoint(0, -lead_)), focused->size());
    QScrollBar* bar = verticalScrollBar();
    const int view = viewport()->height();
    if (shown.top() < bar->value()) {
        bar->setValue(shown.top());
    } else if (shown.bottom() >= bar->value() + view) {
        bar->setValue(shown.bottom() + 1 - view);
    }
}

void ReorderableCardList::mousePressEvent(QMouseEvent* event)
{
    pressedRow_ = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint().y()) : -1;
    pressedAt_ = event->position().toPoint();
    event->setAccepted(pressedRow_ >= 0);
}

void ReorderableCardList::mouseMoveEvent(QMouseEvent* event)
{
    if (pressedRow_ >= 0 && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        // The list may be gone once the drag returns, so nothing follows it here.
        runDrag(std::exchange(pressedRow_, -1));
        return;
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void ReorderableCardList::mouseReleaseEvent(QMouseEvent* event)
{
    const int pressed = std::exchange(pressedRow_, -1);
    if (pressed >= 0 && event->button() == Qt::LeftButton && rowAt(event->position().toPoint().y()) == pressed) {
        emit cardClicked(pressed);
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void ReorderableCardList::runDrag(int row)
{
    QPoint hotSpot;
    const QPixmap picture = dragPicture(row, &hotSpot);
    // The dragged card stays made while the drag scrolls its row out of sight.
    dragged_ = sight_ ? card(row) : nullptr;
    // A file that finished loading meanwhile may have changed the list, or the page may be gone.
    if (!reorder_->run(*this, dragData(row), picture, hotSpot)) {
        return;
    }
    markLanding(-1);
    autoScroll_->stop();
    if (std::exchange(dragged_, nullptr) != nullptr) {
        fillSight();
    }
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
    // The row as an item view draws it selected.
    QPixmap picture(box.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.state |= QStyle::State_Selected | QStyle::State_Active;
    option.rect = QRect(QPoint(), box.size());
    option.widget = this;
    style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, this);
    *hotSpot = pressedAt_ - box.topLeft();
    return picture;
}

std::optional<int> ReorderableCardList::draggedRow(const QMimeData* mime) const
{
    const std::optional<int> row = reorder_->draggedFrom(mime);
    return row && *row < count() ? row : std::nullopt;
}

void ReorderableCardList::markLanding(int row)
{
    if (row != markedRow_) {
        markedRow_ = row;
        column_->update();
    }
}

void ReorderableCardList::scrollWhileDragging(int y)
{
    const int height = viewport()->height();
    autoScrollStep_ = y < kAutoScrollMargin ? -kWheelStep : y >= height - kAutoScrollMargin ? kWheelStep : 0;
    if (autoScrollStep_ == 0) {
        autoScroll_->stop();
    } else if (!autoScroll_->isActive()) {
        autoScroll_->start();
    }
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
}

void ReorderableCardList::dragMoveEvent(QDragMoveEvent* event)
{
    if (!draggedRow(event->mimeData())) {
        event->ignore();
        markLanding(-1);
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    const int y = event->position().toPoint().y();
    scrollWhileDragging(y);
    markLanding(landingRow(y));
}

void ReorderableCardList::dragLeaveEvent(QDragLeaveEvent*)
{
    autoScroll_->stop();
    markLanding(-1);
}

void ReorderableCardList::dropEvent(QDropEvent* event)
{
    autoScroll_->stop();
    markLanding(-1);
    const std::optional<int> from = draggedRow(event->mimeData());
    if (!from) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    const int to = landingRow(event->position().toPoint().y());
    if (to != *from && to != *from + 1) {
        // Cards in sight follow their entries once the owner has moved them.
        if (!sight_) {
            moveCard(*from, to);
        }
        // Told once the drop (and a drag's own loop) is over, when the owner may set its entries.
        reorder_->moved(*from, to);
    }
}

int ReorderableCardList::sightPitch() const
{
    return std::max(1, sight_->cardHeight + 2 * margin() + (look_.gapBelowOnly ? look_.cardGap : 0));
}

void ReorderableCardList::makeCardsInSight(CardsInSight source)
{
    Q_ASSERT(rows_.isEmpty() && source.cardHeight > 0);
    sight_ = std::move(source);
    fillSight();
}

void ReorderableCardList::stopMakingCards()
{
    if (sight_) {
        sight_->rowOf = {};
        sight_->cardFor = {};
    }
}

void ReorderableCardList::setRowCount(int count, int addedOnTop)
{
    if (!sight_ || !sight_->rowOf) {
        return;
    }
    const int before = rowCount_;
    rowCount_ = std::max(0, count);
    const int pitch = sightPitch();
    if (rowCount_ == 0) {
        setLead(0);
    } else if (addedOnTop > 0 && before > 0) {
        // Rows put in on top take the room above the others, which keep their place in the
        // column: a list filled from the top moves its cards only as often as its height doubles.
        const int needed = addedOnTop * pitch;
        if (needed > lead_) {
            setLead(needed + before * pitch);
        }
        setLead(lead_ - needed);
    }
    // Each card made to its entry's row; those of entries gone are retired (which may move the
    // focus, whose change must not fill the rows meanwhile).
    filling_ = true;
    QMap<int, QWidget*> moved;
    int letGoNow = 0;
    for (QWidget* card : std::as_const(made_)) {
        const int row = sight_->rowOf(card);
        if (row < 0 || row >= rowCount_ || moved.contains(row)) {
            free_.removeAll(card);
            letGo(card);
            ++letGoNow;
            continue;
        }
        moved.insert(row, card);
        rowOf_.insert(card, row);
    }
    made_ = std::move(moved);
    if (rowCount_ == 0) {
        // Emptied: the cards waiting for rows go too, and no room is kept for any.
        for (QWidget* card : std::exchange(free_, {})) {
            letGo(card);
            ++letGoNow;
        }
        made_ = {};
        rowOf_ = {};
    }
    filling_ = false;
    if (letGoNow >= kManyLetGo || (rowCount_ == 0 && before >= kManyLetGo)) {
        giveBackAfterRelease();
    }
    scrollContentsBy(0, 0);
    sizeScrollBar(rowCount_ * pitch);
    fillSight();
}

QWidget* ReorderableCardList::cardHolding(QWidget* widget) const
{
    while (widget != nullptr && widget->parentWidget() != column_) {
        widget = widget->parentWidget();
    }
    return widget;
}

void ReorderableCardList::fillSight()
{
    if (!sight_ || !sight_->cardFor || filling_ || tearingDown_) {
        return;
    }
    filling_ = true;
    const int pitch = sightPitch();
    const int width = viewport()->width();
    // A viewport above and below what shows, so that Tab and Shift+Tab and a scroll by a page find
    // the next cards made; a list not laid out yet (its viewport a default strip) makes a few
    // screens' worth of rows, as a page shown soon will.
    constexpr int kLeastRowsInSight = 8;
    const int view = std::max(viewport()->height(), kLeastRowsInSight * pitch);
    const int reach = view;
    const int value = verticalScrollBar()->value();
    const int first = std::clamp((value - reach) / pitch, 0, rowCount_);
    const int last = std::clamp((value + view + reach) / pitch, -1, rowCount_ - 1);
    QWidget* focused = cardHolding(QApplication::focusWidget());
    // The rows beside a focused card held out of sight (the list scrolled away from it by the
    // wheel or the bar) are made too, so that Tab and Shift+Tab from it reach the next and the
    // previous row, not the first row made in sight.
    const int focusedRow = focused != nullptr ? rowOf_.value(focused, -1) : -1;
    const auto besideFocus = [&](int row) { return focusedRow >= 0 && (row == focusedRow - 1 || row == focusedRow + 1); };
    const auto wanted = [&](int row) { return (row >= first && row <= last) || row == 0 || row == rowCount_ - 1 || besideFocus(row); };
    QWidget* before = nullptr;
    bool changed = false;
    for (QWidget* card : std::as_const(made_)) {
        if (!tabStopsIn(card).isEmpty()) {
            before = takingTabBefore(tabStopsIn(card).first(), column_);
            break;
        }
    }
    for (auto it = made_.begin(); it != made_.end();) {
        if (wanted(it.key()) || it.value() == focused || it.value() == dragged_) {
            ++it;
            continue;
        }
        it.value()->hide();
        rowOf_.remove(it.value());
        free_.append(it.value());
        it = made_.erase(it);
        changed = true;
    }
    const auto give = [&](int row) {
        if (made_.contains(row)) {
            return;
        }
        QWidget* free = free_.isEmpty() ? nullptr : free_.takeLast();
        QWidget* card = sight_->cardFor(row, free);
        if (card == nullptr) {
            return;
        }
        if (card != free) {
            if (free != nullptr) {
                free_.append(free);
            }
            takeIn(card);
        }
        made_.insert(row, card);
        rowOf_.insert(card, row);
        changed = true;
    };
    if (rowCount_ > 0) {
        give(0);
        for (int row = first; row <= last; ++row) {
            give(row);
        }
        give(rowCount_ - 1);
        if (focusedRow >= 0) {
            give(std::max(0, focusedRow - 1));
            give(std::min(rowCount_ - 1, focusedRow + 1));
        }
    }
    const int m = margin();
    for (auto it = made_.cbegin(); it != made_.cend(); ++it) {
        const QRect place(m, lead_ + it.key() * pitch + m, std::max(0, width - 2 * m), sight_->cardHeight);
        if (it.value()->geometry() != place) {
            it.value()->setGeometry(place);
        }
        if (it.value()->isHidden()) {
            it.value()->show();
        }
    }
    const QSize columnSize(width, lead_ + rowCount_ * pitch);
    if (column_->size() != columnSize) {
        column_->resize(columnSize);
    }
    placedWidth_ = width;
    sizeScrollBar(rowCount_ * pitch);
    if (changed) {
        // The stops of the cards made, in their rows' order, where the list's stops stand.
        QList<QWidget*> stops;
        for (QWidget* card : std::as_const(made_)) {
            stops += tabStopsIn(card);
        }
        if (!stops.isEmpty()) {
            chainTabStops(before, stops);
            if (before == nullptr) {
                placeTabStopsWhereHeld(this);
            }
        }
    }
    filling_ = false;
}

}  // namespace tolvane
