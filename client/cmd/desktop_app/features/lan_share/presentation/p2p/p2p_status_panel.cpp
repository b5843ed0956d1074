/*
 * Shows the node's peer-to-peer status as a card that is rebuilt on each change, not updated in
 * place. Changes to the status, the workspace list or the watched space policy call
 * P2PStatusPanel::render(), which reads the current state from the scope, clears the column and
 * has buildContent() compose a new card. What must outlive a card is held by the panel: which
 * sections are open, and the relay panel, which is detached before clearing and moved into the
 * next card. A DhtSpaceTile toggles itself and reports by signal, so opening a space needs no
 * rebuild.
 */
#include "features/lan_share/presentation/p2p/p2p_status_panel.h"

#include "features/lan_share/domain/network_status_texts.h"

#include "features/lan_share/presentation/common/lan_looks.h"
#include "features/lan_share/presentation/p2p/p2p_panel_format.h"
#include "features/lan_share/presentation/policies/space_policy_controls.h"
#include "features/lan_share/presentation/relays/p2p_relay_endpoints_panel.h"
#include "features/lan_share/state/lan_share_providers.h"
#include "features/lan_share/state/p2p_policy_providers.h"

#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/workspace/active_space_providers.h"
#include "core/workspace/system_info_streams.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

// Gives back a function of the theme, not a fixed colour, so the caller can resolve it against
// whichever theme applies. The tone is captured by value because the function outlives this call.
// Neutral leaves the switch and uses the final return.
ColorFn toneColor(StatusTone tone)
{
    return [tone](const ThemeData& t) {
        switch (tone) {
        case StatusTone::success:
            return statusVisualOf(t).success;
        case StatusTone::error:
            return t.colorScheme.error;
        case StatusTone::neutral:
            break;
        }
        return statusVisualOf(t).neutral;
    };
}

// A header row that toggles its section on a click.
class ToggleRow : public QWidget {
public:
    // May stay empty; a click then does nothing.
    std::function<void()> onClick;

protected:
    // Accepting the left press makes this row the one that receives the matching release. Other
    // buttons stay unaccepted and go on to the parent widget.
    void mousePressEvent(QMouseEvent* event) override { event->setAccepted(event->button() == Qt::LeftButton); }
    // The click counts on release and only inside the row, so pressing, dragging off and letting
    // go cancels it.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
            onClick();
    }
};

// An empty valueColor falls back to the normal text colour; in buildContent() only the relay
// metric passes one. The key names the whole item, since the value label inside has the same
// object name in each metric.
QWidget* metricItem(const QString& glyph, const QString& label, const QString& value, ColorFn valueColor, const QString& key)
{
    auto* item = new QWidget;
    item->setObjectName(key);
    auto* row = rowLayout(item, {0, 0, 0, 0}, 4);
    row->addWidget(glyphLabel(glyph, 15, lanNeutralTone()));
    // The gap is the layout's, not a space after the label: the label stays tr()'s own text and
    // follows a language switch.
    row->addWidget(themedElidedLabel(label, 1, sizeLook(12, QFont::Normal, lanNeutralTone())));
    row->addSpacing(3);
    ElidedLabel* shown = themedElidedLabel(value, 1, sizeLook(12, QFont::DemiBold, valueColor ? valueColor : onSurface()));
    shown->setObjectName(QStringLiteral("p2p_metric_value"));
    row->addWidget(shown);
    return item;
}

QWidget* statusBadge(const P2PBadge& badge)
{
    const bool connected = badge.connected;
    auto* box = new TintedBox([connected](const ThemeData& t) {
        return TintedBox::Look{connected ? statusVisualOf(t).successSurface : statusVisualOf(t).neutralSurface, {}, 10};
    });
    box->setObjectName(QStringLiteral("p2p_status_badge"));
    // Margins of 8 on each side, the 6-pixel dot and the gap of 5 leave 144 - 16 - 6 - 5 = 117
    // pixels for the text, which is elided beyond that.
    box->setMaximumWidth(144);
    auto* row = rowLayout(box, {8, 2, 8, 2}, 5);
    const ColorFn color = [connected](const ThemeData& t) { return connected ? statusVisualOf(t).success : statusVisualOf(t).neutral; };
    // A radius of 3 on a 6 by 6 box makes the dot a full circle.
    auto* dot = new TintedBox(color, 3);
    dot->setFixedSize(6, 6);
    row->addWidget(dot);
    row->addWidget(themedElidedLabel(badge.text, 1, sizeLook(11, QFont::DemiBold, color), QStringLiteral("p2p_status_badge_text")));
    return box;
}

