#include "features/environment/software/presentation/pages/software_component_card.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "features/environment/presentation/widgets/environment_small_views.h"
#include "features/environment/software/presentation/pages/parts/software_manifest_details.h"
#include "features/environment/software/presentation/pages/parts/software_repair_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kPadding = 16;
constexpr int kGap = 10;
constexpr int kDetailLabelWidth = 40;

ColorFn successColor()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).success; };
}

ColorFn warningColor()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).warning; };
}

ColorFn dangerColor()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).error; };
}

QWidget* detailRow(const QString& glyph, const QString& label, const QString& value)
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 0, 0, 0}, 6);
    line->addWidget(glyphLabel(glyph, 14, onSurfaceVariant()));
    auto* name = themedLabel(label, sizeLook(13, 400, onSurface()));
    name->setFixedWidth(kDetailLabelWidth);
    line->addWidget(name);
    auto* shown = themedLabel(value, monoLook(13, 400, onSurfaceVariant()));
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(shown, 1);
    return row;
}

QWidget* guideBox(const QString& guide)
{
    auto* box = new QLabel(guide);
    box->setObjectName(QStringLiteral("environment_software_install_guide"));
    box->setTextFormat(Qt::PlainText);
    box->setWordWrap(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setMinimumHeight(36);
    watchTheme(box, [box] {
        const ThemeData& theme = themeOf(box);
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setFamilies({QStringLiteral("DejaVu Sans Mono")});
        font.setStyleHint(QFont::Monospace);
        font.setPixelSize(13);
        box->setFont(font);
        box->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; padding: 10px;"
                                          " line-height: 160%; }")
                               .arg(cssColor(theme.colorScheme.onSurface), cssColor(semanticColorsOf(theme).surfaceSubtle)));
    });
    return box;
}

} // namespace

SoftwareComponentCard::SoftwareComponentCard(const SoftwareItem& item, const QString& platform,
    SoftwarePageActions actions, QWidget* parent)
    : EnvironmentCard(kPadding, parent)
{
    setObjectName(MCPDebugKeys::environmentSoftwareItem(item.name));
    setAccessibleName(item.name);
    const bool detected = item.detected;
    setBorder([detected](const ThemeData& theme) {
        return detected ? statusVisualOf(theme).successBorder : statusVisualOf(theme).warningBorder;
    }, 1.0);

    auto* title = rowLayout(8);
    if (detected) {
        title->addWidget(new IconLabel(AppIcon::checkCircle, 20, successColor()));
    } else {
        title->addWidget(new IconLabel(AppIcon::error, 20, dangerColor()));
    }
    title->addWidget(themedLabel(detected ? tolvane::tr(QStringLiteral("environment.software.name_installed"), QStringLiteral("{name} 已安装"), {{QStringLiteral("name"), item.name}})
                                          : tolvane::tr(QStringLiteral("environment.software.name_not_installed"), QStringLiteral("{name} 未安装"), {{QStringLiteral("name"), item.name}}),
                         styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)),
        1);
    const ColorFn badgeColor = detected && !item.versionOutdated ? successColor() : warningColor();
    title->addWidget(environmentBadge(item.statusLabel(), badgeColor, 12, 600, 0.12, 0, 12,
        QStringLiteral("environment_software_status")));
    column()->addLayout(title);

    if (detected) {
        column()->addSpacing(kGap);
        column()->addWidget(detailRow(QStringLiteral("code"), t("environment.software.version", "版本"),
            environmentOrUnknown(item.version)));
        column()->addSpacing(4);
        column()->addWidget(detailRow(QStringLiteral("folder"), t("environment.software.path", "路径"),
            item.execPath.isEmpty() ? t("environment.software.system_path", "系统 PATH") : item.execPath));
        if (item.versionOutdated) {
            column()->addSpacing(6);
            auto* outdated = rowLayout(6);
            outdated->addWidget(new IconLabel(AppIcon::warning, 16, warningColor()));
            outdated->addWidget(themedLabel(tolvane::tr(QStringLiteral("environment.software.version_too_low"), QStringLiteral("版本过低，推荐 ≥ {version}"),
                                        {{QStringLiteral("version"), item.minRecommendedVersion}}),
                                    sizeLook(13, 400, warningColor())),
                1);
            column()->addLayout(outdated);
        }
    }
    if (!item.licenseExpression.isEmpty() || !item.distributionPolicy.isEmpty()) {
        column()->addSpacing(kGap);
        column()->addWidget(new SoftwareManifestDetails(item));
    }
    if (item.needsAction() && !item.componentId.isEmpty()) {
        column()->addSpacing(kGap);
        auto* repair = new SoftwareRepairButton(item);
        const QString id = item.componentId;
        connect(repair, &QPushButton::clicked, this, [actions, id] { actions.repair({id}); });
        column()->addWidget(repair);
    }
    if (!detected) {
        column()->addSpacing(kGap);
        column()->addWidget(themedLabel(t("environment.software.install_method", "安装方法"), styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600)));
        column()->addSpacing(6);
        const QString guide = item.installGuideForPlatform(platform);
        column()->addWidget(guideBox(guide));
        column()->addSpacing(8);
        auto* copyGuide = appButton(ButtonVariant::outlined,
            tolvane::tr(QStringLiteral("environment.software.copy_install_guide"), QStringLiteral("复制安装指引")),
            QStringLiteral("environment_software_copy_install_guide"));
        setButtonIcon(copyGuide, AppIcon::contentCopy);
        connect(copyGuide, &QPushButton::clicked, this, [actions, guide] {
            actions.copy(guide, tolvane::tr(QStringLiteral("environment.software.guide_copied"), QStringLiteral("安装指引已复制到剪贴板")));
        });
        column()->addWidget(copyGuide);
        if (!item.installUrl.isEmpty()) {
            column()->addSpacing(6);
            auto* copyLink = appButton(ButtonVariant::outlined,
                tolvane::tr(QStringLiteral("environment.software.copy_download_link"), QStringLiteral("复制下载链接")),
                QStringLiteral("environment_software_copy_download_link"));
            setButtonIcon(copyLink, AppIcon::openInNew);
            const QString url = item.installUrl;
            connect(copyLink, &QPushButton::clicked, this, [actions, url] {
                actions.copy(url, tolvane::tr(QStringLiteral("environment.software.download_link_copied"),
                                      QStringLiteral("下载链接已复制到剪贴板")));
            });
            column()->addWidget(copyLink);
        }
    }
}

} // namespace tolvane
