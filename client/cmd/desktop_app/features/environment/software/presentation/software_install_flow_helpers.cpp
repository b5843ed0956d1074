/*
 * Turns the protobuf messages of the install service into what the repair flow needs to ask, check
 * and report. The functions keep no state and depend only on their arguments and, for the texts,
 * the translations. planMessage() words the plan the user agrees to, and stepInPlan() later
 * compares the started steps with that same list.
 */
#include "features/environment/software/presentation/software_install_flow_helpers.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace tolvane {

namespace env = brivanta::facade::environment;

// Writes one line per step, for example "- Tools: npm install -g x" for title "Tools", command
// "npm" and three arguments. The command is shown in full because it is what the user agrees to.
QString planMessage(const SoftwareInstallSteps& steps)
{
    QStringList lines{t("environment.software.plan_intro", "本地处理服务将执行以下安装步骤："), QString()};
    for (const env::SoftwareInstallStep& step : steps) {
        QStringList args;
        for (const std::string& arg : step.args()) {
            args << QString::fromStdString(arg);
        }
        QString line = QStringLiteral("- ") + QString::fromStdString(step.title()) + QStringLiteral(": ")
            + QString::fromStdString(step.command()) + QLatin1Char(' ') + args.join(QLatin1Char(' '));
        // The user confirms the plan knowing which steps will ask for administrator rights.
        if (step.requires_admin()) {
            line = joinedParts({line, tr(QStringLiteral("environment.software.step_requires_admin"), QStringLiteral("（需要管理员权限）"))},
                               QString());
        }
        lines << line;
    }
    lines << QString() << t("environment.software.plan_warning", "安装会修改本机开发环境，请确认后继续。");
    return joinedParts(lines, QStringLiteral("\n"));
}

// Steps with registry types "npm", "pip", "npm" and "" give npm, pip: the repeat is skipped and
// the empty type leaves the optional unset.
QList<env::SoftwareRegistryType> registryTypesForSteps(const SoftwareInstallSteps& steps)
{
    QList<env::SoftwareRegistryType> types;
    for (const env::SoftwareInstallStep& step : steps) {
        std::optional<env::SoftwareRegistryType> type;
        if (step.registry_type() == "npm") {
            type = env::SOFTWARE_REGISTRY_TYPE_NPM;
        } else if (step.registry_type() == "pip") {
            type = env::SOFTWARE_REGISTRY_TYPE_PIP;
        }
        if (type && !types.contains(*type)) {
            types.append(*type);
        }
    }
    return types;
}

// Reports only unreachable registries, one per line. With none in the list, including an empty
// list, it falls back to a general message so the user never gets a blank one.
QString registryFailureMessage(const QList<env::SoftwareRegistryCheckResult>& results)
{
    QStringList lines;
    for (const env::SoftwareRegistryCheckResult& result : results) {
        if (!result.reachable()) {
            const QString reason = result.error_message().empty() ? t("environment.software.connection_failed", "连接失败")
                                                                   : QString::fromStdString(result.error_message());
            lines << QString::fromStdString(result.endpoint().name()) + QStringLiteral(": ") + reason;
        }
    }
    return lines.isEmpty() ? t("environment.software.mirror_check_failed", "镜像源连通性检查失败") : joinedParts(lines, QStringLiteral("\n"));
}

bool isSecureRegistryUrl(const std::string& url)
{
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    return parsed.isValid() && parsed.scheme() == QLatin1String("https") && !parsed.host().isEmpty();
}

QString insecureMirrorMessage(const env::SoftwareRegistryEndpoint& endpoint)
{
    return tr(QStringLiteral("environment.software.mirror_not_https"), QStringLiteral("镜像源地址必须使用 https：{name}"),
        {{QStringLiteral("name"), QString::fromStdString(endpoint.name())}});
}

// An id missing on either side does not decide the match; command and arguments must be equal in
// any case.
bool stepInPlan(const env::SoftwareInstallStep& step, const SoftwareInstallSteps& plan)
{
    return std::any_of(plan.begin(), plan.end(), [&step](const env::SoftwareInstallStep& confirmed) {
        const bool sameId = step.step_id().empty() || confirmed.step_id().empty() || step.step_id() == confirmed.step_id();
        // The four-iterator form of std::equal also compares lengths, so a step with an extra
        // trailing argument does not match. Arguments are compared one by one: "a b" as one
        // argument differs from "a" and "b".
        return sameId && step.command() == confirmed.command()
            && std::equal(step.args().begin(), step.args().end(), confirmed.args().begin(), confirmed.args().end());
    });
}

// Component ids "node", "", "node", "git" give "node", "git".
QStringList planComponentIds(const SoftwareInstallSteps& steps, const QStringList& requested)
{
    QStringList ids;
    for (const env::SoftwareInstallStep& step : steps) {
        const QString id = QString::fromStdString(step.component_id());
        if (!id.isEmpty() && !ids.contains(id)) {
            ids.append(id);
        }
    }
    return ids.isEmpty() ? requested : ids;
}

} // namespace tolvane
