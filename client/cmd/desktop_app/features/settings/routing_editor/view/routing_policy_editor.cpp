/*
 * Builds the routing policy card once and shows or hides its parts by the phase of the editor's
 * state. Mode and target choices go to the controller, whose new state comes back through the
 * bindings; refresh and save start guarded coroutines. The card listens to the editor provider for
 * as long as it exists, because that provider lives only while watched. The scope is followed
 * separately, since the scope line and the refresh button read it directly.
 */
#include "features/settings/routing_editor/view/routing_policy_editor.h"

#include "features/settings/page_parts/settings_page_parts.h"
#include "features/settings/routing_editor/state/routing_editor_providers.h"
#include "features/settings/routing_editor/view/routing_targets.h"
#include "features/settings/routing_editor/view/routing_texts.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/binding/bound_part.h"
#include "core/workspace/capability_routing_scope_provider.h"
#include "core/workspace/system_info_streams.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

namespace cap = brivanta::facade::capability;

constexpr int kProgressHeight = 4;

} // namespace

RoutingPolicyEditor::RoutingPolicyEditor(ProviderContainer& scope, QWidget* parent)
    : QFrame(parent), scope_(scope), builtScope_(scope.read(capabilityRoutingScopeProvider))
{
    setProperty("role", QStringLiteral("card"));
    setObjectName(QStringLiteral("routing_policy_card"));
    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(10);
    // The editor lives while the card watches it.
    editorWatch_ = scope_.listen(routingEditorProvider, this, [] {});
    // Joins two sources, so a part bound to it is evaluated again when either the editor's state
    // or the scope changes.
    const Follow editor{Follow(scope_, routingEditorProvider), Follow(scope_, capabilityRoutingScopeProvider)};

    body->addWidget(settingsCardTitle(t("settings.routing.title", "当前空间的模型使用方式")));
    // Names arrive after the ids and change on their own; the scope line follows them too.
    QLabel* scopeLine = settingsMutedText(QString(), true);
    scopeLine->setObjectName(QStringLiteral("routing_policy_scope"));
    bindShown(scopeLine, editor, [this] { return scope_.read(capabilityRoutingScopeProvider).has_value(); });
    bindText(scopeLine, {editor, Follow(scope_, authStatusProvider), Follow(scope_, workspaceListProvider)},
        [this] { return scopeName(); });
    body->addWidget(scopeLine);
    body->addWidget(settingsMutedText(t("settings.routing.authorization",
        "此设置限制模型和分析处理；数据外发、费用与共享授权仍需单独满足。普通文件操作保留原有权限。")));

    QLabel* current = settingsBodyText(QString());
    // Depends on the policy and not on the phase: the line stays during a save and in review,
    // where it shows the freshly read mode, and goes while loading or after a failed load, whose
    // states carry no policy.
    bindShown(current, editor, [this] { return state().configuration.has_value(); });
    bindText(current, editor, [this] {
        // One template holds both translated texts, so that a language switch rewrites the line.
        return state().configuration ? tolvane::tr(QStringLiteral("settings.routing.current_line"), QStringLiteral("{current}：{mode}"),
                                           {{QStringLiteral("current"), t("settings.routing.current", "当前生效")},
                                               {QStringLiteral("mode"), routingModeLabel(state().configuration->mode)}})
                                     : QString();
    });
    body->addWidget(current);

    auto* progress = new QProgressBar;
    progress->setObjectName(QStringLiteral("routing_policy_progress"));
    // Equal minimum and maximum turn the bar into a busy indicator, as the calls report no
    // progress.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedHeight(kProgressHeight);
    bindShown(progress, editor, [this] { return state().phase == RoutingPhase::loading || state().phase == RoutingPhase::saving; });
    body->addWidget(progress);

    QLabel* unavailable = settingsMutedText(t("settings.routing.scope_required", "请等待账户与空间就绪后再配置。"));
    bindShown(unavailable, editor, [this] { return state().phase == RoutingPhase::unavailable; });
    body->addWidget(unavailable);
    QLabel* failed = settingsErrorText(t("settings.routing.load_failed", "无法确认当前策略，请刷新后重试。"));
    bindShown(failed, editor, [this] { return state().phase == RoutingPhase::failed; });
    body->addWidget(failed);
    body->addWidget(buildReview());
    body->addWidget(buildMode());
    body->addLayout(buildButtons());
}

