#include "features/auth/data/os_trust_status_info.h"

namespace tolvane {

OsTrustStatusInfo OsTrustStatusInfo::local(OsTrustStatusKind kind, QString message, QString spaceId)
{
    OsTrustStatusInfo info;
    info.kind = kind;
    info.message = std::move(message);
    info.spaceId = std::move(spaceId);
    return info;
}

QString OsTrustStatusInfo::displayMessage() const
{
    if (!errorMessage.isEmpty()) {
        return errorMessage;
    }
    if (!message.isEmpty()) {
        return message;
    }
    switch (kind) {
    case OsTrustStatusKind::appOnly: return QStringLiteral("仅 App 内信任");
    case OsTrustStatusKind::notInstalled: return QStringLiteral("未安装");
    case OsTrustStatusKind::installed: return QStringLiteral("已安装");
    case OsTrustStatusKind::failed: return QStringLiteral("检查失败");
    case OsTrustStatusKind::unsupported: return QStringLiteral("当前系统不支持");
    case OsTrustStatusKind::staleFingerprint: return QStringLiteral("指纹已变化");
    case OsTrustStatusKind::invalidSpace: return QStringLiteral("Space 无效");
    case OsTrustStatusKind::unspecified: break;
    }
    return QStringLiteral("未知");
}

}  // namespace tolvane
