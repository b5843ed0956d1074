#include "features/environment/software/presentation/software_install_flow_helpers.h"

#include <QStringList>

namespace tolvane {

namespace env = brivanta::facade::environment;

QString planMessage(const SoftwareInstallSteps& steps)
{
    QStringList lines{QStringLiteral("本地处理服务将执行以下安装步骤："), QString()};
    for (const env::SoftwareInstallStep& step : steps) {
        QStringList args;
        for (const std::string& arg : step.args()) {
            args << QString::fromStdString(arg);
        }
        lines << QStringLiteral("- ") + QString::fromStdString(step.title()) + QStringLiteral(": ")
                + QString::fromStdString(step.command()) + QLatin1Char(' ') + args.join(QLatin1Char(' '));
    }
    lines << QString() << QStringLiteral("安装会修改本机开发环境，请确认后继续。");
    return lines.join(QLatin1Char('\n'));
}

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

QString registryFailureMessage(const QList<env::SoftwareRegistryCheckResult>& results)
{
    QStringList lines;
    for (const env::SoftwareRegistryCheckResult& result : results) {
        if (!result.reachable()) {
            const QString reason = result.error_message().empty() ? QStringLiteral("连接失败")
                                                                   : QString::fromStdString(result.error_message());
            lines << QString::fromStdString(result.endpoint().name()) + QStringLiteral(": ") + reason;
        }
    }
    return lines.isEmpty() ? QStringLiteral("镜像源连通性检查失败") : lines.join(QLatin1Char('\n'));
}

} // namespace tolvane
