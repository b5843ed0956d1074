#include "features/analysis_assets/sync_tab/asset_sync_parts.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QLabel* plain(const QString& text, TextLookFn look)
{
    QLabel* label = themedLabel(text, std::move(look));
    label->setTextFormat(Qt::PlainText);
    return label;
}

struct Segment {
    QString label;
    QString glyph;
    QString description;
};

// A tinted box with a title, the chosen segment's description and one checkable button per
// segment.
QWidget* segmentedChoice(const QString& title, const QList<Segment>& segments, int chosen, const QString& keyPrefix,
    std::function<void(int)> onChange)
{
    auto* box = new TintedBox(ColorFn([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerLow; }), 10);
    auto* column = columnLayout(box, {12, 10, 12, 10}, 6);
    column->addWidget(themedLabel(title, styleLook(&TextTheme::labelLarge, onSurface())));
    QLabel* description = themedLabel(segments.value(chosen).description, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    description->setWordWrap(true);
    description->setMinimumWidth(180);
    description->setMaximumWidth(340);
    // Room for two lines: the row beside it does not ask for the wrapped height.
    description->setMinimumHeight(description->fontMetrics().lineSpacing() * 2 + 4);
    column->addWidget(description);
    auto* row = rowLayout(6);
    auto* group = new QButtonGroup(box);
    group->setExclusive(true);
    for (int i = 0; i < segments.size(); ++i) {
        QPushButton* button = appButton(ButtonVariant::filterChip, segments.at(i).label,
            keyPrefix + QString::number(i));
        setButtonGlyph(button, segments.at(i).glyph);
        button->setCheckable(true);
        button->setChecked(i == chosen);
        button->setEnabled(bool(onChange));
        group->addButton(button, i);
        row->addWidget(button);
    }
    row->addStretch(1);
    column->addLayout(row);
    if (onChange)
        QObject::connect(group, &QButtonGroup::idClicked, box, [onChange](int id) { onChange(id); });
    return box;
}

QWidget* assetTile(const AnalysisAssetManifestView& asset, bool isLoading, const std::optional<AssetSectionAction>& action)
{
    auto* tile = new TintedBox(ColorFn([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerLow; }), 10);
    tile->setObjectName(QStringLiteral("text_analysis_asset_sync_asset_") + asset.stableKey());
    auto* row = rowLayout(tile, {12, 10, 8, 10}, 10);
    row->addWidget(glyphLabel(QStringLiteral("description"), 20,
                       [](const ThemeData& theme) { return theme.colorScheme.primary; }),
        0, Qt::AlignTop);
    auto* column = columnLayout(6);
    QLabel* name = plain(asset.label(), styleLook(&TextTheme::titleSmall, onSurface()));
    column->addWidget(name);
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(6, 6, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(syncMetaChip(QStringLiteral("language"), asset.languageOrDefault()));
    flow->addWidget(syncMetaChip(QStringLiteral("format_list_numbered"),
        tolvane::tr(QStringLiteral("text_analysis.asset_sync.entry_count"), QStringLiteral("{count} 条"),
            {{QStringLiteral("count"), asset.entryCount}})));
    flow->addWidget(syncMetaChip(QStringLiteral("storage"), asset.formattedSize()));
    flow->addWidget(syncMetaChip(QStringLiteral("tag"), asset.shortSha()));
    column->addWidget(chips);
    row->addLayout(column, 1);
    if (action) {
        QToolButton* button = appIconButton(IconButtonVariant::tonal, action->glyph, action->label,
            MCPDebugKeys::textAnalysisAssetSyncPull(asset.stableKey()));
        button->setEnabled(!isLoading);
        QObject::connect(button, &QToolButton::clicked, button, [run = action->run, asset] { run(asset); });
        row->addWidget(button, 0, Qt::AlignVCenter);
    }
    return tile;
}

} // namespace

QWidget* syncMetaChip(const QString& glyph, const QString& text)
{
    auto* chip = new TintedBox(ColorFn([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerHighest; }), 8);
    auto* row = rowLayout(chip, {8, 3, 8, 3}, 4);
    row->addWidget(glyphLabel(glyph, 14, onSurfaceVariant()));
    row->addWidget(plain(text, styleLook(&TextTheme::labelSmall, onSurface())));
    return chip;
}

QWidget* syncEmptyHint(const QString& glyph, const QString& title, const QString& message)
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {24, 32, 24, 32}, 8);
    column->addWidget(glyphLabel(glyph, 44, onSurfaceVariant()), 0, Qt::AlignHCenter);
    QLabel* heading = plain(title, styleLook(&TextTheme::titleMedium, onSurface()));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    QLabel* text = plain(message, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    return box;
}

QWidget* syncScopeSelector(AnalysisAssetSyncScope scope, std::function<void(AnalysisAssetSyncScope)> onChange)
{
    const QList<Segment> segments{
        {t("text_analysis.asset_sync.scope.all", "全部"), QStringLiteral("select_all"),
            t("text_analysis.asset_sync.scope.all_hint", "同步词典、实体、关系、KG schema 和模型配置等全部文本分析资产。")},
        {t("text_analysis.asset_sync.scope.dictionaries", "分词词典"), QStringLiteral("format_list_bulleted"),
            t("text_analysis.asset_sync.scope.dictionaries_hint", "仅同步自定义词典、停用词和同义词。")},
        {t("text_analysis.asset_sync.scope.entities", "实体资产"), QStringLiteral("account_tree"),
            t("text_analysis.asset_sync.scope.entities_hint", "仅同步实体词典、实体别名和实体抽取规则。")},
        {t("text_analysis.asset_sync.scope.relations", "关系规则"), QStringLiteral("schema"),
            t("text_analysis.asset_sync.scope.relations_hint", "仅同步关系谓词、关系规则、依存规则和 KG schema。")},
    };
    std::function<void(int)> changed;
    if (onChange)
        changed = [onChange](int index) { onChange(static_cast<AnalysisAssetSyncScope>(index)); };
    return segmentedChoice(t("text_analysis.asset_sync.scope.title", "同步范围"), segments, static_cast<int>(scope),
        QStringLiteral("text_analysis_asset_sync_scope_"), changed);
}

