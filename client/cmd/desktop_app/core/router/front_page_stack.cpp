#include "core/router/front_page_stack.h"

#include "core/router/kept_focus.h"
#include "core/theme/theme_host.h"

#include <QVBoxLayout>

namespace tolvane {

namespace {

// Where the focus goes when the page holding it leaves: the focus the new page had last, unless
// that widget was hidden or disabled meanwhile (it would refuse it), else its first widget that
// takes the focus by Tab (looked for along the chain from the widget that held it), else the page
// itself.
void moveFocusInto(QWidget* page, QWidget* lostFocus)
{
    if (QWidget* last = KeptFocus::lastIn(page); last != nullptr && last->isVisibleTo(page) && last->isEnabled()) {
        last->setFocus();
        return;
    }
    for (QWidget* w = lostFocus->nextInFocusChain(); w != lostFocus; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->focusProxy() == nullptr &&
            w->isVisibleTo(page) && w->isEnabled() && page->isAncestorOf(w)) {
            w->setFocus();
            return;
        }
    }
    page->setFocus();
}

}  // namespace

FrontPageStack::FrontPageStack(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // A theme switch restyles the pages behind the one in front when they are shown.
    ThemeHost::splitSheetAt(this);
}

void FrontPageStack::addWidget(QWidget* page)
{
    page->setParent(this);
    KeptFocus::follow(page);
    // As a stacked widget does, the first page is in front until another is put there.
    if (current_ == nullptr) {
        current_ = page;
        layout_->addWidget(page);
        page->show();
    } else if (page != current_) {
        page->hide();
    }
}

bool FrontPageStack::contains(const QWidget* page) const
{
    // Compared as an address among the children, never read: the caller's page may be gone.
    return page != nullptr && children().contains(const_cast<QWidget*>(page)) && !leaving_.contains(page);
}

void FrontPageStack::removeWidget(QWidget* page)
{
    if (!contains(page)) {
        return;
    }
    if (page == current_) {
        layout_->removeWidget(page);
        current_ = nullptr;
    }
    leaving_.removeIf([](const QPointer<QWidget>& gone) { return gone.isNull(); });
    leaving_.append(page);
    page->hide();
    page->deleteLater();
}

void FrontPageStack::setCurrentWidget(QWidget* page)
{
    if (page == current_ || !contains(page)) {
        return;
    }
    QWidget* focus = KeptFocus::inWindowOf(this);
    QWidget* leaving = current_;
    const bool focusLeaves = focus != nullptr && leaving != nullptr && leaving->isAncestorOf(focus);
    if (leaving != nullptr) {
        layout_->removeWidget(leaving);
    }
    current_ = page;
    layout_->addWidget(page);
    page->show();
    if (leaving != nullptr) {
        leaving->hide();
    }
    if (focusLeaves) {
        moveFocusInto(page, focus);
    }
}

}  // namespace tolvane
