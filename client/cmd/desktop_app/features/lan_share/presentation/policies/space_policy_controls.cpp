/*
 * Edits sharing policies of a space through switches: two for its P2P policy and one for each LAN
 * capability. Both widgets follow the same path: a click puts the switch back, a coroutine sends a
 * changed copy of the whole policy to the service, and the policy's provider is then refreshed
 * whether or not the save went through. A switch therefore shows what is stored and not what was
 * asked for. The capability panel listens to its provider and builds its content anew on each
 * change, while the P2P controls are built once from the policy they are given.
 */
#include "features/lan_share/presentation/policies/space_policy_controls.h"

#include "features/lan_share/presentation/common/lan_looks.h"
#include "features/lan_share/state/p2p_policy_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/workspace/active_space_providers.h"
#include "core/workspace/system_info_streams.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvane {

namespace {

// Upper bound of an item's width, both for the grid and for an item widened to fit its name.
constexpr double kCapabilityItemMaxWidth = 240;

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("SpacePolicyControls"));
    return logger;
}

// One switch of the capability panel: the flag it stands for, the translation key with its
// fallback text, the glyph's name, and the object name of the switch.
struct CapabilityRow {
    SpaceCapability capability;
    const char* labelKey;
    const char* label;
    const char* glyph;
    const char* key;
};

// The panel draws its switches from this table in this order, so a capability gets a switch by
// getting a row here. The last column becomes the widget's object name and has to stay unique.
const CapabilityRow kCapabilities[] = {
    {SpaceCapability::lan, "lan.capability.channel", "LAN 通道", "lan", "lan_space_policy_lan_switch"},
    {SpaceCapability::p2p, "lan.capability.p2p", "共享网络", "hub", "lan_space_policy_p2p_switch"},
    {SpaceCapability::fileShare, "lan.capability.file_sharing", "文件共享", "folder_shared", "lan_space_policy_file_share_switch"},
    {SpaceCapability::computeShare, "lan.capability.compute", "模型算力", "memory", "lan_space_policy_compute_switch"},
    {SpaceCapability::kbSearch, "lan.capability.kb_search", "知识检索", "search", "lan_space_policy_kb_search_switch"},
    {SpaceCapability::analysisAssetSync, "lan.capability.analysis_asset_sync", "分析资产同步", "sync", "lan_space_policy_analysis_sync_switch"},
};

QString updateFailedText(const QString& error)
{
    return t("lan.space_capability_update_failed", "更新 Space 能力开关失败: {error}",
        {{QStringLiteral("error"), error}});
}

} // namespace

