#include "features/auth/data/login_messages.h"

#include "features/auth/data/auth_grpc_mappers.h"

namespace tolvane {

QString formatFailedSpaceIdsMessage(const QStringList& spaceIds)
{
    QStringList ids = auth_mappers::normalizeSpaceIds(spaceIds);
    if (ids.isEmpty()) {
        return {};
    }
    // Code-unit order, the same in every locale.
    std::sort(ids.begin(), ids.end());
    return QStringLiteral("以下 Space 的证书刷新失败：") + ids.join(QStringLiteral("、"))
        + QStringLiteral("。这些 Space 可能已删除、未授权或尚未初始化 Space CA。");
}

QString formatLoginCertificateSummary(const LoginResult& result)
{
    if (!result.success) {
        return result.message;
    }
    const QString failed = formatFailedSpaceIdsMessage(result.failedSpaceIds);
    return failed.isEmpty() ? QStringLiteral("登录成功") : QStringLiteral("登录成功，但部分 Space 证书未刷新。") + failed;
}

}  // namespace tolvane
