/*
 * Maps a certificate's trust state to its label, its colour and the actions offered for it. The
 * functions keep no state and depend only on their arguments and, for texts and colours, on the
 * translations and the theme. Each judges the kind separately, so a new kind has to be placed in
 * the label, the colour and both offers.
 */
#include "features/network_settings/presentation/os_trust/os_trust_labels.h"

#include "core/i18n/tr_literal.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"

namespace tolvane {

QString osTrustStatusLabel(const OsTrustStatusInfo& status)
{
    switch (status.kind) {
    case OsTrustStatusKind::unspecified:
        return t("settings.os_trust.status.checking", "正在检查");
    case OsTrustStatusKind::appOnly:
        return t("settings.os_trust.status.app_only", "仅 App 内信任");
    case OsTrustStatusKind::notInstalled:
        return t("settings.os_trust.status.not_installed", "未安装");
    case OsTrustStatusKind::installed:
        return t("settings.os_trust.status.installed", "已安装");
    case OsTrustStatusKind::failed:
        return status.errorMessage.isEmpty() ? t("settings.os_trust.status.failed", "检查失败") : status.errorMessage;
    case OsTrustStatusKind::unsupported:
        return t("settings.os_trust.status.unsupported", "当前系统不支持");
    case OsTrustStatusKind::staleFingerprint:
        return t("settings.os_trust.status.stale_fingerprint", "指纹已变化");
    case OsTrustStatusKind::invalidSpace:
        return t("settings.os_trust.status.invalid_space", "Space 无效");
    }
    // Reached only by a value without a case above; the label is then empty.
    return {};
}

QString osTrustScopeLabel(OsTrustScopeKind scope)
{
    switch (scope) {
    case OsTrustScopeKind::currentUser:
        return t("settings.os_trust.scope.current_user", "当前用户");
    case OsTrustScopeKind::localMachine:
        return t("settings.os_trust.scope.local_machine", "本机");
    case OsTrustScopeKind::appOnly:
        return t("settings.os_trust.scope.app_only", "App 内");
    case OsTrustScopeKind::unspecified:
        break;
    }
    return t("settings.os_trust.scope.unspecified", "未指定");
}

// The kind is settled now, the colour only when the returned function gets a theme. Inside the
// lambdas t is that theme and hides the translation function t. The kinds that break share the
// error colour at the end.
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

// A stale fingerprint offers both install and remove, notInstalled and failed only install, and
// installed only remove. The remaining kinds, appOnly and unsupported among them, offer neither.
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
    // A time of 22:30 UTC on 1 May reads as 06:30 on 2 May where local time is UTC+8. An invalid
    // time gives an empty string.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace tolvane
