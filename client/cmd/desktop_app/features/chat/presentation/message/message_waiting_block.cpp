#include "features/chat/presentation/message/message_waiting_block.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"

#include <QBoxLayout>
#include <QPushButton>

namespace tolvane {

namespace {
constexpr int kButtonPadding = 4;

// Beside the conversation the workspace is in sight already; only a hidden one needs a way there.
bool pointsToWorkspace(const MessageBubbleSeams& seams, const MessageBubbleEnvironment& environment)
{
    return environment.runWorkspaceOpenable && seams.openRunWorkspace;
}
}  // namespace

// A way to the workspace makes the line a button's height: the block's own padding shrinks by as much.
MessageWaitingBlock::MessageWaitingBlock(MessageWait waiting, std::shared_ptr<const MessageBubbleSeams> seams,
    const MessageBubbleEnvironment& environment, QWidget* parent)
    : MessageNoticeBlock({QStringLiteral("message_waiting_block"), QStringLiteral("pause_circle_outline"),
                             QStringLiteral("message_waiting_status"), Qt::AlignVCenter, Qt::AlignVCenter,
                             pointsToWorkspace(*seams, environment) ? kButtonPadding : kPadding},
          waitingStatusText(waiting), parent)
{
    if (pointsToWorkspace(*seams, environment)) {
        QPushButton* open = appButton(ButtonVariant::text,
            tolvane::tr(QStringLiteral("llm.run_workspace.title"), QStringLiteral("执行工作区")),
            QStringLiteral("llm_message_open_run_workspace"));
        connect(open, &QPushButton::clicked, this, [seams] { seams->openRunWorkspace(); });
        row()->addWidget(open, 0, Qt::AlignVCenter);
    }
}

}  // namespace tolvane
