/*
 * Maps each kind of billing notice to a message key, a fallback text and, where the text has a
 * placeholder, an amount. The amount comes from the nested billing result for reservations and
 * charges, and from the notice itself for releases. Nothing is translated here: text() does that
 * when it is called.
 */
#include "features/conversation_tools/reference_files/dialogs/p2p_file_billing_notice_presentation.h"

namespace tolvane {

namespace lan = brivanta::facade::lan_share;

namespace {

// Stands in for an amount when the notice has no billing result, so that a missing figure is not
// read as 0.
const QString kNoAmount = QStringLiteral("—");

QString reservedAmount(const lan::P2PFileDownloadBillingNotice& notice)
{
    return notice.has_billing_result() ? QString::number(notice.billing_result().reserved_amount()) : kNoAmount;
}

QString chargedAmount(const lan::P2PFileDownloadBillingNotice& notice)
{
    return notice.has_billing_result() ? QString::number(notice.billing_result().charged_amount()) : kNoAmount;
}

// The argument name must match the {amount} placeholder in the text. A charge of 5 gives args with
// amount = "5"; without an amount args stays empty, as for the zero-price texts.
P2PFileBillingNoticePresentation shown(const char* key, const QString& text, std::optional<QString> amount = {})
{
    P2PFileBillingNoticePresentation presentation{QString::fromLatin1(key), text, {}};
    if (amount)
        presentation.args.append({QStringLiteral("amount"), *amount});
    return presentation;
}

} // namespace

std::optional<P2PFileBillingNoticePresentation> P2PFileBillingNoticePresentation::fromNotice(
    const lan::P2PFileDownloadBillingNotice& notice)
{
    // A plain field with no presence check, so an unset amount appears as 0 and not as the dash.
    const QString released = QString::number(notice.released_amount());
    switch (notice.kind()) {
    case lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_RESERVED:
        return shown("rag.p2p_billing.reserved",
            QStringLiteral("已预留 {amount} 积分；仅首次有效数据读取会完成扣费"), reservedAmount(notice));
    case lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_ZERO_PRICE_OPENED:
        return shown("rag.p2p_billing.zero_price_opened",
            QStringLiteral("本次Quelta共享网络文件下载价格为 0 积分，未预留积分"));
    case lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_CHARGED_ONCE:
        return shown("rag.p2p_billing.charged_once",
            QStringLiteral("已扣除 {amount} 积分；本次Quelta共享网络文件下载续传不会重复扣费"), chargedAmount(notice));
    case lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_ZERO_PRICE_ACTIVATED:
        return shown("rag.p2p_billing.zero_price_activated",
            QStringLiteral("已开始传输；本次Quelta共享网络文件下载为 0 积分"));
    case lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_REPLAYED_NO_ADDITIONAL_CHARGE:
        return shown("rag.p2p_billing.replayed_no_additional_charge",
            QStringLiteral("已确认本次Quelta共享网络文件下载的既有扣费，重放或续传未重复扣费"));
    case lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_RELEASED:
        return shown("rag.p2p_billing.released",
            QStringLiteral("下载未进入有效数据传输，已释放 {amount} 预留积分"), released);
    case lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_EMPTY_FILE_RELEASED:
        return shown("rag.p2p_billing.empty_file_released",
            QStringLiteral("来源文件为空，已释放 {amount} 预留积分"), released);
    case lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_COMPLETED_RECOVERY_NO_ADDITIONAL_CHARGE:
        return shown("rag.p2p_billing.completed_recovery_no_additional_charge",
            QStringLiteral("已恢复完成的Quelta共享网络文件下载，未重复扣费"));
    // Also takes the unspecified kind and values this build does not know, so a new kind stays
    // unannounced until it gets a case.
    default:
        return std::nullopt;
    }
}

} // namespace tolvane
