/*
 * Writes the text in a launched coroutine and posts the notice after the write has been awaited.
 */
#include "features/plugin_settings/frame/copy_text.h"

#include "core/async/guarded_launch.h"
#include "core/clipboard/text_clipboard_provider.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/state/provider_container.h"

namespace tolvane {

void copyTextWithNotice(ProviderContainer& scope, const QString& text, const QString& notice)
{
    auto clipboard = scope.read(textClipboardProvider);
    AppFeedbackNotifier* feedback = &scope.read(appFeedbackProvider);
    // Text and notice are captured by value, since the caller's references need not last until the
    // write ends.
    launchGuarded([clipboard, feedback, text, notice]() -> QCoro::Task<void> {
        co_await clipboard->writeText(text);
        feedback->info(notice);
    });
}

} // namespace tolvane
