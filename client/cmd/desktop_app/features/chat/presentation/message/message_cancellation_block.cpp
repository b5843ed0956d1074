#include "features/chat/presentation/message/message_cancellation_block.h"

#include "features/chat/presentation/message/message_bubble_rules.h"

namespace tolvane {

MessageCancellationBlock::MessageCancellationBlock(const RunCancellation& cancellation, QWidget* parent)
    : MessageNoticeBlock({QStringLiteral("message_cancellation_block"), QStringLiteral("cancel"),
                             QStringLiteral("message_cancellation_reason"), Qt::AlignTop, {}, kPadding},
          cancellationReasonText(cancellation.reason), parent)
{
}

}  // namespace tolvane