SpacePolicyControls::SpacePolicyControls(ProviderContainer& scope, const QString& spaceId, const P2PSpacePolicy& policy,
    QWidget* parent)
    : QWidget(parent), scope_(scope), spaceId_(spaceId), policy_(policy)
{
    setObjectName(QStringLiteral("p2p_space_policy_controls"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* box = new TintedBox([](const ThemeData& t) { return TintedBox::Look{scaledAlpha(t.colorScheme.surfaceContainerHighest, 0.35), {}, 10}; });
    outer->addWidget(box);
    auto* flow = new FlowLayout(16, 6, box);
    flow->setContentsMargins(12, 8, 12, 8);
    auto* idBox = new QWidget;
    auto* idRow = rowLayout(idBox, {0, 0, 0, 0}, 6);
    const ColorFn neutral = [](const ThemeData& t) { return statusVisualOf(t).neutral; };
    idRow->addWidget(glyphLabel(QStringLiteral("workspaces"), 16, neutral));
    idRow->addWidget(themedElidedLabel(spaceId, 1, [neutral](const ThemeData& t) { return TextLook{lanMonospaceFont(10), neutral(t)}; },
        QStringLiteral("p2p_space_policy_space")));
    flow->addWidget(idBox);
    // The last argument is handed on to change() and picks the field the switch edits: true for
    // publishing, false for remote access.
    auto addSwitch = [this, flow](const QString& label, bool value, const QString& key, bool publish) {
        auto* item = new QWidget;
        auto* row = rowLayout(item, {0, 0, 0, 0}, 8);
        row->addWidget(themedLabel(label, sizeLook(12, QFont::Normal, onSurface())));
        auto* toggle = new AppSwitch;
        toggle->setObjectName(key);
        toggle->setAccessibleName(label);
        toggle->setChecked(value);
        connect(toggle, &AppSwitch::clicked, this, [this, toggle, publish](bool checked) {
            // By the time of the click the switch has already moved, and checked is its new state.
            // It is moved back so that it does not claim a change the service has not yet stored.
            toggle->setChecked(!checked);
            launchGuarded(change(publish, checked));
        });
        row->addWidget(toggle);
        flow->addWidget(item);
    };
    addSwitch(t("lan.dht_publish", "发布到共享网络"), policy.publishEnabled,
        QStringLiteral("p2p_space_publish_switch"), true);
    addSwitch(t("lan.remote_access", "允许远程访问"), policy.remoteAccessEnabled,
        QStringLiteral("p2p_space_remote_access_switch"), false);
}

// Saves the policy with one field changed. The widget may be gone by the time the service answers,
// so what is needed after co_await is held in locals of the coroutine; code added below it must
// not touch members.
QCoro::Task<void> SpacePolicyControls::change(bool publishSwitch, bool value)
{
    ProviderContainer* scope = &scope_;
    const QString spaceId = scope->read(activeSpaceIdProvider);
    // The service takes a whole policy, so the change is made on a copy of the one held: the other
    // switch's value goes along as it was, and policy_ itself is not altered.
    P2PSpacePolicy changed = policy_;
    (publishSwitch ? changed.publishEnabled : changed.remoteAccessEnabled) = value;
    const P2PSpacePolicyGrpcService* service = scope->read(p2pSpacePolicyServiceProvider);
    try {
        co_await service->setPolicy(changed);
    } catch (...) {
        // current_exception() holds the failure only inside the handler, so the message is made
        // here, once for both the log and the user.
        const QString message = publicErrorMessage(std::current_exception());
        log().w(QStringLiteral("p2p policy save failed: ") + message);
        scope->read(appFeedbackProvider).error(message);
    }
    // Read back either way, so the switches show what is stored.
    scope->read(p2pSpacePolicyProvider(spaceId)).refresh();
}

// Splits the width into columns with gaps of 8 and caps the result at 240. At 960 it gives six
// columns of (960 - 40) / 6, about 153; at 560 two of 276, cut to 240; at 200 one of 200. A width
// that is not finite counts as 640. The lower bound of 0 keeps a negative width from coming out.
CapabilityGrid capabilityGrid(double width)
{
    const double w = std::isfinite(width) ? width : 640;
    const int columns = w >= 960 ? 6 : w >= 560 ? 2 : 1;
    return {columns, std::clamp((w - (columns - 1) * 8) / columns, 0.0, kCapabilityItemMaxWidth)};
}

SpaceCapabilityPolicyPanel::SpaceCapabilityPolicyPanel(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("lan_space_capability_panel"));
    auto* outer = columnLayout(this, {16, 8, 16, 8});
    auto* card = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surface, {t.colorScheme.outlineVariant, 1}, 12};
    });
    outer->addWidget(card);
    outer->addStretch();
    // render() fills body_, so the layout has to be there before the first call.
    body_ = columnLayout(card, {14, 10, 14, 12}, 8);
    render();
}

SpaceCapabilityPolicyPanel::~SpaceCapabilityPolicyPanel() = default;

double SpaceCapabilityPolicyPanel::availableWidth() const
{
    // The page's and the card's margins; before the first layout the width is not known yet.
    constexpr int kMargins = 2 * 16 + 2 * 14;
    // The margins come to 60, so a panel 1020 wide leaves 960, the first width with six columns.
    // At 60 or less the answer is infinity, which capabilityGrid() takes as its default width.
    return width() > kMargins ? double(width() - kMargins) : std::numeric_limits<double>::infinity();
}

void SpaceCapabilityPolicyPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitItems();
}

