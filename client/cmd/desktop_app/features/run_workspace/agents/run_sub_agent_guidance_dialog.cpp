/*
 * Sets up the shared text entry dialog for guidance to a sub-agent and cleans up its answer. No
 * accept callback is set here, so trimming and the check for blank text happen after the dialog
 * has closed.
 */
#include "features/run_workspace/agents/run_sub_agent_guidance_dialog.h"

#include "features/run_workspace/agents/text_entry_dialog.h"

#include "core/i18n/tr.h"

namespace tolvane {

namespace {

constexpr int kMinLines = 3;
constexpr int kMaxLines = 7;

} // namespace

QCoro::Task<std::optional<QString>> showRunSubAgentGuidanceDialog(QWidget* parent)
{
    TextEntryDialogSettings settings;
    settings.title = tolvane::tr(QStringLiteral("llm.run_workspace.sub_agent_guidance_title"), QStringLiteral("向子任务追加引导"));
    // No hint is given, so the row below the field holds just the counter, pushed to the right.
    settings.field = {.label = tolvane::tr(QStringLiteral("llm.run_workspace.sub_agent_guidance_content"),
                          QStringLiteral("补充目标、约束或需要关注的信息")),
        .key = QStringLiteral("llm_guide_sub_agent_input"),
        .maxLength = kSubAgentGuidanceMaxLength,
        .minLines = kMinLines,
        .maxLines = kMaxLines};
    settings.submitLabel = tolvane::tr(QStringLiteral("llm.run_workspace.send_guidance"), QStringLiteral("发送"));
    settings.submitKey = QStringLiteral("llm_guide_sub_agent_submit");
    settings.dialogKey = QStringLiteral("llm_guide_sub_agent_dialog");
    QCoro::Task<std::optional<QString>> asking = TextEntryDialog::ask(parent, std::move(settings));
    const std::optional<QString> text = co_await asking;
    if (!text)
        co_return std::nullopt;
    const QString trimmed = text->trimmed();
    // Blank text ends like a cancel, so a caller needs one check before sending: "  go on " comes
    // back as "go on", and three spaces come back as none.
    if (trimmed.isEmpty())
        co_return std::nullopt;
    co_return trimmed;
}

} // namespace tolvane
