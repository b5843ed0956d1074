/*
 * Runs the menu's changes to the current thread as coroutines. The three settings share
 * changeThreadSetting, which looks up the thread, hands a copy to a step function and turns the
 * step's returned key or exception into feedback. A step shows its dialog, gives no key when
 * nothing needs sending, and otherwise sends the change with the version read at the start.
 * History compaction takes its own path, guarded by the active routing scope instead of a step and
 * dialog.
 */
#include "features/conversation_tools/toolbar_menu/thread_settings_actions.h"

#include "features/conversation_tools/toolbar_menu/menu_choice_dialog.h"
#include "features/conversation_tools/toolbar_menu/permission_profile_summary.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/permission_profile_gateway.h"
#include "features/chat/operations/thread_gateway.h"
#include "features/chat/projects/current_project_notifier.h"
#include "features/chat/projects/project_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include <QList>

#include <utility>
#include <vector>

namespace tolvane {
namespace {

// Our own words and the failure's type; its text (which may carry the node agent's) stays out.
void logFailure(const QString& what)
{
    // Call this and reportFailure only from inside a catch block: std::current_exception() is null
    // anywhere else.
    static const TaggedLogger log(QStringLiteral("ToolbarMenu"));
    log.w(what, {.error = LogError(std::current_exception())});
}

// The action's own message as the title over the failure's public message, so a refusal (a stale
// version, say) tells why; the thread stays as the node agent holds it.
void reportFailure(AppFeedbackNotifier& feedback, const QString& titleKey)
{
    feedback.error(publicErrorMessage(std::current_exception()),
        {.title = tolvane::tr(titleKey), .dataState = AppFeedbackDataState::unchanged});
}

struct ApprovalChoice {
    llm::ThreadToolApprovalPolicy policy;
    const char* name;
};

// Row order in the dialog is the order here, and chooseToolApproval turns the chosen row back into
// a policy by position. The names become part of translation keys and row keys.
constexpr ApprovalChoice kApprovalChoices[] = {
    {llm::THREAD_TOOL_APPROVAL_POLICY_ASK_FOR_RISKY, "ask_for_risky"},
    {llm::THREAD_TOOL_APPROVAL_POLICY_ASK_FOR_CHANGES, "ask_for_changes"},
    {llm::THREAD_TOOL_APPROVAL_POLICY_READ_ONLY, "read_only"},
    {llm::THREAD_TOOL_APPROVAL_POLICY_ALLOW_WITHIN_RUN, "allow_within_run"},
};

struct BuiltInChoice {
    llm::AgentBuiltInPermissionProfile profile;
    const char* name;
};

// These rows come first in the profile dialog. Each name needs a translation for its label and
// another under the same key with "_description" added.
constexpr BuiltInChoice kBuiltInChoices[] = {
    {llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED, "restricted"},
    {llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD, "standard"},
    {llm::AGENT_BUILT_IN_PERMISSION_PROFILE_AUTONOMOUS, "autonomous"},
};

// A setting's own part of a change: what it offers and sends for `thread`. It gives the key of the
// success message, or none when nothing was sent (cancelled, or the choice was the current one).
using ThreadSettingStep = QCoro::Task<std::optional<QString>> (*)(ProviderContainer&, QPointer<QWidget>, llm::Thread);

// Lists the built-in profiles, then the configured ones, and sends the chosen reference. Failures
// are left to changeThreadSetting, which awaits this step inside its try block.
QCoro::Task<std::optional<QString>> choosePermissionProfile(
    ProviderContainer& scope, QPointer<QWidget> view, llm::Thread thread)
{
    QCoro::Task<std::vector<llm::AgentConfiguredPermissionProfile>> listing =
        scope.read(permissionProfileGatewayProvider)->listConfiguredPermissionProfiles();
    const std::vector<llm::AgentConfiguredPermissionProfile> profiles = co_await listing;
    // The menu may have gone while the listing ran. The QPointer turns null if the widget was
    // destroyed, and a hidden menu counts as closed too.
    if (!view || !view->isVisible())
        co_return std::nullopt;

    // A thread with no profile of its own is treated as STANDARD, so that row is marked and
    // picking it sends nothing.
    const llm::AgentPermissionProfileRef current = thread.has_permission_profile()
        ? thread.permission_profile()
        : builtInProfileRef(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD);
    const QString currentKey = permissionProfileRefKey(current);

    // A later profile with the same id replaces the earlier one in its place.
    QStringList order;
    QHash<QString, llm::AgentConfiguredPermissionProfile> configured;
    for (const auto& profile : profiles) {
        const QString key = QStringLiteral("configured:") + QString::fromStdString(profile.profile_id());
        // QHash keeps no order, so the list carries it. For ids a, b, a the rows stay a, b, and
        // row a shows the last profile given under that id.
        if (!configured.contains(key))
            order << key;
        configured.insert(key, profile);
    }

    // The two lists must grow together, one reference per row, because the dialog answers with a
    // row index only.
    std::vector<MenuChoice> rows;
    QList<llm::AgentPermissionProfileRef> refs;
    for (const BuiltInChoice& choice : kBuiltInChoices) {
        const llm::AgentPermissionProfileRef ref = builtInProfileRef(choice.profile);
        const QString labelKey = QStringLiteral("llm.permission_profile.") + QLatin1String(choice.name);
        rows.push_back({QStringLiteral("llm_permission_profile_%1").arg(QLatin1String(choice.name)), {},
            tolvane::tr(labelKey),
            joinedParts({tolvane::tr(labelKey + QStringLiteral("_description")),
                         speechCapabilitySummary(speechDecisionsOfBuiltIn(choice.profile))},
                        QStringLiteral("\n")),
            permissionProfileRefKey(ref) == currentKey});
        refs << ref;
    }
    for (const QString& key : order) {
        // value() returns a copy; binding it to a const reference keeps that copy alive for the
        // rest of the loop body.
        const auto& profile = configured.value(key);
        llm::AgentPermissionProfileRef ref;
        ref.set_configured_profile_id(profile.profile_id());
        rows.push_back({{}, {}, QString::fromStdString(profile.display_name()),
            joinedParts({tolvane::tr(QStringLiteral("llm.permission_profile.configured_description"),
                                     QStringLiteral("Host-configured rules · revision %1").arg(profile.revision())),
                         speechCapabilitySummary(speechDecisionsFromRules(profile.rules()))},
                        QStringLiteral("\n")),
            key == currentKey});
        refs << ref;
    }

    // The rows are moved away here, so everything after the dialog has to work from `refs`.
    QCoro::Task<std::optional<int>> choosing = MenuChoiceDialog::choose(view,
        tolvane::tr(QStringLiteral("llm.permission_profile.title")), std::move(rows),
        tolvane::tr(QStringLiteral("llm.permission_profile.host_authority_hint")),
        QStringLiteral("llm_permission_profile_dialog"));
    const std::optional<int> chosen = co_await choosing;
    // With three built-in rows, index 3 is the first configured profile. If the thread's
    // configured profile is no longer listed, no row is marked and every choice counts as a
    // change.
    if (!chosen || permissionProfileRefKey(refs.at(*chosen)) == currentKey)
        co_return std::nullopt;
    // The version dates from before the dialog opened, so a change made to the thread in the
    // meantime can be refused as stale.
    QCoro::Task<llm::Thread> update = scope.read(threadGatewayProvider)
                                          ->setThreadPermissionProfile(thread.version(), refs.at(*chosen), thread.thread_id());
    // The returned thread is dropped; awaiting it makes sure that the success key is given only
    // after the update has finished without throwing.
    co_await update;
    co_return QStringLiteral("llm.permission_profile.updated");
}

QCoro::Task<std::optional<QString>> chooseToolApproval(ProviderContainer& scope, QPointer<QWidget> view, llm::Thread thread)
{
    std::vector<MenuChoice> rows;
    // A thread whose policy is not in the table gets no marked row, and whichever row is then
    // chosen will be sent.
    for (const ApprovalChoice& choice : kApprovalChoices) {
        const QString key = QStringLiteral("llm.tool_approval.") + QLatin1String(choice.name);
        rows.push_back({QStringLiteral("llm_tool_approval_%1").arg(QLatin1String(choice.name)), {}, tolvane::tr(key),
            tolvane::tr(key + QStringLiteral("_description")), thread.tool_approval_policy() == choice.policy});
    }
    QCoro::Task<std::optional<int>> choosing = MenuChoiceDialog::choose(view,
        tolvane::tr(QStringLiteral("llm.tool_approval.title")), std::move(rows), {},
        QStringLiteral("llm_tool_approval_dialog"));
    const std::optional<int> chosen = co_await choosing;
    if (!chosen)
        co_return std::nullopt;
    // The index is the table position: row 2 is READ_ONLY. Skipping or sorting rows above would
    // send the wrong policy.
    const llm::ThreadToolApprovalPolicy policy = kApprovalChoices[*chosen].policy;
    if (policy == thread.tool_approval_policy())
        co_return std::nullopt;
    QCoro::Task<llm::Thread> update =
        scope.read(threadGatewayProvider)->setThreadToolApprovalPolicy(thread.version(), policy, thread.thread_id());
    co_await update;
    co_return QStringLiteral("llm.tool_approval.updated");
}

QCoro::Task<std::optional<QString>> toggleMemory(ProviderContainer& scope, QPointer<QWidget> view, llm::Thread thread)
{
    // An unspecified mode counts as on.
    const bool on = thread.memory_mode() != llm::THREAD_MEMORY_MODE_DISABLED;
    ConfirmOptions options;
    options.cancelLabel = tolvane::tr(QStringLiteral("common.cancel"));
    options.confirmKey = QStringLiteral("llm_thread_memory_toggle");
    options.barrierDismissible = true;
    QCoro::Task<std::optional<bool>> asking = AppDialog::confirm(view,
        tolvane::tr(QStringLiteral("llm.thread_memory.title")),
        tolvane::tr(on ? QStringLiteral("llm.thread_memory.enabled_description")
                       : QStringLiteral("llm.thread_memory.disabled_description")),
        tolvane::tr(on ? QStringLiteral("llm.thread_memory.disable") : QStringLiteral("llm.thread_memory.enable")),
        options);
    const std::optional<bool> answer = co_await asking;
    // Dismissal gives an empty optional and refusal may give false; comparing with true stops on
    // both, whereas testing the optional alone would let false through.
    if (answer != true)
        co_return std::nullopt;
    // The dialog's wording and the value sent both derive from `on`, so they agree. An unspecified
    // mode gives on = true, offers to disable, and sends DISABLED.
    const bool next = !on;
    QCoro::Task<llm::Thread> update = scope.read(threadGatewayProvider)
                                          ->setThreadMemoryMode(thread.version(),
                                              next ? llm::THREAD_MEMORY_MODE_ENABLED : llm::THREAD_MEMORY_MODE_DISABLED,
                                              thread.thread_id());
    co_await update;
    co_return next ? QStringLiteral("llm.thread_memory.enabled") : QStringLiteral("llm.thread_memory.disabled");
}

// Reads the current thread afresh and runs the setting's step while the menu is still shown;
// the outcome is reported either way and nothing escapes.
QCoro::Task<void> changeThreadSetting(ProviderContainer& scope, QPointer<QWidget> view, ThreadSettingStep step,
    QString failureLog, QString failureTitleKey)
{
    // Fetched ahead of the try block because the handler needs it as well.
    AppFeedbackNotifier& feedback = scope.read(appFeedbackProvider);
    try {
        QCoro::Task<std::optional<llm::Thread>> finding = LLMToolbarMenuActions::findCurrentThread(scope);
        const std::optional<llm::Thread> thread = co_await finding;
        // Having no current thread, or a menu closed during the lookup, ends the action without
        // any message.
        if (!thread || !view || !view->isVisible())
            co_return;
        // The step takes the thread by value, so its own coroutine frame holds the data across the
        // dialog and the update.
        QCoro::Task<std::optional<QString>> changing = step(scope, view, *thread);
        const std::optional<QString> successKey = co_await changing;
        if (successKey)
            feedback.success(tolvane::tr(*successKey));
    } catch (...) {
        // Both calls are synchronous, as they have to be: C++ does not allow co_await inside a
        // handler.
        logFailure(failureLog);
        reportFailure(feedback, failureTitleKey);
    }
}

} // namespace

// The container is held by reference and must outlive this object and any action still running.
// The view is only watched, not owned.
LLMToolbarMenuActions::LLMToolbarMenuActions(ProviderContainer& scope, QWidget* view) : scope_(scope), view_(view) {}

QCoro::Task<std::optional<llm::Thread>> LLMToolbarMenuActions::findCurrentThread(ProviderContainer& scope)
{
    const ChatProject* current = scope.read(currentProjectProvider).project();
    if (!current || current->threadId.isEmpty())
        co_return std::nullopt;
    // The ids are copied before the await so that nothing reads `current` afterwards, when another
    // project may have become current.
    const std::string projectId = current->id.toStdString();
    const std::string threadId = current->threadId.toStdString();
    QCoro::Task<std::vector<llm::Thread>> listing = scope.read(threadGatewayProvider)->listUserThreads(projectId);
    const std::vector<llm::Thread> threads = co_await listing;
    // Only this project's threads are searched, so an open thread id that is not among them gives
    // none, the same answer as having no open thread.
    for (const llm::Thread& thread : threads) {
        if (thread.thread_id() == threadId)
            co_return thread;
    }
    co_return std::nullopt;
}

QCoro::Task<void> LLMToolbarMenuActions::configureThreadPermissionProfile()
{
    // This is a plain function that passes on the task. The view pointer and the strings are
    // copied into that coroutine's frame, so the work does not depend on this object staying
    // alive.
    return changeThreadSetting(scope_, view_, choosePermissionProfile,
        QStringLiteral("thread permission profile not changed"), QStringLiteral("llm.permission_profile.failed"));
}

QCoro::Task<void> LLMToolbarMenuActions::configureThreadToolApproval()
{
    return changeThreadSetting(scope_, view_, chooseToolApproval, QStringLiteral("thread tool approval not changed"),
        QStringLiteral("llm.tool_approval.failed"));
}

QCoro::Task<void> LLMToolbarMenuActions::configureThreadMemory()
{
    return changeThreadSetting(scope_, view_, toggleMemory, QStringLiteral("thread memory mode not changed"),
        QStringLiteral("llm.thread_memory.failed"));
}

QCoro::Task<void> LLMToolbarMenuActions::compactHistory()
{
    // Taken before the first await; from here on the coroutine uses this local and no member, so
    // it does not need `this` after a suspension.
    ProviderContainer& scope = scope_;
    // Kept by value as the reference point for the whole action. Without a routing scope there is
    // nothing to address the request to, and it ends silently.
    const std::optional<CapabilityRoutingScope> routing = scope.read(capabilityRoutingScopeProvider);
    if (!routing)
        co_return;
    // Another account or space becoming active silences both outcomes.
    const auto unchanged = [&scope, routing] { return scope.read(capabilityRoutingScopeProvider) == routing; };
    AppFeedbackNotifier& feedback = scope.read(appFeedbackProvider);
    try {
        QCoro::Task<std::optional<llm::Thread>> finding = findCurrentThread(scope);
        const std::optional<llm::Thread> thread = co_await finding;
        // The last point at which a switched scope prevents the request itself.
        if (!thread || !unchanged())
            co_return;
        // Sends the scope captured at the start, which the check above has just found to be still
        // the active one.
        QCoro::Task<llm::ThreadCheckpoint> compaction =
            scope.read(threadGatewayProvider)->compactThread(thread->version(), *routing, thread->thread_id());
        co_await compaction;
        // The compaction is already done by now; a changed scope only withholds the message and
        // undoes nothing.
        if (unchanged())
            feedback.success(tolvane::tr(QStringLiteral("llm.compact_history.success")));
    } catch (...) {
        // Logged whatever the scope; only the visible message depends on it.
        logFailure(QStringLiteral("history not compacted"));
        if (unchanged())
            reportFailure(feedback, QStringLiteral("llm.compact_history.failed"));
    }
}

} // namespace tolvane
