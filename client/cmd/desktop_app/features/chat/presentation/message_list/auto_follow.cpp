#include "features/chat/presentation/message_list/auto_follow.h"

namespace tolvane {

void AutoFollow::userScrollStarted()
{
    dragging_ = true;
}

void AutoFollow::userScrolled(int distanceToBottom)
{
    if (dragging_) {
        following_ = distanceToBottom <= nearBottomDistance;
    }
}

void AutoFollow::scrollEnded(int distanceToBottom)
{
    dragging_ = false;
    if (distanceToBottom < nearBottomDistance) {
        following_ = true;
    }
}

bool AutoFollow::listChanged(bool streaming, bool nearBottom)
{
    // A new answer is followed only when the user already stood at the bottom.
    if (streaming && !streaming_) {
        following_ = nearBottom;
    }
    streaming_ = streaming;
    return following_;
}

void AutoFollow::jumpRequested()
{
    following_ = true;
}

void AutoFollow::reset()
{
    *this = AutoFollow();
}

}  // namespace tolvane
