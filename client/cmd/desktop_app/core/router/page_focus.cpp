#include "core/router/page_focus.h"

#include "core/router/kept_focus.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace tolvane {

namespace {

constexpr const char* kFirstControl = "tolvane_first_control";

bool stopsTabNow(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->focusProxy() == nullptr &&
           widget->isVisible() && widget->isEnabled();
}

// A modal layer (a dialog drawn over the window, not a window of its own) or a popup holds the
// keyboard: a page coming to the front under it must not take it away.
bool heldOverThePage(const QWidget* focus)
{
    if (focus == nullptr) {
        return false;
    }
    if (focus->window()->windowType() == Qt::Popup) {
        return true;
    }
    for (const QWidget* up = focus; up != nullptr; up = up->parentWidget()) {
        if (qobject_cast<const QDialog*>(up) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

QWidget* firstTabStopOf(const QWidget* page)
{
    for (QWidget* marked : page->findChildren<QWidget*>()) {
        if (marked->property(kFirstControl).toBool() && stopsTabNow(marked)) {
            return marked;
        }
    }
    const QWidget* start = page->window();
    for (QWidget* w = start->nextInFocusChain(); w != nullptr && w != start; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && stopsTabNow(w)) {
            return w;
        }
    }
    return nullptr;
}

void markFirstControl(QWidget* control)
{
    control->setProperty(kFirstControl, true);
}

void focusFrontPage(QWidget* page, FrontPage kind)
{
    if (page == nullptr || !page->isVisible()) {
        return;
    }
    if (kind == FrontPage::made) {
        // A page just made has no control of its own the user chose: a focus inside it came from
        // the page it replaced (hidden with the focus in it, which Qt hands down the focus chain,
        // so a fresh start of the AI workspace landed on a toolbar button, not its composer).
        if (heldOverThePage(QApplication::focusWidget()) || heldOverThePage(KeptFocus::inWindowOf(page))) {
            return;
        }
        if (QWidget* first = firstTabStopOf(page)) {
            first->setFocus(Qt::OtherFocusReason);
        } else {
            page->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    // Another window in front gives the page's window its focus back as it is activated.
    QWidget* focus = KeptFocus::inWindowOf(page);
    if (focus != nullptr && (focus == page || page->isAncestorOf(focus) || heldOverThePage(focus))) {
        return;
    }
    // The control the page had last, as the app saw the focus go there: Qt's own remembered focus
    // of a page can name a control deleted since (one of a tool page that came and went).
    if (QWidget* last = KeptFocus::lastIn(page); last != nullptr && last != page && stopsTabNow(last)) {
        last->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget* first = firstTabStopOf(page)) {
        first->setFocus(Qt::OtherFocusReason);
        return;
    }
    page->setFocus(Qt::OtherFocusReason);
}

}  // namespace tolvane
