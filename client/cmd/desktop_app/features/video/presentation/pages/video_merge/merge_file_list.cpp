/*
 * Lays out one card per input and turns a drag of a card into a reorder request. A card watches
 * the mouse and, once the pointer has travelled far enough, hands its index and picture to the
 * list, which runs the drag with that index as its data. The drop reaches the list while the drag
 * is still running, so dropEvent stores the move and runDrag passes it on after the drag ends. The
 * list does not rearrange its own cards: indexes are fixed at construction, and the owner shows a
 * new order by building the list again.
 */
#include "features/video/presentation/pages/video_merge/merge_file_list.h"

#include "features/video/presentation/pages/common/video_texts.h"

#include "core/widgets/soft_shadow.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/rounded_box.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/tinted_box.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

using namespace video_text;

namespace {

// Shared by the card's outline and the shadow under its lifted picture, so that the two corners
// match.
constexpr double kCardRadius = 12;
// The shadow of a lifted card, as the drag's full depth of 8.
constexpr int kLiftMargin = 12;

// An icon and a short text on a faint tint.
QWidget* infoChip(const QString& glyph, const QString& text)
{
    auto* chip = new TintedBox([](const ThemeData& th) {
        TintedBox::Look look;
        look.fill = th.colorScheme.surfaceContainerHighest;
        look.radius = 6;
        return look;
    });
    auto* row = rowLayout(chip, {6, 2, 8, 2}, 4);
    row->addWidget(glyphLabel(glyph, 12, [](const ThemeData& th) { return th.colorScheme.onSurfaceVariant; }));
    row->addWidget(themedLabel(text, styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
    return chip;
}

// The card of one input; dragging it starts a move carrying its index.
class MergeFileCard : public TintedBox {
public:
    using DragStart = std::function<void(int index, const QPixmap& picture, QPoint hotSpot)>;

    // The index is fixed for the card's life: it gives the number on the tab (index 0 shows "1"),
    // the delete button's key and the data of the drag.
    MergeFileCard(const MergeVideoItem& item, int index, std::function<void()> onRemove, DragStart onDragStart,
                  const std::function<QString(std::chrono::microseconds)>& formatDuration)
        : TintedBox([](const ThemeData& th) {
              return TintedBox::Look{th.colorScheme.surface, {th.colorScheme.outlineVariant, 1}, kCardRadius};
          }),
          index_(index),
          onDragStart_(std::move(onDragStart))
    {
        setObjectName(MCPDebugKeys::videoMergeFile(item.path));
        setCursor(Qt::OpenHandCursor);
        auto* row = rowLayout(this, {8, 10, 12, 10}, 12);

        auto* tab = new TintedBox([](const ThemeData& th) {
            TintedBox::Look look;
            look.fill = scaledAlpha(th.colorScheme.secondary, 0.12);
            look.radius = 8;
            return look;
        });
        auto* tabColumn = columnLayout(tab, {8, 4, 8, 4}, 0);
        tabColumn->addWidget(themedLabel(QString::number(index + 1), styleLook(&TextTheme::titleSmall, [](const ThemeData& th) { return th.colorScheme.secondary; }, 1.0, 700)),
                             0, Qt::AlignHCenter);
        tabColumn->addWidget(glyphLabel(QStringLiteral("drag_indicator"), 16,
                                        [](const ThemeData& th) { return th.colorScheme.onSurfaceVariant; }),
                             0, Qt::AlignHCenter);
        row->addWidget(tab);
        row->addWidget(glyphLabel(QStringLiteral("movie"), 22, [](const ThemeData& th) { return th.colorScheme.primary; }));

        auto* texts = columnLayout(4);
        texts->addWidget(themedElidedLabel(item.fileName, 1, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600)));
        auto* chips = rowLayout(6);
        chips->addWidget(infoChip(QStringLiteral("schedule"), formatDuration(item.duration)));
        chips->addWidget(infoChip(QStringLiteral("storage"), item.sizeLabel));
        chips->addStretch(1);
        texts->addLayout(chips);
        row->addLayout(texts, 1);

        auto* remove = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), t("common.delete", "Delete"),
                                     QStringLiteral("video_merge_remove_%1").arg(index));
        QObject::connect(remove, &QToolButton::clicked, this, [onRemove = std::move(onRemove)] { onRemove(); });
        row->addWidget(remove);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            // Kept in the card's own coordinates; it is both the start for measuring the travel
            // and the point by which the picture is held.
            pressedAt_ = event->position().toPoint();
            pressed_ = true;
        }
        TintedBox::mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        // Below the platform's drag distance this is still a click. With a distance of 10, a move
        // by (6, 3) adds up to 9 and is ignored, while (6, 4) starts the drag.
        if (!pressed_ || (event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
            return;
        }
        // Cleared before the drag starts, because the release that ends a drag does not come back
        // to this card, and a later move would otherwise start a second one. The margin added to
        // the hot spot below matches the picture's border: a press at (30, 20) holds the picture
        // at (42, 32), which is the same spot of the card.
        pressed_ = false;
        // The list runs the drag; this card may be rebuilt once it ends, so nothing follows here.
        onDragStart_(index_, liftedPicture(), pressedAt_ + QPoint(kLiftMargin, kLiftMargin));
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        pressed_ = false;
        TintedBox::mouseReleaseEvent(event);
    }

private:
    // The card as it travels: lifted on a soft shadow.
    QPixmap liftedPicture()
    {
        const qreal ratio = devicePixelRatioF();
        // The margin is added on both sides to leave room for the shadow: a 400×60 card gives
        // 424×84, and at a pixel ratio of 2 the pixmap holds 848×168 pixels.
        const QSize size = this->size() + QSize(2 * kLiftMargin, 2 * kLiftMargin);
        QPixmap picture(size * ratio);
        // Set before the painter opens, so that the drawing below can use the card's logical
        // coordinates on a high-density screen.
        picture.setDevicePixelRatio(ratio);
        // A new pixmap's content is undefined, so the margin has to be cleared before the shadow
        // is blended onto it.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(QPointF(kLiftMargin, kLiftMargin), QSizeF(this->size()));
        // Painted first, so that the card's own image covers the middle and the shadow shows
        // around it.
        paintSoftShadow(painter, box, kCardRadius, QColor(0, 0, 0, 70), 8, 0, QPointF(0, 3));
        painter.drawPixmap(QPoint(kLiftMargin, kLiftMargin), grab());
        return picture;
    }

