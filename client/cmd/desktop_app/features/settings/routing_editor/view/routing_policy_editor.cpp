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
#include "core/widgets/layout/clear_layout.h"
#include "core/workspace/capability_routing_scope_provider.h"
#include "core/workspace/system_info_streams.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

namespace cap = brivanta::facade::capability;

constexpr int kProgressHeight = 4;

} // namespace

RoutingPolicyEditor::RoutingPolicyEditor(ProviderContainer& scope, QWidget* parent)
    : QFrame(parent), scope_(scope), builtScope_(scope.read(capabilityRoutingScopeProvider)), body_(new QVBoxLayout(this))
{
    setProperty("role", QStringLiteral("card"));
    setObjectName(QStringLiteral("routing_policy_card"));
    body_->setContentsMargins(16, 16, 16, 16);
    body_->setSpacing(10);
    editorWatch_ = scope_.listen(routingEditorProvider, this, [this] { rebuild(); });
    scopeWatch_ = scope_.listen(capabilityRoutingScopeProvider, this, [this] { rebuild(); });
    // Names arrive after the ids and change on their own; only the scope line follows them.
    accountWatch_ = scope_.listen(authStatusProvider, this, [this] { nameScope(); });
    spacesWatch_ = scope_.listen(workspaceListProvider, this, [this] { nameScope(); });
    rebuild();
}

void RoutingPolicyEditor::rebuild()
{
    clearLayout(body_);
    scopeLine_ = nullptr;
    RoutingEditorController& editor = scope_.read(routingEditorProvider);
    const RoutingEditorState& state = editor.state();
    const std::optional<CapabilityRoutingScope> scope = scope_.read(capabilityRoutingScopeProvider);

    body_->addWidget(settingsCardTitle(t("settings.routing.title", "当前空间的模型使用方式")));
    if (scope) {
        scopeLine_ = settingsMutedText(QString(), true);
        scopeLine_->setObjectName(QStringLiteral("routing_policy_scope"));
        body_->addWidget(scopeLine_);
        nameScope();
    }
    body_->addWidget(settingsMutedText(t("settings.routing.authorization",
        "此设置限制模型和分析处理；数据外发、费用与共享授权仍需单独满足。普通文件操作保留原有权限。")));
    if (state.configuration) {
        // One template holds both translated texts,
        // so that a language switch rewrites the line.
        body_->addWidget(settingsBodyText(tolvane::tr(QStringLiteral("settings.routing.current_line"),
            QStringLiteral("{current}：{mode}"),
            {{QStringLiteral("current"), t("settings.routing.current", "当前生效")},
                {QStringLiteral("mode"), routingModeLabel(state.configuration->mode)}})));
    }
    if (state.phase == RoutingPhase::loading || state.phase == RoutingPhase::saving) {
        auto* progress = new QProgressBar;
        progress->setObjectName(QStringLiteral("routing_policy_progress"));
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        progress->setFixedHeight(kProgressHeight);
        body_->addWidget(progress);
    }
    if (state.phase == RoutingPhase::unavailable) {
        body_->addWidget(settingsMutedText(t("settings.routing.scope_required", "请等待账户与空间就绪后再配置。")));
    }
    if (state.phase == RoutingPhase::failed) {
        body_->addWidget(settingsErrorText(t("settings.routing.load_failed", "无法确认当前策略，请刷新后重试。")));
    }
    if (state.phase == RoutingPhase::review) {
        body_->addWidget(settingsErrorText(t("settings.routing.review_required",
            "保存未确认成功，已读取最新配置。请核对并采用当前配置后重新编辑，不会自动重试。")));
        auto* accept = appButton(ButtonVariant::text,
            t("settings.routing.accept_current", "采用当前配置并重新编辑"), QStringLiteral("routing_policy_review"));
        connect(accept, &QPushButton::clicked, this, [this] { scope_.read(routingEditorProvider).acceptCurrent(); });
        auto* line = new QHBoxLayout;
        line->addWidget(accept);
        line->addStretch(1);
        body_->addLayout(line);
    }
    const bool ready = state.phase == RoutingPhase::ready;
    if (state.mode) {
        body_->addWidget(settingsBodyText(t("settings.routing.draft", "使用方式（保存后生效）")));
        auto* mode = new QComboBox;
        mode->setObjectName(QStringLiteral("routing_policy_mode"));
        mode->setAccessibleName(t("settings.routing.draft", "使用方式（保存后生效）"));
        for (RoutingMode known : knownRoutingModes) {
            mode->addItem(routingModeLabel(known), static_cast<int>(known));
            if (known == *state.mode) {
                mode->setCurrentIndex(mode->count() - 1);
            }
        }
        if (!isKnownRoutingMode(*state.mode)) {
            mode->setCurrentIndex(-1);
        }
        mode->setEnabled(ready);
        connect(mode, &QComboBox::activated, this, [this, mode](int index) {
            if (index < 0) {
                return;
            }
            scope_.read(routingEditorProvider).selectMode(static_cast<RoutingMode>(mode->itemData(index).toInt()));
        });
        body_->addWidget(mode);
        body_->addWidget(settingsMutedText(routingModeDescription(*state.mode), true));
        if (*state.mode == cap::ROUTING_MODE_PINNED_CLOUD || !state.targets.isEmpty()) {
            body_->addWidget(settingsMutedText(t("settings.routing.catalog_facts",
                "下列为本地配置与验证状态，不代表模型正在运行、网络已连接或本次任务可调度。"), true));
            auto* rows = new RoutingTargets;
            rows->setInputs(state.targets, state.candidates, ready,
                [this](WorkerType capability, const std::optional<RoutingTarget>& target) {
                    scope_.read(routingEditorProvider).selectTarget(capability, target);
                });
            body_->addWidget(rows);
        }
    }

    auto* buttons = rowLayout(8);
    buttons->addStretch(1);
    auto* refresh = appButton(ButtonVariant::outlined, t("common.refresh", "刷新"), QStringLiteral("routing_policy_refresh"));
    refresh->setEnabled(scope && state.phase != RoutingPhase::loading && state.phase != RoutingPhase::saving);
    connect(refresh, &QPushButton::clicked, this, [this] { launchGuarded(scope_.read(routingEditorProvider).reload()); });
    auto* saveButton = appButton(ButtonVariant::filled, t("common.save", "保存"), QStringLiteral("routing_policy_save"));
    saveButton->setEnabled(ready && state.dirty());
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    buttons->addWidget(refresh);
    buttons->addWidget(saveButton);
    body_->addLayout(buttons);
}

