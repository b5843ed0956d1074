#include "core/widgets/dialogs/responsive_dialog.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/dialog_metrics.h"
#include "core/widgets/dialogs/dialog_surface.h"
#include "core/router/kept_focus.h"
#include "core/router/opening_control.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/widgets/feedback/seen_animation_gate.h"
#include "core/widgets/theme/theme_context.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTextEdit>

namespace tolvane {

namespace {

// The widest a bottom sheet grows on a wide window, as the usual sheet constraint of a desktop.
constexpr double bottomSheetMaxWidth = 640;

// Where a dialog lays itself: over its window, or over the dialog it was opened from (which
// covers the window too), so a dialog opened from a dialog belongs to it and goes with it.
QWidget* hostOf(QWidget* parent)
{
    for (QWidget* w = parent; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        if (auto* dialog = qobject_cast<ResponsiveDialog*>(w)) {
            return dialog;
        }
    }
    return parent ? parent->window() : nullptr;
}

// The body's scroll area asks for the whole height its content needs now (a plain QScrollArea
// keeps the first size its content asked for and caps its wish at 24 lines of text); unlike a
// fitting area elsewhere it may be given less, since the surface's maximum size bounds it and the
// body then scrolls. It offers no height-for-width: a layout takes that height as the least it
// may give, and would squeeze the actions below a tall body instead.
class DialogScrollArea : public FittingScrollArea {
public:
    using FittingScrollArea::FittingScrollArea;
    QSize minimumSizeHint() const override { return QScrollArea::minimumSizeHint(); }
    bool hasHeightForWidth() const override { return false; }
};

// What the title reads: its own text, or that of the first text inside it (a row of a glyph and
// a title, say).
QString titleTextOf(const QWidget* title)
{
    if (!title) {
        return {};
    }
    const QString own = title->property("text").toString();
    if (!own.isEmpty()) {
        return own;
    }
    for (const QWidget* child : title->findChildren<QWidget*>()) {
        const QString text = child->property("text").toString();
        if (!text.isEmpty() && !qobject_cast<const QAbstractButton*>(child)) {
            return text;
        }
    }
    return {};
}

}  // namespace

ResponsiveDialog::ResponsiveDialog(QWidget* parent, ResponsiveDialogSettings settings)
    : QDialog(hostOf(parent), Qt::FramelessWindowHint | Qt::Dialog),
      settings_(std::move(settings)),
      window_(hostOf(parent))
{
    if (window_) {
        // A layer inside the window, not a window of its own: the barrier is painted over the
        // window's content, so it needs no compositor (a translucent full-window top-level
        // comes out opaque black on an X11 desktop without one). Covering the whole window, it
        // takes every click; Tab stays within it (focusNextPrevChild).
        setWindowFlags(Qt::Widget);
        setAttribute(Qt::WA_NoSystemBackground);
        KeptFocus::follow(this);
    } else {
        setModal(true);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    // The theme host sits on the app's root view, below the window the dialog covers: the dialog
    // is made a scope of that host, so that it shows the host's look (palette, font, the style
    // sheet that draws the button variants) and the surface and content that look the theme up
    // find it, now and on every theme change.
    ThemeHost* theme = parent ? ThemeHost::hostOf(parent) : nullptr;
    if (!theme && window_) {
        // Opened from the window itself: the host is further down, on the root view.
        theme = ThemeHost::hostOf(window_);
        if (!theme) {
            theme = window_->findChild<ThemeHost*>();
        }
    }
    if (theme) {
        theme->extendTo(this);
    } else if (window_) {
        setPalette(window_->palette());
        setFont(window_->font());
    }
    // A screen reader names the dialog by its title when the caller gave no name of its own.
    if (settings_.semanticLabel.isEmpty()) {
        settings_.semanticLabel = titleTextOf(settings_.title);
    }
    setAccessibleName(settings_.semanticLabel);
    buildSurface();
    if (window_) {
        window_->installEventFilter(this);
    }
    fitToWindow();
}

ResponsiveDialog::~ResponsiveDialog()
{
    ModalLayers::instance().gone(this);
}

void ResponsiveDialog::buildSurface()
{
    surface_ = new DialogSurface(settings_.shapeRadius, this);
    surface_->setSquareBottom(settings_.bottomSheet);
    // Content that changes its layout once shown (a detail that loaded) asks the surface for
    // another size: the dialog fits itself again.
    surface_->installEventFilter(this);
    auto* column = new QVBoxLayout(surface_);
    const int pad = int(DialogMetrics::padding);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(0);

    auto* header = new QWidget;
    auto* headerColumn = columnLayout(header, {0, 0, 0, 0}, int(DialogMetrics::titleGap));
    if (settings_.icon) {
        headerColumn->addWidget(settings_.icon, 0, Qt::AlignHCenter);
    }
    if (settings_.title) {
        headerColumn->addWidget(settings_.title);
    }

    // The content box is always exactly the dialog width wide, even without content.
    contentBox_ = new QWidget;
    contentBox_->setObjectName(QStringLiteral("dialog_content_box"));
    auto* contentLayout = columnLayout(contentBox_, {0, 0, 0, 0});
    if (settings_.content) {
        contentLayout->addWidget(settings_.content);
    }

    auto* body = new QWidget;
    auto* bodyColumn = columnLayout(body, {0, 0, 0, 0}, int(DialogMetrics::titleGap));
    if (settings_.icon || settings_.title) {
        bodyColumn->addWidget(header);
    } else {
        delete header;
    }
    bodyColumn->addWidget(contentBox_);

    if (settings_.scrollable) {
        scrollArea_ = new DialogScrollArea(body);
        // A stop only while a body without controls scrolls: then read as the dialog.
        scrollArea_->setAccessibleName(settings_.semanticLabel);
        // The bar takes its width beside the content box, not out of it (see place()).
        scrollArea_->verticalScrollBar()->installEventFilter(this);
        column->addWidget(scrollArea_, 1);
    } else {
        column->addWidget(body, 1);
    }

    if (!settings_.actions.isEmpty()) {
        auto* row = rowLayout({0, pad, 0, 0}, int(settings_.actionsOverflowButtonSpacing.value_or(DialogMetrics::actionSpacing)));
        row->addStretch(1);
        // Aligned, each button keeps its own height: a row of fixed-height buttons is otherwise as
        // tall as its lowest one, and a filled button beside text buttons loses half its label.
        for (auto* action : settings_.actions) {
            row->addWidget(action, 0, Qt::AlignVCenter);
        }
        column->addLayout(row);
    }
}

void ResponsiveDialog::fitToWindow()
{
    // The content may have changed since the layouts last asked (a detail that loaded).
    if (settings_.content) {
        settings_.content->updateGeometry();
    }
    place();
}

// Sets only what differs from what is in place. A refit answers the surface's layout request: it
// must neither invalidate the layouts again (that request would come back a turn later) nor pass
// the surface through an intermediate size (each move exposes and repaints the barrier), or the
// dialog would refit and repaint without pause while it sits idle.
void ResponsiveDialog::place()
{
    const QSize area = window_ ? window_->size() : QSize(800, 600);
    if (window_) {
        if (geometry() != QRect(QPoint(0, 0), area)) {
            setGeometry(QRect(QPoint(0, 0), area));
        }
    } else if (size() != area) {
        resize(area);
    }
    const int pad = int(DialogMetrics::padding);
    const int sheetWidth = qMin(area.width(), int(bottomSheetMaxWidth));
    // A body that scrolls shows its bar beside the content box: inside it, the bar would cover the
    // right edge of a box that is fixed to the dialog width. The bar's width is the same whichever
    // height the body gets, so this settles at once.
    const QScrollBar* bar = scrollArea_ ? scrollArea_->verticalScrollBar() : nullptr;
    const int barWidth = bar && bar->isVisibleTo(scrollArea_) ? bar->sizeHint().width() : 0;
    const int width = settings_.bottomSheet ? qMax(0, sheetWidth - 2 * pad - barWidth)
                                            : int(dialogWidthForContext(window_ ? window_.data() : this));
    contentBox_->setFixedWidth(width);
    const int maxWidth = settings_.bottomSheet ? sheetWidth : area.width() - int(2 * DialogMetrics::insetHorizontal);
    const int maxHeight = area.height() - int(2 * DialogMetrics::insetVertical);
    surface_->setMaximumSize(qMax(0, maxWidth), qMax(0, maxHeight));
    surface_->ensurePolished();
    const int surfaceWidth = settings_.bottomSheet ? sheetWidth : qMin(width + 2 * pad + barWidth, qMax(0, maxWidth));
    fitScrollingContent(surfaceWidth, width, surface_->maximumHeight());
    fitFixedContent(surfaceWidth, surface_->maximumHeight());
    const int height = qBound(0, wantedHeight(surfaceWidth), surface_->maximumHeight());
    const QRect target = settings_.bottomSheet
                             ? QRect((area.width() - sheetWidth) / 2, area.height() - height, sheetWidth, height)
                             : QRect((area.width() - surfaceWidth) / 2, (area.height() - height) / 2,
                                     surfaceWidth, height);
    if (surface_->geometry() != target) {
        surface_->setGeometry(target);
    }
}

// Wrapped text is as tall as the width it is given, not as the width its hint assumes.
int ResponsiveDialog::wantedHeight(int surfaceWidth) const
{
    return surface_->hasHeightForWidth() ? surface_->heightForWidth(surfaceWidth) : surface_->sizeHint().height();
}

// Content that is a scroll area fitting its own content asks for all of that content's height
// and will take no less. On a short window that would squeeze the title and the actions below it
// (their buttons down to a sliver that shows no label); the area is held to the height that is
// left beside them, and scrolls beyond it. The rest of the surface does not depend on that limit,
// so the limit settles in one step.
void ResponsiveDialog::fitScrollingContent(int surfaceWidth, int contentWidth, int surfaceMaxHeight)
{
    auto* area = qobject_cast<FittingScrollArea*>(settings_.content);
    if (!area) {
        return;
    }
    if (!contentMaxHeight_) {
        contentMaxHeight_ = area->maximumHeight();
    }
    const int rest = wantedHeight(surfaceWidth) - area->heightForWidth(contentWidth);
    const int limit = qMin(*contentMaxHeight_, qMax(0, surfaceMaxHeight - rest));
    if (area->maximumHeight() != limit) {
        area->setMaximumHeight(limit);
    }
}

// Content of a fixed height (a list that scrolls by itself, sized from the window) that the window
// cannot hold beside the title and the actions would squeeze the actions to a sliver: it gives up
// the height it is over by, and no more.
void ResponsiveDialog::fitFixedContent(int surfaceWidth, int surfaceMaxHeight)
{
    QWidget* content = settings_.content;
    if (!content || qobject_cast<FittingScrollArea*>(content) || content->minimumHeight() != content->maximumHeight()
        || content->maximumHeight() <= 0) {
        return;
    }
    const int over = wantedHeight(surfaceWidth) - surfaceMaxHeight;
    if (over > 0) {
        content->setFixedHeight(qMax(0, content->maximumHeight() - over));
    }
}

void ResponsiveDialog::finishWith(std::optional<bool> answer)
{
    if (finished_) {
        return;
    }
    finished_ = true;
    answer_ = answer;
    // A caller that awaits the signal itself resumes inside this emit and may delete the dialog
    // (or what holds it) there and then, while the key press or click that answered is still
    // being handled: nothing of the dialog is touched after that.
    const QPointer<ResponsiveDialog> self(this);
    emit answered(answer);
    if (self) {
        done(answer.value_or(false) ? QDialog::Accepted : QDialog::Rejected);
    }
}

void ResponsiveDialog::done(int result)
{
    QDialog::done(result);
    // Only a window is closed (and so deleted on close) by QDialog; a layer is merely hidden.
    if (!isWindow() && testAttribute(Qt::WA_DeleteOnClose)) {
        deleteLater();
    }
}

void ResponsiveDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor barrier = Qt::black;
    barrier.setAlphaF(DialogMetrics::barrierOpacity);
    painter.fillRect(rect(), barrier);
}

void ResponsiveDialog::mousePressEvent(QMouseEvent* event)
{
    // A click on the barrier, outside the surface.
    if (!surface_->geometry().contains(event->position().toPoint()) &&
        settings_.barrierDismissible) {
        finishWith(std::nullopt);
        return;
    }
    QDialog::mousePressEvent(event);
}

void ResponsiveDialog::keyPressEvent(QKeyEvent* event)
{
    // Every dialog closes on Escape, never as its confirmation: no answer is a refusal to every
    // caller. A keyboard user could otherwise only leave it through its buttons.
    if (event->key() == Qt::Key_Escape) {
        if (settings_.escapeButton) {
            if (settings_.escapeButton->isEnabled())
                settings_.escapeButton->click();
        } else {
            finishWith(std::nullopt);
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

void ResponsiveDialog::showEvent(QShowEvent* event)
{
    fitToWindow();
    refitSoon();
    raise();
    if (!isWindow()) {
        qApp->installEventFilter(this);
        // The barrier covers the window: what moves under it pauses until the layer closes.
        ModalLayers::instance().shown(this);
    }
    QDialog::showEvent(event);
    orderTabsAsRead();
    if (!isWindow()) {
        takeFocus();
        // Shown from inside another widget's show (a routed page that opens it as it appears),
        // the dialog loses the focus to whoever moves it once that show returns: a stack handing
        // the focus on to its new page, for one. Escape and the other keys would then go to the
        // page under the barrier, until a click. The dialog takes the focus again once this turn
        // has ended; queued on the dialog, the call is dropped with it if it is deleted first.
        QMetaObject::invokeMethod(this, [this] {
            if (!isVisible() || ModalLayers::instance().covers(this)) {
                return;
            }
            QWidget* focus = KeptFocus::inWindowOf(this);
            if (!focus || (focus != this && !isAncestorOf(focus))) {
                takeFocus();
            }
        }, Qt::QueuedConnection);
    }
}

// A layer is no window of its own, so showing it leaves the keyboard focus on the control that
// opened it, under the barrier: Escape and the other keys would never reach the dialog. It takes
// the focus (a control of the dialog that asked for it keeps it) and gives it back when it hides.
void ResponsiveDialog::takeFocus()
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == this || isAncestorOf(focus))) {
        return;
    }
    // Taken again after a thief: the focus goes back to where it was before the dialog opened,
    // the control clicked to open it when that was a click (it took no focus of its own).
    if (!return_.remembers()) {
        return_.remember(openingControl());
    }
    // A control of the dialog that held the focus before the thief took it, or that was given it
    // while the window was not the active one.
    QWidget* wanted = KeptFocus::lastIn(this);
    if (wanted == nullptr) {
        if (QWidget* window = KeptFocus::inWindowOf(this); window != nullptr && isAncestorOf(window)) {
            wanted = window;
        }
    }
    if (wanted && wanted != this && wanted->isVisible() && wanted->isEnabled()) {
        wanted->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The first control, as a dialog window starts: the dialog itself is no control a screen
    // reader can name, and Tab would start from nowhere.
    if (QWidget* first = firstStop()) {
        first->setFocus(Qt::OtherFocusReason);
        return;
    }
    setFocus(Qt::OtherFocusReason);
}

QWidget* ResponsiveDialog::firstStop() const
{
    // A dialog that asks for something to be typed opens in its first field, as a form does (the
    // name of a new knowledge base, not the tabs above it or the cancel button).
    QWidget* first = nullptr;
    for (QWidget* candidate = nextInFocusChain(); candidate != this; candidate = candidate->nextInFocusChain()) {
        if (isAncestorOf(candidate) && candidate->isVisibleTo(this) && candidate->isEnabled() &&
            (candidate->focusPolicy() & Qt::TabFocus)) {
            if (contentBox_->isAncestorOf(candidate) && takesTyping(candidate)) {
                return candidate;
            }
            if (first == nullptr) {
                first = candidate;
            }
        }
    }
    return first;
}

QAbstractButton* ResponsiveDialog::escapeButton() const
{
    return settings_.escapeButton;
}

bool ResponsiveDialog::takesTyping(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        return !line->isReadOnly();
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(widget)) {
        return !text->isReadOnly();
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        return !plain->isReadOnly();
    }
    return false;
}

// Many dialogs make their buttons before the body that fills them, and Qt chains the Tab order by
// when each control joined the window: Tab then started on the buttons and reached the body last.
// The chain is put in reading order as the dialog shows: the title and the body, then the
// actions from first to last; within the body it stays as it was.
void ResponsiveDialog::orderTabsAsRead()
{
    const auto takesTab = [](const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) && w->focusProxy() == nullptr; };
    QList<QWidget*> body;
    QList<QList<QWidget*>> actions(settings_.actions.size());
    for (QWidget* w = surface_->nextInFocusChain(); w != surface_; w = w->nextInFocusChain()) {
        if (!surface_->isAncestorOf(w) || !takesTab(w)) {
            continue;
        }
        qsizetype action = -1;
        for (qsizetype i = 0; i < settings_.actions.size() && action < 0; ++i) {
            QWidget* holder = settings_.actions.at(i);
            if (holder && (holder == w || holder->isAncestorOf(w))) {
                action = i;
            }
        }
        (action < 0 ? body : actions[action]).append(w);
    }
    QList<QWidget*> order = body;
    for (const QList<QWidget*>& one : actions) {
        order += one;
    }
    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

// Children are laid out for the first time only as the dialog shows, and content may change its
// layout later: the dialog fits itself again once the event loop has run those layouts.
void ResponsiveDialog::refitSoon()
{
    if (refitPending_) {
        return;
    }
    refitPending_ = true;
    QMetaObject::invokeMethod(this, [this] {
        refitPending_ = false;
        if (isVisible()) {
            place();
        }
    }, Qt::QueuedConnection);
}

void ResponsiveDialog::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    ModalLayers::instance().hidden(this);
    QWidget* focus = QApplication::focusWidget();
    // With the focus inside, or nowhere (a control of the dialog deleted as it closed), it goes
    // back; one the user put elsewhere meanwhile stays there.
    if (!isWindow() && (focus == nullptr || focus == this || isAncestorOf(focus))) {
        return_.giveBack(this);
    } else {
        return_.forget();
    }
    QDialog::hideEvent(event);
}

