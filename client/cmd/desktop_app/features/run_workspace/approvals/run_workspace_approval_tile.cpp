/*
 * Shows one run approval as a tile and sends the user's decision or answers. Changes such as a new
 * approval, a countdown tick, a language switch or a request starting or ending lead to present(),
 * which updates the widgets in place while their shape string is the same and rebuilds them
 * otherwise. runResolve and runAnswer hold busy_ while their request runs, which blocks a second
 * one. Picks, booleans and text fields belong to the tile rather than to the built content, so
 * they survive a rebuild. The coroutines test their Self handle after a wait, because the tile may
 * be gone by then.
 */
#include "features/run_workspace/approvals/run_workspace_approval_tile.h"

#include "features/run_workspace/approvals/approval_tile_content.h"
#include "features/run_workspace/approvals/managed_compute_approval_tile.h"
#include "features/run_workspace/approvals/run_approval_actions.h"
#include "features/run_workspace/approvals/run_approval_deadline.h"
#include "features/run_workspace/approvals/run_approval_labels.h"
#include "features/run_workspace/approvals/run_approval_log.h"
#include "features/run_workspace/approvals/run_approval_providers.h"
#include "features/run_workspace/approvals/run_approval_resolution_gateway.h"
#include "features/run_workspace/approvals/run_approval_trust.h"
#include "features/run_workspace/approvals/user_question_field.h"

#include "features/run_workspace/tile/run_workspace_tile.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/connector_gateway.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/i18n_providers.h"
#include "core/i18n/language_notifier.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

constexpr int kQuestionSpacing = 12;
constexpr int kButtonSpacing = 8;

ButtonVariant variantOf(ApprovalActionStyle style)
{
    switch (style) {
    case ApprovalActionStyle::filled: return ButtonVariant::filled;
    case ApprovalActionStyle::outlined: return ButtonVariant::outlined;
    case ApprovalActionStyle::text: break;
    }
    return ButtonVariant::text;
}

} // namespace

RunWorkspaceApprovalTile::RunWorkspaceApprovalTile(ProviderContainer& scope, RunApproval approval,
    RunApprovalTileSeams seams, QWidget* parent)
    : QWidget(parent)
    , container_(scope)
    , approval_(std::move(approval))
    , seams_(std::move(seams))
    , layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    // runOpenAuthentication calls openUrl without testing it, so it must be set from here on. The
    // two refresh seams may stay unset and are tested before each call in this class.
    if (!seams_.openUrl)
        seams_.openUrl = [](QString address) { return FileUtilsService::instance().openUrl(std::move(address)); };
    languageWatch_ = container_.listen(languageProvider, this, [this] { present(); });
    // This sets now_, which the first present() needs for the subtitle and the deadline test, so
    // it has to come first.
    resetAutoResolutionTimer();
    watchAutoApproval();
    present();
}

RunWorkspaceApprovalTile::~RunWorkspaceApprovalTile()
{
    countdown_.cancel();
    // A secret answer leaves memory with its field; clear it first rather than trust the allocator.
    for (auto& [id, field] : textFields_)
        field->lineEdit()->clear();
}

void RunWorkspaceApprovalTile::setApproval(RunApproval approval)
{
    // Compared before approval_ is overwritten. A reload that brings the same decision keeps the
    // countdown running and keeps resolved_, so an approval already decided here but still
    // reported as pending is not scheduled for automatic approval again. A new id, deadline or
    // status starts afresh.
    const bool sameDecision = approval.approvalId == approval_.approvalId
        && approval.autoResolveAfter == approval_.autoResolveAfter && approval.status == approval_.status;
    approval_ = std::move(approval);
    if (!sameDecision) {
        resetAutoResolutionTimer();
        resolved_ = false;
    }
    watchAutoApproval();
    present();
}

bool RunWorkspaceApprovalTile::deadlineHasPassed() const
{
    // Measures against the stored now_, not the clock, so that the subtitle and the actions of one
    // presentation agree. A caller that needs the present moment refreshes now_ first, as tick()
    // and answerQuestions() do.
    return tolvane::deadlineHasPassed(autoResolutionDeadline(approval_), now_);
}

bool RunWorkspaceApprovalTile::showsManagedCompute() const
{
    return isManagedComputeApproval(approval_);
}

