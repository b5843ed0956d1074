/*
 * Shows one request to send data to a LAN node and takes the user's decision on it. A new
 * approval, a change of routing scope and a change of language all end in present(), which either
 * rebuilds the content or rewrites its texts in place. A press runs through resolve() to
 * runResolve(), which moves submission_ from idle to pending and then to resolved, or back to idle
 * on failure. That state, the approval's status and the scope in force together decide whether the
 * buttons exist. A reply is applied only if approval and scope are still those it was made for.
 */
#include "features/run_workspace/approvals/managed_compute_approval_tile.h"

#include "features/run_workspace/approvals/approval_tile_content.h"
#include "features/run_workspace/approvals/managed_compute_currency.h"
#include "features/run_workspace/approvals/run_approval_log.h"
#include "features/run_workspace/approvals/run_approval_providers.h"
#include "features/run_workspace/approvals/run_approval_resolution_gateway.h"

#include "features/run_workspace/tile/run_workspace_tile.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_providers.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/themed_text.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kProgressSize = 20;
constexpr double kProgressStroke = 2;
constexpr int kButtonSpacing = 8;

QString rejectLabel()
{
    return tolvane::tr(QStringLiteral("llm.approval.data_processing_reject"), QStringLiteral("不发送"));
}

QString approveLabel()
{
    return tolvane::tr(QStringLiteral("llm.approval.egress.approve"), QStringLiteral("仅允许这次发送"));
}

QString titleText()
{
    return tolvane::tr(QStringLiteral("llm.approval.egress.title"), QStringLiteral("确认 LAN 数据处理"));
}

} // namespace

ManagedComputeApprovalTile::ManagedComputeApprovalTile(ProviderContainer& scope, RunApproval approval,
    RunApprovalTileSeams seams, QWidget* parent)
    : QWidget(parent)
    , container_(scope)
    , approval_(std::move(approval))
    , seams_(std::move(seams))
    , layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    // The scope decides whether the request may still be approved, so a switch of account or space
    // must redraw the tile even though the approval itself is unchanged.
    scopeWatch_ = container_.listen(capabilityRoutingScopeProvider, this, [this] { present(); });
    languageWatch_ = container_.listen(languageProvider, this, [this] { present(); });
    present();
}

void ManagedComputeApprovalTile::setApproval(RunApproval approval)
{
    // The submission state belongs to one approval. A reload of the same id keeps it, so the
    // buttons do not come back while its call is still running or after it was resolved.
    if (approval.approvalId != approval_.approvalId)
        submission_ = Submission::idle;
    approval_ = std::move(approval);
    present();
}

std::optional<CapabilityRoutingScope> ManagedComputeApprovalTile::scopeInForce() const
{
    return container_.read(capabilityRoutingScopeProvider);
}

// Checks the approval against the scope read at this moment, not one kept from construction, so
// the answer can change between two calls.
bool ManagedComputeApprovalTile::isCurrent() const
{
    return isManagedComputeRequestCurrent(approval_, scopeInForce());
}

QString ManagedComputeApprovalTile::detailsText() const
{
    if (!isCurrent()) {
        return tolvane::tr(QStringLiteral("llm.approval.egress.invalid"),
            QStringLiteral("审批证据不完整或账号、空间已切换，无法批准此请求。"));
    }
    // The dereferences rely on the check above having passed; reading the evidence ahead of it
    // could reach a part the approval does not have.
    const auto& egress = *approval_.toolExecution->managedComputeEgress;
    // The two phases send different data, the query alone for embedding and the query with
    // candidate passages for reranking, so the user must be told which one applies.
    const QString phase = egress.isEmbedding()
        ? tolvane::tr(QStringLiteral("llm.approval.egress.embedding"), QStringLiteral("将本次检索查询发送到下列 LAN 节点生成向量。"))
        : tolvane::tr(QStringLiteral("llm.approval.egress.rerank"),
              QStringLiteral("将本次检索查询和候选片段发送到下列 LAN 节点进行重排。"));
    return joinedParts(QStringList{phase,
                           tolvane::tr(QStringLiteral("llm.approval.egress.node"), QStringLiteral("接收节点：{node}"),
                               {{QStringLiteral("node"), egress.nodeId()}}),
                           tolvane::tr(QStringLiteral("llm.approval.egress.model"), QStringLiteral("模型：{model}（{revision}）"),
                               {{QStringLiteral("model"), egress.modelId()}, {QStringLiteral("revision"), egress.modelRevision()}}),
                           tolvane::tr(QStringLiteral("llm.approval.egress.replica"), QStringLiteral("执行副本：{replica}"),
                               {{QStringLiteral("replica"), egress.replicaId()}}),
                           tolvane::tr(QStringLiteral("llm.approval.egress.scope"), QStringLiteral("空间：{space}"),
                               {{QStringLiteral("space"), egress.scope().spaceId}}),
                           tolvane::tr(QStringLiteral("llm.approval.egress.once"),
                               QStringLiteral("仅批准当前输入发送给这个节点和模型；不授权后续输入、其他节点或费用。"))},
        QStringLiteral("\n"));
}

// Idle and pending give no text; a pending decision is shown by the progress ring in build()
// instead.
QString ManagedComputeApprovalTile::statusText() const
{
    return submission_ == Submission::resolved
        ? tolvane::tr(QStringLiteral("llm.approval.egress.resolved"), QStringLiteral("已提交决定"))
        : QString();
}

// All three must hold. A pending approval loses its buttons as soon as the scope no longer matches
// or a decision is on its way.
bool ManagedComputeApprovalTile::offersDecision() const
{
    return isCurrent() && approval_.status == RunApprovalStatus::pending && submission_ == Submission::idle;
}

