#pragma once

// Why a run was cancelled, in the status colour of cancellations.

#include "features/chat/domain/stream_payloads.h"
#include "features/chat/presentation/message/message_notice_block.h"

namespace tolvane {

class MessageCancellationBlock : public MessageNoticeBlock {
    Q_OBJECT
public:
    MessageCancellationBlock(const RunCancellation& cancellation, QWidget* parent = nullptr);
};

}  // namespace tolvane