bool ResponsiveDialog::focusNextPrevChild(bool next)
{
    if (isWindow()) {
        return QDialog::focusNextPrevChild(next);
    }
    // Inside the window the focus chain runs on into the content under the barrier: skip to the
    // dialog's own next control instead.
    QWidget* current = QApplication::focusWidget();
    if (!current || !isAncestorOf(current)) {
        current = this;
    }
    QWidget* candidate = current;
    do {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (candidate == nullptr) {
            break;
        }
        if (isAncestorOf(candidate) && candidate->isVisibleTo(this) && candidate->isEnabled() &&
            (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (candidate != current);
    // No control of its own takes it now (a dialog at work, a button that hid itself): the dialog
    // keeps the keyboard itself. Handed on, the focus left for the page under the barrier, where
    // Escape no longer reached the dialog, or stayed on the control out of sight.
    if (current == this || !current->isVisible() || !current->isEnabled()) {
        setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    return true;
}

void ResponsiveDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!window_) {
        fitToWindow();
    }
}

bool ResponsiveDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A modal window would block the window's shortcuts; a layer holds them back itself.
    if (event->type() == QEvent::Shortcut && qobject_cast<QShortcut*>(watched)) {
        auto* owner = qobject_cast<QWidget*>(watched->parent());
        if (owner && owner != this && !isAncestorOf(owner)) {
            return true;
        }
    }
    if (watched == window_ && event->type() == QEvent::Resize) {
        fitToWindow();
    }
    if (watched == surface_ && event->type() == QEvent::LayoutRequest && isVisible()) {
        refitSoon();
    }
    if (scrollArea_ && watched == scrollArea_->verticalScrollBar() &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide) && isVisible()) {
        refitSoon();
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tolvane
