/*
 * Takes files into a tool page by drop, press, key or button, in one of several looks. The
 * constructor builds the look asked for, and the event handlers branch on it afterwards. Drops
 * come in through the two functions handed to FileDropTarget: one sets the drag state, the other
 * filters the entries and passes the result to the page's callbacks. In the stage look, drag and
 * hover drive two animations, whose current values scale_ and highlight_ are what the painting
 * reads. A resize there settles the compact form first, as the button labels are fitted to its
 * insets.
 */
#include "core/widgets/tool_page/tool_file_input.h"

#include "core/widgets/layout/fitting_scroll_area.h"

#include "core/widgets/tool_page/tool_file_input_parts.h"
#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/i18n/tr.h"
#include "core/i18n/translated_texts.h"
#include "core/layout/app_layout_constraints.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/cards/soft_shadow.h"
#include "core/widgets/focus/focus_order.h"
#include "core/widgets/theme/theme_context.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

#include <mutex>

namespace tolvane {

namespace {

using file_input::kBubbleRadius;

constexpr int kAnimationMs = 200;
// Shared by the drag animation, placeStage() and heightForWidth(): with different values a dragged
// stage would outgrow its zone, or the zone would ask for the wrong height.
constexpr double kDragScale = 1.05;
constexpr double kRadius = 24;
// Used both to lay out the button row and to work out each label's share of it, so the two stay in
// step.
constexpr int kButtonGap = 16;

// The stage's sizes, wide and below the compact width.
struct StageSizes {
    // Between the frame and its content, on each side; elideButtonLabels() takes it off the row
    // twice.
    int frameInset;
    int iconSize;
    int bubbleInset;
    int gap;  // between the bubble, the title block, the buttons and the formats
};
constexpr StageSizes kWideStage{24, 48, 24, 24};
constexpr StageSizes kCompactStage{20, 40, 16, 16};

const StageSizes& stageSizes(bool compact)
{
    return compact ? kCompactStage : kWideStage;
}

QString pickFolderLabel()
{
    // Translated at each call and not kept, so a change of language needs no rewording here,
    // unlike the label in options_.
    return tolvane::tr(QStringLiteral("tool_page.drop_zone.pick_folder"), QStringLiteral("Select folder"));
}

// A card that picks as a whole is found by a screen reader as a button it can press, named by the
// card's title; other looks are read through their own buttons.
class PickingCardAccessible : public QAccessibleWidget {
public:
    explicit PickingCardAccessible(ToolFileInput* input) : QAccessibleWidget(input, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        // A disabled card still has its reading, so the press has to be refused here.
        if (action == pressAction() && widget()->isEnabled()) {
            static_cast<ToolFileInput*>(widget())->pick();
        }
    }
};

QAccessibleInterface* pickingCardAccessible(const QString& className, QObject* object)
{
    // Null lets Qt go on to its other factories, so an input that does not pick on press gets the
    // reading of a plain widget.
    if (className == QLatin1String(ToolFileInput::staticMetaObject.className())) {
        if (auto* input = qobject_cast<ToolFileInput*>(object); input && input->picksOnPress()) {
            return new PickingCardAccessible(input);
        }
    }
    return nullptr;
}

void announcePickingCardsAsButtons()
{
    // Each input's constructor comes through here; the flag lets the factory be installed once for
    // the process.
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(&pickingCardAccessible); });
}

}  // namespace

// The functions handed to the base use members constructed after it, so they may run only once
// construction is done. compact_ starts from the width a widget has before any layout; the first
// resize of a stage puts it right.
ToolFileInput::ToolFileInput(Options options, QWidget* parent)
    : FileDropTarget([this](bool over) { setDragging(over); },
                     [this](const QStringList& paths) { handleDroppedEntries(droppedEntries(paths)); }, parent),
      options_(std::move(options)), compact_(Breakpoints::isCompact(width()))
{
    // Before the name is set: naming a widget makes its reading when a screen reader is on, and
    // that reading is kept.
    announcePickingCardsAsButtons();
    setObjectName(options_.key);
    // The tinted card is read through its own texts and buttons.
    if (options_.look != Look::tintedCard && options_.look != Look::tintedRow) {
        setAccessibleName(options_.title);
        setAccessibleDescription(options_.description.isEmpty() ? options_.subtitle : options_.description);
    }
    switch (options_.look) {
    case Look::stage:
        buildStage();
        break;
    case Look::accentCard:
        buildAccentCard();
        break;
    case Look::card:
        buildCard();
        break;
    case Look::tintedCard:
        buildTintedCard();
        break;
    case Look::tintedRow:
        buildTintedRow();
        break;
    }
    setAcceptDrops(options_.acceptsDrops);
    // A whole card that picks is reached and pressed from the keyboard as any button is.
    if (picksOnPress()) {
        setFocusPolicy(Qt::StrongFocus);
    }
}

