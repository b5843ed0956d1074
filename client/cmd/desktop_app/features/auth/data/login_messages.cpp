#include "features/auth/data/login_messages.h"

#include "features/auth/data/auth_grpc_mappers.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"

namespace tolvane {

QString formatFailedSpaceIdsMessage(const QStringList& spaceIds)
{
    QStringList ids = auth_mappers::normalizeSpaceIds(spaceIds);
    if (ids.isEmpty()) {
        return {};
    }
    // Code-unit order, the same in every locale.
    std::sort(ids.begin(), ids.end());
    return tr(QStringLiteral("auth.login.failed_space_certificates"),
              QStringLiteral("以下 Space 的证书刷新失败：{spaces}。这些 Space 可能已删除、未授权或尚未初始化 Space CA。"),
              {{QStringLiteral("spaces"), joinedList(ids)}});
}

QString formatLoginCertificateSummary(const LoginResult& result)
{
    if (!result.success) {
        return result.message;
    }
    const QString failed = formatFailedSpaceIdsMessage(result.failedSpaceIds);
    if (failed.isEmpty()) {
        return tr(QStringLiteral("auth.login.succeeded"), QStringLiteral("登录成功"));
    }
    return tr(QStringLiteral("auth.login.succeeded_with_failed_spaces"),
              QStringLiteral("登录成功，但部分 Space 证书未刷新。{failed}"), {{QStringLiteral("failed"), failed}});
}

QString formatLoginRefusal(const LoginResult& result, const std::optional<StartupProgress>& lastProgress)
{
    const bool authenticating = lastProgress && lastProgress->state == StartupState::failed
                                && lastProgress->step == StartupStep::authenticating;
    const QString refused = authenticating
        ? tr(QStringLiteral("auth.login.refused_credentials"), QStringLiteral("登录信息未通过验证"))
        : tr(QStringLiteral("auth.login.refused"), QStringLiteral("登录未成功"));
    const QString detail = result.message.trimmed();
    return detail.isEmpty() ? refused : joinedParts({refused, detail}, QStringLiteral("\n"));
}

}  // namespace tolvane