// Sets the item widths for the present room without rebuilding them, so a resize leaves the
// switches as they are. After a loading or error render items_ is empty and nothing happens.
void SpaceCapabilityPolicyPanel::fitItems()
{
    const CapabilityGrid grid = capabilityGrid(availableWidth());
    // An unknown width is infinite and cannot bound an item, so the widest item stands in for it.
    const double room = std::isfinite(availableWidth()) ? availableWidth() : kCapabilityItemMaxWidth;
    for (const auto& [item, line] : std::as_const(items_)) {
        // A name longer in another language widens its item, up to the widest item of the grid,
        // instead of being cut.
        const int needed = int(std::min({double(line->sizeHint().width()), kCapabilityItemMaxWidth, room}));
        // The grid's width is the least an item gets. With 960 of room that is 153: a line that
        // wants 190 gets 190, and one that wants 300 gets 240.
        item->setFixedWidth(std::max(int(grid.itemWidth), needed));
    }
}

// Builds the panel's content from nothing for the active space. It is also the listener of that
// space's policy, so a refresh after a save ends up here.
void SpaceCapabilityPolicyPanel::render()
{
    const QString spaceId = scope_.read(activeSpaceIdProvider);
    // The subscription is renewed only when the space differs from the one watched, not at each
    // render that it triggers itself. The optional keeps "nothing watched yet" apart from an empty
    // id, so the first call subscribes in either case.
    if (!watchedSpace_ || spaceId != *watchedSpace_) {
        watchedSpace_ = spaceId;
        watchingPolicy_ = scope_.listen(spacePolicyProvider(spaceId), this, [this] { render(); });
    }
    clearLayout(body_);
    // The list points at the items just cleared from the body. It must be emptied with them, or a
    // resize during loading would walk over old pointers in fitItems().
    items_.clear();
    const AsyncValue<SpaceCapabilityPolicy>& state = scope_.read(spacePolicyProvider(spaceId)).state();
    // The bar stands only while there is no value. During the refresh after a save the old value
    // is still held, so the switches stay in place.
    if (state.isLoading() && !state.hasValue()) {
        auto* bar = new TintedBox([](const ThemeData& t) { return t.colorScheme.primary; }, 1);
        bar->setObjectName(QStringLiteral("lan_space_capability_loading"));
        bar->setFixedHeight(2);
        body_->addWidget(bar);
        return;
    }
    // An error takes the panel only when no value was ever loaded; a refresh that fails leaves the
    // last known switches up.
    if (state.hasError() && !state.hasValue()) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("lan_space_capability_error"));
        auto* line = rowLayout(row, {0, 0, 0, 0});
        const ColorFn error = [](const ThemeData& t) { return t.colorScheme.error; };
        line->addWidget(glyphLabel(QStringLiteral("error_outline"), 18, error));
        line->addWidget(themedElidedLabel(t("lan.space_capability_load_failed", "Space 能力开关加载失败: {error}",
                                              {{QStringLiteral("error"), publicErrorMessage(state.error())}}),
                            2, sizeLook(12, QFont::Normal, error), QStringLiteral("lan_space_capability_error_text")),
            1);
        body_->addWidget(row);
        return;
    }
    const SpaceCapabilityPolicy policy = state.value();
    // The id serves as the name when the space is not in the workspace list.
    QString workspaceName = spaceId;
    for (const WorkspaceItem& item : scope_.read(workspaceListProvider)) {
        if (item.spaceId == spaceId) {
            workspaceName = item.name();
            break;
        }
    }
    auto* header = rowLayout(8);
    header->addWidget(glyphLabel(QStringLiteral("tune"), 18, [](const ThemeData& t) { return t.colorScheme.primary; }));
    header->addWidget(themedElidedLabel(t("lan.space_capability.title", "Space 能力开关"), 1,
                          sizeLook(14, QFont::DemiBold, onSurface())),
        1);
    header->addWidget(themedElidedLabel(workspaceName, 1, sizeLook(12, QFont::Normal, onSurfaceVariant()),
        QStringLiteral("lan_space_capability_workspace")));
    body_->addLayout(header);
    body_->addWidget(themedElidedLabel(t("lan.space_capability.description", "按当前 Space 分别开启或关闭各项 LAN 共享能力。"),
        2, sizeLook(12, QFont::Normal, onSurfaceVariant())));

    auto* items = new QWidget;
    auto* flow = new FlowLayout(8, 8, items);
    for (const CapabilityRow& row : kCapabilities) {
        const bool on = policy.flag(row.capability);
        const QString label = t(row.labelKey, row.label);
        // The state is captured by value, since the look is asked for again on theme changes, long
        // after this loop. It needs no update: a changed policy rebuilds the item.
        auto* item = new TintedBox([on](const ThemeData& t) {
            // A theme may leave primaryContainer unset; its plain primary colour is then used for
            // the tint.
            const QColor container = t.colorScheme.primaryContainer.isValid() ? t.colorScheme.primaryContainer : t.colorScheme.primary;
            return on ? TintedBox::Look{scaledAlpha(container, 0.35), {scaledAlpha(t.colorScheme.primary, 0.45), 1}, 10}
                      : TintedBox::Look{scaledAlpha(t.colorScheme.surfaceContainerHighest, 0.45),
                            {scaledAlpha(t.colorScheme.outlineVariant, 0.5), 1}, 10};
        });
        item->setToolTip(label);
        auto* line = rowLayout(item, {10, 6, 8, 6}, 8);
        line->addWidget(glyphLabel(QString::fromLatin1(row.glyph), 18, [on](const ThemeData& t) {
            return on ? t.colorScheme.primary : t.colorScheme.onSurfaceVariant;
        }));
        line->addWidget(themedElidedLabel(label, 1, sizeLook(12, QFont::Medium, onSurface())), 1);
        auto* toggle = new AppSwitch;
        toggle->setObjectName(QString::fromLatin1(row.key));
        toggle->setAccessibleName(label);
        toggle->setChecked(on);
        const SpaceCapability capability = row.capability;
        connect(toggle, &AppSwitch::clicked, this, [this, toggle, capability](bool checked) {
            // Moved back to the stored state, as in the P2P controls. The switch that shows the
            // new state is the one render() builds after the refresh.
            toggle->setChecked(!checked);
            launchGuarded(savePolicy(capability, checked));
        });
        line->addWidget(toggle);
        // The item and its row are kept together because fitItems() measures the row and sets the
        // width on the item.
        items_.append({item, line});
        flow->addWidget(item);
    }
    // New items have no width yet, and rebuilding does not by itself resize the panel, so
    // resizeEvent() cannot be relied on to fit them.
    fitItems();
    body_->addWidget(items);
}

