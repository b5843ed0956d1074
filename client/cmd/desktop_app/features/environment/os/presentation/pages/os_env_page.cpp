/*
 * Builds the operating system page: a header with the system's glyph and name, an error line, a
 * card of system facts and a card of runtime facts. The values are lambdas over record() bound to
 * the Follow from updates(), so a new record changes the texts and the glyph in place. Empty
 * fields mostly pass through environmentOrUnknown; the system name, user count and time zone have
 * rules of their own.
 */
#include "features/environment/os/presentation/pages/os_env_page.h"

#include "core/i18n/tr_literal.h"
#include "features/environment/presentation/widgets/environment_card.h"
#include "features/environment/presentation/widgets/environment_content_list.h"
#include "features/environment/presentation/widgets/environment_small_views.h"

#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kOsEnvLabelWidth = 100;
constexpr int kOsEnvCardGap = 12;

} // namespace

// The name is lowered first, so "Linux" and "linux" match alike. The match is on the whole name:
// "linux-gnu" or an empty string gets the desktop glyph.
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
    showState();
}

QWidget* OsEnvPage::buildContent()
{
    const Follow follow = updates();
    auto* list = new EnvironmentContentList;
    // The subtitle shows the distribution's full name, or the unknown-system text while that is
    // empty, as in a record that carries just an error.
    list->addHeader(environmentHeader(faGlyph(follow, [this] { return osIconGlyph(record().os); }, 24, environmentPrimary()),
        follow, [] { return t("environment.os.title", "操作系统"); },
        [this] { return record().distroPretty.isEmpty() ? t("environment.os.unknown_system", "未知系统") : record().distroPretty; },
        [] { return t("environment.refresh", "刷新"); }, [this] { refresh(); }));
    list->addErrorLine(follow, [this] { return record().errorMessage; });
    // Unlike the subtitle, the system row falls back to the plain os value: with os "linux" and no
    // full name, the header says the system is unknown and the row says "linux".
    list->addItem(environmentRowsCard(follow, [] { return t("environment.os.system_info", "系统信息"); },
        {{[] { return t("environment.os.system", "系统"); },
             [this] { return record().distroPretty.isEmpty() ? record().os : record().distroPretty; }},
            {[] { return t("environment.os.distro_version", "发行版本"); }, [this] { return environmentOrUnknown(record().distroVersion); }},
            {[] { return t("environment.os.kernel_version", "内核版本"); }, [this] { return environmentOrUnknown(record().kernelVersion); }},
            {[] { return t("environment.os.hostname", "主机名"); }, [this] { return environmentOrUnknown(record().hostname); }},
            {[] { return t("environment.arch", "架构"); }, [this] { return environmentOrUnknown(record().arch); }}},
        kOsEnvLabelWidth));
    list->addItem(environmentRowsCard(follow, [] { return t("environment.os.runtime_status", "运行状态"); },
                      {{[] { return t("environment.os.uptime", "运行时间"); }, [this] { return record().uptimeFormatted(); }},
                          {[] { return t("environment.os.logged_in_users", "登录用户"); },
                              [this] {
                                  // A negative count means unknown, and the empty argument makes
                                  // environmentOrUnknown return its fallback text. Zero is a real
                                  // count and is shown as such.
                                  return record().loggedInUsers < 0
                                      ? environmentOrUnknown({})
                                      : tolvane::tr(QStringLiteral("environment.os.user_count"), QStringLiteral("{count} 人"),
                                            {{QStringLiteral("count"), record().loggedInUsers}});
                              }},
                          {[] { return t("environment.os.timezone", "时区"); },
                              [this] {
                                  // The zone name and its offset are joined with two spaces:
                                  // "Asia/Tokyo" with 32400 s reads "Asia/Tokyo  (UTC+09:00)".
                                  return record().timezone + QStringLiteral("  (UTC") + record().timezoneOffsetFormatted()
                                      + QLatin1Char(')');
                              }},
                          {[] { return t("environment.os.language", "语言"); }, [this] { return environmentOrUnknown(record().locale); }}},
                      kOsEnvLabelWidth),
        kOsEnvCardGap);
    // Comes after the last item, since it adds the closing space and the stretch below the cards.
    list->finish();
    return list;
}

} // namespace tolvane
