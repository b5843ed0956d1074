/*
 * Turns a component's supply-chain data into text lines and shows them in a panel of labels made
 * once. The free functions build the texts from a SoftwareItem, while the constructor binds labels
 * to functions that read the component through `item` at each change `follow` tells. An empty text
 * is the sign to hide a line, so the text functions return an empty string rather than a label
 * without a value.
 */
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

namespace {

// Each line of the manifest by its label, in the order shown, with its value (maybe empty).
QList<QPair<QString, QString>> manifestPairs(const SoftwareItem& item)
{
    // The constructor makes one label per entry and later finds the entry by its index, so the
    // number and order of entries must not depend on the item. A missing value stays in the list
    // as an empty string.
    return {
        {t("environment.software.license", "许可证"), item.licenseExpression},
        {t("environment.software.upstream", "上游来源"), item.officialSourceUrl},
        {t("environment.software.package_manager", "包管理器"), item.packageManager},
        {t("environment.software.package_id", "包 ID"), item.packageIdentifier},
        {t("environment.software.direct_dependencies", "直接依赖"), item.dependencyComponentIds.join(QStringLiteral(", "))},
    };
}

QString manifestLine(const QPair<QString, QString>& pair)
{
    // The pair "许可证" and "MIT" gives "许可证: MIT". An empty value drops the label as well, which is
    // what hides the bound line.
    return pair.second.isEmpty() ? QString() : pair.first + QStringLiteral(": ") + pair.second;
}

bool checksRuntime(const SoftwareItem& item)
{
    // A package manager or an unspecified kind gets no runtime line, whatever its
    // runtimeDependenciesVerified says.
    return item.kind == SoftwareComponentKind::executable || item.kind == SoftwareComponentKind::runtimeLibrary;
}

} // namespace

QStringList manifestLines(const SoftwareItem& item)
{
    QStringList lines;
    for (const auto& pair : manifestPairs(item)) {
        if (!pair.second.isEmpty()) {
            lines << manifestLine(pair);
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
    // The sources keep the order of the list. The arrow stands between entries, so a single source
    // shows without one.
    return tolvane::tr(QStringLiteral("environment.software.package_sources"), QStringLiteral("候选源: {sources}"),
        {{QStringLiteral("sources"), sources.join(QStringLiteral(" -> "))}});
}

bool hasManifest(const SoftwareItem& item)
{
    // Package sources and the runtime check do not count here, so they do not bring up the panel
    // on their own.
    return !manifestLines(item).isEmpty() || !item.distributionPolicy.isEmpty();
}

SoftwareManifestDetails::SoftwareManifestDetails(const Follow& follow, std::function<const SoftwareItem&()> item, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("environment_software_manifest"));
    // The bindings keep copies of `item` and call it again later, so whatever it refers to must
    // live as long as this frame.
    bindShown(this, follow, [item] { return hasManifest(item()); });
    auto* column = columnLayout(this, {12, 10, 12, 10}, 4);
    QLabel* title = themedLabel(QString(), styleLook(&TextTheme::labelLarge, onSurface(), 1.0, 600));
    bindText(title, follow, [] { return t("environment.software.manifest", "供应链清单"); });
    column->addWidget(title);
    const TextLookFn small = styleLook(&TextTheme::bodySmall, onSurfaceVariant());
    // A line of the manifest, shown while it has a text.
    const auto addLine = [&](QLabel* line, std::function<QString()> text) {
        bindText(line, follow, text);
        bindShown(line, follow, [text] { return !text().isEmpty(); });
        column->addWidget(line);
    };
    // An empty item is enough to count the entries, since manifestPairs gives the same number for
    // every component.
    for (int index = 0; index < int(manifestPairs(SoftwareItem()).size()); ++index) {
        addLine(themedLabel(QString(), small), [item, index] { return manifestLine(manifestPairs(item()).at(index)); });
    }
    // Green once the version command ran, else the warning colour: the look reads the component.
    QLabel* runtime = themedLabel(QString(), styleLook(&TextTheme::bodySmall, [item](const ThemeData& theme) {
        return item().runtimeDependenciesVerified ? statusVisualOf(theme).success : statusVisualOf(theme).warning;
    }), QStringLiteral("environment_software_runtime_check"));
    endThemeWatchesWith(runtime, this);
    addLine(runtime, [item] {
        // An unverified component still gets a text below, so the kind alone decides whether this
        // line is shown.
        if (!checksRuntime(item())) {
            return QString();
        }
        return item().runtimeDependenciesVerified ? t("environment.software.runtime_verified", "运行依赖: 已通过版本命令验证")
                                                  : t("environment.software.runtime_unverified", "运行依赖: 未验证或命令无法启动");
    });
    // The text binding does not renew the colour. A change of the flag applies the theme watches
    // again, and the look then reads the component itself, which is why the bool passed in is
    // ignored.
    bindValue(runtime, follow, [item] { return item().runtimeDependenciesVerified; }, [](QLabel* label, bool) { applyThemeWatches(label); });
    addLine(themedLabel(QString(), small), [item] { return item().distributionPolicy; });
    addLine(themedLabel(QString(), small, QStringLiteral("environment_software_sources")), [item] { return packageSourcesLine(item()); });
    watchTheme(this, [this] {
        // The selector uses the object name set at the top of the constructor. It keeps the
        // background off the child labels, which are QFrames too, and the two names must stay
        // equal.
        setStyleSheet(QStringLiteral("QFrame#environment_software_manifest { background: %1; border-radius: 8px; }")
                          .arg(cssColor(semanticColors(this).surfaceSubtle)));
    });
}

} // namespace tolvane