// Word and tone both come from one dhtCapabilityState() result, so text and colour can't disagree.
// The fill is the text colour with its alpha scaled by 0.10.
QWidget* capabilityBadge(const QString& label, bool allowed, bool effective)
{
    const DhtCapabilityState state = dhtCapabilityState(allowed, effective);
    const ColorFn color = toneColor(state.tone);
    auto* box = new TintedBox([color](const ThemeData& t) { return TintedBox::Look{scaledAlpha(color(t), 0.10), {}, 6}; });
    auto* row = rowLayout(box, {6, 2, 6, 2});
    row->addWidget(themedLabel(t("lan.dht.capability_badge", "{label}：{state}",
                                  {{QStringLiteral("label"), label}, {QStringLiteral("state"), state.word}}),
        sizeLook(11, QFont::Medium, color)));
    return box;
}

} // namespace

// Builds the details even when the tile starts collapsed, so toggling only changes their
// visibility. The space is read here and not kept: a changed status needs a new tile, which the
// panel's next render() makes.
DhtSpaceTile::DhtSpaceTile(const DHTSpaceOperationalStatus& space, const QString& spaceName, bool expanded,
    QWidget* parent)
    : QWidget(parent), expanded_(expanded)
{
    setObjectName(QStringLiteral("dht-operational-") + space.spaceId);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* card = new TintedBox([](const ThemeData& t) { return TintedBox::Look{scaledAlpha(t.colorScheme.surfaceContainerHighest, 0.30), {}, 10}; });
    outer->addWidget(card);
    auto* column = columnLayout(card, {10, 6, 10, 6}, 6);
    auto* head = new ToggleRow;
    head->setCursor(Qt::PointingHandCursor);
    auto* row = rowLayout(head, {0, 0, 0, 0}, 8);
    const bool healthy = dhtSpaceHealthy(space);
    row->addWidget(glyphLabel(healthy ? QStringLiteral("verified") : QStringLiteral("warning"), 18,
        healthy ? ColorFn([](const ThemeData& t) { return statusVisualOf(t).success; })
                : ColorFn([](const ThemeData& t) { return t.colorScheme.error; })), 0, Qt::AlignTop);
    auto* titles = columnLayout(1);
    titles->addWidget(themedElidedLabel(t("lan.dht.space_title", "Quelta共享网络 · {space}",
                                            {{QStringLiteral("space"), spaceName}}),
        1,
        sizeLook(12, QFont::DemiBold, onSurface())));
    // The summary's colour follows hasFailure(), while the icon above follows dhtSpaceHealthy();
    // the two are separate tests.
    const bool failing = space.hasFailure();
    titles->addWidget(themedElidedLabel(dhtSummary(space), 2,
        sizeLook(11, QFont::Normal, failing ? ColorFn([](const ThemeData& t) { return t.colorScheme.error; }) : lanNeutralTone()),
        QStringLiteral("dht_space_summary")));
    row->addLayout(titles, 1);
    QLabel* chevron = glyphLabel(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 18, lanNeutralTone());
    row->addWidget(chevron);
    column->addWidget(head);

    details_ = new QWidget;
    // The left margin of 26 is the header's 18-pixel icon plus its gap of 8, so the details start
    // under the titles.
    auto* detailColumn = columnLayout(details_, {26, 0, 0, 4}, 3);
    auto* badges = new QWidget;
    auto* flow = new FlowLayout(6, 4, badges);
    // Each badge takes the policy flag first and the effective flag second. Both are bool, so
    // swapping them would compile and show the wrong state.
    flow->addWidget(capabilityBadge(t("lan.dht.capability_network", "网络"), space.policyNetworkEnabled, space.networkEffective));
    flow->addWidget(capabilityBadge(t("lan.dht.capability_query", "查询"), space.policyQueryEnabled, space.queryEffective));
    flow->addWidget(capabilityBadge(t("lan.dht.capability_publish", "发布"), space.policyPublishEnabled, space.publishEffective));
    flow->addWidget(capabilityBadge(t("lan.dht.capability_republish", "重发布"), space.policyRepublishEnabled, space.republishEffective));
    detailColumn->addWidget(badges);
    // The labels share one column, as wide as the longest of them in the language shown.
    QList<QLabel*> labels;
    // 72 is the least width of the column: label hints of 48 and 60 still give 72, while 60 and 95
    // give 95 for every label.
    int labelWidth = 72;
    for (const DhtDiagnosticLine& line : dhtDiagnosticLines(space)) {
        // An error is one running text across the full width, so it stays out of the label list
        // and doesn't widen the column.
        if (line.error) {
            QLabel* text = themedLabel(t("lan.dht.error_line", "{label}：{value}",
                                            {{QStringLiteral("label"), line.label}, {QStringLiteral("value"), line.value}}),
                sizeLook(11, QFont::Normal, [](const ThemeData& t) { return t.colorScheme.error; }), QStringLiteral("dht_error_line"));
            detailColumn->addWidget(text);
            continue;
        }
        auto* lineRow = rowLayout(6);
        QLabel* label = themedLabel(line.label, sizeLook(11, QFont::Normal, lanNeutralTone()));
        labels.append(label);
        labelWidth = std::max(labelWidth, label->sizeHint().width());
        lineRow->addWidget(label, 0, Qt::AlignTop);
        QLabel* value = themedLabel(line.value, sizeLook(11, QFont::Normal, onSurface()), QStringLiteral("dht_line_value"));
        // Lets the reader mark a value with the mouse and copy it.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lineRow->addWidget(value, 1);
        detailColumn->addLayout(lineRow);
    }
    // Done only after the loop, since the last line may hold the widest label.
    for (QLabel* label : labels)
        label->setFixedWidth(labelWidth);
    details_->setVisible(expanded_);
    column->addWidget(details_);
    // setExpanded() has already flipped expanded_ when the chevron is chosen, so the icon shows
    // the new state.
    head->onClick = [this, chevron] {
        setExpanded(!expanded_);
        chevron->setPixmap(glyphPixmap(expanded_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 18,
            statusVisual(this).neutral, devicePixelRatioF()));
    };
}

