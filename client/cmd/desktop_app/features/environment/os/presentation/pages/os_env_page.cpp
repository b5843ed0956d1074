#include "features/environment/os/presentation/pages/os_env_page.h"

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
    list->addHeader(environmentHeader(faGlyph(osIconGlyph(info.os), 24, environmentPrimary()), QStringLiteral("操作系统"),
        info.distroPretty.isEmpty() ? QStringLiteral("未知系统") : info.distroPretty, QStringLiteral("Refresh"),
        [this] { refresh(); }));
    list->addErrorLine(info.errorMessage);
    list->addItem(environmentRowsCard(QStringLiteral("系统信息"),
        {{QStringLiteral("系统"), info.distroPretty.isEmpty() ? info.os : info.distroPretty},
            {QStringLiteral("发行版本"), environmentOrUnknown(info.distroVersion)},
            {QStringLiteral("内核版本"), environmentOrUnknown(info.kernelVersion)},
            {QStringLiteral("主机名"), environmentOrUnknown(info.hostname)},
            {QStringLiteral("架构"), environmentOrUnknown(info.arch)}}, kLabelWidth));
    const QString users = info.loggedInUsers < 0 ? QStringLiteral("未知")
                                                 : QString::number(info.loggedInUsers) + QStringLiteral(" 人");
    list->addItem(environmentRowsCard(QStringLiteral("运行状态"),
                      {{QStringLiteral("运行时间"), info.uptimeFormatted()},
                          {QStringLiteral("登录用户"), users},
                          {QStringLiteral("时区"),
                              info.timezone + QStringLiteral("  (UTC") + info.timezoneOffsetFormatted() + QLatin1Char(')')},
                          {QStringLiteral("Language"), environmentOrUnknown(info.locale)}}, kLabelWidth),
        kCardGap);
    list->finish();
    return list;
}

} // namespace tolvane