void RunWorkspaceApprovalTile::resetAutoResolutionTimer()
{
    countdown_.cancel();
    now_ = clock().nowUtc();
    // Only a pending approval with a deadline ticks; for the others now_ stays at the time of this
    // reset until an answer is submitted. A deadline that is already over is still handled, by the
    // first tick.
    if (approval_.status == RunApprovalStatus::pending && autoResolutionDeadline(approval_))
        countdown_ = clock().periodic(kCountdownTickMs, this, [this] { tick(); });
}

void RunWorkspaceApprovalTile::tick()
{
    now_ = clock().nowUtc();
    // Presenting comes before the deadline test so that the last tick also shows the controls in
    // their expired state. The countdown is then cancelled, which limits the reload to one for
    // each deadline.
    present();
    if (deadlineHasPassed()) {
        // The node agent goes on without an answer; reloading shows the run as it now stands.
        countdown_.cancel();
        if (seams_.refreshRunApprovals)
            seams_.refreshRunApprovals();
    }
}

void RunWorkspaceApprovalTile::watchAutoApproval()
{
    // The subscription depends on the run alone, so a reload of an approval of the same run keeps
    // it.
    if (approval_.runId == watchedRunId_)
        return;
    watchedRunId_ = approval_.runId;
    // The old run's subscription is dropped before the test below, so an approval without a run id
    // ends up with no watch at all.
    autoApprovalWatch_ = Subscription();
    if (!watchedRunId_.isEmpty())
        autoApprovalWatch_ = container_.listen(runAutoApprovalProvider(watchedRunId_), this, [this] { present(); });
}

void RunWorkspaceApprovalTile::scheduleAutoApprovalIfDue()
{
    // This runs at the end of every ordinary present(), so the flags have to stop repeats: busy_
    // while a request is under way, resolved_ between a successful decision and the reload that
    // brings its new status, and autoApprovalScheduled_ while a call is already queued.
    if (approval_.runId.isEmpty() || busy_ || resolved_ || autoApprovalScheduled_ || !canAutoApprove(approval_))
        return;
    if (!container_.read(runAutoApprovalProvider(approval_.runId)).state())
        return;
    autoApprovalScheduled_ = true;
    // Never from inside a build: after the current frame.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The tile is the context object of the queued call, so Qt drops the call if the tile
            // is destroyed first. Resetting the flag before the test lets a later present() queue
            // again when this call does nothing.
            autoApprovalScheduled_ = false;
            // Tested again because a press may have started a request, or setApproval() may have
            // brought an approval that is already decided, since the call was queued.
            if (!busy_ && canAutoApprove(approval_))
                resolve(RunApprovalDecision::approve);
        },
        Qt::QueuedConnection);
}

void RunWorkspaceApprovalTile::enableAutoApproval()
{
    if (busy_ || !canAutoApprove(approval_))
        return;
    // The switch belongs to the run, not to this approval: other tiles watching the same run are
    // told of it and approve theirs when allowed. A call queued by this tile's own watch does
    // nothing while the request started below is under way.
    container_.read(runAutoApprovalProvider(approval_.runId)).setState(true);
    resolve(RunApprovalDecision::approve);
}

void RunWorkspaceApprovalTile::resolve(RunApprovalDecision decision)
{
    if (busy_)
        return;
    // A QCoro task starts running at once, so runResolve has set busy_ by the time control returns
    // here, and a second press stops at the test above.
    launchGuarded(runResolve(Self(this), decision));
}