void ToolFileInput::pick()
{
    // The stage's button and a screen reader's press both end here; without a handler the press
    // does nothing.
    if (options_.onPickFiles) {
        options_.onPickFiles();
    }
}

bool ToolFileInput::picksAsAWhole() const
{
    // Judged by the look alone, so callers check for a handler themselves. The mouse reaches
    // further than this: mouseReleaseEvent() also takes a press on the tinted looks.
    return options_.look == Look::card || options_.look == Look::accentCard;
}

// Nests the stage from the outside in: stage_ draws the frame, a scroll area fills it, and column_
// inside that holds the parts and draws the glow behind the bubble.
void ToolFileInput::buildStage()
{
    const QString key = partsKey();
    // The frame and its content are one stage, drawn scaled while files are dragged over it. At
    // rest it is a little smaller than the zone, so the full drag scale still fits inside.
    auto* stage = new file_input::HookedWidget(this);
    stage_ = stage;
    auto* effect = new file_input::StageScaleEffect(stage_);
    // On only while the scale differs from 1, so that a stage at rest is painted without passing
    // through the effect.
    effect->setEnabled(false);
    stage_->setGraphicsEffect(effect);
    stage->onPaint = [this](QPainter& painter) {
        // The border is 1 + highlight_ wide and the inset is half of that: 0.5 at rest, 1 at full
        // highlight.
        const double half = 0.5 + highlight_ / 2;  // the border sits inside the edge
        paintFrame(painter, QRectF(stage_->rect()).adjusted(half, half, -half, -half));
    };
    stage->onHover = [this](bool over) { setHovering(over); };

    scaleAnimation_.setDuration(kAnimationMs);
    scaleAnimation_.setEasingCurve(QEasingCurve::InOutCubic);
    scaleAnimation_.setStartValue(1.0);
    scaleAnimation_.setEndValue(1.0);
    connect(&scaleAnimation_, &QVariantAnimation::valueChanged, this, [this, effect](const QVariant& value) {
        scale_ = value.toDouble();
        effect->setScale(scale_);
        effect->setEnabled(scale_ != 1.0);
    });
    highlightAnimation_.setDuration(kAnimationMs);
    highlightAnimation_.setStartValue(0.0);
    highlightAnimation_.setEndValue(0.0);
    // The function touches column_, which is made further down, so this animation must not start
    // before the build is done. Frame and glow read the same value, hence the two repaints.
    connect(&highlightAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        highlight_ = value.toDouble();
        stage_->update();
        column_->update();
    });

    stageLayout_ = columnLayout(stage_, 0);

    auto* column = new file_input::HookedWidget;
    column_ = column;
    column->setAutoFillBackground(false);
    column->onPaint = [this](QPainter& painter) { paintGlow(painter); };
    auto* layout = columnLayout(column_, {0, 0, 0, 0}, 0);
    // The layout owns these spacers; the list only lets applyCompact() find them and give them the
    // height of the form in force.
    const auto gap = [this, layout] {
        auto* spacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        layout->addSpacerItem(spacer);
        gaps_.append(spacer);
    };
    layout->addStretch(1);
    bubble_ = new file_input::IconBubble(options_.glyph);
    bubble_->setObjectName(key + QStringLiteral("_bubble"));
    layout->addWidget(bubble_, 0, Qt::AlignHCenter);
    gap();
    // Both titles are made, as their text styles differ, and applyCompact() shows one of them; the
    // hidden one takes no room in the layout.
    compactTitle_ = themedLabel(options_.title, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700),
                                key + QStringLiteral("_title_compact"));
    wideTitle_ = themedLabel(options_.title, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700),
                             key + QStringLiteral("_title"));
    for (QLabel* title : {compactTitle_, wideTitle_}) {
        title->setAlignment(Qt::AlignHCenter);
        layout->addWidget(title);
    }
    layout->addSpacing(8);
    auto* subtitle = themedLabel(options_.subtitle, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    subtitle->setAlignment(Qt::AlignHCenter);
    layout->addWidget(subtitle);
    gap();

    auto* buttons = new QWidget;
    auto* row = rowLayout(buttons, {0, 0, 0, 0}, kButtonGap);
    pickFiles_ = appButton(ButtonVariant::filled, options_.pickFilesLabel, key + QStringLiteral("_pick_files"));
    setButtonGlyph(pickFiles_, QStringLiteral("add"));
    connect(pickFiles_, &QPushButton::clicked, this, &ToolFileInput::pick);
    row->addWidget(pickFiles_);
    // Without a folder handler pickFolder_ stays null, and elideButtonLabels() then gives the
    // whole row to the one button left.
    if (options_.onPickFolder) {
        pickFolder_ = appButton(ButtonVariant::outlined, pickFolderLabel(), key + QStringLiteral("_pick_folder"));
        setButtonGlyph(pickFolder_, QStringLiteral("folder_open"));
        connect(pickFolder_, &QPushButton::clicked, this, [this] { options_.onPickFolder(); });
        row->addWidget(pickFolder_);
    }
    layout->addWidget(buttons, 0, Qt::AlignHCenter);
    gap();

    auto* pill = new file_input::FormatsPill;
    auto* pillRow = rowLayout(pill, {12, 6, 12, 6}, 6);
    pillRow->addWidget(glyphLabel(QStringLiteral("info"), 16, onSurfaceVariant()), 0, Qt::AlignTop);
    const QString formats = tolvane::tr(QStringLiteral("tool_page.drop_zone.formats"), QStringLiteral("Supported formats: {formats}"),
                                        {{QStringLiteral("formats"), options_.acceptedTypes.join(QStringLiteral(", "))}});
    auto* hint = themedLabel(formats, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), key + QStringLiteral("_formats"));
    pillRow->addWidget(hint, 1);
    pill->setText(hint);
    layout->addWidget(pill, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    QScrollArea* scroll = nullptr;
    if (options_.fitsItsParts) {
        scroll = new FittingScrollArea(column_);
    } else {
        scroll = framelessScrollArea();
        scroll->setWidget(column_);
    }
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    stageLayout_->addWidget(scroll);

    // Comes last because it sets the sizes of the bubble, the gaps and the titles, which all have
    // to exist by now.
    applyCompact(compact_);
}

