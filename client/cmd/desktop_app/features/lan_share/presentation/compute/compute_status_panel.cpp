#include "features/lan_share/presentation/compute/compute_status_panel.h"

#include "features/lan_share/domain/lan_display_utils.h"
#include "features/lan_share/presentation/common/lan_looks.h"
#include "features/lan_share/presentation/common/pulsing_dot.h"
#include "features/lan_share/presentation/compute/compute_node_tile.h"
#include "features/lan_share/presentation/compute/compute_panel_format.h"
#include "features/lan_share/presentation/compute/model_pool_summary.h"
#include "features/lan_share/state/lan_share_providers.h"
#include "features/lan_share/state/network_settings_providers.h"

#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/divider_line.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/theme_context.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/input/search_lens.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kCompactWidth = 600;
constexpr int kMaxHeight = 260;

QWidget* noticeLine(const QString& glyph, const QString& text, const QString& key)
{
    auto* row = new QWidget;
    row->setObjectName(key);
    auto* line = rowLayout(row, {12, 8, 12, 8}, 8);
    line->addWidget(glyphLabel(glyph, 16, lanMutedText()));
    QLabel* label = themedLabel(text, sizeLook(12, QFont::Normal, lanMutedText()));
    line->addWidget(label, 1);
    return row;
}

QList<ComputeNodeInfo> onlineRemoteNodes(const ComputeStatus& status)
{
    QList<ComputeNodeInfo> online;
    for (const ComputeNodeInfo& node : status.remoteNodes) {
        if (node.online)
            online.append(node);
    }
    return online;
}

} // namespace

ComputeStatusPanel::ComputeStatusPanel(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("lan_compute_panel"));
    auto* outer = columnLayout(this, {16, 8, 16, 8}, 0);

    placeholder_ = new QWidget;
    placeholderColumn_ = columnLayout(placeholder_, {0, 0, 0, 0});
    outer->addWidget(placeholder_);

    box_ = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surface, {t.colorScheme.outlineVariant, 1}, 12};
    });
    box_->setObjectName(QStringLiteral("lan_compute_content"));
    auto* boxColumn = columnLayout(box_, {1, 1, 1, 1});
    auto* inner = new QWidget;
    auto* column = columnLayout(inner, {0, 0, 0, 8}, 0);

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("lan_compute_header"));
    headerColumn_ = columnLayout(header, {12, 8, 8, 8}, 6);
    dot_ = new PulsingDot([this](const ThemeData& t) {
        const ComputeStatus* status = scope_.read(computeStatusProvider).state().valueOrNull();
        return status && status->enabled ? statusVisualOf(t).success : statusVisualOf(t).neutral;
    }, false);
    titleBlock_ = new QWidget;
    titleBlock_->setObjectName(QStringLiteral("lan_compute_title"));
    auto* titles = columnLayout(titleBlock_, {0, 0, 0, 0}, 0);
    titles->addWidget(themedElidedLabel(t("lan.compute_sharing", "算力共享"), 1,
        sizeLook(14, QFont::DemiBold, onSurface())));
    statusText_ = themedLabel(QString(), sizeLook(11, QFont::Normal, lanMutedText()), QStringLiteral("lan_compute_status_text"));
    titles->addWidget(statusText_);

    searchRow_ = new QWidget;
    auto* searchLine = rowLayout(searchRow_, {0, 0, 0, 0}, 6);
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("lan_compute_node_search"));
    const QString hint = t("lan.compute_search_hint", "搜索节点 / IP / 模型");
    search_->setPlaceholderText(hint);
    search_->setAccessibleName(hint);
    search_->setFixedHeight(34);
    applyInputLook(search_);
    addSearchLens(search_, 16);
    searchClear_ = appIconButton(IconButtonVariant::standard, QStringLiteral("clear"),
        t("common.clear", "清除"), QStringLiteral("lan_compute_node_search_clear"));
    searchClear_->hide();
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        searchClear_->setVisible(!text.isEmpty());
        query_ = text;
        renderContent();
    });
    connect(searchClear_, &QToolButton::clicked, this, [this] { search_->clear(); });
    searchCount_ = themedLabel(QString(), sizeLook(11, QFont::Medium, lanMutedText()), QStringLiteral("lan_compute_node_count"));
    searchLine->addWidget(search_, 1);
    searchLine->addWidget(searchClear_);
    searchLine->addWidget(searchCount_);

    QToolButton* audit = appIconButton(IconButtonVariant::standard, QStringLiteral("receipt_long"),
        t("lan.compute_audit.open", "查看算力执行记录"), QStringLiteral("lan_compute_audit_open"));
    connect(audit, &QToolButton::clicked, this, &ComputeStatusPanel::auditRequested);
    syncIcon_ = glyphLabel(QStringLiteral("sync"), 18, lanMutedText(), QStringLiteral("lan_compute_syncing"));
    syncIcon_->setToolTip(t("lan.compute_syncing", "算力状态实时同步中"));

    auto* top = rowLayout(8);
    top->addWidget(dot_);
    top->addWidget(titleBlock_, 1);
    top->addWidget(searchRow_);
    top->addWidget(audit);
    top->addWidget(syncIcon_);
    headerColumn_->addLayout(top);
    column->addWidget(header);
    column->addWidget(dividerLine(Qt::Horizontal, [](const ThemeData& t) { return semanticColorsOf(t).divider; }));

    auto* nodeBox = new QWidget;
    nodes_ = columnLayout(nodeBox, {0, 4, 0, 0}, 0);
    column->addWidget(nodeBox);
    poolCaption_ = themedLabel(t("lan.model_pool", "模型池"),
        sizeLook(11, QFont::DemiBold, lanMutedText()), QStringLiteral("lan_compute_pool_caption"));
    poolCaption_->setContentsMargins(12, 8, 12, 4);
    column->addWidget(poolCaption_);
    const LanComputeGrpcService* service = scope_.read(lanComputeServiceProvider);
    pool_ = new ModelPoolSummary([service](const ComputeModelPoolInfo& pool) {
        return service->explainComputeSchedule(pool.costDomain, pool.modelId, pool.workerType);
    });
    auto* poolHolder = new QWidget;
    auto* poolColumn = columnLayout(poolHolder, {12, 0, 12, 0});
    poolColumn->addWidget(pool_);
    column->addWidget(poolHolder);
    column->addStretch();
    scroll_ = new FittingScrollArea(inner);
    scroll_->setMaximumHeight(kMaxHeight);
    // The scroll area fills what it is given; the box's own colour shows through.
    inner->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    boxColumn->addWidget(scroll_);
    box_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    outer->addWidget(box_);
    outer->addStretch();

    auto* form = new WidthForm(this, {kCompactWidth});
    form->follow(this, [this](int taken) { takeForm(taken == 0); });
    auto rerender = [this] { render(); };
    watchingStatus_ = scope_.listen(computeStatusProvider, this, rerender);
    watchingPeers_ = scope_.listen(lanPeersProvider, this, rerender);
    watchingConfig_ = scope_.listen(lanShareConfigProvider, this, rerender);
    watchingNetwork_ = scope_.listen(lanNetworkStatusProvider, this, rerender);
    render();
}

