#pragma once

// The line of an answer whose run waits for the user: what it waits for and, while the run
// workspace is out of sight, the way to it, where the approval or question stands. It goes once
// the run moves on.

#include "features/chat/presentation/message/message_bubble_rules.h"
#include "features/chat/presentation/message/message_bubble_seams.h"
#include "features/chat/presentation/message/message_notice_block.h"

#include <memory>

namespace tolvane {

class MessageWaitingBlock : public MessageNoticeBlock {
    Q_OBJECT
public:
    MessageWaitingBlock(MessageWait waiting, std::shared_ptr<const MessageBubbleSeams> seams,
        const MessageBubbleEnvironment& environment, QWidget* parent = nullptr);
};

}  // namespace tolvane
