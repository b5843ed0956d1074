/*
 * Sets up the shared text entry dialog for a correction and passes its answer on. The accept
 * callback holds the rule for what counts as a correction, giving the trimmed text or none.
 */
#include "features/run_workspace/agents/project_memory_correction_dialog.h"

#include "features/run_workspace/agents/text_entry_dialog.h"

#include "core/i18n/tr.h"

namespace tolvane {

namespace {

constexpr int kMinLines = 3;
constexpr int kMaxLines = 8;

} // namespace

QCoro::Task<std::optional<QString>> showProjectMemoryCorrectionDialog(QWidget* parent, QString oldText)
{
    TextEntryDialogSettings settings;
    settings.title = tolvane::tr(QStringLiteral("llm.run_workspace.memory_correct_title"), QStringLiteral("更正记忆"));
    settings.field = {.label = tolvane::tr(QStringLiteral("llm.run_workspace.memory_correct_text"), QStringLiteral("正确事实")),
        .key = QStringLiteral("llm_project_memory_correction_text"),
        .maxLength = kProjectMemoryCorrectionMaxLength,
        .minLines = kMinLines,
        .maxLines = kMaxLines,
        .hint = tolvane::tr(QStringLiteral("llm.run_workspace.memory_correct_notice"),
            QStringLiteral("旧记忆会被撤销并保留为审计记录。"))};
    // The field shows the old text as it is; the comparison below uses a trimmed copy.
    settings.initialText = oldText;
    settings.submitLabel = tolvane::tr(QStringLiteral("llm.run_workspace.memory_correct_submit"), QStringLiteral("保存更正"));
    settings.submitKey = QStringLiteral("llm_project_memory_correction_submit");
    settings.dialogKey = QStringLiteral("llm_project_memory_correction_dialog");
    settings.barrierDismissible = false;
    const QString old = oldText.trimmed();
    // With an old text of "port 80", entering " port 80 " gives none, since only the outer white
    // space differs, while "port 81 " gives "port 81". The old text is captured by value, so the
    // callback does not depend on this function's locals.
    settings.accept = [old](const QString& text) -> std::optional<QString> {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty() || trimmed == old)
            return std::nullopt;
        return trimmed;
    };
    QCoro::Task<std::optional<QString>> asking = TextEntryDialog::ask(parent, std::move(settings));
    const std::optional<QString> corrected = co_await asking;
    co_return corrected;
}

} // namespace tolvane