QCoro::Task<void> RunWorkspaceApprovalTile::runResolve(Self self, RunApprovalDecision decision)
{
    ProviderContainer& container = self->container_;
    // Copies, because setApproval() may replace the approval or the tile may be destroyed during
    // the wait. The later steps must speak of the approval that was sent, and the refresh
    // callbacks must outlive the tile.
    const RunApproval approval = self->approval_;
    const RunApprovalTileSeams seams = self->seams_;
    AppFeedbackNotifier& feedback = container.read(appFeedbackProvider);
    RunApprovalResolutionGateway* gateway = container.read(runApprovalResolutionGatewayProvider);
    self->busy_ = true;
    self->present();
    try {
        QCoro::Task<RunApproval> call =
            gateway->resolveRunApproval(approval.approvalId, decision, approval.projectId, approval.runId);
        co_await call;
        if (!self)
            co_return;
        // Set before the connector step on purpose: if that step throws, the decision has still
        // been accepted, and resolved_ keeps automatic approval from sending it a second time.
        self->resolved_ = true;
        // Deciding the approval does not itself run the connector action. Approve needs a second
        // call to start it, while reject and cancel both lead to cancelAction. The message carries
        // the action's id and digest and the approval's id, which tie the call to the action that
        // was shown.
        if (approval.connectorAction && decision != RunApprovalDecision::answer) {
            llm::ConnectorAction action;
            action.set_action_id(approval.connectorAction->actionId.toStdString());
            action.set_action_sha256(approval.connectorAction->actionSha256.toStdString());
            action.set_approval_id(approval.approvalId.toStdString());
            ConnectorGateway* connectors = container.read(connectorGatewayProvider);
            QCoro::Task<llm::ConnectorAction> step = decision == RunApprovalDecision::approve
                ? connectors->startAction(action, approval.approvalId.toStdString())
                : connectors->cancelAction(action);
            co_await step;
            if (!self)
                co_return;
            // The action's list is reloaded only once the step has gone through; a throwing step
            // skips both reloads and goes to the error message.
            if (seams.refreshConnectorActions)
                seams.refreshConnectorActions();
        }
        if (seams.refreshRunApprovals)
            seams.refreshRunApprovals();
        // The reload may already have removed this tile; the outcome is still the user's to see.
        feedback.success(decision == RunApprovalDecision::approve
                ? tolvane::tr(QStringLiteral("llm.feedback.approved"), QStringLiteral("已通过"))
                : tolvane::tr(QStringLiteral("llm.feedback.rejected"), QStringLiteral("已拒绝")));
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        logRunApprovalFailure(QStringLiteral("处理运行审批失败"), failure);
        if (self)
            feedback.error(approvalProcessFailedText(failure));
    }
    // Tested once more since the reload above may have removed the tile. With busy_ cleared,
    // present() enables the controls again after a failure.
    if (self) {
        self->busy_ = false;
        self->present();
    }
}

RunApprovalQuestionDrafts RunWorkspaceApprovalTile::drafts() const
{
    RunApprovalQuestionDrafts drafts;
    drafts.selections = selections_;
    drafts.booleans = booleans_;
    // Typed text is kept nowhere but in the fields, so it is read at the moment of submission,
    // whereas picks and booleans are recorded as they are made.
    for (const auto& [id, field] : textFields_)
        drafts.texts[id] = field->lineEdit()->text();
    return drafts;
}

void RunWorkspaceApprovalTile::answerQuestions()
{
    // Between ticks now_ lags behind the clock. Without this refresh, an answer pressed just after
    // the deadline but before the next tick would still be sent.
    now_ = clock().nowUtc();
    if (busy_ || deadlineHasPassed())
        return;
    auto answers = collectRunApprovalAnswers(approval_, drafts());
    if (!answers) {
        container_.read(appFeedbackProvider)
            .warning(tolvane::tr(QStringLiteral("llm.feedback.answer_required"), QStringLiteral("请先完成回答")));
        return;
    }
    launchGuarded(runAnswer(Self(this), std::move(*answers)));
}

// Follows the course of runResolve without the connector step, and moves the answers into the
// request. A failure leaves the picks and the fields as they were, so the user can submit again
// without entering anything twice.
QCoro::Task<void> RunWorkspaceApprovalTile::runAnswer(Self self, std::vector<RunApprovalAnswerInput> answers)
{
    ProviderContainer& container = self->container_;
    const RunApproval approval = self->approval_;
    const RunApprovalTileSeams seams = self->seams_;
    AppFeedbackNotifier& feedback = container.read(appFeedbackProvider);
    RunApprovalResolutionGateway* gateway = container.read(runApprovalResolutionGatewayProvider);
    self->busy_ = true;
    self->present();
    try {
        QCoro::Task<RunApproval> call = gateway->resolveRunApproval(approval.approvalId, RunApprovalDecision::answer,
            approval.projectId, approval.runId, std::move(answers));
        co_await call;
        if (!self)
            co_return;
        if (seams.refreshRunApprovals)
            seams.refreshRunApprovals();
        feedback.success(tolvane::tr(QStringLiteral("llm.feedback.answer_submitted"), QStringLiteral("回答已提交")));
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        logRunApprovalFailure(QStringLiteral("提交运行问题的回答失败"), failure);
        if (self) {
            feedback.error(tolvane::tr(QStringLiteral("llm.feedback.submit_failed"), QStringLiteral("提交失败: {error}"),
                {{QStringLiteral("error"), publicErrorMessage(failure)}}));
        }
    }
    if (self) {
        self->busy_ = false;
        self->present();
    }
}