    int index_;
    DragStart onDragStart_;
    QPoint pressedAt_;
    bool pressed_ = false;
};

// Reads the index that runDrag wrote as decimal text. Data of another format, or text that is no
// number, gives -1, and the drag handlers take a negative result as "not ours".
int droppedIndex(const QMimeData* mime)
{
    if (!mime->hasFormat(MergeFileList::kMimeType)) {
        return -1;
    }
    bool ok = false;
    const int index = mime->data(MergeFileList::kMimeType).toInt(&ok);
    return ok ? index : -1;
}

}  // namespace

MergeFileList::MergeFileList(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params))
{
    setObjectName(QStringLiteral("video_merge_file_list"));
    setAcceptDrops(true);
    auto* column = columnLayout(this, {0, 0, 0, 0}, 8);
    // Reads params_, because params has already been moved from. Both callbacks capture the list,
    // which as the cards' parent outlives them.
    for (int i = 0; i < params_.items.size(); ++i) {
        auto* card = new MergeFileCard(
            params_.items[i], i,
            [this, i] {
                // Looked up at the click, so a list without a remove callback simply ignores the
                // button.
                if (params_.onRemove) {
                    params_.onRemove(i);
                }
            },
            [this](int index, const QPixmap& picture, QPoint hotSpot) { runDrag(index, picture, hotSpot); },
            params_.formatDuration);
        // Kept in the same order as the layout, top to bottom; dropIndexAt and paintEvent rely on
        // an index here being a place on screen.
        cards_.append(card);
        column->addWidget(card);
    }
    column->addStretch(1);
}

