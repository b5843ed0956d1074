/*
 * Turns the enumeration values of an approval request into translation keys or translated text.
 * Resource accesses go through word tables: wordAt picks a word by number, wordText translates it
 * and joined puts two of them together. Risk reasons and risk levels become keys that the caller
 * translates, while the source and the parameter evidence come back translated. Values outside the
 * known ones have a defined result everywhere: "unknown", an empty key, high risk or the
 * invalid-evidence text.
 */
#include "features/notifications/presentation/approval/approval_labels.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"

#include <QStringList>

#include <array>
#include <initializer_list>

namespace tolvane {

namespace llm = brivanta::facade::llm;
namespace npb = brivanta::facade::notification;

namespace {

constexpr const char* kUnknown = "unknown";

// Enumeration values run 1, 2, ... in table order; 0 and anything unlisted are "unknown".
const char* wordAt(std::initializer_list<const char*> words, int value)
{
    // Checked before the pointer arithmetic below. With four words, 3 gives the third, while 0, -1
    // and 5 give "unknown".
    if (value < 1 || value > static_cast<int>(words.size()))
        return kUnknown;
    // The list ends with the call, but its words are string literals, so the returned pointer
    // stays valid.
    return *(words.begin() + (value - 1));
}

// The translated "unknown" is passed as the fallback text, so a word without a translation does
// not show up as a bare key.
QString wordText(const char* word)
{
    const QString unknown = tolvane::tr(QStringLiteral("notification.tool_approval.resources.unknown"));
    return tolvane::tr(QStringLiteral("notification.tool_approval.resources.") + QLatin1String(word), unknown);
}

QString joined(const char* first, const char* second)
{
    return joinedParts({wordText(first), wordText(second)}, QStringLiteral(" · "));
}

} // namespace

// Each label has two halves. File system and network put the operation before the scope,
// integration and device put the kind before the operation, and the others begin with a fixed word
// for the resource. The halves are looked up separately, so a knowledge access with operation 9
// still reads as knowledge, followed by "unknown".
QString resourceAccessLabel(const llm::AgentResourceAccess& access)
{
    using R = llm::AgentResourceAccess;
    // There is no default label, so a compiler that checks enum switches can report a resource
    // kind that has no case here.
    switch (access.resource_case()) {
    case R::kFileSystem:
        // The place of a word is its enum number: operation 1 with scope 2 gives "read" and
        // "run_workspace". Add new words at the end, because one put in the middle would relabel
        // all the values after it.
        return joined(wordAt({"read", "write", "delete", "execute"}, access.file_system().operation()),
            wordAt({"project_workspace", "run_workspace", "configured_root", "temporary_files", "any_files"},
                access.file_system().scope()));
    case R::kNetwork:
        return joined(wordAt({"resolve", "connect", "listen"}, access.network().operation()),
            wordAt({"configured_endpoint", "any_network"}, access.network().scope()));
    case R::kIntegration:
        return joined(wordAt({"mcp", "email", "calendar", "cloud_storage", "messaging", "browser"},
                          access.integration().kind()),
            wordAt({"read", "create", "update", "delete", "send", "invoke"}, access.integration().operation()));
    case R::kDevice:
        return joined(wordAt({"microphone", "camera", "location", "clipboard", "notifications", "screen"},
                          access.device().kind()),
            wordAt({"read", "capture", "publish"}, access.device().operation()));
    case R::kKnowledge:
        return joined("knowledge", wordAt({"search", "read", "write", "delete"}, access.knowledge().operation()));
    case R::kMemory:
        return joined("memory", wordAt({"read", "write", "delete"}, access.memory().operation()));
    case R::kPlugin:
        return joined("plugin", wordAt({"invoke", "manage"}, access.plugin().operation()));
    case R::kCompute:
        return joined("compute", wordAt({"local_inference", "remote_inference", "local_compute", "remote_compute"},
                                     access.compute().operation()));
    case R::kCollaboration:
        return joined("collaboration",
            wordAt({"read_status", "report_progress", "report_result", "send_message", "spawn_child"},
                access.collaboration().operation()));
    case R::kLocalProcess:
        return joined("local_process", wordAt({"execute", "signal"}, access.local_process().operation()));
    case R::kTransfer:
        return joined("transfer",
            wordAt({"dht_search", "remote_knowledge_search", "file_download", "p2p_transfer", "cloud_speech"},
                access.transfer().operation()));
    case R::RESOURCE_NOT_SET:
        break;
    }
    return wordText(kUnknown);
}

// Codes count from 1 and the array from 0, so reason 4 reads kWords[3], "path_outside_workspace".
// 0 and 9 return an empty string, which ToolApprovalRiskReasons takes as a sign to leave the
// reason out.
QString riskReasonKey(int reason)
{
    static constexpr std::array<const char*, 8> kWords = {"not_whitelisted", "rule_requires_approval",
        "shell_control_syntax", "path_outside_workspace", "unrestricted_interpreter", "executable_workspace_content",
        "network_access", "workspace_boundary_unproven"};
    if (reason < 1 || reason > static_cast<int>(kWords.size()))
        return {};
    return QStringLiteral("notification.tool_approval.risk_reasons.") + QLatin1String(kWords[reason - 1]);
}

// Tests for the two lower levels instead of for high, so a level added later counts as high until
// it is listed here.
npb::ApprovalRiskLevel effectiveRiskLevel(npb::ApprovalRiskLevel level)
{
    if (level == npb::APPROVAL_RISK_LEVEL_LOW || level == npb::APPROVAL_RISK_LEVEL_MEDIUM)
        return level;
    return npb::APPROVAL_RISK_LEVEL_HIGH;
}

// Only terminal commands have their own texts; lifecycle hooks share those of tools. A terminal
// command with an unspecified level and part "body" gives
// "notification.terminal_approval.risk.high.body".
QString riskTextKey(const npb::ApprovalEvent& event, const char* part)
{
    const QString prefix = event.kind() == npb::APPROVAL_KIND_TERMINAL_COMMAND
        ? QStringLiteral("notification.terminal_approval.risk")
        : QStringLiteral("notification.tool_approval.risk");
    const npb::ApprovalRiskLevel level = effectiveRiskLevel(event.risk_level());
    const char* word = level == npb::APPROVAL_RISK_LEVEL_LOW ? "low"
        : level == npb::APPROVAL_RISK_LEVEL_MEDIUM           ? "medium"
                                                             : "high";
    return prefix + QLatin1Char('.') + QLatin1String(word) + QLatin1Char('.') + QLatin1String(part);
}

QString approvalSourceLabel(npb::ApprovalCallSource source)
{
    switch (source) {
    case npb::APPROVAL_CALL_SOURCE_MODEL: return tolvane::tr(QStringLiteral("notification.tool_approval.source.model"));
    case npb::APPROVAL_CALL_SOURCE_COORDINATOR:
        return tolvane::tr(QStringLiteral("notification.tool_approval.source.coordinator"));
    case npb::APPROVAL_CALL_SOURCE_SUB_AGENT: return tolvane::tr(QStringLiteral("notification.tool_approval.source.sub_agent"));
    case npb::APPROVAL_CALL_SOURCE_RUNTIME: return tolvane::tr(QStringLiteral("notification.tool_approval.source.runtime"));
    default: return tolvane::tr(QStringLiteral("notification.tool_approval.source.unknown"));
    }
}

// The second argument of each tr call is the English fallback. An unspecified or unlisted kind is
// reported as invalid evidence, not as "not applicable", so the reader can tell the two apart.
QString parameterValidationText(llm::RunApprovalParameterValidationKind kind)
{
    switch (kind) {
    case llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_NOT_APPLICABLE:
        return tolvane::tr(QStringLiteral("notification.tool_approval.review.parameter.not_applicable"),
            QStringLiteral("Not applicable"));
    case llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_BOUNDED_STRUCTURE:
        return tolvane::tr(QStringLiteral("notification.tool_approval.review.parameter.bounded_structure"),
            QStringLiteral("Bounded structure parsed"));
    case llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_HOST_POLICY_ANALYZED:
        return tolvane::tr(QStringLiteral("notification.tool_approval.review.parameter.host_policy_analyzed"),
            QStringLiteral("Host policy analyzed"));
    default:
        return tolvane::tr(QStringLiteral("notification.tool_approval.review.invalid"), QStringLiteral("Invalid review evidence"));
    }
}

} // namespace tolvane