void RunWorkspaceApprovalTile::openAuthentication()
{
    if (!approval_.mcpElicitation || approval_.mcpElicitation->authenticationUrl.isEmpty())
        return;
    launchGuarded(runOpenAuthentication(Self(this), approval_.mcpElicitation->authenticationUrl));
}

QCoro::Task<void> RunWorkspaceApprovalTile::runOpenAuthentication(Self self, QString address)
{
    QCoro::Task<bool> opening = self->seams_.openUrl(std::move(address));
    const bool opened = co_await opening;
    // A link that did not open is reported only while the tile exists; success needs no message.
    if (!opened && self) {
        self->container_.read(appFeedbackProvider)
            .error(tolvane::tr(QStringLiteral("llm.feedback.open_link_failed"), QStringLiteral("Unable to open authentication link")));
    }
}

// Gives each question id one field that is created on first use and then reused by every build,
// which is what keeps typed text across rebuilds. prepareField runs each time because a reload may
// have changed the question under the same id.
ThemedTextField* RunWorkspaceApprovalTile::textFieldFor(const UserQuestionItem& question)
{
    auto found = textFields_.find(question.questionId);
    if (found == textFields_.end()) {
        auto* field = new ThemedTextField(tolvane::tr(QStringLiteral("llm.approval.answer_hint"), QStringLiteral("输入回答")),
            QStringLiteral("llm_run_approval_answer_") + question.questionId, this);
        field->hide();
        found = textFields_.emplace(question.questionId, field).first;
    }
    UserQuestionField::prepareField(found->second, question);
    return found->second;
}

// Stacks the leading widgets, one view for each question and a last row in which the stretch
// pushes cancel to the left and submit to the right. Either button may be null and is then left
// out.
QWidget* RunWorkspaceApprovalTile::questionColumn(const QList<QWidget*>& leading, QWidget* cancel, QWidget* submit)
{
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("llm_run_approval_questions"));
    auto* rows = columnLayout(column, {0, 0, 0, 0}, kQuestionSpacing);
    for (QWidget* widget : leading)
        rows->addWidget(widget, 0, Qt::AlignLeft);
    const bool enabled = !busy_;
    for (const auto& question : approval_.questions) {
        const QString id = question.questionId;
        ThemedTextField* field = UserQuestionField::takesText(question) ? textFieldFor(question) : nullptr;
        const auto selection = selections_.find(id);
        // A boolean with no entry is passed on as nullopt, so a question not yet answered stays
        // distinct from one answered with false.
        const auto boolean = booleans_.find(id);
        auto* view = new UserQuestionField(question, field,
            selection == selections_.end() ? QSet<QString>() : selection->second,
            boolean == booleans_.end() ? std::nullopt : std::optional<bool>(boolean->second),
            [this, question](const QString& label) {
                // The handler works on its own copy of the question, which stays valid when
                // approval_ is replaced. A pick does not alter the shape string, so the present()
                // that follows updates the views instead of rebuilding them under the pointer.
                selections_[question.questionId] = toggledSelection(question, selections_[question.questionId], label);
                present();
            },
            [this, id](bool value) {
                booleans_[id] = value;
                present();
            },
            enabled, this);
        // Views are stored in the order of approval_.questions; setInPlace() pairs the two lists
        // by index.
        questionViews_.push_back(view);
        rows->addWidget(view);
    }
    auto* buttons = rowLayout(kButtonSpacing);
    if (cancel)
        buttons->addWidget(cancel);
    buttons->addStretch(1);
    if (submit)
        buttons->addWidget(submit);
    rows->addLayout(buttons);
    return column;
}