void RoutingPolicyEditor::nameScope()
{
    const std::optional<CapabilityRoutingScope> scope = scope_.read(capabilityRoutingScopeProvider);
    if (!scopeLine_ || !scope) {
        return;
    }
    // The profile and the space as the rest of the app names them; an id nobody named stays as it is.
    const AsyncValue<AuthStatus>& auth = scope_.read(authStatusProvider).state();
    const QString profile = auth.hasValue() ? auth.value().profileNameOf(scope->profileId) : scope->profileId;
    // One template holds the space's translated name, so that a language switch rewrites the line.
    scopeLine_->setText(tolvane::tr(QStringLiteral("settings.routing.scope"), QStringLiteral("{profile} / {space}"),
        {{QStringLiteral("profile"), profile},
            {QStringLiteral("space"), spaceNameOf(scope_.read(workspaceListProvider), scope->spaceId)}}));
}

void RoutingPolicyEditor::save()
{
    const std::optional<CapabilityRoutingScope> started = builtScope_;
    launchGuarded(this, scope_.read(routingEditorProvider).save(), [this, started](bool confirmed) {
        if (confirmed && scope_.read(capabilityRoutingScopeProvider) == started) {
            scope_.read(appFeedbackProvider).success(t("settings.routing.saved", "模型使用方式已保存"));
        }
    });
}

} // namespace tolvane
