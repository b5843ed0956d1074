/*
 * Copies text in a guarded coroutine and shows a notice only after the write has succeeded; a
 * failed write is logged and otherwise silent.
 */
#include "features/translation/presentation/widgets/translation_copy.h"

#include "core/async/guarded_launch.h"
#include "core/clipboard/text_clipboard_provider.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/log/tagged_logger.h"
#include "core/state/provider_container.h"

#include <QPointer>
#include <QWidget>

namespace tolvane {

namespace {

// Parameters are taken by value because the coroutine can outlive the caller's references.
QCoro::Task<void> copyThenTell(std::shared_ptr<TextClipboard> clipboard, QPointer<QWidget> context, QString text,
    QString message)
{
    try {
        co_await clipboard->writeText(text);
    } catch (...) {
        static const TaggedLogger log(QStringLiteral("TranslationCopy"));
        log.w(QStringLiteral("译文未能放入剪贴板"));
        co_return;
    }
    // The widget may be destroyed during the write, which nulls the QPointer. An empty message
    // means copying without a notice.
    if (context && !message.isEmpty()) {
        ScaffoldMessengerX::showInfo(context, message);
    }
}

} // namespace

void copyTranslationText(ProviderContainer& scope, QWidget* context, const QString& text, const QString& message)
{
    launchGuarded(copyThenTell(scope.read(textClipboardProvider), context, text, message));
}

} // namespace tolvane
