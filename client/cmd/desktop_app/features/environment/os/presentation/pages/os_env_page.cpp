#include "features/environment/os/presentation/pages/os_env_page.h"

#include "core/i18n/tr_literal.h"
#include "features/environment/presentation/widgets/environment_card.h"
#include "features/environment/presentation/widgets/environment_content_list.h"
#include "features/environment/presentation/widgets/environment_small_views.h"

#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kLabelWidth = 100;
constexpr int kCardGap = 12;

} // namespace

char32_t osIconGlyph(const QString& os)
{
    const QString family = os.toLower();
    if (family == QLatin1String("linux")) {
        return kFaLinux;
    }
    if (family == QLatin1String("darwin")) {
        return kFaApple;
    }
    if (family == QLatin1String("windows")) {
        return kFaWindows;
    }
    return kFaDesktop;
}

OsEnvPage::OsEnvPage(ProviderContainer& scope, QWidget* parent) : EnvironmentHolderPage(scope, osEnvProvider, parent)
{
    setObjectName(QStringLiteral("environment_os_page"));
    rebuild();
}

QWidget* OsEnvPage::buildContent()
{
    const OsInfo& info = record();
    auto* list = new EnvironmentContentList;
    list->addHeader(environmentHeader(faGlyph(osIconGlyph(info.os), 24, environmentPrimary()), t("environment.os.title", "操作系统"),
        info.distroPretty.isEmpty() ? t("environment.os.unknown_system", "未知系统") : info.distroPretty, t("environment.refresh", "刷新"),
        [this] { refresh(); }));
    list->addErrorLine(info.errorMessage);
    list->addItem(environmentRowsCard(t("environment.os.system_info", "系统信息"),
        {{t("environment.os.system", "系统"), info.distroPretty.isEmpty() ? info.os : info.distroPretty},
            {t("environment.os.distro_version", "发行版本"), environmentOrUnknown(info.distroVersion)},
            {t("environment.os.kernel_version", "内核版本"), environmentOrUnknown(info.kernelVersion)},
            {t("environment.os.hostname", "主机名"), environmentOrUnknown(info.hostname)},
            {t("environment.arch", "架构"), environmentOrUnknown(info.arch)}}, kLabelWidth));
    const QString users = info.loggedInUsers < 0
        ? environmentOrUnknown({})
        : tolvane::tr(QStringLiteral("environment.os.user_count"), QStringLiteral("{count} 人"), {{QStringLiteral("count"), info.loggedInUsers}});
    list->addItem(environmentRowsCard(t("environment.os.runtime_status", "运行状态"),
                      {{t("environment.os.uptime", "运行时间"), info.uptimeFormatted()},
                          {t("environment.os.logged_in_users", "登录用户"), users},
                          {t("environment.os.timezone", "时区"),
                              info.timezone + QStringLiteral("  (UTC") + info.timezoneOffsetFormatted() + QLatin1Char(')')},
                          {t("environment.os.language", "语言"), environmentOrUnknown(info.locale)}}, kLabelWidth),
        kCardGap);
    list->finish();
    return list;
}

} // namespace tolvane
