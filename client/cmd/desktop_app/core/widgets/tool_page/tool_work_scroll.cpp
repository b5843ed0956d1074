#include "core/widgets/tool_page/tool_work_scroll.h"

#include "core/widgets/box_layout.h"
#include "core/widgets/clear_layout.h"

#include <QVBoxLayout>

namespace tolvane {

ToolWorkScroll::ToolWorkScroll(QWidget* parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    host_ = columnLayout(body, {0, 0, 0, 0}, 0);
    setWidget(body);
}

void ToolWorkScroll::setColumn(QWidget* column)
{
    clearLayout(host_);
    host_->addWidget(column);
    host_->addStretch(1);
}

}  // namespace tolvane
