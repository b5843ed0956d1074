/*
 * Shows whether the environment is ready, which capabilities work and what is left to do, all
 * derived from the one reading in info_. setInfo replaces that reading and emits infoChanged,
 * after which the bindings compute their texts, colours and visibility again and the action rows
 * are synced. The free functions derive the groups, action labels, clipboard text and repair ids
 * from plain data, without the widget. The buttons use info_ as it is at the press and hand the
 * result to the page's callbacks.
 */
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
constexpr int kSetupGuideGap = 12;
constexpr int kChipGap = 8;

// A component absent from the reading counts as not ready, just like one that is found but needs
// action. The first such name ends the search.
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

// The same rule by component id. For the media group, one missing or unready id out of its ten is
// enough to make the whole group not ready.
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
    // The flag is captured by value, so the returned function stays fixed to that readiness and
    // reads just the theme when it is applied. A caller whose readiness may change has to ask for
    // a new one.
    return [ready](const ThemeData& theme) { return ready ? statusVisualOf(theme).success : statusVisualOf(theme).warning; };
}

} // namespace

QList<CapabilityGroup> buildCapabilityGroups(const SoftwareInfo& info)
{
    // The chips find their group by its index here, so the order and size must stay the same for
    // every reading. One component can decide several groups: without npm both the MCP and the
    // Mermaid group are not ready, while document conversion depends on LibreOffice alone.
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

// Meant for an item that needs action: nothing here tests for that, and a ready item would fall
// through to one of the upgrade texts.
QString softwareActionLabel(const SoftwareItem& item)
{
    // Detection comes first, because the repair and upgrade texts below make sense just for a
    // component that is there.
    if (!item.detected) {
        return tr(QStringLiteral("environment.software.action_install"), QStringLiteral("安装 {name}"), {{QStringLiteral("name"), item.name}});
    }
    // Repair wins over upgrade: a detected executable that is both outdated and unverified gets
    // the repair text. An unspecified kind passes over this test and goes on to the upgrade texts.
    if (item.kind != SoftwareComponentKind::unspecified && !item.runtimeDependenciesVerified) {
        return tr(QStringLiteral("environment.software.action_repair"), QStringLiteral("修复 {name} 及其运行依赖"), {{QStringLiteral("name"), item.name}});
    }
    // With the name "Node.js" and the minimum "20" this gives "升级 Node.js 到 20 或更高版本". Without a
    // minimum the text below names no version.
    if (!item.minRecommendedVersion.isEmpty()) {
        return tr(QStringLiteral("environment.software.action_upgrade_to"), QStringLiteral("升级 {name} 到 {version} 或更高版本"),
            {{QStringLiteral("name"), item.name}, {QStringLiteral("version"), item.minRecommendedVersion}});
    }
    return tr(QStringLiteral("environment.software.action_upgrade"), QStringLiteral("升级 {name}"), {{QStringLiteral("name"), item.name}});
}

QString allGuidesText(const SoftwareInfo& info)
{
    QStringList blocks;
    // The items come by ascending repair priority, so the copied text can be worked through from
    // the top, with the package manager ahead of what is installed through it.
    for (const SoftwareItem& item : info.actionRequiredSoftware()) {
        // A missing npm starts its block with "# npm - 未安装", followed by the recommended version,
        // if there is one, and the guide.
        QStringList lines{QStringLiteral("# ") + item.name + QStringLiteral(" - ") + item.statusLabel()};
        if (!item.minRecommendedVersion.isEmpty()) {
            lines << tr(QStringLiteral("environment.software.recommended_version"), QStringLiteral("推荐版本: >= {version}"),
                {{QStringLiteral("version"), item.minRecommendedVersion}});
        }
        // This is the download link when the platform has no guide of its own, and may be empty
        // when there is no link either.
        lines << item.installGuideForPlatform(info.os);
        blocks << joinedParts(lines, QStringLiteral("\n"));
    }
    return joinedParts(blocks, QStringLiteral("\n\n"));
}

QStringList oneClickComponentIds(const SoftwareInfo& info)
{
    QStringList ids;
    for (const SoftwareItem& item : info.actionRequiredSoftware()) {
        // A repair is asked for by id, so an item without one is left out here. It still appears
        // in the action list and in the copied guides, and this list can therefore be shorter than
        // the rows shown.
        if (!item.componentId.isEmpty()) {
            ids << item.componentId;
        }
    }
    return ids;
}

// The parts read the copy in info_, not the argument, so the caller's object need not outlive this
// call. The callbacks in `actions` are copied into the press handlers and called without a test,
// so all three must be set: an empty std::function throws when called.
SoftwareSetupGuide::SoftwareSetupGuide(const SoftwareInfo& info, SoftwarePageActions actions, QWidget* parent)
    : EnvironmentCard(kPadding, parent), info_(info)
{
    setObjectName(QStringLiteral("environment_software_guide"));
    // The colour function reads info_ when it is asked, so a repaint after setInfo is enough to
    // change the border.
    setBorder([this](const ThemeData& theme) {
        return info_.hasSoftwareIssues() ? statusVisualOf(theme).warningBorder : statusVisualOf(theme).successBorder;
    }, 1.0);
    const Follow follow(this, &SoftwareSetupGuide::infoChanged);
    const auto issues = [this] { return info_.hasSoftwareIssues(); };

    auto* header = rowLayout(10);
    QLabel* glyph = glyphLabel(QString(), 24, onSurface());
    // Glyph and colour are set in one call because both depend on the same flag. The flag means
    // issues while groupColor takes readiness, hence the negation.
    bindValue(glyph, follow, issues, [](QLabel* label, bool withIssues) {
        setLabelGlyph(label, withIssues ? QStringLiteral("construction") : QStringLiteral("verified"), groupColor(!withIssues));
    });
    header->addWidget(glyph, 0, Qt::AlignTop);
    auto* texts = columnLayout(4);
    texts->addWidget(environmentBoundLabel(follow,
        [issues] { return issues() ? t("environment.software.guide_title", "环境准备向导") : t("environment.software.guide_ready", "环境已就绪"); },
        styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700), QStringLiteral("environment_software_guide_title")));
    texts->addWidget(environmentBoundLabel(follow,
        [issues] {
            return issues() ? t("environment.software.guide_issues", "部分工具依赖缺失或版本偏低，MCP 工具自动安装、文档转换和图表渲染可能受影响。")
                            : t("environment.software.guide_ok", "关键软件依赖已满足，MCP 工具安装和文档处理能力可以正常使用。");
        },
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    header->addLayout(texts, 1);
    column()->addLayout(header);

    column()->addSpacing(kSetupGuideGap);
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(kChipGap, kChipGap, chips);
    // The groups are built here just to be counted. Each chip gets an index and looks its group up
    // again whenever it needs it.
    for (int group = 0; group < int(buildCapabilityGroups(info_).size()); ++group) {
        flow->addWidget(capabilityChip(group));
    }
    column()->addWidget(chips);

    auto* pending = new QWidget;
    auto* pendingColumn = columnLayout(pending, {0, kSetupGuideGap, 0, 0}, 0);
    // The list and its buttons share one widget, so they go together when nothing needs action.
    // Its top margin is the gap to the chips and disappears with it.
    bindShown(pending, follow, [this] { return !info_.actionRequiredSoftware().isEmpty(); });
    pendingColumn->addWidget(actionList());
    pendingColumn->addSpacing(kSetupGuideGap);
    auto* buttons = rowLayout(kSetupGuideGap);
    auto* copy = appButton(ButtonVariant::outlined, QString(), QStringLiteral("environment_software_copy_guide"));
    bindText(copy, follow, [] { return tolvane::tr(QStringLiteral("environment.software.copy_all_guides"), QStringLiteral("复制全部指引")); });
    setButtonIcon(copy, AppIcon::contentCopy);
    auto* install = appButton(ButtonVariant::filled, QString(), QStringLiteral("environment_software_auto_install"));
    bindText(install, follow, [] { return tolvane::tr(QStringLiteral("environment.software.auto_install"), QStringLiteral("一键安装/修复")); });
    setButtonGlyph(install, QStringLiteral("auto_fix_high"));
    buttons->addWidget(copy, 1);
    buttons->addWidget(install, 1);
    pendingColumn->addLayout(buttons);
    pendingColumn->addSpacing(kChipGap);
    auto* again = appButton(ButtonVariant::outlined, QString(), QStringLiteral("environment_software_guide_refresh"));
    bindText(again, follow, [] { return tolvane::tr(QStringLiteral("environment.retry"), QStringLiteral("重新检测")); });
    setButtonIcon(again, AppIcon::refresh);
    pendingColumn->addWidget(again);
    column()->addWidget(pending);

    // A press acts on the reading shown when it comes.
    connect(copy, &QPushButton::clicked, this, [this, actions] {
        actions.copy(allGuidesText(info_), tolvane::tr(QStringLiteral("environment.software.guide_copied"), QStringLiteral("安装指引已复制到剪贴板")));
    });
    // The ids are collected at the press and not when the button is made, so the repair covers the
    // items of the latest reading in repair order.
    connect(install, &QPushButton::clicked, this, [this, actions] { actions.repair(oneClickComponentIds(info_)); });
    connect(again, &QPushButton::clicked, this, [actions] { actions.refresh(); });
}

SoftwareSetupGuide::~SoftwareSetupGuide() = default;

void SoftwareSetupGuide::setInfo(const SoftwareInfo& info)
{
    // An equal reading ends here, so a new check that finds nothing changed causes neither a
    // signal nor a repaint.
    if (info == info_) {
        return;
    }
    // Taken before the assignment below, which overwrites the old reading.
    const bool issuesBefore = info_.hasSoftwareIssues();
    info_ = info;
    // The signal carries no data and its receivers read info_, so it must come after the
    // assignment. Emitted earlier, it would set the parts to the old reading.
    emit infoChanged();
    // The border is painted by the card and is not a binding. Its colour depends on the issue flag
    // alone, so a repaint is needed just when that flag flips.
    if (info_.hasSoftwareIssues() != issuesBefore) {
        update();
    }
}

QWidget* SoftwareSetupGuide::capabilityChip(int group)
{
    const Follow follow(this, &SoftwareSetupGuide::infoChanged);
    // Builds the groups from info_ at each call, so the chip holds no group that could go stale.
    // The index must stay in range for `at`, which holds because the list has a fixed size.
    const auto shown = [this, group] { return buildCapabilityGroups(info_).at(group); };
    // Readiness is looked up when the colour is applied, not when the chip is made, so applying
    // the watches again is enough to recolour it.
    const ColorFn color = [this, group](const ThemeData& theme) {
        return groupColor(buildCapabilityGroups(info_).at(group).ready)(theme);
    };
    auto* chip = new QFrame;
    chip->setObjectName(QStringLiteral("environment_software_capability"));
    auto* row = rowLayout(chip, {10, 4, 12, 4}, 6);
    // The glyph name is read once, since it depends on neither the reading nor the language. The
    // label is bound below because its text is translated.
    QLabel* glyph = glyphLabel(shown().glyph, 13, color);
    row->addWidget(glyph);
    QLabel* label = themedLabel(QString(), styleLook(&TextTheme::labelLarge, color, 1.0, 600));
    label->setWordWrap(false);
    bindText(label, follow, [shown] { return shown().label; });
    row->addWidget(label);
    watchTheme(chip, [chip, color] {
        // One colour gives the whole chip its look: nearly transparent for the fill, stronger for
        // the border, and full for the glyph and label.
        const QColor c = color(themeOf(chip));
        chip->setStyleSheet(QStringLiteral("QFrame#environment_software_capability { background: %1; border: 1px solid %2;"
                                           " border-radius: 13px; }")
                                .arg(cssColor(withAlpha(c, 0.1)), cssColor(withAlpha(c, 0.28))));
    });
    // The looks read the group's state: a change of it paints the chip anew.
    for (QWidget* part : {static_cast<QWidget*>(chip), static_cast<QWidget*>(glyph), static_cast<QWidget*>(label)}) {
        endThemeWatchesWith(part, this);
    }
    bindValue(chip, follow, [shown] { return shown().label; }, &QWidget::setAccessibleName);
    // The colours sit in theme watches, which a new reading does not run by itself. When `ready`
    // changes, the watches of the frame, the glyph and the label are applied again, so the three
    // do not show different states.
    bindValue(chip, follow, [shown] { return shown().ready; }, [glyph, label](QFrame* frame, bool ready) {
        frame->setProperty("ready", ready);
        for (QWidget* part : {static_cast<QWidget*>(frame), static_cast<QWidget*>(glyph), static_cast<QWidget*>(label)}) {
            applyThemeWatches(part);
        }
    });
    return chip;
}

QWidget* SoftwareSetupGuide::actionList()
{
    const Follow follow(this, &SoftwareSetupGuide::infoChanged);
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("environment_software_action_list"));
    auto* column = columnLayout(box, {12, 10, 12, 10}, 6);
    column->addWidget(environmentBoundLabel(follow, [] { return t("environment.software.needs_action", "需要处理"); },
        styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 700)));
    const ColorFn warning = [](const ThemeData& theme) { return statusVisualOf(theme).warning; };
    // A row is kept by its component; its glyph and line read the component in the reading
    // shown, since the same component may come to need another action.
    actionRows_ = std::make_unique<KeyedWidgets<SoftwareItem>>(KeyedWidgets<SoftwareItem>::Parts{
        .keyOf = [](const SoftwareItem& item) { return item.name; },
        .make = [this, follow, warning](const SoftwareItem& item) -> QWidget* {
            // The row keeps the name and not the item, which belongs to a single reading. The name
            // is also the row's key, so it stays right for as long as the row is reused.
            const QString name = item.name;
            // A new reading may lack the component while its row still exists, so this can give
            // nothing. The line then turns empty and the glyph takes the default item's undetected
            // state, "download".
            const auto now = [this, name] { return info_.findByName(name); };
            auto* row = new QWidget;
            auto* line = rowLayout(row, {0, 0, 0, 0}, 8);
            QLabel* glyph = glyphLabel(QString(), 16, warning);
            bindValue(glyph, follow, [now] { return now().value_or(SoftwareItem()).detected; }, [warning](QLabel* label, bool detected) {
                // Detected components share the "upgrade" glyph whether they need a repair or a
                // newer version; the text beside it tells the two apart.
                setLabelGlyph(label, detected ? QStringLiteral("upgrade") : QStringLiteral("download"), warning);
            });
            line->addWidget(glyph);
            line->addWidget(environmentBoundLabel(follow,
                                [now] {
                                    const std::optional<SoftwareItem> shown = now();
                                    return shown ? softwareActionLabel(*shown) : QString();
                                },
                                styleLook(&TextTheme::bodyMedium, onSurface())),
                1);
            return row;
        },
        .update = {}});
    // The sync gets the items in repair order and matches them to rows by name. The rows need no
    // update function, since the bindings inside them follow infoChanged themselves.
    const auto placeRows = [this, column] { placeInOrder(column, actionRows_->sync(info_.actionRequiredSoftware()), 1); };
    // Needed for the first reading, because infoChanged is emitted for later ones only.
    placeRows();
    // With `box` as the context object, Qt drops this connection when the list is destroyed, so
    // the lambda does not run on a deleted column.
    connect(this, &SoftwareSetupGuide::infoChanged, box, placeRows);
    watchTheme(box, [box] {
        box->setStyleSheet(QStringLiteral("QFrame#environment_software_action_list { background: %1; border-radius: 8px; }")
                               .arg(cssColor(semanticColors(box).surfaceSubtle)));
    });
    return box;
}

} // namespace tolvane