// An unchanged value returns before the signal, so listeners hear only real changes. State and
// visibility are set first, so a slot that calls expanded() gets the new value.
void DhtSpaceTile::setExpanded(bool expanded)
{
    if (expanded == expanded_)
        return;
    expanded_ = expanded;
    details_->setVisible(expanded);
    emit expandedChanged(expanded);
}

// render() uses column_ and relays_, so both are set before any listener is registered. The
// closing render() shows a status that is already there without waiting for a change.
P2PStatusPanel::P2PStatusPanel(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("p2p_status_panel"));
    column_ = columnLayout(this, {16, 8, 16, 8});
    // Made without a parent, so the panel has to look after it by hand until a card takes it in.
    relays_ = new P2PRelayEndpointsPanel(scope_);
    relays_->hide();
    watchingStatus_ = scope_.listen(p2pStatusProvider, this, [this] { render(); });
    // The spaces' names, which the shared-network rows show, may come after the status.
    watchingSpaces_ = scope_.listen(workspaceListProvider, this, [this] { render(); });
    render();
}

P2PStatusPanel::~P2PStatusPanel()
{
    // Inside a card the relay panel is deleted along with the panel's children. While no card is
    // shown it has no parent, and Qt would not delete it.
    if (!relays_->parent())
        delete relays_;
}

// The card composes its texts from parts; a new language builds it again.
void P2PStatusPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // An empty panel has no composed text to renew, so it is left alone.
    if (event->type() == QEvent::LanguageChange && content_)
        render();
}

// Goes through a full rebuild because the peer id and the space tiles are created only while the
// section is open. The flag is set first, as buildContent() reads it.
void P2PStatusPanel::setAdvancedExpanded(bool expanded)
{
    advancedExpanded_ = expanded;
    render();
}

