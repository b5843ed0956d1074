/*
 * Holds the texts from which public failures are put together: headlines for single codes, fixed
 * lines on data state, retry and next step, and the diagnostic suffix. A failure type picks its
 * headline and lines, then passes them to `message`, which joins them and adds the suffix. The
 * headline table keeps the source texts; translation happens on lookup.
 */
#include "core/services/failure_texts.h"

#include "core/i18n/tr.h"
#include "core/i18n/translated_texts.h"

#include <QStringLiteral>

namespace tolvane {

namespace bc = brivanta::client::common;

// Built on the first call and kept for the life of the process, so the returned reference stays
// valid. The entries are the untranslated texts; use `specificErrorText` for one to display.
const std::vector<std::pair<bc::ErrorCode, QString>>& specificErrorTexts()
{
    static const std::vector<std::pair<bc::ErrorCode, QString>> table = {
        {bc::ERROR_CODE_RPC_FAILURE_UNSPECIFIED,
            QStringLiteral("请求失败，但服务未提供可确定的原因。请刷新状态；若仍失败，请携带诊断编号联系支持。")},
        {bc::ERROR_CODE_HTTP2_PROTOCOL_ERROR,
            QStringLiteral("本地连接发生 HTTP/2 协议错误。请等待连接恢复并刷新操作状态。")},
        {bc::ERROR_CODE_HTTP2_CONNECTION_INTERRUPTED,
            QStringLiteral("本地 HTTP/2 连接或数据流中断。请等待连接恢复并刷新操作状态。")},
        {bc::ERROR_CODE_LOCAL_DISCOVERY_UNAVAILABLE,
            QStringLiteral("本地服务地址尚未就绪或正在变化。请等待服务启动完成后重试。")},
        {bc::ERROR_CODE_LOCAL_CREDENTIALS_UNAVAILABLE,
            QStringLiteral("无法取得本地加密连接凭据。请在修复与诊断中重启本地服务后重试。")},
        {bc::ERROR_CODE_LOCAL_HEALTH_TIMEOUT,
            QStringLiteral("本地服务未及时响应健康检查。正在恢复连接时请稍候；若持续失败，请打开连接诊断。")},
        {bc::ERROR_CODE_LOCAL_IDENTITY_MISMATCH,
            QStringLiteral("本地服务的身份或同机证明校验失败，连接已拒绝。请重启本地服务；若仍失败，请联系支持。")},
        {bc::ERROR_CODE_LOCAL_CONNECTION_REPLACED,
            QStringLiteral("客户端恢复连接时关闭了旧连接。请在连接恢复后刷新状态，确认原操作结果。")},
        {bc::ERROR_CODE_RPC_POLICY_UNCLASSIFIED,
            QStringLiteral("此操作缺少访问策略配置。请更新客户端；若仍失败，请携带诊断编号联系支持。")},
        {bc::ERROR_CODE_RPC_GATEWAY_UNCLASSIFIED,
            QStringLiteral("组件路由缺少访问策略配置。请更新客户端和组件后重试。")},
        {bc::ERROR_CODE_RPC_SCOPE_CONTRACT_INVALID,
            QStringLiteral("请求的空间协议与本地服务不一致。请更新客户端后重试。")},
        {bc::ERROR_CODE_AUTHORIZATION_NOT_READY,
            QStringLiteral("本机授权服务尚未就绪。请等待初始化完成，或重启本地服务后重试。")},
        {bc::ERROR_CODE_OPERATION_RESTRICTED,
            QStringLiteral("当前版本尚未开放此操作。开通权限或增加积分无法解除此限制。")},
        {bc::ERROR_CODE_SPACE_REQUIRED, QStringLiteral("本次请求没有指定空间。请重新选择空间后重试。")},
        {bc::ERROR_CODE_P2P_CERTIFICATE_UNAVAILABLE,
            QStringLiteral("Quelta共享网络的传输证书不可用。请同步证书后重试。")},
        {bc::ERROR_CODE_P2P_IDENTITY_MISMATCH,
            QStringLiteral("Quelta共享网络的节点身份与传输证书不匹配。请同步证书后重试。")},
        {bc::ERROR_CODE_P2P_PRIVATE_KEY_INVALID,
            QStringLiteral("Quelta共享网络的传输私钥无效。请重新同步证书；若仍失败，请联系支持。")},
        {bc::ERROR_CODE_SPACE_ACCESS_DENIED,
            QStringLiteral("当前账号无权访问此空间。请切换空间或联系空间管理员。")},
        {bc::ERROR_CODE_PERMISSION_DENIED,
            QStringLiteral("此操作被拒绝，但服务未提供具体原因。请携带诊断编号联系支持。")},
    };
    return table;
}

// Searches the table from the top. An empty result is normal and tells the caller to use the text
// of the failure's kind instead.
std::optional<QString> specificErrorText(bc::ErrorCode code)
{
    for (const auto& [entry, text] : specificErrorTexts()) {
        if (entry == code)
            return tr(QStringLiteral("common.failure.code.") + QString::number(int(code)), text);
    }
    return std::nullopt;
}

namespace failure_lines {

// Promises that nothing changed, so it suits only failures whose operation is known not to have
// completed.
QString dataUnchanged()
{
    return tr(QStringLiteral("common.failure.line.data_unchanged"), QStringLiteral("数据状态：本次操作未完成，原有数据保持不变。"));
}

// The counterpart for an open outcome: it makes no claim that the operation failed to take effect.
QString refreshToConfirm()
{
    return tr(QStringLiteral("common.failure.line.refresh_to_confirm"), QStringLiteral("数据状态：结果需要刷新确认，已有结果不会仅因本提示被删除。"));
}

QString noUnconfirmedSubmit()
{
    return tr(QStringLiteral("common.failure.line.no_unconfirmed_submit"), QStringLiteral("数据状态：本次请求没有未确认的远端提交，已有结果保持不变。"));
}

// Both variants say that nothing is resubmitted automatically; the flag only decides whether a
// manual retry is offered.
QString retry(bool retryable)
{
    return retryable ? tr(QStringLiteral("common.failure.line.retry_manual"), QStringLiteral("自动重试：不会自动重复提交；确认当前状态后可以手动重试。"))
                     : tr(QStringLiteral("common.failure.line.retry_none"), QStringLiteral("自动重试：不会自动重复提交本次操作。"));
}

// Takes the same flag as `retry`, so that the two lines agree: refresh first when a retry may
// help, otherwise correct the condition.
QString nextStep(bool retryable)
{
    return retryable ? tr(QStringLiteral("common.failure.line.next_refresh"), QStringLiteral("下一步：先刷新状态，再决定是否重试或联系支持。"))
                     : tr(QStringLiteral("common.failure.line.next_fix"), QStringLiteral("下一步：按上方提示修正条件；问题持续时携带诊断编号联系支持。"));
}

QString diagnosticSuffix(const QString& diagnosticId)
{
    return tr(QStringLiteral("common.failure.line.diagnostic_suffix"), QStringLiteral("（诊断编号：{id}）"),
              {{QStringLiteral("id"), diagnosticId}});
}

// Two joins, because the separators differ: line breaks between the lines, nothing before the
// suffix. Lines A and B with BV-2000 give A, then B（诊断编号：BV-2000） on the second line. Joining
// through `TranslatedTexts` rather than plain strings is what lets the result follow a language
// switch.
QString message(const QStringList& lines, const QString& diagnosticId)
{
    return TranslatedTexts::join({TranslatedTexts::join(lines, QStringLiteral("\n")), diagnosticSuffix(diagnosticId)},
                                 QString());
}

} // namespace failure_lines
} // namespace tolvane
