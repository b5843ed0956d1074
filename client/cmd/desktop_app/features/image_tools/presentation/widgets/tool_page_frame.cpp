/*
 * Gives a page two lasting holder widgets and swaps the single widget each one shows. The frame is
 * a plain struct returned by value, and `content` and `panel` are updated only in the copy that is
 * called, so a page must keep using the same one.
 */
#include "features/image_tools/presentation/widgets/tool_page_frame.h"

#include "core/widgets/box_layout.h"
#include "core/widgets/clear_layout.h"
#include "features/image_tools/presentation/widgets/kit_style.h"

#include <QVBoxLayout>

namespace tolvane::kit {

namespace {

// `shown` is a reference to the frame's own field; setting it to null makes a second clear do
// nothing.
void clearHolder(QWidget* holder, QWidget*& shown)
{
    if (shown) {
        retireFromLayout(holder->layout(), shown);
        shown = nullptr;
    }
}

// `next` must not be the widget already shown, because that one is retired before `next` is added.
void showInHolder(QWidget* holder, QWidget*& shown, QWidget* next)
{
    clearHolder(holder, shown);
    shown = next;
    holder->layout()->addWidget(next);
}

}  // namespace

void ToolPageFrame::clearContent()
{
    clearHolder(contentHolder, content);
}

void ToolPageFrame::clearPanel()
{
    clearHolder(panelHolder, panel);
}

void ToolPageFrame::showContent(QWidget* next)
{
    showInHolder(contentHolder, content, next);
}

void ToolPageFrame::showPanel(QWidget* next)
{
    showInHolder(panelHolder, panel, next);
}

ToolPageFrame fillToolPage(QWidget* page, ImageToolLayout::Params params)
{
    ToolPageFrame frame;
    frame.contentHolder = new QWidget;
    frame.contentHolder->setLayout(new QVBoxLayout);
    frame.contentHolder->layout()->setContentsMargins(16, 8, 16, 16);
    frame.panelHolder = new QWidget;
    frame.panelHolder->setLayout(new QVBoxLayout);
    frame.panelHolder->layout()->setContentsMargins(0, 0, 0, 0);
    params.content = frame.contentHolder;
    params.settingsPanel = frame.panelHolder;
    frame.layout = new ImageToolLayout(std::move(params));
    auto* column = columnLayout(page, {0, 0, 0, 0});
    column->addWidget(frame.layout);
    return frame;
}

}  // namespace tolvane::kit