// Clears first and decides afterwards, so both outcomes start from an empty column, and both emit
// contentChanged(). It reads all state afresh, so it doesn't matter which listener called it.
void P2PStatusPanel::render()
{
    // The relay panel keeps its own state; it is lent to each new card.
    relays_->setParent(nullptr);
    relays_->hide();
    // The relay panel must be detached by now, or it would go away with the old card.
    clearLayout(column_);
    // Reset together with the clearing, because isShowingContent() and changeEvent() take a
    // non-null pointer to mean that a card is there.
    content_ = nullptr;
    const AsyncValue<P2PStatus>& state = scope_.read(p2pStatusProvider).state();
    // Loading or failed counts as no status, even if an earlier value is still held. The policy in
    // buildContent() is treated differently: its last value stays in use.
    const P2PStatus* status = state.isLoading() || state.hasError() ? nullptr : state.valueOrNull();
    // A stopped node still gets a card when it reports at least one DHT space; with none, the
    // panel empties.
    if (!status || (!status->isRunning && status->dhtSpaces.isEmpty())) {
        // Nothing at all, not even the margins.
        column_->setContentsMargins(0, 0, 0, 0);
        emit contentChanged();
        return;
    }
    // Puts back the margins that an earlier empty render set to zero.
    column_->setContentsMargins(16, 8, 16, 8);
    const QString spaceId = scope_.read(activeSpaceIdProvider);
    // watchedSpace_ starts unset, which differs from every id, an empty one included, so the first
    // card always subscribes. Later renders for the same space keep that subscription; a different
    // id replaces it.
    if (!watchedSpace_ || *watchedSpace_ != spaceId) {
        watchedSpace_ = spaceId;
        watchingPolicy_ = scope_.listen(p2pSpacePolicyProvider(spaceId), this, [this] { render(); });
    }
    content_ = buildContent(*status);
    column_->addWidget(content_);
    // The stretch takes up spare height, so the card stays at the top instead of being pulled
    // tall.
    column_->addStretch();
    emit contentChanged();
}