QList<QWidget*> RunWorkspaceApprovalTile::actionWidgets(const std::vector<ApprovalAction>& actions)
{
    const QString id = approval_.approvalId;
    QList<QWidget*> buttons;
    QList<QWidget*> leading;
    QWidget* cancel = nullptr;
    QWidget* submit = nullptr;
    bool hasQuestions = false;
    for (const auto& action : actions) {
        // This action stands for the whole question column and gets no button. The column is built
        // after the loop, when the buttons that go inside it are known.
        if (action.kind == ApprovalActionKind::questions) {
            hasQuestions = true;
            continue;
        }
        auto* button = appButton(variantOf(action.style), action.label,
            action.keyWord.isEmpty() ? QString() : MCPDebugKeys::llmRunApprovalDecision(id, action.keyWord));
        // Holds every button in the order of the actions, wherever it is placed later, because
        // setInPlace() walks the two side by side.
        buttons_.push_back(button);
        if (action.icon)
            setButtonIcon(button, *action.icon);
        button->setEnabled(action.enabled);
        // Cases that end in continue keep their button out of the returned row, since
        // questionColumn() places it. Those that break fall through to the append below.
        switch (action.kind) {
        case ApprovalActionKind::reject:
            connect(button, &QPushButton::clicked, this, [this] { resolve(RunApprovalDecision::reject); });
            break;
        case ApprovalActionKind::approve:
            connect(button, &QPushButton::clicked, this, [this] { resolve(RunApprovalDecision::approve); });
            break;
        case ApprovalActionKind::autoApprove:
            connect(button, &QPushButton::clicked, this, [this] { enableAutoApproval(); });
            break;
        case ApprovalActionKind::cancel:
            connect(button, &QPushButton::clicked, this, [this] { resolve(RunApprovalDecision::cancel); });
            cancel = button;
            continue;
        case ApprovalActionKind::openAuthentication:
            connect(button, &QPushButton::clicked, this, [this] { openAuthentication(); });
            leading << button;
            continue;
        case ApprovalActionKind::submitAnswers:
            connect(button, &QPushButton::clicked, this, [this] { answerQuestions(); });
            submit = button;
            continue;
        case ApprovalActionKind::questions: break;
        }
        buttons << button;
    }
    if (hasQuestions)
        buttons << questionColumn(leading, cancel, submit);
    return buttons;
}

// Takes the text fields back under the tile before content is replaced. A field left inside the
// old content would be destroyed with it as its child, along with the typed text, and textFields_
// would hold a dangling pointer.
void RunWorkspaceApprovalTile::parkTextFields()
{
    for (auto& [id, field] : textFields_) {
        field->hide();
        field->setParent(this);
    }
}

void RunWorkspaceApprovalTile::replaceContent(QWidget* next)
{
    replaceApprovalTileContent(layout_, content_, next);
}

RunWorkspaceApprovalTile::Shown RunWorkspaceApprovalTile::shown() const
{
    // Works out all that the tile displays without touching a widget, so present() can compare
    // shapes before it chooses between an update and a rebuild.
    Shown shown;
    shown.title = approvalTitle(approval_);
    shown.subtitle = approvalSubtitle(approval_, now_, container_.read(languageProvider).state());
    shown.status = approvalRiskText(approval_.riskLevel);
    shown.actions = approvalActions(approval_, deadlineHasPassed(), busy_);
    // The tile cuts its subtitle to two or three lines. A subtitle of several lines (a tool's
    // review and its untrusted command and arguments, a hook's binding) is what the user decides
    // on, so it is shown whole, above the controls.
    shown.detailed = shown.subtitle.contains(QLatin1Char('\n'));
    return shown;
}

QString RunWorkspaceApprovalTile::shapeOf(const Shown& shown) const
{
    // Holds only what decides which widgets exist, so new wording or a changed enabled state does
    // not force a rebuild. For the two subtitle flags, a one-line subtitle gives 0 and 0, one with
    // a line break 1 and 0, and an empty one 0 and 1; moving between these rebuilds the tile.
    QStringList parts{approval_.approvalId, QString::number(shown.detailed), QString::number(shown.subtitle.isEmpty()),
        QString::number(shown.status.isEmpty())};
    for (const ApprovalAction& action : shown.actions)
        parts << QString::number(int(action.kind)) + QLatin1Char(':') + action.keyWord;
    if (std::any_of(shown.actions.begin(), shown.actions.end(),
            [](const ApprovalAction& action) { return action.kind == ApprovalActionKind::questions; })) {
        for (const auto& question : approval_.questions) {
            parts << question.questionId << QString::number(int(question.inputKind))
                  << QString::number(isSecretQuestion(question));
            for (const auto& option : question.options)
                parts << option.label;
        }
    }
    // The control character keeps neighbouring parts apart, so that options "a", "bc" and "ab",
    // "c" do not join to the same string.
    return parts.join(QChar(0x1f));
}

