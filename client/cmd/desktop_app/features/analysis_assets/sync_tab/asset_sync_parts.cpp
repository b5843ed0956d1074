/*
 * Makes widgets that keep no sync state of their own: the caller passes in what to show and gets
 * the user's choices back through its callbacks. Constructors lay out the fixed parts and setters
 * change the rest in place, except for the progress panel, which pictures one moment and has no
 * setter. In a group, setAssets first stores the buttons' common look in shown_, then lets tiles_
 * match tiles to assets by stableKey, and the tile callbacks read shown_ back.
 */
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

#include <QAbstractButton>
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
    return label;
}

} // namespace

SyncMetaChip::SyncMetaChip(const QString& glyph, const QString& text)
    : TintedBox(ColorFn([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerHighest; }), 8)
{
    auto* row = rowLayout(this, {8, 3, 8, 3}, 4);
    row->addWidget(glyphLabel(glyph, 14, onSurfaceVariant()));
    text_ = plain(text, styleLook(&TextTheme::labelSmall, onSurface()));
    row->addWidget(text_);
}

void SyncMetaChip::setText(const QString& text)
{
    text_->setText(text);
}

QWidget* syncMetaChip(const QString& glyph, const QString& text)
{
    return new SyncMetaChip(glyph, text);
}

// The message label is added even when its text is empty, which lets a hint be built first and get
// its message later through setMessage. Title and glyph stay as built, and only the message wraps.
SyncHint::SyncHint(const QString& glyph, const QString& title, const QString& message)
{
    auto* column = columnLayout(this, {24, 32, 24, 32}, 8);
    column->addWidget(glyphLabel(glyph, 44, onSurfaceVariant()), 0, Qt::AlignHCenter);
    QLabel* heading = plain(title, styleLook(&TextTheme::titleMedium, onSurface()));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    message_ = plain(message, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    column->addWidget(message_);
}

void SyncHint::setMessage(const QString& message)
{
    message_->setText(message);
}

QWidget* syncEmptyHint(const QString& glyph, const QString& title, const QString& message)
{
    return new SyncHint(glyph, title, message);
}

SyncSegmentedChoice::SyncSegmentedChoice(const QString& title, QList<Segment> segments, const QString& keyPrefix,
    std::function<void(int)> onChange)
    : TintedBox(ColorFn([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerLow; }), 10)
    , segments_(std::move(segments))
{
    auto* column = columnLayout(this, {12, 10, 12, 10}, 6);
    column->addWidget(themedLabel(title, styleLook(&TextTheme::labelLarge, onSurface())));
    // value(0) yields an empty Segment for an empty list. The member is read because the parameter
    // has been moved from.
    description_ = themedLabel(segments_.value(0).description, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    description_->setWordWrap(true);
    description_->setMinimumWidth(180);
    description_->setMaximumWidth(340);
    // Room for two lines: the row beside it does not ask for the wrapped height.
    description_->setMinimumHeight(description_->fontMetrics().lineSpacing() * 2 + 4);
    column->addWidget(description_);
    auto* row = rowLayout(6);
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    // The index is both the button's id in the group and the end of its key: the third segment
    // gets id 2 and keyPrefix followed by 2. setChosen and onChange use the same index.
    for (int i = 0; i < segments_.size(); ++i) {
        QPushButton* button = appButton(ButtonVariant::filterChip, segments_.at(i).label, keyPrefix + QString::number(i));
        setButtonGlyph(button, segments_.at(i).glyph);
        button->setCheckable(true);
        group_->addButton(button, i);
        row->addWidget(button);
    }
    row->addStretch(1);
    column->addLayout(row);
    // idClicked fires for clicks, not for setChecked, so setChosen does not report back through
    // onChange. Pressing the segment already chosen still fires it, so onChange may get the same
    // index again.
    QObject::connect(group_, &QButtonGroup::idClicked, this, [onChange = std::move(onChange)](int id) {
        if (onChange)
            onChange(id);
    });
}

void SyncSegmentedChoice::setChosen(int chosen, bool enabled)
{
    description_->setText(segments_.value(chosen).description);
    for (QAbstractButton* button : group_->buttons()) {
        // An exclusive group refuses to uncheck its checked button, so the change comes from
        // checking the chosen one. Going from 0 to 2, setChecked(false) on button 0 does nothing,
        // then setChecked(true) on button 2 unchecks 0. An index that no button has leaves the old
        // one checked, under an empty description.
        button->setChecked(group_->id(button) == chosen);
        button->setEnabled(enabled);
    }
}

// The position in this list is cast straight to AnalysisAssetSyncScope, and the detail panel casts
// the scope back to a position for setChosen. The order must therefore follow the enumerators'
// values, or a segment would select another scope than its label says. onChange must hold a
// function, since the wrapper calls it untested.
SyncSegmentedChoice* syncScopeSelector(std::function<void(AnalysisAssetSyncScope)> onChange)
{
    QList<SyncSegmentedChoice::Segment> segments{
        {t("text_analysis.asset_sync.scope.all", "全部"), QStringLiteral("select_all"),
            t("text_analysis.asset_sync.scope.all_hint", "同步词典、实体、关系、KG schema 和模型配置等全部文本分析资产。")},
        {t("text_analysis.asset_sync.scope.dictionaries", "分词词典"), QStringLiteral("format_list_bulleted"),
            t("text_analysis.asset_sync.scope.dictionaries_hint", "仅同步自定义词典、停用词和同义词。")},
        {t("text_analysis.asset_sync.scope.entities", "实体资产"), QStringLiteral("account_tree"),
            t("text_analysis.asset_sync.scope.entities_hint", "仅同步实体词典、实体别名和实体抽取规则。")},
        {t("text_analysis.asset_sync.scope.relations", "关系规则"), QStringLiteral("schema"),
            t("text_analysis.asset_sync.scope.relations_hint", "仅同步关系谓词、关系规则、依存规则和 KG schema。")},
    };
    return new SyncSegmentedChoice(t("text_analysis.asset_sync.scope.title", "同步范围"), std::move(segments),
        QStringLiteral("text_analysis_asset_sync_scope_"),
        [onChange = std::move(onChange)](int index) { onChange(static_cast<AnalysisAssetSyncScope>(index)); });
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a policy is added. A value outside the three gets the merge glyph.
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

// Works by position like syncScopeSelector: pressing the second segment gives index 1, which
// becomes the policy of value 1, so the list must keep the enumerators' order. Taking the glyphs
// from policyGlyph keeps each segment and the modified group's button alike.
SyncSegmentedChoice* syncPolicySelector(std::function<void(AnalysisAssetSyncPolicy)> onChange)
{
    QList<SyncSegmentedChoice::Segment> segments{
        {t("text_analysis.asset_sync.policy.merge", "追加合并"), policyGlyph(AnalysisAssetSyncPolicy::mergeAppendOnly),
            t("text_analysis.asset_sync.policy.merge_hint", "只追加远端缺失条目，默认策略，适合多人维护词典。")},
        {t("text_analysis.asset_sync.policy.reject_older", "保留较新"), policyGlyph(AnalysisAssetSyncPolicy::rejectOlder),
            t("text_analysis.asset_sync.policy.reject_older_hint", "远端版本更旧时拒绝写入，适合保护本机新数据。")},
        {t("text_analysis.asset_sync.policy.overwrite", "覆盖本机"), policyGlyph(AnalysisAssetSyncPolicy::overwrite),
            t("text_analysis.asset_sync.policy.overwrite_hint", "用远端资产覆盖本机同类资产，适合明确以远端为准。")},
    };
    return new SyncSegmentedChoice(t("text_analysis.asset_sync.policy.title", "冲突策略"), std::move(segments),
        QStringLiteral("text_analysis_asset_sync_policy_"),
        [onChange = std::move(onChange)](int index) { onChange(static_cast<AnalysisAssetSyncPolicy>(index)); });
}

// An error event outranks isLoading: with both, the title says failed, the colours are the error
// ones and the bar stands full. With isLoading and no event, the title says running while the
// other texts say that it is preparing and waiting. The caller builds another panel for another
// state.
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
    // A range of 0 to 0 is Qt's busy indicator, for work whose share done is not known here.
    // Otherwise 1 of 1 draws a full bar, for a failure as well as for a finished sync.
    if (isLoading && !failed)
        bar->setRange(0, 0);
    else {
        bar->setRange(0, 1);
        bar->setValue(1);
    }
    column->addWidget(bar);
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(6, 6, chips);
    // An event without a peer id shows the same all-peers text as no event at all.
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

// The constructor stores the asset but leaves the name, the chip texts and the button's label
// empty, so setAsset has to follow before the tile is shown, as SyncAssetSection does. Without
// withAction, action_ stays null and run is unused.
SyncAssetTile::SyncAssetTile(const AnalysisAssetManifestView& asset, bool withAction,
    std::function<void(const AnalysisAssetManifestView&)> run)
    : TintedBox(ColorFn([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerLow; }), 10), asset_(asset)
{
    auto* row = rowLayout(this, {12, 10, 8, 10}, 10);
    row->addWidget(glyphLabel(QStringLiteral("description"), 20, [](const ThemeData& theme) { return theme.colorScheme.primary; }),
        0, Qt::AlignTop);
    auto* column = columnLayout(6);
    name_ = plain(QString(), styleLook(&TextTheme::titleSmall, onSurface()));
    column->addWidget(name_);
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(6, 6, chips);
    language_ = new SyncMetaChip(QStringLiteral("language"), QString());
    flow->addWidget(language_);
    entries_ = new SyncMetaChip(QStringLiteral("format_list_numbered"), QString());
    flow->addWidget(entries_);
    size_ = new SyncMetaChip(QStringLiteral("storage"), QString());
    flow->addWidget(size_);
    sha_ = new SyncMetaChip(QStringLiteral("tag"), QString());
    flow->addWidget(sha_);
    column->addWidget(chips);
    row->addLayout(column, 1);
    if (withAction) {
        action_ = appIconButton(IconButtonVariant::tonal, QStringLiteral("download"), QString(), QString());
        // The asset the tile shows when pressed, whichever it was made for.
        QObject::connect(action_, &QToolButton::clicked, this, [this, run = std::move(run)] { run(asset_); });
        row->addWidget(action_, 0, Qt::AlignVCenter);
    }
}

// Rewrites all that depends on the asset, object names included, since a tile may be handed a
// different one. asset_ has to change with the texts: the button passes it to run, and a stale one
// would pull the previous asset.
void SyncAssetTile::setAsset(const AnalysisAssetManifestView& asset, bool isLoading, const QString& glyph, const QString& label)
{
    asset_ = asset;
    setObjectName(QStringLiteral("text_analysis_asset_sync_asset_") + asset.stableKey());
    name_->setText(asset.label());
    language_->setText(asset.languageOrDefault());
    // The qualification is needed: inside a QObject subclass a bare tr would find QObject::tr
    // first.
    entries_->setText(tolvane::tr(QStringLiteral("text_analysis.asset_sync.entry_count"), QStringLiteral("{count} 条"),
        {{QStringLiteral("count"), asset.entryCount}}));
    size_->setText(asset.formattedSize());
    sha_->setText(asset.shortSha());
    if (action_ == nullptr)
        return;
    action_->setObjectName(MCPDebugKeys::textAnalysisAssetSyncPull(asset.stableKey()));
    setIconButtonGlyph(action_, glyph, label);
    action_->setEnabled(!isLoading);
}

// The tile callbacks capture this and read shown_ when they run, not when they are built, so tiles
// made, updated or reused by one sync all get the current look. Each tile receives its own copy of
// run.
SyncAssetSection::SyncAssetSection(const QString& title, const QString& subtitle, bool withAction,
    std::function<void(const AnalysisAssetManifestView&)> run)
    : tiles_({.keyOf = [](const AnalysisAssetManifestView& asset) { return asset.stableKey(); },
          .make = [this, withAction, run](const AnalysisAssetManifestView& asset) {
              auto* tile = new SyncAssetTile(asset, withAction, run);
              tile->setAsset(asset, shown_.isLoading, shown_.glyph, shown_.label);
              return tile;
          },
          .update = [this](SyncAssetTile* tile, const AnalysisAssetManifestView& asset) {
              tile->setAsset(asset, shown_.isLoading, shown_.glyph, shown_.label);
          },
          // The comparison of another language, scope or peer lists other assets.
          .reuse = [this](SyncAssetTile* tile, const AnalysisAssetManifestView& asset) {
              tile->setAsset(asset, shown_.isLoading, shown_.glyph, shown_.label);
          }})
{
    column_ = columnLayout(this, {0, 0, 0, 0}, 6);
    column_->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface())));
    QLabel* sub = themedLabel(subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    sub->setWordWrap(true);
    column_->addWidget(sub);
    none_ = themedLabel(t("text_analysis.asset_sync.none", "无"), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    column_->addWidget(none_);
}

void SyncAssetSection::setAssets(const QList<AnalysisAssetManifestView>& assets, bool isLoading, const QString& glyph,
    const QString& label)
{
    // Has to be set before tiles_.sync, whose callbacks read it. When a pull starts and the assets
    // are unchanged, this is how the new isLoading gets to the tiles' buttons.
    shown_ = {isLoading, glyph, label};
    none_->setVisible(assets.isEmpty());
    // The 3 stands for the title, subtitle and none_ labels that the constructor put into column_
    // ahead of the tiles; another fixed row there means raising it.
    placeInOrder(column_, tiles_.sync(assets), 3);
}

} // namespace tolvane