// Expects relays_ to be detached already and returns a card without a parent; render() hands it
// over by adding it to column_. Parts without data are left out, not hidden.
QWidget* P2PStatusPanel::buildContent(const P2PStatus& status)
{
    auto* card = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surface, {t.colorScheme.outlineVariant, 1}, 12};
    });
    card->setObjectName(QStringLiteral("p2p_status_card"));
    auto* column = columnLayout(card, {14, 10, 14, 12}, 8);

    auto* header = rowLayout(8);
    header->addWidget(glyphLabel(QStringLiteral("hub"), 18, [](const ThemeData& t) { return statusVisualOf(t).info; }));
    header->addWidget(themedElidedLabel(t("lan.p2p_network", "Quelta共享网络"), 1,
                          sizeLook(14, QFont::DemiBold, onSurface()), QStringLiteral("p2p_status_panel_title")),
        1);
    header->addWidget(statusBadge(p2pStatusBadge(status)));
    column->addLayout(header);

    auto* metrics = new QWidget;
    auto* flow = new FlowLayout(16, 6, metrics);
    flow->addWidget(metricItem(QStringLiteral("people"), t("lan.connected", "已连接"),
        t("lan.node_count_value", "{count}", {{QStringLiteral("count"), QString::number(status.connectedPeers)}}),
        {}, QStringLiteral("p2p_metric_peers")));
    flow->addWidget(metricItem(QStringLiteral("router"), t("lan.routing_table", "路由表"),
        t("lan.routing_entries", "{count}", {{QStringLiteral("count"), QString::number(status.routingTableSize)}}),
        {}, QStringLiteral("p2p_metric_routing")));
    flow->addWidget(metricItem(QStringLiteral("bluetooth_connected"), t("lan.relay", "中继"),
        relayStatusText(status), toneColor(p2pRelayTone(status)), QStringLiteral("p2p_metric_relay")));
    // Needs a positive limit as well as an enabled relay, so a text like "0 / 0" can't appear; 3
    // active circuits of 16 read "3 / 16".
    if (status.relayEnabled && status.relayMaxReservations > 0)
        flow->addWidget(metricItem(QStringLiteral("cable"), t("lan.relay_circuits", "辅助连接"),
            QString::number(status.relayActiveCircuits) + QStringLiteral(" / ") + QString::number(status.relayMaxReservations),
            {}, QStringLiteral("p2p_metric_circuits")));
    flow->addWidget(metricItem(QStringLiteral("upload"), t("lan.send", "发送"),
        p2pFormatBytes(status.bytesSent), {}, QStringLiteral("p2p_metric_sent")));
    flow->addWidget(metricItem(QStringLiteral("download"), t("lan.receive", "接收"),
        p2pFormatBytes(status.bytesReceived), {}, QStringLiteral("p2p_metric_received")));
    column->addWidget(metrics);

    // Either one is enough to offer the section, so the peer id is tested again inside: spaces may
    // be listed while the id is empty.
    if (!status.peerId.isEmpty() || !status.dhtSpaces.isEmpty()) {
        auto* section = new QWidget;
        section->setObjectName(QStringLiteral("p2p-advanced-diagnostics"));
        auto* sectionColumn = columnLayout(section, {0, 0, 0, 0}, 6);
        auto* head = new ToggleRow;
        head->setCursor(Qt::PointingHandCursor);
        auto* headRow = rowLayout(head, {0, 4, 0, 4});
        auto* titles = columnLayout(1);
        titles->addWidget(themedLabel(t("lan.advanced_network_diagnostics", "高级网络诊断"),
            sizeLook(12, QFont::DemiBold, onSurface())));
        titles->addWidget(themedLabel(t("lan.advanced_network_diagnostics.desc",
                                          "仅排查连接问题时需要，普通使用无需关注。"),
            sizeLook(11, QFont::Normal, lanNeutralTone())));
        headRow->addLayout(titles, 1);
        headRow->addWidget(glyphLabel(advancedExpanded_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 18, lanNeutralTone()));
        head->onClick = [this] { setAdvancedExpanded(!advancedExpanded_); };
        sectionColumn->addWidget(head);
        if (advancedExpanded_) {
            if (!status.peerId.isEmpty()) {
                ElidedLabel* id = themedElidedLabel(t("lan.p2p_peer_id", "本机共享标识：{id}",
                                                        {{QStringLiteral("id"), status.peerId}}),
                    1, [](const ThemeData& t) { return TextLook{lanMonospaceFont(11), statusVisualOf(t).neutral}; },
                    QStringLiteral("p2p_peer_id"));
                sectionColumn->addWidget(id);
            }
            for (const DHTSpaceOperationalStatus& space : status.dhtSpaces) {
                // Looked up on each build: the own space's name follows the language.
                auto* tile = new DhtSpaceTile(space, spaceNameOf(scope_.read(workspaceListProvider), space.spaceId),
                    expandedSpaces_.contains(space.spaceId));
                // Copied, because the loop's reference is gone by the time the slot runs.
                const QString id = space.spaceId;
                // Remembers the choice for the next rebuild; the tile has already changed itself,
                // so no render() is needed. An id stays in the set when its space drops out of the
                // status, so a space left open comes back open.
                connect(tile, &DhtSpaceTile::expandedChanged, this, [this, id](bool expanded) {
                    if (expanded)
                        expandedSpaces_.insert(id);
                    else
                        expandedSpaces_.remove(id);
                    emit contentChanged();
                });
                sectionColumn->addWidget(tile);
            }
        }
        column->addWidget(section);
    }

    const QString spaceId = scope_.read(activeSpaceIdProvider);
    const AsyncValue<P2PSpacePolicy>& policy = scope_.read(p2pSpacePolicyProvider(spaceId)).state();
    // A held value wins over loading and error: the bar and the failure text appear only when
    // there is no value, so a reload doesn't take the switches away.
    if (policy.isLoading() && !policy.hasValue()) {
        auto* bar = new TintedBox([](const ThemeData& t) { return t.colorScheme.primary; }, 1);
        bar->setObjectName(QStringLiteral("p2p_policy_loading"));
        bar->setFixedHeight(2);
        column->addWidget(bar);
    } else if (policy.hasError() && !policy.hasValue()) {
        column->addWidget(themedElidedLabel(t("lan.p2p_policy_load_failed", "读取共享网络设置失败"), 2,
            sizeLook(12, QFont::Normal, [](const ThemeData& t) { return t.colorScheme.error; }),
            QStringLiteral("p2p_policy_load_failed")));
    } else if (const P2PSpacePolicy* loaded = policy.valueOrNull()) {
        column->addWidget(new SpacePolicyControls(scope_, spaceId, *loaded));
    }
    relays_->show();
    // Adding it to the card's layout makes the card its parent, which is why render() has to
    // detach it before the next clearing.
    column->addWidget(relays_);
    return card;
}

} // namespace tolvane