void RunWorkspaceApprovalTile::build(const Shown& shown)
{
    // The typed answers outlive each build: keep the focus and the caret where the user left them.
    ThemedTextField* focused = nullptr;
    // The search must come before parking, because hiding a field takes the focus away from it.
    for (auto& [id, field] : textFields_) {
        if (field->isAncestorOf(QApplication::focusWidget()))
            focused = field;
    }
    parkTextFields();
    // These pointers lead into the content about to be replaced. The lists must be empty before
    // actionWidgets() fills them, or setInPlace() would later pair actions with old buttons.
    buttons_.clear();
    questionViews_.clear();
    details_ = nullptr;
    QList<QWidget*> actions = actionWidgets(shown.actions);
    if (shown.detailed) {
        details_ = themedLabel(shown.subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
            QStringLiteral("llm_run_approval_details"));
        details_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* column = new QWidget;
        auto* rows = columnLayout(column, {0, 0, 0, 0}, kButtonSpacing);
        rows->addWidget(details_);
        // A lone question column, known by the object name questionColumn() gives it, goes
        // straight into the rows; plain buttons go into a wrapping layout instead.
        const bool questionsOnly = actions.size() == 1
            && actions.first()->objectName() == QStringLiteral("llm_run_approval_questions");
        if (questionsOnly) {
            rows->addWidget(actions.first());
        } else if (!actions.isEmpty()) {
            // The buttons wrap as the tile's own row does: a narrow run workspace cuts none.
            auto* controls = new QWidget;
            auto* flow = new FlowLayout(kButtonSpacing, kButtonSpacing, controls);
            for (QWidget* action : actions)
                flow->addWidget(action);
            rows->addWidget(controls);
        }
        // The details and controls are handed to the tile as a single action widget, and its own
        // subtitle is left empty so that the text does not appear twice.
        actions = {column};
    }
    tileView_ = new RunWorkspaceTile(QStringLiteral("priority_high"), shown.title,
        shown.detailed ? QString() : shown.subtitle, shown.status, actions);
    replaceContent(tileView_);
    // A field whose question is gone from the new content stays parked and hidden, and must not
    // receive the focus.
    if (focused && focused->isVisibleTo(this))
        focused->lineEdit()->setFocus();
}

void RunWorkspaceApprovalTile::setInPlace(const Shown& shown)
{
    tileView_->setTitle(shown.title);
    tileView_->setStatus(shown.status);
    if (details_)
        details_->setText(shown.subtitle);
    else
        tileView_->setSubtitle(shown.subtitle);
    // Relies on an unchanged shape: the action kinds and their order are the same as at the last
    // build, so each action other than the questions marker has its button at the same position.
    auto button = buttons_.begin();
    for (const ApprovalAction& action : shown.actions) {
        if (action.kind == ApprovalActionKind::questions)
            continue;
        (*button)->setText(action.label);
        (*button)->setEnabled(action.enabled);
        ++button;
    }
    // The index is valid because the question ids are part of the shape whenever there is a
    // question column; without one the list of views is empty.
    for (std::size_t i = 0; i < questionViews_.size(); ++i) {
        const UserQuestionItem& question = approval_.questions[i];
        const auto selection = selections_.find(question.questionId);
        const auto boolean = booleans_.find(question.questionId);
        questionViews_[i]->setAnswers(question, selection == selections_.end() ? QSet<QString>() : selection->second,
            boolean == booleans_.end() ? std::nullopt : std::optional<bool>(boolean->second), !busy_);
    }
}

void RunWorkspaceApprovalTile::present()
{
    if (showsManagedCompute()) {
        setObjectName(QString());
        // With no shape and no tile view, a later approval that is not for managed compute is sure
        // to be built from scratch.
        shape_.clear();
        tileView_ = nullptr;
        // An existing managed tile is given the new approval and kept. Both ways out of this
        // branch skip the automatic approval at the end.
        if (auto* managed = qobject_cast<ManagedComputeApprovalTile*>(content_.data())) {
            managed->setApproval(approval_);
            return;
        }
        parkTextFields();
        replaceContent(new ManagedComputeApprovalTile(container_, approval_, seams_));
        return;
    }
    setObjectName(MCPDebugKeys::llmRunApproval(approval_.approvalId));
    const Shown now = shown();
    const QString shape = shapeOf(now);
    // The shape alone is not enough: tileView_ must also still be the content on display, as
    // setInPlace() writes through it.
    if (tileView_ && content_ == tileView_ && shape == shape_) {
        setInPlace(now);
    } else {
        shape_ = shape;
        build(now);
    }
    // Comes last, once the widgets match the approval. A switch turned on for the run is noticed
    // here too, because its watch calls present().
    scheduleAutoApprovalIfDue();
}

} // namespace tolvane