void ToolFileInput::paintEvent(QPaintEvent*)
{
    // The stage is drawn by the hooks of stage_ and column_, and the tinted looks paint nothing
    // here.
    if (options_.look == Look::stage || options_.look == Look::tintedCard || options_.look == Look::tintedRow) {
        return;
    }
    QPainter painter(this);
    if (options_.look == Look::accentCard) {
        paintAccentCard(painter);
    } else {
        paintCard(painter);
    }
}

void ToolFileInput::mouseReleaseEvent(QMouseEvent* event)
{
    if (options_.look == Look::tintedCard) {
        QWidget::mouseReleaseEvent(event);
        // A tinted card that holds content does not pick when pressed.
        if (options_.content) {
            return;
        }
    }
    // The press counts when the left button is let go inside the card, so moving off it first
    // takes the press back. The stage is left out, as it picks through its buttons.
    if (options_.look != Look::stage && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()) && options_.onPickFiles) {
        options_.onPickFiles();
    }
}

void ToolFileInput::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Other keys, and these too when there is no handler, go on to the base.
    if (picksAsAWhole() && options_.onPickFiles && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        options_.onPickFiles();
        return;
    }
    FileDropTarget::keyPressEvent(event);
}

bool ToolFileInput::event(QEvent* event)
{
    // The base goes first and its answer is returned unchanged; the steps below only add to it.
    const bool handled = FileDropTarget::event(event);
    if (event->type() == QEvent::ParentChange) {
        placeTabStopsWhereHeld(this);
    }
    if (event->type() == QEvent::LanguageChange) {
        // The pick button's words are kept to be fitted again at every resize: worded anew in the
        // language now in force, or the next layout would write the old ones back.
        options_.pickFilesLabel = TranslatedTexts::reworded(options_.pickFilesLabel);
        if (options_.look == Look::stage) {
            elideButtonLabels();
        }
    }
    return handled;
}

