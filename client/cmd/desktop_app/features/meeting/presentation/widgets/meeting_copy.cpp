/*
 * Copies meeting text to the clipboard in a launched coroutine and builds slugged keys for the
 * meeting views.
 */
#include "features/meeting/presentation/widgets/meeting_copy.h"

#include "core/async/guarded_launch.h"
#include "core/clipboard/text_clipboard_provider.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/log/tagged_logger.h"
#include "core/state/provider_container.h"

#include <QPointer>
#include <QWidget>

namespace tolvane {

namespace {

// Texts and clipboard are taken by value, so the coroutine owns them after copyMeetingText and its
// reference arguments are gone. `context` is a QPointer and turns null if the widget is destroyed
// during the write. `feedback` is a plain pointer and must outlive the wait.
QCoro::Task<void> copyThenTell(std::shared_ptr<TextClipboard> clipboard, QPointer<QWidget> context,
    AppFeedbackNotifier* feedback, QString text, QString message)
{
    try {
        co_await clipboard->writeText(text);
    } catch (...) {
        static const TaggedLogger log(QStringLiteral("MeetingCopy"));
        log.w(QStringLiteral("会议文本未能放入剪贴板"));
        co_return;
    }
    if (context)
        feedback->success(message);
}

} // namespace

void copyMeetingText(ProviderContainer& scope, QWidget* context, const QString& text, const QString& successMessage)
{
    launchGuarded(copyThenTell(scope.read(textClipboardProvider), context, &scope.read(appFeedbackProvider), text,
        successMessage));
}

QString meetingSlugKey(const QString& prefix, const QString& id, const QString& suffix)
{
    return prefix + MCPDebugKeys::_slug(id) + suffix;
}

} // namespace tolvane