void ManagedComputeApprovalTile::build()
{
    // One column, so the lines take the tile's width and the buttons stand under them.
    auto* column = new QWidget;
    auto* rows = columnLayout(column, {0, 0, 0, 0}, kButtonSpacing);
    details_ = themedLabel(detailsText(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
        QStringLiteral("llm_run_approval_egress_details"));
    rows->addWidget(details_);
    const QString id = approval_.approvalId;
    // The old buttons go away with the view replaced below, so the pointers are cleared first;
    // they stay null when no decision is offered, which present() relies on.
    reject_ = nullptr;
    approve_ = nullptr;
    if (offersDecision()) {
        auto* row = new QWidget;
        auto* buttons = rowLayout(row, {0, 0, 0, 0}, kButtonSpacing);
        reject_ = appButton(ButtonVariant::text, rejectLabel(), MCPDebugKeys::llmRunApprovalDecision(id, QStringLiteral("reject")));
        approve_ = appButton(ButtonVariant::filled, approveLabel(),
            MCPDebugKeys::llmRunApprovalDecision(id, QStringLiteral("approve")));
        connect(reject_, &QPushButton::clicked, this, [this] { resolve(RunApprovalDecision::reject); });
        connect(approve_, &QPushButton::clicked, this, [this] { resolve(RunApprovalDecision::approve); });
        buttons->addWidget(reject_);
        buttons->addWidget(approve_);
        buttons->addStretch(1);
        rows->addWidget(row);
    }
    // The ring takes the place of the buttons, since offersDecision() is false in this state.
    if (submission_ == Submission::pending) {
        auto* progress = new CircularProgress(kProgressSize, kProgressStroke, QColor());
        progress->setObjectName(QStringLiteral("llm_run_approval_egress_progress"));
        rows->addWidget(progress, 0, Qt::AlignLeft);
    }
    // Both tileView_ and content_ end up on this new tile; present() compares them to see whether
    // the view it knows still stands.
    tileView_ = new RunWorkspaceTile(QStringLiteral("lan"), titleText(), QString(), statusText(), {column});
    replaceApprovalTileContent(layout_, content_, tileView_);
}

void ManagedComputeApprovalTile::present()
{
    setObjectName(MCPDebugKeys::llmRunApproval(approval_.approvalId));
    // Names what decides the widgets, as opposed to their texts. For an approval "a7" on offer it
    // starts "a7/1/", followed by the submission state's number; when the scope stops matching, it
    // starts "a7/0/" and the tile is rebuilt without buttons.
    const QString shape = QStringList{approval_.approvalId, QString::number(offersDecision()),
        QString::number(int(submission_))}.join(QLatin1Char('/'));
    // A view destroyed elsewhere makes content_ null, so it differs from tileView_ and the stale
    // pointer is not used.
    if (!tileView_ || content_ != tileView_ || shape != shape_) {
        shape_ = shape;
        build();
        return;
    }
    // With the same shape the widgets stay and just take new texts, so a language change does not
    // replace a button the user is about to press.
    tileView_->setTitle(titleText());
    tileView_->setStatus(statusText());
    details_->setText(detailsText());
    // build() creates and clears the two buttons together, so testing one covers both.
    if (reject_) {
        reject_->setText(rejectLabel());
        approve_->setText(approveLabel());
    }
}

void ManagedComputeApprovalTile::resolve(RunApprovalDecision decision)
{
    launchGuarded(runResolve(Self(this), decision));
}

QCoro::Task<void> ManagedComputeApprovalTile::runResolve(Self self, RunApprovalDecision decision)
{
    // Kept for the comparison after the wait: the decision counts for the scope in which it was
    // made.
    const std::optional<CapabilityRoutingScope> scope = self->scopeInForce();
    // Tested again at the press, as the last redraw is no proof of the present state. A second
    // decision also ends here while the first is pending or after it was resolved.
    if (self->submission_ != Submission::idle || !isManagedComputeRequestCurrent(self->approval_, scope))
        co_return;
    // A copy, because setApproval() may replace the member during the call, and the reply must be
    // matched against the approval that was decided on.
    const RunApproval approval = self->approval_;
    RunApprovalResolutionGateway* gateway = self->container_.read(runApprovalResolutionGatewayProvider);
    // Set before the call starts, so present() takes the buttons away at once and the same tile
    // cannot send two decisions.
    self->submission_ = Submission::pending;
    self->present();

    std::exception_ptr failure;
    try {
        QCoro::Task<RunApproval> call = gateway->resolveRunApproval(
            approval.approvalId, decision, approval.projectId, approval.runId);
        co_await call;
    } catch (...) {
        // Kept in a variable so that the check for a stale reply below covers success and failure
        // alike. The log entry is written before that check, so a failure is recorded even when
        // the tile is gone.
        failure = std::current_exception();
        logRunApprovalFailure(QStringLiteral("LAN 数据处理审批失败"), failure);
    }
    // A reply for another account, space or approval than the one decided on changes nothing.
    if (!self || self->approval_.approvalId != approval.approvalId || self->scopeInForce() != scope)
        co_return;
    if (failure) {
        // Back to idle brings the buttons back if the request is still current and pending, so the
        // user can decide again.
        self->submission_ = Submission::idle;
        self->present();
        self->container_.read(appFeedbackProvider).error(approvalProcessFailedText(failure));
        co_return;
    }
    // The tile shows the decision as submitted without waiting for reloaded approvals; the buttons
    // stay away although its own record may still say pending.
    self->submission_ = Submission::resolved;
    self->present();
    // The seam may be unset, and calling an empty std::function would throw.
    if (self->seams_.refreshRunApprovals)
        self->seams_.refreshRunApprovals();
}

} // namespace tolvane