void ToolFileInput::handleDroppedEntries(const QList<DroppedEntry>& entries)
{
    // A drop ends the drag, even one that brings nothing, so the highlight is let go before the
    // early return.
    setDragging(false);
    if (entries.isEmpty()) {
        return;
    }
    // The card look cuts the drop to its first entry before filtering: if that one is refused, a
    // fitting second entry is not taken in its place. The types shown to the user serve as the
    // filter when no separate extensions are given.
    const DropFilterResult result = filterDroppedEntries(
        options_.look == Look::card ? entries.mid(0, 1) : entries,
        options_.acceptedExtensions.isEmpty() ? options_.acceptedTypes : options_.acceptedExtensions,
        options_.allowMultiple, options_.takesFolders);
    // One drop can hold both kinds; the refused extensions are then reported before the accepted
    // files are handed over.
    if (!result.rejectedExtensions.isEmpty() && options_.onRejected) {
        options_.onRejected(result.rejectedExtensions);
    }
    if (!result.accepted.isEmpty() && options_.onFilesDropped) {
        options_.onFilesDropped(result.accepted);
    }
}

void ToolFileInput::setDragging(bool dragging)
{
    if (dragging == dragging_) {
        return;
    }
    dragging_ = dragging;
    if (options_.look != Look::stage) {
        update();
        return;
    }
    // Starts from the scale now shown, not from an end: a drag that leaves at 1.03 shrinks from
    // 1.03 to 1 without a jump.
    scaleAnimation_.stop();
    scaleAnimation_.setStartValue(scale_);
    scaleAnimation_.setEndValue(dragging ? kDragScale : 1.0);
    scaleAnimation_.start();
    updateHighlight();
}

void ToolFileInput::setHovering(bool hovering)
{
    if (hovering == hovering_) {
        return;
    }
    hovering_ = hovering;
    updateHighlight();
}

void ToolFileInput::updateHighlight()
{
    const double target = dragging_ || hovering_ ? 1.0 : 0.0;
    // Compared with the end value, not with highlight_, which is still on its way during an
    // animation. When a drag ends with the pointer over the stage the target stays 1, and nothing
    // restarts.
    if (highlightAnimation_.endValue().toDouble() == target) {
        return;
    }
    highlightAnimation_.stop();
    highlightAnimation_.setStartValue(highlight_);
    highlightAnimation_.setEndValue(target);
    highlightAnimation_.start();
}

void ToolFileInput::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (options_.look != Look::stage) {
        return;
    }
    // Settled before the labels are fitted, as their row depends on the frame inset of the form.
    const bool compact = Breakpoints::isCompact(event->size().width());
    if (compact != compact_) {
        applyCompact(compact);
    }
    elideButtonLabels();
    placeStage();
    // Only a new width counts: the height follows from it, and asking again on a height change
    // would answer the layout's own resize with another request.
    if (fitsItsParts() && event->size().width() != event->oldSize().width()) {
        // Its parts wrap to another height at another width.
        updateGeometry();
    }
}

// The buttons share one row inside the frame; a label too long for its share ends with "…".
void ToolFileInput::elideButtonLabels()
{
    const int buttonCount = pickFolder_ ? 2 : 1;
    // At width 400 in the compact form with two buttons this is 400 - 40 - 16 = 344, a share of
    // 172 for each.
    const int row = qMax(0, width() - 2 * stageSizes(compact_).frameInset - (buttonCount - 1) * kButtonGap);
    const int share = row / buttonCount;
    const std::pair<QPushButton*, QString> buttons[] = {{pickFiles_, options_.pickFilesLabel},
                                                        {pickFolder_, pickFolderLabel()}};
    for (const auto& [button, label] : buttons) {
        if (!button)
            continue;
        const QFontMetrics metrics = button->fontMetrics();
        // What the button needs besides its text. With a hint of 150 and a text of 90 it is 60,
        // which leaves 112 of a 172 share for the label.
        const int chrome = button->sizeHint().width() - metrics.horizontalAdvance(button->text());
        // Cut from the full label, not from the text now shown, so that a shortened label grows
        // back when the zone widens.
        button->setText(metrics.elidedText(label, Qt::ElideRight, qMax(0, share - chrome)));
        // The full label is offered as a tooltip only while the button shows it shortened.
        button->setToolTip(button->text() == label ? QString() : label);
    }
}

