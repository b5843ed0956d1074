#include "features/image_tools/presentation/pages/composition_common/composition_states.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QVBoxLayout>

namespace tolvane {

CompositionStates::CompositionStates(ToolPageFrame& frame, QWidget* emptyBody, QWidget* clearAction)
    : frame_(frame), empty_(emptyBody), clearAction_(clearAction)
{
    // Both states stand in one body; the one that does not hold is hidden and takes no room.
    auto* states = new QWidget;
    columnLayout(states, {0, 0, 0, 0}, 0)->addWidget(empty_, 1);
    frame_.setBody(states);
    clearAction_->hide();
    frame_.setActions(clearAction_);
}

bool CompositionStates::show(bool working, const std::function<QWidget*()>& build)
{
    if (working && !work_) {
        work_ = build();
        static_cast<QVBoxLayout*>(frame_.body()->layout())->addWidget(work_, 1);
    }
    if (work_) {
        work_->setVisible(working);
    }
    empty_->setVisible(!working);
    clearAction_->setVisible(working);
    return working;
}

}  // namespace tolvane
