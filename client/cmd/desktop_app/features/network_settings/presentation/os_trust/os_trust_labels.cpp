#include "features/network_settings/presentation/os_trust/os_trust_labels.h"

#include "core/i18n/tr.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"

namespace tolvane {

namespace {

QString text(const char* key, const QString& fallback)
{
    return tolvane::tr(QString::fromUtf8(key), fallback);
}

} // namespace

QString osTrustStatusLabel(const OsTrustStatusInfo& status)
{
    switch (status.kind) {
    case OsTrustStatusKind::unspecified:
        return text("settings.os_trust.status.checking", QStringLiteral("正在检查"));
    case OsTrustStatusKind::appOnly:
        return text("settings.os_trust.status.app_only", QStringLiteral("仅 App 内信任"));
    case OsTrustStatusKind::notInstalled:
        return text("settings.os_trust.status.not_installed", QStringLiteral("未安装"));
    case OsTrustStatusKind::installed:
        return text("settings.os_trust.status.installed", QStringLiteral("已安装"));
    case OsTrustStatusKind::failed:
        return status.errorMessage.isEmpty() ? text("settings.os_trust.status.failed", QStringLiteral("检查失败")) : status.errorMessage;
    case OsTrustStatusKind::unsupported:
        return text("settings.os_trust.status.unsupported", QStringLiteral("当前系统不支持"));
    case OsTrustStatusKind::staleFingerprint:
        return text("settings.os_trust.status.stale_fingerprint", QStringLiteral("指纹已变化"));
    case OsTrustStatusKind::invalidSpace:
        return text("settings.os_trust.status.invalid_space", QStringLiteral("Space 无效"));
    }
    return {};
}

QString osTrustScopeLabel(OsTrustScopeKind scope)
{
    switch (scope) {
    case OsTrustScopeKind::currentUser:
        return text("settings.os_trust.scope.current_user", QStringLiteral("当前用户"));
    case OsTrustScopeKind::localMachine:
        return text("settings.os_trust.scope.local_machine", QStringLiteral("本机"));
    case OsTrustScopeKind::appOnly:
        return text("settings.os_trust.scope.app_only", QStringLiteral("App 内"));
    case OsTrustScopeKind::unspecified:
        break;
    }
    return text("settings.os_trust.scope.unspecified", QStringLiteral("未指定"));
}

ColorFn osTrustStatusColor(OsTrustStatusKind kind)
{
    switch (kind) {
    case OsTrustStatusKind::unspecified:
        return [](const ThemeData& t) { return t.colorScheme.onSurfaceVariant; };
    case OsTrustStatusKind::appOnly:
    case OsTrustStatusKind::notInstalled:
        return [](const ThemeData& t) { return t.colorScheme.primary; };
    case OsTrustStatusKind::installed:
        return [](const ThemeData& t) { return statusVisualOf(t).success; };
    case OsTrustStatusKind::staleFingerprint:
        return [](const ThemeData& t) { return statusVisualOf(t).warning; };
    case OsTrustStatusKind::failed:
    case OsTrustStatusKind::unsupported:
    case OsTrustStatusKind::invalidSpace:
        break;
    }
    return [](const ThemeData& t) { return statusVisualOf(t).error; };
}

bool osTrustOffersInstall(OsTrustStatusKind kind)
{
    return kind == OsTrustStatusKind::notInstalled || kind == OsTrustStatusKind::staleFingerprint
        || kind == OsTrustStatusKind::failed;
}

bool osTrustOffersRemove(OsTrustStatusKind kind)
{
    return kind == OsTrustStatusKind::installed || kind == OsTrustStatusKind::staleFingerprint;
}

QString osTrustFormatDateTime(const QDateTime& time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace tolvane
