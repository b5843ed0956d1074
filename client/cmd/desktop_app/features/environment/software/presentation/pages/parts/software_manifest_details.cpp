#include "features/environment/software/presentation/pages/parts/software_manifest_details.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

QStringList manifestLines(const SoftwareItem& item)
{
    const QList<QPair<QString, QString>> pairs = {
        {t("environment.software.license", "许可证"), item.licenseExpression},
        {t("environment.software.upstream", "上游来源"), item.officialSourceUrl},
        {t("environment.software.package_manager", "包管理器"), item.packageManager},
        {t("environment.software.package_id", "包 ID"), item.packageIdentifier},
        {t("environment.software.direct_dependencies", "直接依赖"), item.dependencyComponentIds.join(QStringLiteral(", "))},
    };
    QStringList lines;
    for (const auto& [label, value] : pairs) {
        if (!value.isEmpty()) {
            lines << label + QStringLiteral(": ") + value;
        }
    }
    return lines;
}

QString packageSourcesLine(const SoftwareItem& item)
{
    if (item.packageSources.isEmpty()) {
        return {};
    }
    QStringList sources;
    for (const SoftwarePackageSource& source : item.packageSources) {
        sources << (source.url.isEmpty() ? source.name : source.name + QStringLiteral(" (") + source.url + QLatin1Char(')'));
    }
    return tolvane::tr(QStringLiteral("environment.software.package_sources"), QStringLiteral("候选源: {sources}"),
        {{QStringLiteral("sources"), sources.join(QStringLiteral(" -> "))}});
}

bool hasManifest(const SoftwareItem& item)
{
    return !manifestLines(item).isEmpty() || !item.distributionPolicy.isEmpty();
}

SoftwareManifestDetails::SoftwareManifestDetails(const SoftwareItem& item, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("environment_software_manifest"));
    if (!hasManifest(item)) {
        hide();
        return;
    }
    auto* column = columnLayout(this, {12, 10, 12, 10}, 4);
    column->addWidget(themedLabel(t("environment.software.manifest", "供应链清单"), styleLook(&TextTheme::labelLarge, onSurface(), 1.0, 600)));
    const TextLookFn small = styleLook(&TextTheme::bodySmall, onSurfaceVariant());
    for (const QString& line : manifestLines(item)) {
        column->addWidget(themedLabel(line, small));
    }
    if (item.kind == SoftwareComponentKind::executable || item.kind == SoftwareComponentKind::runtimeLibrary) {
        const bool verified = item.runtimeDependenciesVerified;
        column->addWidget(themedLabel(verified ? t("environment.software.runtime_verified", "运行依赖: 已通过版本命令验证")
                                               : t("environment.software.runtime_unverified", "运行依赖: 未验证或命令无法启动"),
            styleLook(&TextTheme::bodySmall, [verified](const ThemeData& theme) {
                return verified ? statusVisualOf(theme).success : statusVisualOf(theme).warning;
            }),
            QStringLiteral("environment_software_runtime_check")));
    }
    if (!item.distributionPolicy.isEmpty()) {
        column->addWidget(themedLabel(item.distributionPolicy, small));
    }
    const QString sources = packageSourcesLine(item);
    if (!sources.isEmpty()) {
        column->addWidget(themedLabel(sources, small, QStringLiteral("environment_software_sources")));
    }
    watchTheme(this, [this] {
        setStyleSheet(QStringLiteral("QFrame#environment_software_manifest { background: %1; border-radius: 8px; }")
                          .arg(cssColor(semanticColors(this).surfaceSubtle)));
    });
}

} // namespace tolvane
