#include "features/environment/software/presentation/pages/parts/software_setup_guide.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/color_lerp.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kPadding = 20;
constexpr int kGap = 12;
constexpr int kChipGap = 8;

bool readyByName(const SoftwareInfo& info, const QStringList& names)
{
    for (const QString& name : names) {
        const auto item = info.findByName(name);
        if (!item || !item->isReady()) {
            return false;
        }
    }
    return true;
}

bool readyById(const SoftwareInfo& info, const QStringList& ids)
{
    for (const QString& id : ids) {
        const auto item = info.findByComponentId(id);
        if (!item || !item->isReady()) {
            return false;
        }
    }
    return true;
}

ColorFn groupColor(bool ready)
{
    return [ready](const ThemeData& theme) { return ready ? statusVisualOf(theme).success : statusVisualOf(theme).warning; };
}

QWidget* capabilityChip(const CapabilityGroup& group)
{
    auto* chip = new QFrame;
    chip->setObjectName(QStringLiteral("environment_software_capability"));
    chip->setAccessibleName(group.label);
    chip->setProperty("ready", group.ready);
    auto* row = rowLayout(chip, {10, 4, 12, 4}, 6);
    const ColorFn color = groupColor(group.ready);
    row->addWidget(glyphLabel(group.glyph, 13, color));
    auto* label = themedLabel(group.label, styleLook(&TextTheme::labelLarge, color, 1.0, 600));
    label->setWordWrap(false);
    row->addWidget(label);
    watchTheme(chip, [chip, color] {
        const QColor c = color(themeOf(chip));
        chip->setStyleSheet(QStringLiteral("QFrame#environment_software_capability { background: %1; border: 1px solid %2;"
                                           " border-radius: 13px; }")
                                .arg(cssColor(withAlpha(c, 0.1)), cssColor(withAlpha(c, 0.28))));
    });
    return chip;
}

QWidget* actionList(const QList<SoftwareItem>& items)
{
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("environment_software_action_list"));
    auto* column = columnLayout(box, {12, 10, 12, 10}, 6);
    column->addWidget(themedLabel(t("environment.software.needs_action", "需要处理"), styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 700)));
    const ColorFn warning = [](const ThemeData& theme) { return statusVisualOf(theme).warning; };
    for (const SoftwareItem& item : items) {
        auto* row = rowLayout(8);
        row->addWidget(glyphLabel(item.detected ? QStringLiteral("upgrade") : QStringLiteral("download"), 16, warning));
        row->addWidget(themedLabel(softwareActionLabel(item), styleLook(&TextTheme::bodyMedium, onSurface())), 1);
        column->addLayout(row);
    }
    watchTheme(box, [box] {
        box->setStyleSheet(QStringLiteral("QFrame#environment_software_action_list { background: %1; border-radius: 8px; }")
                               .arg(cssColor(semanticColors(box).surfaceSubtle)));
    });
    return box;
}

} // namespace

QList<CapabilityGroup> buildCapabilityGroups(const SoftwareInfo& info)
{
    return {
        {t("environment.software.group_mcp", "MCP 自动安装"), QStringLiteral("extension"),
            readyByName(info, {QStringLiteral("Node.js"), QStringLiteral("npm"), QStringLiteral("Python"), QStringLiteral("pip")})},
        {t("environment.software.group_mermaid", "Mermaid 图表"), QStringLiteral("account_tree"),
            readyByName(info, {QStringLiteral("Node.js"), QStringLiteral("npm"), QStringLiteral("Mermaid CLI")})},
        {t("environment.software.group_documents", "文档转换"), QStringLiteral("description"), readyByName(info, {QStringLiteral("LibreOffice")})},
        {t("environment.software.group_media", "音视频处理"), QStringLiteral("movie"),
            readyById(info, {QStringLiteral("package-manager"), QStringLiteral("ffmpeg"), QStringLiteral("ffprobe"),
                                QStringLiteral("ffmpeg-libavutil"), QStringLiteral("ffmpeg-libavcodec"),
                                QStringLiteral("ffmpeg-libavformat"), QStringLiteral("ffmpeg-libavdevice"),
                                QStringLiteral("ffmpeg-libavfilter"), QStringLiteral("ffmpeg-libswscale"),
                                QStringLiteral("ffmpeg-libswresample")})},
    };
}

QString softwareActionLabel(const SoftwareItem& item)
{
    if (!item.detected) {
        return tr(QStringLiteral("environment.software.action_install"), QStringLiteral("安装 {name}"), {{QStringLiteral("name"), item.name}});
    }
    if (item.kind != SoftwareComponentKind::unspecified && !item.runtimeDependenciesVerified) {
        return tr(QStringLiteral("environment.software.action_repair"), QStringLiteral("修复 {name} 及其运行依赖"), {{QStringLiteral("name"), item.name}});
    }
    if (!item.minRecommendedVersion.isEmpty()) {
        return tr(QStringLiteral("environment.software.action_upgrade_to"), QStringLiteral("升级 {name} 到 {version} 或更高版本"),
            {{QStringLiteral("name"), item.name}, {QStringLiteral("version"), item.minRecommendedVersion}});
    }
    return tr(QStringLiteral("environment.software.action_upgrade"), QStringLiteral("升级 {name}"), {{QStringLiteral("name"), item.name}});
}