const RoutingEditorState& RoutingPolicyEditor::state() const
{
    return scope_.read(routingEditorProvider).state();
}

// Shown only in review, where the mode box and the save button are disabled. Accepting takes over
// the policy already read without another call; refresh also leaves this phase, but by loading
// again.
QWidget* RoutingPolicyEditor::buildReview()
{
    auto* review = new QWidget;
    auto* column = columnLayout(review, {0, 0, 0, 0}, 10);
    column->addWidget(settingsErrorText(t("settings.routing.review_required",
        "保存未确认成功，已读取最新配置。请核对并采用当前配置后重新编辑，不会自动重试。")));
    auto* accept = appButton(ButtonVariant::text,
        t("settings.routing.accept_current", "采用当前配置并重新编辑"), QStringLiteral("routing_policy_review"));
    connect(accept, &QPushButton::clicked, this, [this] { scope_.read(routingEditorProvider).acceptCurrent(); });
    auto* line = new QHBoxLayout;
    line->addWidget(accept);
    line->addStretch(1);
    column->addLayout(line);
    bindShown(review, Follow(scope_, routingEditorProvider), [this] { return state().phase == RoutingPhase::review; });
    return review;
}

QWidget* RoutingPolicyEditor::buildMode()
{
    const Follow editor(scope_, routingEditorProvider);
    // Enables the inputs in the ready phase alone. During a save or a review they still show the
    // draft but cannot change it, matching the controller, which ignores edits in those phases.
    const auto ready = [this] { return state().phase == RoutingPhase::ready; };
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 10);
    // Loading, failed and unavailable states have no mode, so the whole draft part is hidden in
    // them.
    bindShown(box, editor, [this] { return state().mode.has_value(); });
    column->addWidget(settingsBodyText(t("settings.routing.draft", "使用方式（保存后生效）")));
    auto* mode = new QComboBox;
    mode->setObjectName(QStringLiteral("routing_policy_mode"));
    mode->setAccessibleName(t("settings.routing.draft", "使用方式（保存后生效）"));
    // Entries are added in the order of knownRoutingModes, and the binding below relies on that: a
    // position in the array is also the index in the box.
    for (RoutingMode known : knownRoutingModes) {
        mode->addItem(routingModeLabel(known), static_cast<int>(known));
    }
    // A mode this version does not know shows no entry.
    bindValue(mode, editor, [this] {
            const std::optional<RoutingMode> chosen = state().mode;
            // An absent mode and an unknown one both end at end() and give -1.
            // ROUTING_MODE_AUTOMATIC stands third in the array and gives 2.
            const auto known = chosen ? std::find(knownRoutingModes.begin(), knownRoutingModes.end(), *chosen) : knownRoutingModes.end();
            return known == knownRoutingModes.end() ? -1 : int(known - knownRoutingModes.begin());
        },
        &QComboBox::setCurrentIndex, &QComboBox::currentIndex);
    bindEnabled(mode, editor, ready);
    // activated reports choices by the user only, so the index set by the binding does not count
    // as an edit.
    connect(mode, &QComboBox::activated, this, [this, mode](int index) {
        if (index < 0) {
            return;
        }
        // The enum value travels as an int in the item data, since the index itself is a position
        // and not a mode.
        scope_.read(routingEditorProvider).selectMode(static_cast<RoutingMode>(mode->itemData(index).toInt()));
    });
    column->addWidget(mode);
    QLabel* description = settingsMutedText(QString(), true);
    bindText(description, editor, [this] { return state().mode ? routingModeDescription(*state().mode) : QString(); });
    column->addWidget(description);

    auto* targets = new QWidget;
    auto* targetsColumn = columnLayout(targets, {0, 0, 0, 0}, 10);
    // Targets stay in view in any mode as long as the draft holds some, because selectMode()
    // leaves them untouched: going from pinned cloud to local only with one target keeps the rows,
    // with none it hides them.
    bindShown(targets, editor, [this] {
        return state().mode && (*state().mode == cap::ROUTING_MODE_PINNED_CLOUD || !state().targets.isEmpty());
    });
    targetsColumn->addWidget(settingsMutedText(t("settings.routing.catalog_facts",
        "下列为本地配置与验证状态，不代表模型正在运行、网络已连接或本次任务可调度。"), true));
    auto* rows = new RoutingTargets([this](WorkerType capability, const std::optional<RoutingTarget>& target) {
        scope_.read(routingEditorProvider).selectTarget(capability, target);
    });
    // Targets, candidates and the enabled flag are handed over as one value, so the rows are never
    // set from a mix of old and new state.
    bindValue(rows, editor, [this, ready] { return RoutingTargets::Inputs{state().targets, state().candidates, ready()}; },
        &RoutingTargets::setInputs);
    targetsColumn->addWidget(rows);
    column->addWidget(targets);
    return box;
}

