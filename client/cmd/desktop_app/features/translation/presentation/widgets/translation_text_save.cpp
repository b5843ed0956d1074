/*
 * Asks for a path, writes the text on a worker and reports the outcome, with a TranslationSaveKind
 * supplying file type and wording.
 */
#include "features/translation/presentation/widgets/translation_text_save.h"

#include "features/chat/controller/text_file_writer.h"

#include "core/async/run_on_worker.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/widgets/dialogs/save_path_dialog.h"

#include <QWidget>

#include <optional>

namespace tolvane {

// The placeholders {path} and {error} must match the names filled in by saveTranslationText.
const TranslationSaveKind kTranslatedFileSave{
    nullptr, "translation.save_translation", "保存译文", "translation.saved_to", "已保存：{path}",
    "translation.export_failed", "保存失败: {error}"};
const TranslationSaveKind kSubtitleExport{
    "srt", "translation.export_subtitle_dialog", "导出译文字幕", "translation.exported_to", "已导出：{path}",
    "translation.export_subtitle_failed", "导出失败: {error}"};

// The kind is copied, but its members are bare pointers, so the texts must outlive the coroutine;
// the string literals above do.
QCoro::Task<void> saveTranslationText(QPointer<QWidget> context, QString content, QString proposed, TranslationSaveKind kind)
{
    QStringList extensions;
    if (kind.extension) {
        extensions.append(QString::fromLatin1(kind.extension));
    }
    QCoro::Task<std::optional<QString>> picking = pickSavePath(context,
        t(kind.titleKey, kind.title), proposed, extensions);
    const std::optional<QString> path = co_await std::move(picking);
    if (!path) {
        // No path means that nothing was picked, which is no failure and gets no notice.
        co_return;
    }
    try {
        // The worker gets its own copies of path and text, so it shares no data with the widget.
        QCoro::Task<void> writing = runOnWorker([target = *path, content] { writeTextFile(target, content); });
        co_await std::move(writing);
        // Only the notice depends on the widget; the file is written even if the widget went away
        // after the path was picked.
        if (context) {
            ScaffoldMessengerX::showSuccess(context, t(kind.doneKey, kind.done,
                {{QStringLiteral("path"), *path}}));
        }
    } catch (...) {
        const QString error = publicErrorMessage(std::current_exception());
        if (context) {
            ScaffoldMessengerX::showError(context, t(kind.failedKey, kind.failed,
                {{QStringLiteral("error"), error}}));
        }
    }
}

} // namespace tolvane