QString policyGlyph(AnalysisAssetSyncPolicy policy)
{
    switch (policy) {
    case AnalysisAssetSyncPolicy::mergeAppendOnly:
        return QStringLiteral("merge");
    case AnalysisAssetSyncPolicy::rejectOlder:
        return QStringLiteral("history_toggle_off");
    case AnalysisAssetSyncPolicy::overwrite:
        return QStringLiteral("download_done");
    }
    return QStringLiteral("merge");
}

QWidget* syncPolicySelector(AnalysisAssetSyncPolicy policy, std::function<void(AnalysisAssetSyncPolicy)> onChange)
{
    const QList<Segment> segments{
        {t("text_analysis.asset_sync.policy.merge", "追加合并"), policyGlyph(AnalysisAssetSyncPolicy::mergeAppendOnly),
            t("text_analysis.asset_sync.policy.merge_hint", "只追加远端缺失条目，默认策略，适合多人维护词典。")},
        {t("text_analysis.asset_sync.policy.reject_older", "保留较新"), policyGlyph(AnalysisAssetSyncPolicy::rejectOlder),
            t("text_analysis.asset_sync.policy.reject_older_hint", "远端版本更旧时拒绝写入，适合保护本机新数据。")},
        {t("text_analysis.asset_sync.policy.overwrite", "覆盖本机"), policyGlyph(AnalysisAssetSyncPolicy::overwrite),
            t("text_analysis.asset_sync.policy.overwrite_hint", "用远端资产覆盖本机同类资产，适合明确以远端为准。")},
    };
    std::function<void(int)> changed;
    if (onChange)
        changed = [onChange](int index) { onChange(static_cast<AnalysisAssetSyncPolicy>(index)); };
    return segmentedChoice(t("text_analysis.asset_sync.policy.title", "冲突策略"), segments,
        static_cast<int>(policy), QStringLiteral("text_analysis_asset_sync_policy_"), changed);
}

QWidget* syncProgressPanel(bool isLoading, const std::optional<AnalysisSyncEventView>& lastEvent)
{
    const bool failed = lastEvent && lastEvent->isError;
    auto* panel = new TintedBox([failed](const ThemeData& theme) {
        TintedBox::Look look;
        look.fill = failed ? theme.colorScheme.errorContainer : theme.colorScheme.primaryContainer;
        look.border.color = failed ? theme.colorScheme.error : theme.colorScheme.primary;
        look.border.width = 1;
        look.radius = 10;
        return look;
    });
    panel->setObjectName(QStringLiteral("text_analysis_asset_sync_progress"));
    auto* column = columnLayout(panel, {12, 10, 12, 10}, 8);
    auto* head = new QHBoxLayout;
    ColorFn accent = failed ? ColorFn([](const ThemeData& theme) { return theme.colorScheme.error; })
                            : ColorFn([](const ThemeData& theme) { return theme.colorScheme.primary; });
    head->addWidget(glyphLabel(failed ? QStringLiteral("error_outline") : QStringLiteral("sync"), 18, accent));
    const QString title = failed ? t("text_analysis.asset_sync.failed", "同步失败")
        : isLoading              ? t("text_analysis.asset_sync.running", "正在同步")
                                 : t("text_analysis.asset_sync.completed", "同步完成");
    head->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, accent)), 1);
    head->addWidget(plain(lastEvent ? lastEvent->progressText() : t("text_analysis.asset_sync.preparing", "准备中"),
        styleLook(&TextTheme::bodySmall, onSurface())));
    column->addLayout(head);
    auto* bar = new QProgressBar;
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    if (isLoading && !failed)
        bar->setRange(0, 0);
    else {
        bar->setRange(0, 1);
        bar->setValue(1);
    }
    column->addWidget(bar);
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(6, 6, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    const QString peer = lastEvent && !lastEvent->peerId.isEmpty() ? lastEvent->peerId
                                                                   : t("text_analysis.asset_sync.all_peers", "全部节点");
    flow->addWidget(syncMetaChip(QStringLiteral("lan"), peer));
    flow->addWidget(syncMetaChip(QStringLiteral("inventory_2"),
        lastEvent ? lastEvent->assetLabel() : t("text_analysis.asset_sync.waiting_asset", "等待资产")));
    flow->addWidget(syncMetaChip(QStringLiteral("info"),
        lastEvent ? lastEvent->messageOrFallback() : t("text_analysis.asset_sync.waiting_event", "等待同步事件")));
    column->addWidget(chips);
    return panel;
}

QWidget* syncAssetSection(const QString& title, const QString& subtitle, const QList<AnalysisAssetManifestView>& assets,
    bool isLoading, std::optional<AssetSectionAction> action)
{
    auto* section = new QWidget;
    auto* column = columnLayout(section, {0, 0, 0, 0}, 6);
    column->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface())));
    QLabel* sub = themedLabel(subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    sub->setWordWrap(true);
    column->addWidget(sub);
    if (assets.isEmpty())
        column->addWidget(themedLabel(t("text_analysis.asset_sync.none", "无"), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    for (const AnalysisAssetManifestView& asset : assets)
        column->addWidget(assetTile(asset, isLoading, action));
    return section;
}

} // namespace tolvane