QLayout* RoutingPolicyEditor::buildButtons()
{
    const Follow editor{Follow(scope_, routingEditorProvider), Follow(scope_, capabilityRoutingScopeProvider)};
    auto* buttons = rowLayout(8);
    buttons->addStretch(1);
    auto* refresh = appButton(ButtonVariant::outlined, t("common.refresh", "刷新"), QStringLiteral("routing_policy_refresh"));
    // Possible in the ready, failed and review phases when there is a scope. In the ready and
    // review phases a refresh discards unsaved edits, because reload() starts from an empty
    // loading state.
    bindEnabled(refresh, editor, [this] {
        return scope_.read(capabilityRoutingScopeProvider) && state().phase != RoutingPhase::loading
            && state().phase != RoutingPhase::saving;
    });
    connect(refresh, &QPushButton::clicked, this, [this] { launchGuarded(scope_.read(routingEditorProvider).reload()); });
    auto* saveButton = appButton(ButtonVariant::filled, t("common.save", "保存"), QStringLiteral("routing_policy_save"));
    // Uses the same phase and dirty conditions that save() checks again, so the button is off when
    // there is no edit to send.
    bindEnabled(saveButton, editor, [this] { return state().phase == RoutingPhase::ready && state().dirty(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    buttons->addWidget(refresh);
    buttons->addWidget(saveButton);
    return buttons;
}

QString RoutingPolicyEditor::scopeName() const
{
    const std::optional<CapabilityRoutingScope> scope = scope_.read(capabilityRoutingScopeProvider);
    if (!scope) {
        return QString();
    }
    // The profile and the space as the rest of the app names them; an id nobody named stays as it is.
    const AsyncValue<AuthStatus>& auth = scope_.read(authStatusProvider).state();
    // Until the auth status has a value the profile id itself is shown; the binding of the scope
    // line follows that status and rewrites the text once the name is there.
    const QString profile = auth.hasValue() ? auth.value().profileNameOf(scope->profileId) : scope->profileId;
    // One template holds the space's translated name, so that a language switch rewrites the line.
    return tolvane::tr(QStringLiteral("settings.routing.scope"), QStringLiteral("{profile} / {space}"),
        {{QStringLiteral("profile"), profile}, {QStringLiteral("space"), spaceNameOf(scope_.read(workspaceListProvider), scope->spaceId)}});
}

void RoutingPolicyEditor::save()
{
    // Copied into the handler as the scope the card was built for, to be compared with the scope
    // at the time the save ends.
    const std::optional<CapabilityRoutingScope> started = builtScope_;
    launchGuarded(this, scope_.read(routingEditorProvider).save(), [this, started](bool confirmed) {
        // Reports success only for a confirmed save whose scope is still the current one, so no
        // message appears for a space the user has left. False gives no message: the review part
        // or the error text shows what happened, and an outdated save stays silent.
        if (confirmed && scope_.read(capabilityRoutingScopeProvider) == started) {
            scope_.read(appFeedbackProvider).success(t("settings.routing.saved", "模型使用方式已保存"));
        }
    });
}

} // namespace tolvane
