#include "core/widgets/focus/focus_return.h"

#include "core/router/page_focus.h"
#include "core/widgets/focus/focus_order.h"
#include "core/router/kept_focus.h"

#include <QWidget>

#include <utility>

namespace tolvane {

namespace {

bool outside(const QWidget* widget, const QWidget* closing)
{
    return closing == nullptr || (widget != closing && !closing->isAncestorOf(widget));
}

bool takesFocusNow(const QWidget* widget, const QWidget* closing)
{
    return widget != nullptr && outside(widget, closing) && isTabStopNow(widget);
}

// The page's first control, else the page itself when it is shown: the focus stays on the page
// the user is on rather than going on to the window's next control.
bool focusPage(QWidget* page, const QWidget* closing)
{
    if (page == nullptr || !page->isVisible() || !outside(page, closing)) {
        return false;
    }
    if (QWidget* first = firstTabStopOf(page); first != nullptr && outside(first, closing)) {
        first->setFocus(Qt::OtherFocusReason);
    } else {
        page->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

}  // namespace

void FocusReturn::remember(QWidget* opener)
{
    forget();
    remembered_ = true;
    if (opener == nullptr) {
        return;
    }
    opener_ = opener;
    window_ = opener->window();
    page_ = KeptFocus::areaOf(opener);
    for (QWidget* up = opener->parentWidget(); up != nullptr && up != page_ && !up->isWindow();
         up = up->parentWidget()) {
        if ((up->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            around_.append(up);
        }
    }
}

void FocusReturn::giveBack(const QWidget* closing)
{
    const QPointer<QWidget> opener = std::exchange(opener_, nullptr);
    const QList<QPointer<QWidget>> around = std::exchange(around_, {});
    const QPointer<QWidget> page = std::exchange(page_, nullptr);
    const QPointer<QWidget> window = std::exchange(window_, nullptr);
    remembered_ = false;
    // A window going (the app quits with a dialog open) hides its layers as it is taken apart:
    // nothing in it takes the focus any more, and its focus chain is already undone.
    if (!window || !window->isVisible()) {
        return;
    }
    // The opener took the focus from a click, or the keyboard stood on it: Tab need not reach it.
    if (opener && outside(opener, closing) && opener->isVisible() && opener->isEnabled()) {
        opener->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (const QPointer<QWidget>& near : around) {
        if (takesFocusNow(near, closing)) {
            near->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (focusPage(page, closing)) {
        return;
    }
    focusPage(KeptFocus::frontAreaIn(window, closing), closing);
}

void FocusReturn::forget()
{
    opener_ = nullptr;
    around_.clear();
    page_ = nullptr;
    window_ = nullptr;
    remembered_ = false;
}

}  // namespace tolvane
