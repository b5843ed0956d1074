#include "core/widgets/tool_page/run_focus_keeper.h"

#include "core/router/kept_focus.h"
#include "core/tool_run/tool_run.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_result_card.h"
#include "core/widgets/tool_page/tool_run_bar.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace tolvane {

namespace {

// Shown and enabled up to its window: a widget whose container was just disabled already counts
// as disabled, while Qt still walks the container's children.
bool canHoldFocus(const QWidget* widget)
{
    return widget != nullptr && widget->isVisible() && widget->isEnabled() && widget->isEnabledTo(nullptr);
}

bool takesTab(const QWidget* widget)
{
    return canHoldFocus(widget) && (widget->focusPolicy() & Qt::TabFocus) != 0;
}

// Never to a widget out of sight: Qt notes a hidden widget that is given the focus as its own
// focus child and its hidden parents', not as the page's above them, and the page's note of a
// control inside it then outlives the control (a tool page left and deleted while the page that
// opened it still named its result button).
void giveFocus(QWidget* widget)
{
    if (widget->isVisible()) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

// Under the page, in its own window: a dialog the page opened has it as its parent, yet stands
// in a window of its own.
bool insidePage(const QWidget* page, const QWidget* widget)
{
    return widget != nullptr && page != nullptr && widget->window() == page->window()
        && (widget == page || page->isAncestorOf(widget));
}

// The runs the widget holds itself. The run base declares no meta-object of its own, so
// findChildren cannot tell it.
QList<ToolRunBase*> runsOf(const QWidget* holder)
{
    QList<ToolRunBase*> runs;
    for (QObject* child : holder->children()) {
        if (auto* run = dynamic_cast<ToolRunBase*>(child)) {
            runs.append(run);
        }
    }
    return runs;
}

// A tool page: the widget its frame fills, or one that holds a run.
bool isToolPage(const QWidget* holder)
{
    return holder->findChild<ToolPageFrame*>(QString(), Qt::FindDirectChildrenOnly) != nullptr || !runsOf(holder).isEmpty();
}

}  // namespace

RunFocusKeeper* RunFocusKeeper::follow(ToolRunBase& run)
{
    if (auto* kept = run.findChild<RunFocusKeeper*>(QString(), Qt::FindDirectChildrenOnly)) {
        return kept;
    }
    // The page is the widget the run belongs to, however deep its parts stand.
    for (QObject* owner = run.parent(); owner; owner = owner->parent()) {
        if (owner->isWidgetType()) {
            return new RunFocusKeeper(run, static_cast<QWidget*>(owner));
        }
    }
    return nullptr;
}

void RunFocusKeeper::watchApplication()
{
    // What the keeper reads of a window's focus is seen as it moves, from the first page on.
    KeptFocus::watch();
    // The watch goes with the application, and a later application gets one of its own.
    static QPointer<QObject> watch;
    if (!qApp || watch) {
        return;
    }
    watch = new QObject(qApp);
    connect(qApp, &QApplication::focusChanged, watch, [](QWidget* old, QWidget* now) {
        // No focus after it: a widget deleted, whose containers may be half taken apart. A control
        // that can still hold the focus gave it up by a choice (a Tab, a click elsewhere).
        if (old == nullptr || now == nullptr || canHoldFocus(old) || old->isWindow()) {
            return;
        }
        // The nearest tool page around the control that lost the focus, in its own window (a
        // dialog's parent is the page that opened it).
        for (QWidget* holder = old->parentWidget(); holder; holder = holder->parentWidget()) {
            if (holder->isWindow()) {
                return;
            }
            if (!isToolPage(holder)) {
                continue;
            }
            if (now == holder || holder->isAncestorOf(now)) {
                return;  // Qt found the next control inside the page
            }
            for (ToolRunBase* run : runsOf(holder)) {
                if (run->status().isBusy()) {
                    // A keeper made earlier heard this move itself.
                    if (!run->findChild<RunFocusKeeper*>(QString(), Qt::FindDirectChildrenOnly)) {
                        if (RunFocusKeeper* keeper = follow(*run)) {
                            keeper->focusMoved(old, now);
                        }
                    }
                    return;
                }
            }
            // A control the page took away with no run under way (the parts of the state without
            // a file go once one is chosen; a control shown until it is done is hidden): the focus
            // waits on the page, before a key reaches the control Qt chose outside it, and is
            // placed once the page has settled.
            keepInPage(holder);
            return;
        }
    });
}

void RunFocusKeeper::keepInPage(QWidget* page)
{
    // The page itself went out of sight (it was left): nothing of it is kept.
    if (!page->isVisible()) {
        return;
    }
    giveFocus(page);
    // Two turns: the page's new state and a run it starts (a chosen file read) come first.
    QTimer::singleShot(0, page, [page] {
        QTimer::singleShot(0, page, [page] {
            if (KeptFocus::inWindowOf(page) != page) {
                return;  // the user or the page placed it since
            }
            for (ToolRunBase* run : runsOf(page)) {
                if (run->status().isBusy()) {
                    if (RunFocusKeeper* keeper = follow(*run)) {
                        keeper->hold();
                    }
                    return;
                }
            }
            placeIn(page, nullptr, nullptr);
        });
    });
}

void RunFocusKeeper::hold()
{
    holding_ = true;
    userMoved_ = false;
    lastMoveForced_ = true;
    started_ = nullptr;
    settleLater();
}

RunFocusKeeper::RunFocusKeeper(ToolRunBase& run, QWidget* page) : QObject(&run), run_(&run), page_(page)
{
    connect(&run, &NotifierBase::changed, this, [this] { followRun(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { focusMoved(old, now); });
}

bool RunFocusKeeper::inPage(const QWidget* widget) const
{
    return insidePage(page_, widget);
}

void RunFocusKeeper::followRun()
{
    if (!run_ || !page_) {
        return;
    }
    if (run_->status().isBusy() && !holding_) {
        // Nothing focused in the window counts as the page's: a window that was not the active one
        // (a file dialog just closed with no window manager to hand the activation back) records
        // no focus for a click, and the start was pressed in the page all the same.
        QWidget* focused = KeptFocus::inWindowOf(page_);
        if (focused == nullptr || inPage(focused)) {
            holding_ = true;
            userMoved_ = false;
            lastMoveForced_ = focused == nullptr;
            started_ = focused;
        }
    }
    if (holding_) {
        settleLater();
    }
}

void RunFocusKeeper::focusMoved(QWidget* old, QWidget* now)
{
    if (!run_ || !page_ || (!holding_ && !run_->status().isBusy())) {
        return;
    }
    if (now && now->window() != page_->window()) {
        return;  // a dialog of the run, or another window
    }
    if (old == nullptr && holding_ && now && !inPage(now)) {
        // The window made active again gives the focus to the control it kept, or to its first one
        // when the one it kept went meanwhile: that is Qt's choice, not the user's.
        park();
        lastMoveForced_ = true;
        settleLater();
        return;
    }
    if (!inPage(old)) {
        if (inPage(now)) {
            lastMoveForced_ = false;  // brought back into the page by a click or by the keeper
        }
        return;
    }
    // A control that can still hold the focus gave it up by a choice: the user's Tab (to the
    // sidebar too) or the page's own. One that was disabled or hidden had it taken away, and Qt
    // chose the next control of the window.
    if (canHoldFocus(old)) {
        if (inPage(now)) {
            lastMoveForced_ = false;
        } else if (holding_) {
            userMoved_ = true;
        }
        return;
    }
    if (!holding_) {
        // A part that follows the run took the control away before the keeper heard of the run.
        holding_ = true;
        userMoved_ = false;
        lastMoveForced_ = false;
        started_ = old;
    }
    // No focus at all: a control deleted (its containers may be half taken apart) or one under a
    // container just disabled; the next turn parks it. Else the focus went out now: parked at once,
    // before a key reaches the control Qt chose.
    if (now && !inPage(now)) {
        park();
    }
    lastMoveForced_ = true;
    settleLater();
}

void RunFocusKeeper::settleLater()
{
    if (settling_) {
        return;
    }
    settling_ = true;
    QTimer::singleShot(0, this, [this] {
        settling_ = false;
        settle();
    });
}

void RunFocusKeeper::settle()
{
    if (!holding_ || !run_ || !page_) {
        return;
    }
    QWidget* focused = KeptFocus::inWindowOf(page_);
    // Gone from the page without the user moving it: the focused control was deleted, or Qt moved
    // the focus on while no signal told of it (the window was not the active one).
    const bool lost = !userMoved_ && !inPage(focused);
    if (run_->status().isBusy()) {
        endSeen_ = false;
        if (lost) {
            park();
        }
        return;
    }
    // The widgets a page shows at the end (its result card's buttons) are shown once the event
    // loop is back, after the call that made them: one more turn, so that they can take it.
    if (!endSeen_) {
        endSeen_ = true;
        settleLater();
        return;
    }
    endSeen_ = false;
    holding_ = false;
    // On the page or its bar, which take no Tab, or where Qt moved it: none of these is a place
    // anybody chose.
    const bool parked = inPage(focused) && (focused->focusPolicy() & Qt::TabFocus) == 0;
    if (!userMoved_ && (lost || parked || lastMoveForced_)) {
        placeAtEnd();
    }
    lastMoveForced_ = false;
    started_ = nullptr;
    userMoved_ = false;
}

void RunFocusKeeper::park()
{
    for (ToolRunBar* bar : page_->findChildren<ToolRunBar*>()) {
        if (bar->run() != run_) {
            continue;
        }
        if (QPushButton* cancel = bar->cancelButton(); takesTab(cancel)) {
            giveFocus(cancel);
            return;
        }
        if (canHoldFocus(bar)) {
            giveFocus(bar);
            return;
        }
    }
    // A page no longer shown (left while its run works) takes no focus: Qt would note it as its
    // window's focus child and keep that note after the page is gone.
    if (canHoldFocus(page_)) {
        giveFocus(page_);
    }
}

void RunFocusKeeper::placeAtEnd()
{
    if (!placeIn(page_, run_, started_)) {
        park();
    }
}

bool RunFocusKeeper::placeIn(QWidget* page, ToolRunBase* run, QWidget* started)
{
    if (insidePage(page, started) && takesTab(started)) {
        giveFocus(started);
        return true;
    }
    for (ToolRunBar* bar : page->findChildren<ToolRunBar*>()) {
        if ((run == nullptr || bar->run() == run) && takesTab(bar->startButton())) {
            giveFocus(bar->startButton());
            return true;
        }
    }
    // The start button is gone with the page's redraw: the result's first action, in Tab order.
    for (ToolResultCard* card : page->findChildren<ToolResultCard*>()) {
        if (!card->isVisible()) {
            continue;
        }
        for (QWidget* next = card->nextInFocusChain(); next != card; next = next->nextInFocusChain()) {
            if (card->isAncestorOf(next) && takesTab(next)) {
                giveFocus(next);
                return true;
            }
        }
    }
    // Nothing of the run is left to take it: the page's first control.
    for (QWidget* next = page->nextInFocusChain(); next != page; next = next->nextInFocusChain()) {
        if (insidePage(page, next) && takesTab(next)) {
            giveFocus(next);
            return true;
        }
    }
    return false;
}

}  // namespace tolvane
