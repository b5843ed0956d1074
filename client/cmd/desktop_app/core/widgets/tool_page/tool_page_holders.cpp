/*
 * Swaps the widgets standing in a tool page's two holders. showContent() and showPanel() retire
 * the widget shown before and add the next, while showKeptContent() only hides the old one so it
 * can return. Both routes record the current widget in `content`, so showContent() after
 * showKeptContent() retires the widget on show and leaves those hidden earlier in the layout.
 */
#include "core/widgets/tool_page/tool_page_holders.h"

#include "core/widgets/focus/focus_order.h"
#include "core/widgets/layout/clear_layout.h"

#include <QVBoxLayout>

namespace tolvane {

namespace {

void clearHolder(QWidget* holder, QWidget*& shown)
{
    if (shown) {
        retireFromLayout(holder->layout(), shown);
        shown = nullptr;
    }
}

void showInHolder(QWidget* holder, QWidget*& shown, QWidget* next)
{
    // `shown` refers to the caller's own field, so the old widget must go before the field is
    // overwritten; in the other order the new widget would be the one retired.
    clearHolder(holder, shown);
    shown = next;
    holder->layout()->addWidget(next);
    // Reached by Tab where the holder stands (the work area before the settings), not after
    // everything the page was built with.
    placeTabStopsWhereHeld(next);
}

QWidget* emptyHolder(const QMargins& margins)
{
    auto* holder = new QWidget;
    holder->setLayout(new QVBoxLayout);
    holder->layout()->setContentsMargins(margins);
    return holder;
}

QWidget* workAreaHolder()
{
    return emptyHolder({16, 8, 16, 16});
}

}  // namespace

void ToolPageHolders::showContent(QWidget* next)
{
    showInHolder(contentHolder, content, next);
}

void ToolPageHolders::showPanel(QWidget* next)
{
    showInHolder(panelHolder, panel, next);
}

void ToolPageHolders::showKeptContent(QWidget* next)
{
    // Going on here would hide and show the same widget, which can drop the keyboard focus inside
    // it.
    if (next == content) {
        return;
    }
    if (content) {
        content->hide();
    }
    content = next;
    // Adding to the layout makes the holder the parent, so a widget returning for a second turn
    // fails this test and keeps its place and Tab order.
    if (next->parentWidget() != contentHolder) {
        contentHolder->layout()->addWidget(next);
        placeTabStopsWhereHeld(next);
    }
    next->show();
}

ToolPageHolders fillToolPage(QWidget* page, ToolPageFrame::Params params)
{
    ToolPageHolders holders;
    holders.contentHolder = workAreaHolder();
    holders.panelHolder = emptyHolder({0, 0, 0, 0});
    params.content = holders.contentHolder;
    params.settingsPanel = holders.panelHolder;
    holders.frame = ToolPageFrame::fill(page, std::move(params));
    return holders;
}

ToolPageHolders fillToolPageContent(QWidget* page, ToolPageFrame::Params params)
{
    ToolPageHolders holders;
    holders.contentHolder = workAreaHolder();
    params.content = holders.contentHolder;
    // panelHolder stays null on this route, so showPanel(), which reads the holder's layout, must
    // not be called on the result.
    params.settingsPanel = nullptr;
    holders.frame = ToolPageFrame::fill(page, std::move(params));
    return holders;
}

}  // namespace tolvane
