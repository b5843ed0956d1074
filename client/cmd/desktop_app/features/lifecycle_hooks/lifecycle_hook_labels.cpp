/*
 * Turns numeric event, status and profile values into translated text and, for statuses, an icon
 * name. The public functions pass their own table to one shared search, so wording a further value
 * takes just a table row. Text is translated at the time of the call, so a caller that wants to
 * follow a language switch has to ask again. A value without a row gets a neutral result instead
 * of an error.
 */
#include "features/lifecycle_hooks/lifecycle_hook_labels.h"

#include "core/i18n/tr.h"

namespace tolvane::LifecycleHookLabels {
namespace {

namespace llm = brivanta::facade::llm;

// One table row. The value is a protobuf enum number held as int, so a single struct serves three
// different enums. The key selects the translation and the fallback is the English text passed
// with it. The icon stays null in tables that have none.
struct Entry {
    int value;
    const char* key;
    const char* fallback;
    const char* icon = nullptr;
};

// These rows leave the icon null, so this table is fit for labelIn() but not for an icon lookup.
constexpr Entry kEvents[] = {
    {llm::LIFECYCLE_HOOK_EVENT_KIND_SESSION_STARTED, "settings.lifecycle_hooks.event.session_started", "Session started"},
    {llm::LIFECYCLE_HOOK_EVENT_KIND_SESSION_SUSPENDING, "settings.lifecycle_hooks.event.session_suspending", "Session suspending"},
    {llm::LIFECYCLE_HOOK_EVENT_KIND_SESSION_RESUMED, "settings.lifecycle_hooks.event.session_resumed", "Session resumed"},
    {llm::LIFECYCLE_HOOK_EVENT_KIND_RUN_STARTED, "settings.lifecycle_hooks.event.run_started", "Run started"},
    {llm::LIFECYCLE_HOOK_EVENT_KIND_RUN_COMPLETED, "settings.lifecycle_hooks.event.run_completed", "Run completed"},
    {llm::LIFECYCLE_HOOK_EVENT_KIND_RUN_FAILED, "settings.lifecycle_hooks.event.run_failed", "Run failed"},
    {llm::LIFECYCLE_HOOK_EVENT_KIND_RUN_CANCELLED, "settings.lifecycle_hooks.event.run_cancelled", "Run cancelled"},
    {llm::LIFECYCLE_HOOK_EVENT_KIND_SUB_AGENT_STARTED, "settings.lifecycle_hooks.event.sub_agent_started", "Sub-agent started"},
    {llm::LIFECYCLE_HOOK_EVENT_KIND_SUB_AGENT_COMPLETED, "settings.lifecycle_hooks.event.sub_agent_completed", "Sub-agent completed"},
    {llm::LIFECYCLE_HOOK_EVENT_KIND_SUB_AGENT_FAILED, "settings.lifecycle_hooks.event.sub_agent_failed", "Sub-agent failed"},
    {llm::LIFECYCLE_HOOK_EVENT_KIND_TOOL_BEFORE_EXECUTE, "settings.lifecycle_hooks.event.tool_before_execute", "Before tool execution"},
    {llm::LIFECYCLE_HOOK_EVENT_KIND_TOOL_COMPLETED, "settings.lifecycle_hooks.event.tool_completed", "Tool completed"},
    {llm::LIFECYCLE_HOOK_EVENT_KIND_TOOL_FAILED, "settings.lifecycle_hooks.event.tool_failed", "Tool failed"},
    {llm::LIFECYCLE_HOOK_EVENT_KIND_COMPACTION_STARTED, "settings.lifecycle_hooks.event.compaction_started", "Compaction started"},
    {llm::LIFECYCLE_HOOK_EVENT_KIND_COMPACTION_COMPLETED, "settings.lifecycle_hooks.event.compaction_completed", "Compaction completed"},
    {llm::LIFECYCLE_HOOK_EVENT_KIND_COMPACTION_FAILED, "settings.lifecycle_hooks.event.compaction_failed", "Compaction failed"},
};

// Each row needs an icon, because statusIcon() tests whether the row exists but not whether its
// icon is null. Different statuses may share one: both permission statuses use gpp_maybe.
constexpr Entry kStatuses[] = {
    {llm::LIFECYCLE_HOOK_EXECUTION_STATUS_RUNNING, "settings.lifecycle_hooks.status.running", "Running", "sync"},
    {llm::LIFECYCLE_HOOK_EXECUTION_STATUS_COMPLETED, "settings.lifecycle_hooks.status.completed", "Completed", "check_circle_outline"},
    {llm::LIFECYCLE_HOOK_EXECUTION_STATUS_PERMISSION_REQUIRED, "settings.lifecycle_hooks.status.permission_required", "Permission required", "gpp_maybe"},
    {llm::LIFECYCLE_HOOK_EXECUTION_STATUS_PERMISSION_DENIED, "settings.lifecycle_hooks.status.permission_denied", "Permission denied", "gpp_maybe"},
    {llm::LIFECYCLE_HOOK_EXECUTION_STATUS_TIMED_OUT, "settings.lifecycle_hooks.status.timed_out", "Timed out", "error_outline"},
    {llm::LIFECYCLE_HOOK_EXECUTION_STATUS_CANCELLED, "settings.lifecycle_hooks.status.cancelled", "Cancelled", "cancel"},
    {llm::LIFECYCLE_HOOK_EXECUTION_STATUS_FAILED, "settings.lifecycle_hooks.status.failed", "Failed", "error_outline"},
    {llm::LIFECYCLE_HOOK_EXECUTION_STATUS_STALE_GENERATION, "settings.lifecycle_hooks.status.stale_generation", "Stale generation", "cancel"},
};

constexpr Entry kProfiles[] = {
    {llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED, "settings.lifecycle_hooks.profile.restricted", "Restricted"},
    {llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD, "settings.lifecycle_hooks.profile.standard", "Standard"},
    {llm::AGENT_BUILT_IN_PERMISSION_PROFILE_AUTONOMOUS, "settings.lifecycle_hooks.profile.autonomous", "Autonomous"},
};

// N is deduced from the array, so tables of different lengths share this search without a separate
// size argument. The returned pointer leads into a constant table that lives as long as the
// program; null means that no row has the value.
template <std::size_t N>
const Entry* find(const Entry (&table)[N], int value)
{
    // The first match wins, so a second row for the same value would have no effect. A linear scan
    // is enough here: the longest table has 16 rows.
    for (const Entry& entry : table) {
        if (entry.value == value)
            return &entry;
    }
    return nullptr;
}

template <std::size_t N>
QString labelIn(const Entry (&table)[N], int value)
{
    const Entry* entry = find(table, value);
    if (!entry)
        return tolvane::tr(QStringLiteral("common.unknown"), QStringLiteral("Unknown"));
    // fromLatin1 fits because keys and fallbacks are plain ASCII; a fallback with characters
    // outside Latin-1 would come out garbled.
    return tolvane::tr(QString::fromLatin1(entry->key), QString::fromLatin1(entry->fallback));
}

} // namespace

QString eventLabel(int eventKind)
{
    return labelIn(kEvents, eventKind);
}

QString statusLabel(int status)
{
    return labelIn(kStatuses, status);
}

QString statusIcon(int status)
{
    const Entry* entry = find(kStatuses, status);
    // An unknown status gets error_outline, the icon that the timed out and failed rows also use,
    // so a card still has a glyph.
    return QString::fromLatin1(entry ? entry->icon : "error_outline");
}

QString profileLabel(int profile)
{
    return labelIn(kProfiles, profile);
}

} // namespace tolvane::LifecycleHookLabels
