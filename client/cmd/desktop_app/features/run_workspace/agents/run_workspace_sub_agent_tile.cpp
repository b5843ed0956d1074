/*
 * Keeps one set of widgets for the tile's whole life and updates it along two paths. A new record
 * goes through setSubAgent() to present(), which refreshes texts, object names and which buttons
 * are offered; a change in a running call goes through render(), which touches just the enabled
 * and busy looks. Button presses launch the coroutines interrupt() and guide(), which hold the
 * tile by QPointer because it can be destroyed while they wait. Each coroutine has its own busy
 * flag and request id, so guiding and interrupting can overlap.
 */
#include "features/run_workspace/agents/run_workspace_sub_agent_tile.h"

#include "features/run_workspace/agents/agents_log.h"
#include "features/run_workspace/agents/run_sub_agent_control_gateway.h"
#include "features/run_workspace/agents/run_sub_agent_guidance_dialog.h"
#include "features/run_workspace/agents/sub_agent_tile_rules.h"
#include "features/chat/state/run_workspace_refresh.h"
#include "features/run_workspace/tile/run_workspace_tile.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/button_busy_icon.h"

#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// A random UUID without braces, so ids made by separate tiles need no shared counter to stay
// distinct.
QString freshRequestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

// Both request ids exist before the first press, so an attempt and its retry can read the same
// stored value instead of making one per press.
RunWorkspaceSubAgentTile::RunWorkspaceSubAgentTile(ProviderContainer& scope, RunSubAgentControlGateway& gateway,
    RunSubAgent subAgent, std::int64_t expectedRunVersion, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , gateway_(gateway)
    , subAgent_(std::move(subAgent))
    , expectedRunVersion_(expectedRunVersion)
    , interruptRequestId_(freshRequestId())
    , guidanceRequestId_(freshRequestId())
{
    column_ = columnLayout(this, {0, 0, 0, 0});
    guide_ = appButton(ButtonVariant::tonal, t("llm.run_workspace.guide_sub_agent", "追加引导"));
    guideIcon_ = new ButtonBusyIcon(guide_, AppIcon::lightbulb);
    connect(guide_, &QPushButton::clicked, this, [this] { launchGuarded(guide(Self(this))); });
    interrupt_ = appButton(ButtonVariant::outlined, t("llm.run_workspace.interrupt_sub_agent", "中断此子任务"));
    interruptIcon_ = new ButtonBusyIcon(interrupt_, AppIcon::pauseCircle);
    connect(interrupt_, &QPushButton::clicked, this, [this] { launchGuarded(interrupt(Self(this))); });
    // Inside a QDialog, Qt makes push buttons auto-default, and Enter could then press one of
    // these; turning it off leaves them to deliberate presses.
    for (QPushButton* button : {guide_, interrupt_})
        button->setAutoDefault(false);
    // The texts start empty because present() below fills them from the record, the same way it
    // does for later records.
    tile_ = new RunWorkspaceTile(QStringLiteral("hub"), QString(), QString(), QString(), {guide_, interrupt_});
    column_->addWidget(tile_);
    present();
}

void RunWorkspaceSubAgentTile::setSubAgent(RunSubAgent subAgent, std::int64_t expectedRunVersion)
{
    // An id stands for one request about one sub-agent: repeating it for another would have the
    // node agent answer the other's request.
    if (subAgent.subAgentId != subAgent_.subAgentId || subAgent.runId != subAgent_.runId) {
        interruptRequestId_ = freshRequestId();
        guidanceRequestId_ = freshRequestId();
    }
    // Must follow the comparison above: once the new record is moved in, the old ids are gone and
    // a change of sub-agent could not be noticed.
    subAgent_ = std::move(subAgent);
    expectedRunVersion_ = expectedRunVersion;
    present();
}

void RunWorkspaceSubAgentTile::present()
{
    tile_->setObjectName(QStringLiteral("llm_run_sub_agent_") + subAgent_.subAgentId);
    tile_->setTitle(SubAgentTileRules::title(subAgent_));
    tile_->setSubtitle(SubAgentTileRules::visibleSummary(subAgent_));
    tile_->setStatus(SubAgentTileRules::statusLabel(subAgent_));
    guide_->setObjectName(MCPDebugKeys::llmGuideSubAgent(subAgent_.subAgentId));
    interrupt_->setObjectName(MCPDebugKeys::llmInterruptSubAgent(subAgent_.subAgentId));
    // The offered flags also decide whether guideButton() and interruptButton() return a button or
    // null. For an active sub-agent with run version 0, guiding is hidden while interrupting stays
    // offered.
    guideOffered_ = SubAgentTileRules::canGuide(subAgent_, expectedRunVersion_);
    interruptOffered_ = SubAgentTileRules::isActive(subAgent_);
    tile_->setActionShown(guide_, guideOffered_);
    tile_->setActionShown(interrupt_, interruptOffered_);
    render();
}

void RunWorkspaceSubAgentTile::render()
{
    guide_->setEnabled(!guiding_);
    guideIcon_->setBusy(guiding_);
    interrupt_->setEnabled(!interrupting_);
    interruptIcon_->setBusy(interrupting_);
}

QCoro::Task<void> RunWorkspaceSubAgentTile::interrupt(Self self)
{
    // A press that arrives while a call is running is dropped, not queued.
    if (self->interrupting_)
        co_return;
    self->interrupting_ = true;
    self->render();
    ProviderContainer& scope = self->scope_;
    // Copied before the wait, since setSubAgent() may renew the member while the call is running.
    const QString requestId = self->interruptRequestId_;
    try {
        QCoro::Task<RunSubAgent> call = self->gateway_.interruptRunSubAgent(requestId, self->subAgent_.runId,
            self->subAgent_.subAgentId);
        co_await call;
        // The wait may have outlived the tile, so nothing of self may be touched before this test.
        if (!self)
            co_return;
        // A differing id means the tile was given another sub-agent during the call; that newer id
        // has not been used up by this success and stays.
        if (self->interruptRequestId_ == requestId)
            self->interruptRequestId_ = freshRequestId();
        refreshRunWorkspace(scope);
        scope.read(appFeedbackProvider).success(t("llm.run_workspace.sub_agent_interrupted", "子任务已中断"));
    } catch (...) {
        // Logged even when the tile is gone; the message to the user below is shown only while it
        // still exists.
        logRunWorkspaceAgentsFailure(QStringLiteral("中断子任务失败"), std::current_exception());
        if (self)
            scope.read(appFeedbackProvider).error(publicErrorMessage(std::current_exception()));
    }
    // Reached after success and failure alike. A failure skips the renewal above, so the next
    // press repeats the same request id.
    if (self) {
        self->interrupting_ = false;
        self->render();
    }
}

QCoro::Task<void> RunWorkspaceSubAgentTile::guide(Self self)
{
    if (self->guiding_)
        co_return;
    QCoro::Task<std::optional<QString>> asking = showRunSubAgentGuidanceDialog(self->window());
    const std::optional<QString> guidance = co_await asking;
    // The flag is not set while the dialog is open, so another guide() may have started its call
    // meanwhile; the second test keeps the two from running together. A cancelled dialog gives no
    // guidance and ends here without any feedback.
    if (!guidance || !self || self->guiding_)
        co_return;
    self->guiding_ = true;
    self->render();
    ProviderContainer& scope = self->scope_;
    const QString requestId = self->guidanceRequestId_;
    try {
        QCoro::Task<void> call = self->gateway_.guideRunSubAgent(*guidance, self->expectedRunVersion_, requestId,
            self->subAgent_.runId, self->subAgent_.subAgentId);
        co_await call;
        if (!self)
            co_return;
        // As in interrupt(), the id is replaced only if it is still the one this call was made
        // with.
        if (self->guidanceRequestId_ == requestId)
            self->guidanceRequestId_ = freshRequestId();
        refreshRunWorkspace(scope);
        scope.read(appFeedbackProvider).success(t("llm.run_workspace.sub_agent_guidance_sent", "追加引导已发送"));
    } catch (...) {
        logRunWorkspaceAgentsFailure(QStringLiteral("追加子任务引导失败"), std::current_exception());
        if (self)
            scope.read(appFeedbackProvider).error(publicErrorMessage(std::current_exception()));
    }
    if (self) {
        self->guiding_ = false;
        self->render();
    }
}

} // namespace tolvane
