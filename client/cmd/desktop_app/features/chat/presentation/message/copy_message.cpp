#include "features/chat/presentation/message/copy_message.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tolvane {

void copyMessageToClipboard(const QString& text, AppFeedbackNotifier& feedback)
{
    QGuiApplication::clipboard()->setText(text);
    feedback.info(tolvane::tr(QStringLiteral("llm.feedback.copied_clipboard"), QStringLiteral("已复制到剪贴板")));
}

}  // namespace tolvane