// Saves the active space's policy with one capability set to value. As in change(), only locals
// are used after co_await, since the panel can be destroyed meanwhile. The space id is read once
// at the start, so the refresh goes to the space that was saved even if another has become active.
QCoro::Task<void> SpaceCapabilityPolicyPanel::savePolicy(SpaceCapability capability, bool value)
{
    ProviderContainer* scope = &scope_;
    const QString spaceId = scope->read(activeSpaceIdProvider);
    const SpaceCapabilityPolicy* shown = scope->read(spacePolicyProvider(spaceId)).state().valueOrNull();
    // Without a loaded policy there is nothing to base the change on; saving would overwrite the
    // other flags with guesses.
    if (!shown)
        co_return;
    // Made before co_await, because shown points into the provider's state, which may be replaced
    // while the call is under way.
    const SpaceCapabilityPolicy changed = shown->withFlag(capability, value);
    const SpacePolicyGrpcService* service = scope->read(spacePolicyServiceProvider);
    // Carries the failure out of the handler, so that both outcomes pass through the refresh first
    // and the message is chosen after it.
    std::optional<QString> failure;
    try {
        co_await service->setPolicy(changed);
    } catch (...) {
        failure = publicErrorMessage(std::current_exception());
    }
    scope->read(spacePolicyProvider(spaceId)).refresh();
    if (failure)
        scope->read(appFeedbackProvider).error(updateFailedText(*failure));
    else
        scope->read(appFeedbackProvider).success(t("lan.space_capability_updated", "已更新当前 Space 的能力开关"));
}

} // namespace tolvane
