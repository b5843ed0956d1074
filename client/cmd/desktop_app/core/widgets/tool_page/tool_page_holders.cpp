#include "core/widgets/tool_page/tool_page_holders.h"

#include "core/widgets/clear_layout.h"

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
    clearHolder(holder, shown);
    shown = next;
    holder->layout()->addWidget(next);
}

}  // namespace

void ToolPageHolders::clearContent()
{
    clearHolder(contentHolder, content);
}

void ToolPageHolders::clearPanel()
{
    clearHolder(panelHolder, panel);
}

void ToolPageHolders::showContent(QWidget* next)
{
    showInHolder(contentHolder, content, next);
}

void ToolPageHolders::showPanel(QWidget* next)
{
    showInHolder(panelHolder, panel, next);
}

ToolPageHolders fillToolPage(QWidget* page, ToolPageFrame::Params params)
{
    ToolPageHolders holders;
    holders.contentHolder = new QWidget;
    holders.contentHolder->setLayout(new QVBoxLayout);
    holders.contentHolder->layout()->setContentsMargins(16, 8, 16, 16);
    holders.panelHolder = new QWidget;
    holders.panelHolder->setLayout(new QVBoxLayout);
    holders.panelHolder->layout()->setContentsMargins(0, 0, 0, 0);
    params.content = holders.contentHolder;
    params.settingsPanel = holders.panelHolder;
    holders.frame = ToolPageFrame::fill(page, std::move(params));
    return holders;
}

}  // namespace tolvane