void MergeFileList::runDrag(int index, const QPixmap& picture, QPoint hotSpot)
{
    // exec() below runs its own event loop, in which this list can be deleted; the guarded pointer
    // then turns null.
    QPointer<MergeFileList> self(this);
    // Owned by the window: the list may go while the drag runs (a file that finished loading
    // rebuilds it).
    auto* drag = new QDrag(window());
    // Has no parent because setMimeData hands it over to the drag.
    auto* mime = new QMimeData;
    mime->setData(kMimeType, QByteArray::number(index));
    drag->setMimeData(mime);
    drag->setPixmap(picture);
    drag->setHotSpot(hotSpot);
    // Set before exec(), since dropEvent is called from inside it and uses the flag to put the
    // move off.
    dragging_ = true;
    drag->exec(Qt::MoveAction);
    // Has to come before the next use of a member: if the list is gone, so are dragging_ and
    // pendingMove_, and the move is dropped with them.
    if (!self) {
        return;
    }
    dragging_ = false;
    // The move is made once the drag has ended, so the cards it rebuilds are not the ones the drag
    // still runs in.
    if (const auto move = std::exchange(pendingMove_, std::nullopt); move && params_.onReorder) {
        // The move was taken out of pendingMove_ first, so a later drag that ends without a drop
        // cannot repeat it. The callback may rebuild the list, so it stays the last step.
        params_.onReorder(move->first, move->second);
    }
}

// Counts the cards whose middle lies above y, which gives 0 to the number of cards. With 60-pixel
// cards at 0, 68 and 136 the middles are 29, 97 and 165: y = 100 gives 2, the gap before the third
// card, and y = 200 gives 3, the end. An empty list gives 0.
int MergeFileList::dropIndexAt(int y) const
{
    int index = 0;
    for (QWidget* card : cards_) {
        if (y > card->geometry().center().y()) {
            ++index;
        }
    }
    return index;
}

void MergeFileList::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag that is not accepted on entering gets no move or drop events here, so this keeps
    // foreign data out.
    if (droppedIndex(event->mimeData()) >= 0) {
        event->acceptProposedAction();
    }
}

void MergeFileList::dragMoveEvent(QDragMoveEvent* event)
{
    if (droppedIndex(event->mimeData()) < 0) {
        return;
    }
    event->acceptProposedAction();
    const int index = dropIndexAt(event->position().toPoint().y());
    // Move events come in quick succession; repainting is needed just when the landing place
    // changes.
    if (index != markedIndex_) {
        markedIndex_ = index;
        update();
    }
}

void MergeFileList::dragLeaveEvent(QDragLeaveEvent*)
{
    markedIndex_ = -1;
    update();
}

void MergeFileList::dropEvent(QDropEvent* event)
{
    // A drop is not followed by a leave event, so the line has to be cleared here too.
    markedIndex_ = -1;
    update();
    const int from = droppedIndex(event->mimeData());
    if (from < 0) {
        return;
    }
    event->acceptProposedAction();
    const int to = dropIndexAt(event->position().toPoint().y());
    // Both gaps next to the card leave the order as it is: for card 1 these are 1, before it, and
    // 2, after it.
    if (to == from || to == from + 1) {
        return;
    }
    if (dragging_) {
        pendingMove_ = std::pair(from, to);
    } else if (params_.onReorder) {
        // Reached when the drag was not started by this list object, for instance when it replaced
        // that one during the drag; its own cards are then not in the middle of a drag, so the
        // move can go out at once.
        params_.onReorder(from, to);
    }
}

void MergeFileList::paintEvent(QPaintEvent*)
{
    // The empty check also protects cards_.last() below. An index equal to the number of cards is
    // valid and means the end of the list.
    if (markedIndex_ < 0 || cards_.isEmpty()) {
        return;
    }
    // The landing line, in the gap before the card at the index (or after the last one).
    const int y = markedIndex_ < cards_.size() ? cards_[markedIndex_]->geometry().top() - 4
                                               : cards_.last()->geometry().bottom() + 4;
    // The children are painted over this widget, so the line shows in the 8-pixel gaps between
    // them. For a card with its top at 68, y is 64 and the bar covers 63 to 66.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, QRectF(4, y - 1, width() - 8, 3), 1.5, themeOf(this).colorScheme.primary);
}

}  // namespace tolvane
