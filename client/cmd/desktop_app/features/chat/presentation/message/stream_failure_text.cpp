/*
 * Turns error codes and recovery actions into localized text. For a failed run, the code is
 * normalized first, then failureText finds the cause in a fixed table, adviceText adds the next
 * step, and a template joins both with the diagnostic id. A failed tool call takes the shorter
 * path of one fixed message plus the id. The risk-reason function stands apart: it returns a
 * translation key and leaves the lookup to its caller.
 */
#include "features/chat/presentation/message/stream_failure_text.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/services/diagnostic_id.h"

#include <array>
#include <initializer_list>

namespace tolvane {

namespace {

using brivanta::client::common::ErrorCode;
namespace pb = brivanta::client::common;

struct FailureText {
    // An initializer_list does not own its elements. Their array lives as long as the static rows
    // it initialises, but a braced list assigned to a row later would leave it dangling.
    std::initializer_list<ErrorCode> codes;
    const char* key;
    const char* fallback;
};

// Codes without a row fall to the internal-failure text.
const std::array<FailureText, 10>& failureTexts()
{
    // Built on the first call and shared afterwards. The array size has to follow the rows: one
    // too many does not compile, while one too few leaves an empty row that matches no code.
    static const std::array<FailureText, 10> rows = {{
        {{pb::ERROR_CODE_LLM_CONTEXT_WINDOW_EXCEEDED}, "llm.failure.context_window",
         "模型上下文不足，请缩短输入、减少工具或选择更大窗口模型"},
        {{pb::ERROR_CODE_RELAY_TRAFFIC_QUOTA_EXCEEDED}, "llm.failure.relay_traffic_quota",
         "Relay 流量额度不足，远端检索未完成；已有内容会保留，请稍后重试或选择其他已授权来源"},
        {{pb::ERROR_CODE_UNAUTHORIZED, pb::ERROR_CODE_AUTHENTICATION_FAILED, pb::ERROR_CODE_TOKEN_EXPIRED},
         "llm.failure.authentication", "登录状态或模型凭据不可用，请检查配置后重试"},
        {{pb::ERROR_CODE_FORBIDDEN, pb::ERROR_CODE_PERMISSION_DENIED}, "llm.failure.permission_denied",
         "当前账号无权完成此请求，请检查权限或积分"},
        {{pb::ERROR_CODE_TIMEOUT, pb::ERROR_CODE_CONNECTION_TIMEOUT}, "llm.failure.timeout",
         "AI 请求超时，已有内容会保留，请稍后重试"},
        {{pb::ERROR_CODE_NETWORK_ERROR, pb::ERROR_CODE_CONNECTION_FAILED, pb::ERROR_CODE_CONNECTION_CLOSED,
          pb::ERROR_CODE_DNS_RESOLUTION_FAILED, pb::ERROR_CODE_PEER_UNREACHABLE, pb::ERROR_CODE_SERVICE_UNAVAILABLE},
         "llm.failure.connection", "暂时无法连接 AI 服务，已有内容会保留，请稍后重试"},
        {{pb::ERROR_CODE_TOO_MANY_REQUESTS, pb::ERROR_CODE_RESOURCE_EXHAUSTED, pb::ERROR_CODE_QUOTA_EXCEEDED,
          pb::ERROR_CODE_CREDIT_BALANCE_INSUFFICIENT},
         "llm.failure.resource_exhausted", "当前额度或服务容量不足，请稍后重试或检查积分"},
        {{pb::ERROR_CODE_NOT_FOUND, pb::ERROR_CODE_RESOURCE_NOT_FOUND, pb::ERROR_CODE_PLUGIN_NOT_FOUND},
         "llm.failure.not_found", "请求的模型或资源不存在，请检查配置后重试"},
        {{pb::ERROR_CODE_INVALID_REQUEST, pb::ERROR_CODE_MISSING_FIELD, pb::ERROR_CODE_INVALID_FORMAT,
          pb::ERROR_CODE_INVALID_PARAMETER, pb::ERROR_CODE_VALIDATION_FAILED, pb::ERROR_CODE_BUSINESS_RULE_FAILED},
         "llm.failure.invalid_request", "请求配置无效，请检查当前项目和模型设置"},
        {{pb::ERROR_CODE_NOT_IMPLEMENTED, pb::ERROR_CODE_PLUGIN_VERSION_MISMATCH}, "llm.failure.unsupported",
         "当前版本暂不支持此请求，请检查版本范围说明"},
    }};
    return rows;
}

QString failureText(ErrorCode code)
{
    // The first matching row wins, so a code should stand in one row only.
    // ERROR_CODE_DNS_RESOLUTION_FAILED, for example, passes the first five rows and matches the
    // sixth, which gives the connection text.
    for (const FailureText& row : failureTexts()) {
        for (ErrorCode candidate : row.codes) {
            if (candidate == code) {
                return t(row.key, row.fallback);
            }
        }
    }
    return tolvane::tr(QStringLiteral("llm.failure.internal"), QStringLiteral("AI 请求未能完成，已有内容会保留，请重试或联系支持"));
}

QString adviceText(const std::optional<AgentFailureInfo>& failure)
{
    // A missing failure is read as contactSupport, so the user still gets advice.
    switch (failure ? failure->recoveryAction : AgentRecoveryAction::contactSupport) {
    case AgentRecoveryAction::retryRun:
        return tolvane::tr(QStringLiteral("llm.failure.action.retry"), QStringLiteral("请直接重试本轮任务。"));
    case AgentRecoveryAction::checkProviderSettings:
        return tolvane::tr(QStringLiteral("llm.failure.action.provider_settings"), QStringLiteral("请检查模型与 Provider 设置。"));
    case AgentRecoveryAction::updateCredentials:
        return tolvane::tr(QStringLiteral("llm.failure.action.credentials"), QStringLiteral("请更新模型凭据后重试。"));
    case AgentRecoveryAction::checkPermissions:
        return tolvane::tr(QStringLiteral("llm.failure.action.permissions"), QStringLiteral("请检查账号、文件或空间权限。"));
    case AgentRecoveryAction::checkNetwork:
        return tolvane::tr(QStringLiteral("llm.failure.action.network"), QStringLiteral("请检查网络连接后重试。"));
    case AgentRecoveryAction::freeStorage:
        return tolvane::tr(QStringLiteral("llm.failure.action.storage"), QStringLiteral("请释放本机存储空间后重试。"));
    case AgentRecoveryAction::checkToolSettings:
        return tolvane::tr(QStringLiteral("llm.failure.action.tool_settings"), QStringLiteral("请检查工具或插件设置。"));
    case AgentRecoveryAction::restartNodeAgent:
        return tolvane::tr(QStringLiteral("llm.failure.action.restart"), QStringLiteral("请重启 Node Agent 后重试。"));
    // Leaves the switch for the support text, which also serves a value outside the enum.
    case AgentRecoveryAction::contactSupport:
        break;
    }
    return tolvane::tr(QStringLiteral("llm.failure.action.support"), QStringLiteral("若问题持续，请联系支持并提供诊断编号。"));
}

}  // namespace

ErrorCode normalizedFailureCode(std::optional<ErrorCode> code)
{
    // The empty check has to come first, because the other two dereference the code.
    if (!code || *code == pb::ERROR_CODE_UNSPECIFIED || *code == pb::ERROR_CODE_SUCCESS) {
        return pb::ERROR_CODE_INTERNAL_ERROR;
    }
    return *code;
}

QString localizedStreamFailureMessage(const std::optional<AgentFailureInfo>& failure)
{
    // An absent failure becomes an absent code, which normalizes to the internal error; the
    // message then holds the internal-failure text, the support advice and the internal error's
    // id.
    const ErrorCode code = normalizedFailureCode(failure ? std::optional(failure->code) : std::nullopt);
    // Cause and advice come from separate fields, so they vary independently: a timeout code with
    // checkNetwork gives the timeout text followed by the network advice.
    const QString message = failureText(code) + QLatin1Char(' ') + adviceText(failure);
    // The parts are filled in by name, so a translation may put the id before the message.
    return tolvane::tr(QStringLiteral("llm.failure.with_diagnostic"), QStringLiteral("{message}（诊断编号：{code}）"),
        {{QStringLiteral("message"), message}, {QStringLiteral("code"), stableDiagnosticId(code)}});
}

QString localizedToolFailureMessage(std::optional<ErrorCode> code)
{
    // The wording is the same for every code; only the diagnostic id tells one tool failure from
    // another.
    const QString message = tolvane::tr(QStringLiteral("llm.tool_failure.message"),
        QStringLiteral("工具执行失败；本轮已有内容已保留，可检查工具配置后重试"));
    return tolvane::tr(QStringLiteral("llm.tool_failure.with_diagnostic"), QStringLiteral("{message}（诊断编号：{code}）"),
        {{QStringLiteral("message"), message},
         {QStringLiteral("code"), stableDiagnosticId(normalizedFailureCode(code))}});
}

QString runToolApprovalRiskReasonI18nKey(RunToolApprovalRiskReason reason)
{
    // The starting value covers a reason outside the enum, which then gets the notWhitelisted key.
    // A networkAccess reason yields "notification.tool_approval.risk_reasons.network_access".
    const char* name = "not_whitelisted";
    switch (reason) {
    case RunToolApprovalRiskReason::notWhitelisted: name = "not_whitelisted"; break;
    case RunToolApprovalRiskReason::ruleRequiresApproval: name = "rule_requires_approval"; break;
    case RunToolApprovalRiskReason::shellControlSyntax: name = "shell_control_syntax"; break;
    case RunToolApprovalRiskReason::pathOutsideWorkspace: name = "path_outside_workspace"; break;
    case RunToolApprovalRiskReason::unrestrictedInterpreter: name = "unrestricted_interpreter"; break;
    case RunToolApprovalRiskReason::executableWorkspaceContent: name = "executable_workspace_content"; break;
    case RunToolApprovalRiskReason::networkAccess: name = "network_access"; break;
    case RunToolApprovalRiskReason::workspaceBoundaryUnproven: name = "workspace_boundary_unproven"; break;
    }
    return QStringLiteral("notification.tool_approval.risk_reasons.") + QLatin1String(name);
}

}  // namespace tolvane
