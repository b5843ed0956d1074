/*
 * Turns enum values and country codes of a transfer into display text through tr(), each with a
 * message key and a Chinese fallback. The functions keep no state, and each gives a text for input
 * it does not recognize, so callers can place the result in a label directly.
 */
#include "features/conversation_tools/reference_files/dialogs/p2p_file_transfer_labels.h"

#include "core/i18n/tr.h"

namespace tolvane {

namespace lan = brivanta::facade::lan_share;

QString p2pRouteLabel(lan::TransferRouteKind kind)
{
    // The default also takes the unspecified kind and values this build does not know. They read
    // as a generic remote source, so a new route needs its own case to be named.
    switch (kind) {
    case lan::TRANSFER_ROUTE_KIND_LAN_DIRECT:
        return tr(QStringLiteral("rag.p2p_approval.route_lan"), QStringLiteral("本地网络直连"));
    case lan::TRANSFER_ROUTE_KIND_DHT_P2P_DIRECT:
        return tr(QStringLiteral("rag.p2p_approval.route_quelta_direct"), QStringLiteral("Quelta共享网络直连"));
    case lan::TRANSFER_ROUTE_KIND_DHT_P2P_RELAY:
        return tr(QStringLiteral("rag.p2p_approval.route_quelta_relay"), QStringLiteral("Quelta共享网络中转"));
    case lan::TRANSFER_ROUTE_KIND_CLOUD_PROVIDER:
        return tr(QStringLiteral("rag.p2p_approval.route_cloud"), QStringLiteral("云端服务"));
    default:
        return tr(QStringLiteral("rag.p2p_approval.route_remote"), QStringLiteral("远程来源"));
    }
}

QString p2pLocationLabel(const std::string& countryCode)
{
    // A code is shown as it comes, without translation or validation: "DE" stays "DE".
    if (!countryCode.empty())
        return QString::fromStdString(countryCode);
    return tr(QStringLiteral("rag.p2p_approval.location_unknown"), QStringLiteral("暂时无法可靠确认"));
}

QString p2pLawfulUseBasisLabel(lan::P2PFileLawfulUseBasis basis)
{
    switch (basis) {
    case lan::P2P_FILE_LAWFUL_USE_BASIS_RIGHTS_HOLDER:
        return tr(QStringLiteral("rag.p2p_lawful_use.basis_rights_holder"), QStringLiteral("我是权利人"));
    case lan::P2P_FILE_LAWFUL_USE_BASIS_LICENSED:
        return tr(QStringLiteral("rag.p2p_lawful_use.basis_licensed"), QStringLiteral("我已取得许可"));
    case lan::P2P_FILE_LAWFUL_USE_BASIS_PUBLIC_DOMAIN:
        return tr(QStringLiteral("rag.p2p_lawful_use.basis_public_domain"), QStringLiteral("属于公有领域"));
    case lan::P2P_FILE_LAWFUL_USE_BASIS_LEGAL_EXCEPTION:
        return tr(QStringLiteral("rag.p2p_lawful_use.basis_legal_exception"), QStringLiteral("适用法定例外"));
    case lan::P2P_FILE_LAWFUL_USE_BASIS_ENTERPRISE_AUTHORIZATION:
        return tr(QStringLiteral("rag.p2p_lawful_use.basis_enterprise"), QStringLiteral("已获组织授权"));
    // The lawful-use dialog passes UNSPECIFIED to get this prompt as its combo box placeholder, so
    // it is worded as a request to choose and not as a basis.
    default:
        return tr(QStringLiteral("rag.p2p_lawful_use.basis_unspecified"), QStringLiteral("请选择"));
    }
}

} // namespace tolvane