QString allGuidesText(const SoftwareInfo& info)
{
    QStringList blocks;
    for (const SoftwareItem& item : info.actionRequiredSoftware()) {
        QStringList lines{QStringLiteral("# ") + item.name + QStringLiteral(" - ") + item.statusLabel()};
        if (!item.minRecommendedVersion.isEmpty()) {
            lines << tr(QStringLiteral("environment.software.recommended_version"), QStringLiteral("推荐版本: >= {version}"),
                {{QStringLiteral("version"), item.minRecommendedVersion}});
        }
        lines << item.installGuideForPlatform(info.os);
        blocks << joinedParts(lines, QStringLiteral("\n"));
    }
    return joinedParts(blocks, QStringLiteral("\n\n"));
}

QStringList oneClickComponentIds(const SoftwareInfo& info)
{
    QStringList ids;
    for (const SoftwareItem& item : info.actionRequiredSoftware()) {
        if (!item.componentId.isEmpty()) {
            ids << item.componentId;
        }
    }
    return ids;
}

SoftwareSetupGuide::SoftwareSetupGuide(const SoftwareInfo& info, SoftwarePageActions actions, QWidget* parent)
    : EnvironmentCard(kPadding, parent)
{
    setObjectName(QStringLiteral("environment_software_guide"));
    const bool issues = info.hasSoftwareIssues();
    setBorder([issues](const ThemeData& theme) {
        return issues ? statusVisualOf(theme).warningBorder : statusVisualOf(theme).successBorder;
    }, 1.0);
    const ColorFn accent = groupColor(!issues);

    auto* header = rowLayout(10);
    header->addWidget(glyphLabel(issues ? QStringLiteral("construction") : QStringLiteral("verified"), 24, accent), 0, Qt::AlignTop);
    auto* texts = columnLayout(4);
    texts->addWidget(themedLabel(issues ? t("environment.software.guide_title", "环境准备向导") : t("environment.software.guide_ready", "环境已就绪"),
        styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700), QStringLiteral("environment_software_guide_title")));
    texts->addWidget(themedLabel(issues
            ? t("environment.software.guide_issues", "部分工具依赖缺失或版本偏低，MCP 工具自动安装、文档转换和图表渲染可能受影响。")
            : t("environment.software.guide_ok", "关键软件依赖已满足，MCP 工具安装和文档处理能力可以正常使用。"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    header->addLayout(texts, 1);
    column()->addLayout(header);

    column()->addSpacing(kGap);
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(kChipGap, kChipGap, chips);
    for (const CapabilityGroup& group : buildCapabilityGroups(info)) {
        flow->addWidget(capabilityChip(group));
    }
    column()->addWidget(chips);

    const QList<SoftwareItem> pending = info.actionRequiredSoftware();
    if (pending.isEmpty()) {
        return;
    }
    column()->addSpacing(kGap);
    column()->addWidget(actionList(pending));
    column()->addSpacing(kGap);
    auto* buttons = rowLayout(kGap);
    auto* copy = appButton(ButtonVariant::outlined,
        tolvane::tr(QStringLiteral("environment.software.copy_all_guides"), QStringLiteral("复制全部指引")),
        QStringLiteral("environment_software_copy_guide"));
    setButtonIcon(copy, AppIcon::contentCopy);
    auto* install = appButton(ButtonVariant::filled,
        tolvane::tr(QStringLiteral("environment.software.auto_install"), QStringLiteral("一键安装/修复")),
        QStringLiteral("environment_software_auto_install"));
    setButtonGlyph(install, QStringLiteral("auto_fix_high"));
    buttons->addWidget(copy, 1);
    buttons->addWidget(install, 1);
    column()->addLayout(buttons);
    column()->addSpacing(kChipGap);
    auto* again = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("environment.retry"), QStringLiteral("重新检测")),
        QStringLiteral("environment_software_guide_refresh"));
    setButtonIcon(again, AppIcon::refresh);
    column()->addWidget(again);

    const QString guides = allGuidesText(info);
    const QStringList ids = oneClickComponentIds(info);
    connect(copy, &QPushButton::clicked, this, [actions, guides] {
        actions.copy(guides, tolvane::tr(QStringLiteral("environment.software.guide_copied"), QStringLiteral("安装指引已复制到剪贴板")));
    });
    connect(install, &QPushButton::clicked, this, [actions, ids] { actions.repair(ids); });
    connect(again, &QPushButton::clicked, this, [actions] { actions.refresh(); });
}

} // namespace tolvane
