/*
 * Carries out the edit and delete entries of a card's menu as coroutines that ask first and then
 * go through the list notifier. Editing leaves the saving to the form dialog through a callback.
 * Deleting waits for the typed confirmation, clears the selection if it is this knowledge base,
 * and reports a failure itself instead of passing it on.
 */
#include "features/knowledge/presentation/list/knowledge_base_card_flows.h"

#include "features/knowledge/presentation/form/knowledge_base_form_dialog.h"

#include "features/knowledge/domain/knowledge_base_requests.h"
#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/dialogs/app_dialog.h"

#include <QPointer>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("KnowledgeBase"));
    return log;
}

} // namespace

QCoro::Task<void> editKnowledgeBase(QWidget* parent, ProviderContainer* scope, KnowledgeBase base)
{
    // Copied out first because `base` is moved into the dialog below, while the save callback
    // still needs the id later.
    const QString id = base.id;
    // A coroutine lambda keeps its captures in the closure, not in the coroutine frame, so the
    // closure must live until the returned task ends. A failed update is thrown out of that task
    // to whoever awaits it.
    auto save = [scope, id](KnowledgeBase::Edit edit) -> QCoro::Task<void> {
        QCoro::Task<KnowledgeBase> updating =
            scope->read(knowledgeBaseListProvider).updateKnowledgeBase(toUpdateKnowledgeBaseRequest(id, edit));
        co_await std::move(updating);
    };
    QCoro::Task<void> shown = showKnowledgeBaseFormDialog(parent, *scope, std::move(base), std::move(save));
    co_await std::move(shown);
}

QCoro::Task<void> confirmDeleteKnowledgeBase(QWidget* parent, ProviderContainer* scope, KnowledgeBase base)
{
    const QString name = base.name;
    NamedDangerOptions options;
    options.confirmKey = MCPDebugKeys::knowledgeDeleteConfirm(base.id);
    options.cancelKey = MCPDebugKeys::knowledgeDeleteCancel(base.id);
    QCoro::Task<std::optional<bool>> asking = AppDialog::confirmNamedDanger(parent,
        tolvane::tr(QStringLiteral("kb.delete.title"), QStringLiteral("确认删除")),
        tolvane::tr(QStringLiteral("kb.delete.message"),
            QStringLiteral("确定要删除知识库「{name}」吗？\n此操作将删除所有相关文件和索引，不可恢复。"),
            {{QStringLiteral("name"), name}}),
        name,
        tolvane::tr(QStringLiteral("common.type_name_to_confirm"), QStringLiteral("输入“{name}”以确认"),
            {{QStringLiteral("name"), name}}),
        MCPDebugKeys::knowledgeDeleteNameInput(base.id), options);
    const std::optional<bool> answer = co_await std::move(asking);
    // An optional without a value also differs from true, so a dismissed dialog stops here just
    // like a refusal.
    if (answer != true)
        co_return;

    // From here on `parent` is no longer used, only `scope`. Ids are compared because the selected
    // copy may differ from `base` in its other fields.
    SelectedKnowledgeBaseNotifier& selected = scope->read(selectedKnowledgeBaseProvider);
    if (selected.state() && selected.state()->id == base.id)
        selected.setState(std::nullopt);
    try {
        QCoro::Task<void> deleting = scope->read(knowledgeBaseListProvider).deleteKnowledgeBase(base.id);
        co_await std::move(deleting);
    } catch (...) {
        // Nothing is rethrown: the caller sees a normal end even when the delete failed.
        const std::exception_ptr error = std::current_exception();
        logger().w(QStringLiteral("删除知识库失败"), {.error = LogError(error)});
        scope->read(appFeedbackProvider).error(publicErrorMessage(error),
            {.title = tolvane::tr(QStringLiteral("kb.delete_failed"), QStringLiteral("删除失败"))});
    }
}

} // namespace tolvane