ComputeStatusPanel::~ComputeStatusPanel() = default;

void ComputeStatusPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeSearch();
}

void ComputeStatusPanel::takeForm(bool compact)
{
    compact_ = compact;
    placeSearch();
    for (ComputeNodeTile* tile : findChildren<ComputeNodeTile*>())
        tile->setCompact(compact);
}

void ComputeStatusPanel::placeSearch()
{
    auto* top = static_cast<QHBoxLayout*>(headerColumn_->itemAt(0)->layout());
    if (compact_) {
        if (top->indexOf(searchRow_) >= 0) {
            top->removeWidget(searchRow_);
            headerColumn_->addWidget(searchRow_);
        }
        search_->setMinimumWidth(0);
        search_->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        if (headerColumn_->indexOf(searchRow_) >= 0) {
            headerColumn_->removeWidget(searchRow_);
            top->insertWidget(2, searchRow_);
        }
        search_->setFixedWidth(int(std::clamp(0.36 * width(), 180.0, 260.0)));
    }
}

// Readings such as "Off" read alike under several keys in one language and apart in another; a
// new language builds the panel again instead of looking its texts up one by one.
void ComputeStatusPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        render();
}

void ComputeStatusPanel::render()
{
    const AsyncValue<ComputeStatus>& state = scope_.read(computeStatusProvider).state();
    clearLayout(placeholderColumn_);
    Face face = Face::content;
    if (state.isLoading())
        face = Face::shimmer;
    else if (state.hasError())
        face = Face::offline;
    else if (!state.value().enabled && !state.value().localNode)
        face = Face::disabled;
    face_ = face;
    box_->setVisible(face == Face::content);
    placeholder_->setVisible(face != Face::content);
    if (face == Face::shimmer) {
        auto* box = new TintedBox([](const ThemeData& t) { return TintedBox::Look{t.colorScheme.surfaceContainerLow, {}, 12}; });
        box->setObjectName(QStringLiteral("lan_compute_shimmer"));
        box->setFixedHeight(72);
        auto* centre = new QHBoxLayout(box);
        centre->addWidget(new CircularProgress(20, 2, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
        placeholderColumn_->addWidget(box);
    } else if (face != Face::content) {
        const bool offline = face == Face::offline;
        auto* box = new TintedBox([offline](const ThemeData& t) {
            return TintedBox::Look{offline ? t.colorScheme.surface : scaledAlpha(t.colorScheme.primary, 0.04),
                {t.colorScheme.outlineVariant, 1}, 12};
        });
        box->setObjectName(offline ? QStringLiteral("lan_compute_offline") : QStringLiteral("lan_compute_disabled"));
        auto* line = columnLayout(box, {0, 4, 0, 4});
        line->addWidget(noticeLine(offline ? QStringLiteral("cloud_off") : QStringLiteral("memory"),
            offline ? t("lan.compute_unavailable", "算力服务暂不可用")
                    : t("lan.compute_not_enabled", "算力共享未开启"),
            QStringLiteral("lan_compute_notice")));
        placeholderColumn_->addWidget(box);
    }
    if (face == Face::content)
        renderContent();
    else
        emit contentChanged();
}

void ComputeStatusPanel::renderContent()
{
    const ComputeStatus* status = scope_.read(computeStatusProvider).state().valueOrNull();
    if (face_ != Face::content || !status)
        return;
    const bool compact = compact_;
    const QList<LanPeerInfo>* loadedPeers = scope_.read(lanPeersProvider).state().valueOrNull();
    const QList<LanPeerInfo> peers = loadedPeers ? *loadedPeers : QList<LanPeerInfo>();
    const LanGlobalConfig* config = scope_.read(lanShareConfigProvider).state().valueOrNull();
    const NetworkStatusInfo* network = scope_.read(lanNetworkStatusProvider).state().valueOrNull();
    const QString localLabel = formatLocalLanNodeLabel(config ? config->displayName : QString(),
        network ? std::optional<NetworkStatusInfo>(*network) : std::nullopt, t("lan.local_machine", "本机"));

    const QList<ComputeNodeInfo> online = onlineRemoteNodes(*status);
    QList<ComputeNodeInfo> matching;
    for (const ComputeNodeInfo& node : online) {
        if (matchesNodeSearch(node, query_, peers))
            matching.append(node);
    }

    // Header.
    dot_->setActive(status->enabled);
    const QString title = t("lan.compute_sharing", "算力共享");
    const QString statusText = computeStatusText(status->enabled, int(online.size()));
    statusText_->setText(statusText);
    setLabelColor(statusText_, status->enabled ? semanticColors(this).textSecondary : semanticColors(this).textTertiary);
    titleBlock_->setToolTip(title + QLatin1Char('\n') + statusText);
    titleBlock_->setAccessibleName(t("lan.compute_title_semantics", "{title}，{status}",
        {{QStringLiteral("title"), title}, {QStringLiteral("status"), statusText}}));
    syncIcon_->setVisible(status->enabled);
    const bool showSearch = status->enabled && !online.isEmpty();
    searchRow_->setVisible(showSearch);
    searchCount_->setText(QString::number(matching.size()) + QLatin1Char('/') + QString::number(online.size()));
    placeSearch();

    // Nodes.
    clearLayout(nodes_);
    if (status->localNode)
        nodes_->addWidget(new ComputeNodeTile(*status->localNode, true, localLabel, compact));
    if (!online.isEmpty()) {
        for (const ComputeNodeInfo& node : matching)
            nodes_->addWidget(new ComputeNodeTile(node, false, nodeDisplayLabel(node, peers), compact));
        if (matching.isEmpty())
            nodes_->addWidget(noticeLine(QStringLiteral("search_off"),
                t("lan.compute_no_matching_nodes", "未找到匹配算力节点"),
                QStringLiteral("lan_compute_no_match")));
    } else if (status->enabled) {
        nodes_->addWidget(noticeLine(QStringLiteral("search"),
            t("lan.no_compute_nodes", "暂未发现其他算力节点"), QStringLiteral("lan_compute_no_nodes")));
    }

    // Pool.
    poolCaption_->setVisible(!status->modelPool.isEmpty());
    pool_->parentWidget()->setVisible(!status->modelPool.isEmpty());
    pool_->setPools(status->modelPool);
    fitScroll();
    QTimer::singleShot(0, this, [this] { fitScroll(); });
}

void ComputeStatusPanel::fitScroll()
{
    if (face_ != Face::content)
        return;
    scroll_->updateGeometry();
    emit contentChanged();
}

} // namespace tolvane