void ToolFileInput::applyCompact(bool compact)
{
    compact_ = compact;
    const StageSizes& sizes = stageSizes(compact);
    stageLayout_->setContentsMargins(sizes.frameInset, sizes.frameInset, sizes.frameInset, sizes.frameInset);
    static_cast<file_input::IconBubble*>(bubble_)->setMetrics(sizes.iconSize, sizes.bubbleInset);
    for (QSpacerItem* spacer : gaps_) {
        spacer->changeSize(0, sizes.gap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
    compactTitle_->setVisible(compact);
    wideTitle_->setVisible(!compact);
    // Changing a spacer's size does not tell the layout, which would go on with the gaps it had
    // worked out before.
    column_->layout()->invalidate();
}

bool ToolFileInput::hasHeightForWidth() const
{
    return fitsItsParts() || FileDropTarget::hasHeightForWidth();
}

int ToolFileInput::heightForWidth(int width) const
{
    if (!fitsItsParts()) {
        return FileDropTarget::heightForWidth(width);
    }
    // The stage stands inside the zone a drag's scale smaller; its parts at the stage's width.
    const int stageWidth = int(width / kDragScale);
    // Wrapped text makes the height depend on the width; the plain size hint serves when no part
    // does so. Both totals include the layout's margins.
    const int parts = stageLayout_->hasHeightForWidth() ? stageLayout_->totalHeightForWidth(stageWidth)
                                                        : stageLayout_->totalSizeHint().height();
    // Scaled back up because placeStage() gives the stage only 1/1.05 of the zone: parts 400 high
    // ask for a zone of 420. Rounding up keeps the last pixel, and a minimum height set on the
    // widget still holds.
    return std::max(minimumHeight(), int(std::ceil(parts * kDragScale)));
}

QSize ToolFileInput::minimumSizeHint() const
{
    const QSize base = FileDropTarget::minimumSizeHint();
    // The height belongs to the present width, so this hint goes stale when the width changes;
    // resizeEvent() then calls updateGeometry().
    return fitsItsParts() ? QSize(base.width(), heightForWidth(width())) : base;
}

QSize ToolFileInput::sizeHint() const
{
    const QSize base = FileDropTarget::sizeHint();
    return fitsItsParts() ? QSize(base.width(), heightForWidth(width())) : base;
}

bool ToolFileInput::fitsItsParts() const
{
    // The layout is null until buildStage() makes it, so a size asked for earlier is answered by
    // the base.
    return options_.look == Look::stage && options_.fitsItsParts && stageLayout_ != nullptr;
}

void ToolFileInput::placeStage()
{
    // A zone of 1050 by 420 gives a stage of 1000 by 400 at (25, 10); drawn at the full drag scale
    // it has the zone's size again.
    const QSizeF size = QSizeF(this->size()) / kDragScale;
    const QPointF topLeft((width() - size.width()) / 2, (height() - size.height()) / 2);
    stage_->setGeometry(QRectF(topLeft, size).toRect());
}

void ToolFileInput::paintFrame(QPainter& painter, const QRectF& frame)
{
    const ThemeData& theme = themeOf(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Runs from 0 to 1: at rest the fill is fully transparent and the border has the divider
    // colour, at 1 the containers' gradient shows and the border is primary.
    const double t = highlight_;
    QLinearGradient gradient(frame.topLeft(), frame.bottomRight());
    gradient.setColorAt(0, scaledAlpha(theme.colorScheme.primaryContainer, t));
    gradient.setColorAt(1, scaledAlpha(theme.colorScheme.secondaryContainer, t));
    paintRoundedBox(painter, frame, kRadius, gradient,
                    BorderSide{lerpColor(dividerColor(theme), theme.colorScheme.primary, t), 1 + t});
}

void ToolFileInput::paintGlow(QPainter& painter)
{
    if (highlight_ <= 0) {
        return;
    }
    QColor glow = themeOf(this).colorScheme.primary;
    glow.setAlphaF(0.3 * highlight_);
    painter.setRenderHint(QPainter::Antialiasing);
    // bubble_ is laid out directly in column_, whose painter this is, so its geometry needs no
    // mapping. A child is painted after its parent, which leaves the glow behind the bubble.
    paintSoftShadow(painter, QRectF(bubble_->geometry()), kBubbleRadius, glow, 20, 2);
}

ToolFileInput* ToolFileInput::forOneFile(Options options, std::function<void(const QString& path)> onChosen)
{
    // Overrides allowMultiple and onFilesDropped whatever the caller put there; onPickFiles stays
    // the caller's, so files chosen by a press do not reach onChosen through here. The input is
    // returned without a parent, and the caller has to place it.
    options.allowMultiple = false;
    options.onFilesDropped = [onChosen = std::move(onChosen)](const QStringList& paths) {
        if (!paths.isEmpty() && onChosen) {
            onChosen(paths.first());
        }
    };
    return new ToolFileInput(std::move(options));
}

}  // namespace tolvane
