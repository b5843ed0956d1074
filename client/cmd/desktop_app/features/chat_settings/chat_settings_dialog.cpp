/*
 * Edits a project's chat settings on a draft copy and sends them to the project gateway when the
 * user saves. The controls write into draft_, and the project itself is not touched, so cancelling
 * just drops the draft. A chosen approval reviewer is checked asynchronously, and save() goes
 * ahead only with no reviewer or a compatible one. The provider list and the connection state are
 * watched to refresh the reviewer choices and the visible rows. Coroutines may outlive the dialog,
 * so they hold a QPointer and test it after each wait before using members.
 */
#include "features/chat_settings/chat_settings_dialog.h"

#include "features/chat_settings/approval_reviewer_options.h"
#include "features/chat_settings/chat_settings_rows.h"
#include "features/chat_settings/coding_setting_tile.h"
#include "features/chat_settings/notice_box.h"

#include "features/model_providers/data/provider_list_providers.h"
#include "features/chat/projects/coding_setting.h"
#include "features/chat/projects/project_providers.h"

#include "features/chat/domain/chat_project_mapping.h"
#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/approval_reviewer_compatibility_gateway.h"
#include "features/chat/operations/project_gateway.h"

#include "core/async/guarded_launch.h"
#include "core/connection/recovery/connection_providers.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/divider_line.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/dialog_metrics.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {
namespace {

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("ChatSettings"));
    return logger;
}

constexpr int kRowGap = 16;
constexpr double kPreferredHeight = 620;
constexpr double kMinHeight = 320;
constexpr int kPromptMinLines = 3;
// Pixels added to the height of the text lines in fitPromptHeight.
constexpr int kPromptPadding = 28;

QLabel* heading(const QString& words)
{
    return themedLabel(words, styleLook(&TextTheme::titleSmall, onSurface()));
}

QLabel* note(const QString& words)
{
    QLabel* label = themedLabel(words, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    label->setWordWrap(true);
    return label;
}

// The value is what the draft stores and the combo box carries as item data; key and fallback are
// passed to t() for the visible words.
struct SummaryStyle {
    const char* value;
    const char* key;
    const char* fallback;
};

// The order is the order on screen, and the first row is also the one displayed when a stored
// style matches none of them.
constexpr SummaryStyle kSummaryStyles[] = {
    {"", "llm.settings.summary_default", "默认"},
    {"concise", "llm.settings.summary_concise", "简洁要点"},
    {"detailed", "llm.settings.summary_detailed", "详尽全面"},
    {"structured", "llm.settings.summary_structured", "结构化分节"},
};

ResponsiveDialogSettings frameWith(QWidget* content, QPushButton* cancel, QPushButton* save)
{
    const QString title = t("llm.settings", "对话设置");
    return titledDialogSettings(title, content, {cancel, save});
}

} // namespace

// The base class needs its content and buttons before any member exists, so it gets an empty
// widget that is filled further down, once the draft is there. draft_ is read from project_,
// because the project parameter has been moved from by then; project_ must therefore stay declared
// before draft_.
ChatSettingsDialog::ChatSettingsDialog(QWidget* parent, ProviderContainer& scope, ChatProject project)
    : ResponsiveDialog(parent,
          frameWith(new QWidget,
              appButton(ButtonVariant::text, t("common.cancel", "取消"), QStringLiteral("llm_settings_cancel")),
              appButton(ButtonVariant::filled, t("common.save", "保存"), QStringLiteral("llm_settings_save"))))
    , scope_(scope)
    , project_(std::move(project))
    , draft_(ChatSettingsDraft::of(project_))
{
    // The buttons were created inside the base initializer, so they are fetched by object name.
    // The names must match those given above, or the lookups return null and the connections below
    // have no sender.
    cancel_ = findChild<QPushButton*>(QStringLiteral("llm_settings_cancel"));
    save_ = findChild<QPushButton*>(QStringLiteral("llm_settings_save"));
    // The spinner is a child of the save button and sits in no layout; showSaving places it.
    saveProgress_ = new CircularProgress(16, 2, schemeColorOf(&ColorScheme::onPrimary), save_);
    saveProgress_->hide();

    QWidget* body = buildBody();
    auto* scroll = new FittingScrollArea(body);
    // Without a parent window a height of 620 + 180 = 800 is assumed.
    const double windowHeight = parent && parent->window() ? parent->window()->height() : kPreferredHeight + 180;
    scroll->setMaximumHeight(int(responsiveDialogMaxHeight(windowHeight, kMinHeight, kPreferredHeight)));
    // This picks up the empty widget handed to the frame, as the first direct child of the content
    // box. The real body goes into it.
    auto* holder = contentBox()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).value(0);
    auto* column = columnLayout(holder, {0, 0, 0, 0});
    column->addWidget(scroll);

    connect(cancel_, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(save_, &QPushButton::clicked, this, [this] { launchGuarded(save()); });

    // Both watches call functions that use widgets made in buildBody, so they are set up after it.
    // The direct calls that follow draw the first state from the draft.
    providersWatch_ = scope_.listen(aiProviderListProvider, this, [this] { fillReviewerChoices(); });
    connectionWatch_ = scope_.listen(isConnectedProvider, this, [this] { showAgentRows(); });
    fillReviewerChoices();
    showAgentRows();
    showReviewerState();
    // A reviewer saved earlier may have changed since: check it again once the dialog is up.
    if (!draft_.approvalReviewerProviderId.isEmpty()) {
        // No warning pops up for a check the user did not ask for; the status line shows the
        // outcome. With the dialog as context the timer does not fire once the dialog is
        // destroyed.
        QTimer::singleShot(0, this, [this] { launchGuarded(validateApprovalReviewerSelection(false)); });
    }
}

// Builds the controls from the draft's values, each with a callback that writes its own field
// back. Range checks wait until save(), so the draft may hold an out-of-range value in between.
QWidget* ChatSettingsDialog::buildBody()
{
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 8, 0}, kRowGap);

    column->addWidget(heading(t("llm.settings.system_prompt", "系统提示词")));
    systemPrompt_ = new QPlainTextEdit(draft_.systemPrompt);
    systemPrompt_->setObjectName(QStringLiteral("llm_system_prompt"));
    systemPrompt_->setPlaceholderText(t("llm.settings.system_prompt_hint", "设置 AI 的角色和行为..."));
    // Tab moves on to the next control instead of inserting a tab character, so the dialog can be
    // used by keyboard.
    systemPrompt_->setTabChangesFocus(true);
    applyInputLook(systemPrompt_);
    // The text was set before textChanged is connected, so the first height has to be computed by
    // hand.
    fitPromptHeight();
    connect(systemPrompt_, &QPlainTextEdit::textChanged, this, [this] {
        draft_.systemPrompt = systemPrompt_->toPlainText();
        fitPromptHeight();
    });
    column->addWidget(systemPrompt_);

    column->addWidget(new SliderSettingRow({QStringLiteral("Temperature"),
                                               t("llm.settings.temperature_desc", "控制回复的创造性（0=确定性，1=高随机性）"),
                                               draft_.temperature, 1, 20, QStringLiteral("llm_temperature")},
        [this](double value) { draft_.temperature = value; }));
    column->addWidget(new ChoiceSettingRow(QStringLiteral("Max Tokens"), t("llm.settings.max_tokens_desc", "最大回复长度"),
        tokenChoiceOptions(kMaxTokenChoices, draft_.maxTokens), draft_.maxTokens,
        [this](std::int64_t value) { draft_.maxTokens = value; }, QStringLiteral("llm_max_tokens")));
    column->addWidget(new SliderSettingRow(
        {QStringLiteral("Top P"), t("llm.settings.top_p_desc", "核采样概率阈值"), draft_.topP, 1, 20, QStringLiteral("llm_top_p")},
        [this](double value) { draft_.topP = value; }));
    column->addWidget(new SliderSettingRow({QStringLiteral("Frequency Penalty"),
                                               t("llm.settings.frequency_penalty_desc", "重复惩罚（0=无惩罚，2=强惩罚）"),
                                               draft_.frequencyPenalty, 2, 40, QStringLiteral("llm_frequency_penalty")},
        [this](double value) { draft_.frequencyPenalty = value; }));
    column->addWidget(new ChoiceSettingRow(t("llm.settings.candidate_memory_ttl", "候选记忆保留期"),
        t("llm.settings.candidate_memory_ttl_desc", "未经确认的候选记忆将在到期后停止参与上下文（天）"),
        tokenChoiceOptions(kMemoryRetentionChoices, draft_.candidateMemoryTtlDays), draft_.candidateMemoryTtlDays,
        [this](std::int64_t value) { draft_.candidateMemoryTtlDays = value; }, QStringLiteral("llm_candidate_memory_ttl")));

    column->addWidget(dividerLine());

    auto* notice = new NoticeBox;
    notice->setObjectName(QStringLiteral("llm_agent_mode_notice"));
    auto* noticeRow = rowLayout(notice, {12, 10, 12, 10});
    noticeRow->addWidget(glyphLabel(QStringLiteral("security"), 18, [](const ThemeData& theme) { return theme.colorScheme.primary; }), 0, Qt::AlignTop);
    noticeRow->addWidget(note(t("llm.settings.agent_mode_notice",
                             "Agent 模式可以自主规划并使用工具；敏感操作仍由本机权限策略与审批决定。")), 1);
    column->addWidget(notice);

    // Switching the mode off only hides the agent rows. Their values stay in the draft and are
    // there again when it is switched back on.
    column->addWidget(new SwitchSettingRow(t("llm.agent_mode", "Agent 模式"),
        t("llm.settings.agent_mode_desc", "自主规划 + 工具调用 + 多步推理"), draft_.agentMode == AgentMode::agent,
        [this](bool on) {
            draft_.agentMode = on ? AgentMode::agent : AgentMode::chat;
            showAgentRows();
        },
        QStringLiteral("llm_agent_mode_switch")));
    // The reviewer setting lies outside the agent rows and therefore stays visible in chat mode as
    // well.
    column->addWidget(buildReviewerSetting());
    agentRows_ = buildAgentRows();
    column->addWidget(agentRows_);
    column->addStretch(1);
    return body;
}

// These rows are hidden as one widget in chat mode. The coding tile inside has a visibility
// condition of its own, applied in showAgentRows.
QWidget* ChatSettingsDialog::buildAgentRows()
{
    auto* rows = new QWidget;
    auto* column = columnLayout(rows, {0, 0, 0, 0}, kRowGap);

    codingTile_ = new CodingSettingTile(draft_.codingEnabled, [this](bool on) { draft_.codingEnabled = on; });
    column->addWidget(codingTile_);

    // The planning model is information only: the box has a lock icon and texts but no control,
    // and writes nothing to the draft.
    auto* planning = new NoticeBox;
    planning->setObjectName(QStringLiteral("llm_planning_model"));
    const QString planningTitle = t("llm.settings.planning_model", "规划模型");
    planning->setAccessibleName(planningTitle);
    planning->setAccessibleDescription(t("llm.settings.planning_model_semantics_hint", "V1 固定使用当前项目模型"));
    auto* planningRow = rowLayout(planning, {12, 10, 12, 10});
    planningRow->addWidget(glyphLabel(QStringLiteral("lock"), 18, onSurfaceVariant()), 0, Qt::AlignTop);
    auto* planningTexts = columnLayout(2);
    planningTexts->addWidget(heading(planningTitle));
    planningTexts->addWidget(note(t("llm.settings.planning_model_desc", "V1 固定复用当前项目模型，确保处理范围、报价和计费一致")));
    planningRow->addLayout(planningTexts, 1);
    column->addWidget(planning);

    column->addWidget(new ChoiceSettingRow(t("llm.settings.max_steps", "最大执行步数"),
        t("llm.settings.max_steps_desc", "防止无限循环"), stepChoiceOptions(draft_.agentMaxSteps), draft_.agentMaxSteps,
        [this](std::int64_t value) { draft_.agentMaxSteps = value; }, QStringLiteral("llm_agent_max_steps")));
    column->addWidget(new SwitchSettingRow(t("llm.settings.step_approval", "逐步确认"),
        t("llm.settings.step_approval_desc", "每步执行前要求用户确认"), draft_.requireStepApproval,
        [this](bool on) { draft_.requireStepApproval = on; }, QStringLiteral("llm_step_approval")));

    column->addWidget(heading(t("llm.settings.summary_style", "汇总风格:")));
    auto* styles = new QComboBox;
    styles->setObjectName(QStringLiteral("llm_summary_style"));
    for (const SummaryStyle& style : kSummaryStyles)
        styles->addItem(t(style.key, style.fallback), QString::fromUtf8(style.value));
    // findData gives -1 for a style missing from the table, and max turns that into row 0. Only
    // the display falls back; the draft keeps the stored style until the user picks another.
    styles->setCurrentIndex(std::max(0, styles->findData(draft_.summaryStyle)));
    applyInputLook(styles);
    // activated is emitted for choices made by the user, not for setCurrentIndex, so showing the
    // stored style does not write to the draft.
    connect(styles, &QComboBox::activated, this, [this, styles](int index) {
        draft_.summaryStyle = index < 0 ? QString() : styles->itemData(index).toString();
    });
    column->addWidget(styles);
    return rows;
}

// Creates the combo box, the progress row and the status line, but leaves the box empty. The
// constructor then calls fillReviewerChoices and showReviewerState, which need all three to exist.
QWidget* ChatSettingsDialog::buildReviewerSetting()
{
    auto* setting = new QWidget;
    auto* column = columnLayout(setting, {0, 0, 0, 0}, 6);
    column->addWidget(heading(t("llm.settings.approval_reviewer", "Isolated approval reviewer")));
    column->addWidget(note(t("llm.settings.approval_reviewer_desc",
        "Optional local Ollama classification. It sees only host-generated enums and counts, cannot call tools, and "
        "cannot grant permission.")));
    reviewerBox_ = new QComboBox;
    reviewerBox_->setObjectName(QStringLiteral("approval_reviewer_provider"));
    applyInputLook(reviewerBox_);
    // Since activated reports user choices only, refilling the box never starts a check. Picking
    // the same entry again does, which lets the user repeat a failed check.
    connect(reviewerBox_, &QComboBox::activated, this,
        [this](int index) { chooseReviewer(reviewerBox_->itemData(index).toString()); });
    column->addWidget(reviewerBox_);

    reviewerChecking_ = new QWidget;
    reviewerChecking_->setObjectName(QStringLiteral("approval-reviewer-checking"));
    auto* checkingRow = rowLayout(reviewerChecking_, {0, 0, 0, 0});
    checkingRow->addWidget(new CircularProgress(14, 2, schemeColorOf(&ColorScheme::primary)));
    checkingRow->addWidget(note(t("llm.settings.approval_reviewer_checking", "Checking strict response compatibility…")), 1);
    column->addWidget(reviewerChecking_);

    reviewerStatus_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, [this](const ThemeData& theme) {
        return reviewerStatusColor(theme);
    }), QStringLiteral("approval-reviewer-compatibility"));
    // The colour function above reads reviewerCompatibility_ through the captured dialog, so it
    // must not run after the dialog is gone.
    endThemeWatchesWith(reviewerStatus_, this);
    reviewerStatus_->setWordWrap(true);
    column->addWidget(reviewerStatus_);
    return setting;
}

// Rebuilds the box at construction and whenever the provider list changes. A list without a value
// counts as empty, so a stored reviewer first appears as unavailable and gets its proper label on
// a later call.
void ChatSettingsDialog::fillReviewerChoices()
{
    const auto& listed = scope_.read(aiProviderListProvider).state();
    const QList<ProviderDetail> providers = listed.hasValue() ? listed.value() : QList<ProviderDetail>();
    // Clearing and refilling moves the current index several times; the block keeps these steps
    // from being signalled.
    QSignalBlocker quiet(reviewerBox_);
    reviewerBox_->clear();
    reviewerBox_->addItem(t("llm.settings.approval_reviewer_disabled", "Disabled"), QString());
    bool known = false;
    for (const ProviderDetail& provider : providers) {
        if (!isEligibleApprovalReviewer(provider))
            continue;
        reviewerBox_->addItem(approvalReviewerLabel(provider), provider.providerId);
        known = known || provider.providerId == draft_.approvalReviewerProviderId;
    }
    // A stored reviewer that is no longer eligible still gets an entry, so the box does not claim
    // that none is set. With A and B eligible and C stored, the entries are Disabled, A, B and the
    // unavailable one at index 3, which is selected but cannot be picked.
    if (!draft_.approvalReviewerProviderId.isEmpty() && !known) {
        reviewerBox_->addItem(t("llm.settings.approval_reviewer_unavailable", "Configured local reviewer is unavailable"),
            draft_.approvalReviewerProviderId);
        // A combo box uses a QStandardItemModel by default, and that model can disable a single
        // entry. With another model the entry would simply stay enabled.
        auto* model = qobject_cast<QStandardItemModel*>(reviewerBox_->model());
        if (model)
            model->item(reviewerBox_->count() - 1)->setEnabled(false);
    }
    reviewerBox_->setCurrentIndex(std::max(0, reviewerBox_->findData(draft_.approvalReviewerProviderId)));
}

// The draft changes first because the functions called below read the chosen id from it.
void ChatSettingsDialog::chooseReviewer(const QString& providerId)
{
    draft_.approvalReviewerProviderId = providerId;
    // The old verdict belongs to another provider. Left in place, a compatible one would let
    // save() skip the check for the new choice.
    reviewerCompatibility_ = llm::APPROVAL_REVIEWER_COMPATIBILITY_STATUS_UNSPECIFIED;
    reviewerBox_->setCurrentIndex(std::max(0, reviewerBox_->findData(providerId)));
    showReviewerState();
    // This also runs when the reviewer is disabled: the id is then empty, and the call ends at
    // once after resetting the checking state.
    launchGuarded(validateApprovalReviewerSelection(true));
}

// Shows the progress row while a check runs, the verdict when one is selected and no check runs,
// and neither without a reviewer.
void ChatSettingsDialog::showReviewerState()
{
    reviewerChecking_->setVisible(checkingReviewer_);
    const bool selected = !draft_.approvalReviewerProviderId.isEmpty();
    reviewerStatus_->setVisible(!checkingReviewer_ && selected);
    if (!selected || checkingReviewer_)
        return;
    switch (reviewerCompatibility_) {
    case llm::APPROVAL_REVIEWER_COMPATIBILITY_STATUS_COMPATIBLE:
        reviewerStatus_->setText(t("llm.settings.approval_reviewer_compatible", "Compatible with strict reviewer responses"));
        break;
    case llm::APPROVAL_REVIEWER_COMPATIBILITY_STATUS_INCOMPATIBLE_OUTPUT:
        reviewerStatus_->setText(t("llm.settings.approval_reviewer_incompatible",
            "This model cannot produce the strict reviewer response and will not be saved."));
        break;
    // Covers a check that could not be completed as well as one that has not been made yet.
    default:
        reviewerStatus_->setText(
            t("llm.settings.approval_reviewer_probe_unavailable", "The reviewer compatibility check is unavailable."));
        break;
    }
    // The colour depends on the verdict as well as on the theme, so it is set again along with the
    // text.
    setLabelColor(reviewerStatus_, reviewerStatusColor(themeOf(this)));
}

QColor ChatSettingsDialog::reviewerStatusColor(const ThemeData& theme) const
{
    // Every verdict other than compatible gets the error colour, including an unknown one.
    return reviewerCompatibility_ == llm::APPROVAL_REVIEWER_COMPATIBILITY_STATUS_COMPATIBLE ? theme.colorScheme.primary
                                                                                              : theme.colorScheme.error;
}

// Called when the mode or the connection changes. The coding tile is a child of the agent rows, so
// it is seen only if both conditions hold.
void ChatSettingsDialog::showAgentRows()
{
    agentRows_->setVisible(draft_.agentMode == AgentMode::agent);
    // Hidden coding keeps its value and is saved unchanged.
    codingTile_->setVisible(codingSettingAvailable(project_, scope_.read(isConnectedProvider)));
}

void ChatSettingsDialog::fitPromptHeight()
{
    // At least three lines, growing with the text; the dialog's body scrolls beyond that.
    const int lines = std::max(kPromptMinLines, int(systemPrompt_->document()->size().height()));
    // A plain text document reports its height in lines rather than pixels, hence the
    // multiplication. With a line spacing of 18, five lines give 5 * 18 + 28 = 118 pixels, and an
    // empty prompt gets 3 * 18 + 28 = 82.
    systemPrompt_->setFixedHeight(lines * systemPrompt_->fontMetrics().lineSpacing() + kPromptPadding);
}

// Brings the button in line with saving_: disabled and without words while a save runs, so that
// the spinner has the space to itself.
void ChatSettingsDialog::showSaving()
{
    save_->setEnabled(!saving_);
    save_->setText(saving_ ? QString() : t("common.save", "保存"));
    // Centred anew each time, as the button's size is settled by the layout after construction. A
    // 16 pixel spinner on a button of 80 by 32 goes to (32, 8).
    saveProgress_->move((save_->width() - saveProgress_->width()) / 2, (save_->height() - saveProgress_->height()) / 2);
    saveProgress_->setVisible(saving_);
}

void ChatSettingsDialog::warn(const QString& message)
{
    scope_.read(appFeedbackProvider).warning(message);
}

// Returns true if the current selection may be saved, meaning no reviewer or one found compatible.
// False also covers a failed check, a closed dialog and a selection that changed while waiting.
// showFeedback decides whether a negative outcome raises a warning besides the status line.
QCoro::Task<bool> ChatSettingsDialog::validateApprovalReviewerSelection(bool showFeedback)
{
    QPointer<ChatSettingsDialog> self = this;
    // A copy of the id being checked, compared with the draft after the wait to tell whether the
    // reply still matters.
    const QString id = draft_.approvalReviewerProviderId.trimmed();
    if (id.isEmpty()) {
        checkingReviewer_ = false;
        reviewerCompatibility_ = llm::APPROVAL_REVIEWER_COMPATIBILITY_STATUS_UNSPECIFIED;
        showReviewerState();
        co_return true;
    }
    // Set before the request so that the progress row is visible during the wait and no earlier
    // verdict can be read.
    checkingReviewer_ = true;
    reviewerCompatibility_ = llm::APPROVAL_REVIEWER_COMPATIBILITY_STATUS_UNSPECIFIED;
    showReviewerState();
    ApprovalReviewerCompatibilityGateway* gateway = scope_.read(approvalReviewerCompatibilityGatewayProvider);
    llm::ApprovalReviewerCompatibilityStatus status = llm::APPROVAL_REVIEWER_COMPATIBILITY_STATUS_UNAVAILABLE;
    bool failed = false;
    try {
        QCoro::Task<llm::ApprovalReviewerCompatibilityStatus> checking = gateway->validateApprovalReviewer(id.toStdString());
        status = co_await std::move(checking);
    } catch (...) {
        // The exception is only noted here. Whether it concerns the dialog is known after the
        // check below that the dialog and the selection are still the same.
        failed = true;
        log().w(QStringLiteral("approval reviewer check failed"), {.error = LogError(std::current_exception())});
    }
    // A newer choice started its own check; that one owns the state.
    if (!self || self->draft_.approvalReviewerProviderId.trimmed() != id)
        co_return false;
    // Reached only by the check for the current id. If A is replaced by B while A's reply is
    // pending, that reply has returned above and the progress row stays up for B.
    checkingReviewer_ = false;
    reviewerCompatibility_ = failed ? llm::APPROVAL_REVIEWER_COMPATIBILITY_STATUS_UNAVAILABLE : status;
    showReviewerState();
    if (failed) {
        if (showFeedback)
            warn(t("llm.settings.approval_reviewer_probe_unavailable", "The reviewer compatibility check is unavailable."));
        co_return false;
    }
    const bool compatible = status == llm::APPROVAL_REVIEWER_COMPATIBILITY_STATUS_COMPATIBLE;
    if (!compatible && showFeedback)
        warn(t("llm.settings.approval_reviewer_incompatible",
            "This model cannot produce the strict reviewer response and will not be saved."));
    co_return compatible;
}

// Runs the local range checks first, then the reviewer check if one is needed, and only then sends
// the update. Each step that fails leaves the dialog open with the draft as it was.
QCoro::Task<void> ChatSettingsDialog::save()
{
    if (saving_)
        co_return;
    QPointer<ChatSettingsDialog> self = this;
    // Range problems are reported together in one warning, before anything is sent.
    const QStringList problems = draft_.rangeProblems();
    if (!problems.isEmpty()) {
        warn(joinedClauses(problems));
        co_return;
    }
    if (!draft_.approvalReviewerProviderId.isEmpty()
        && reviewerCompatibility_ != llm::APPROVAL_REVIEWER_COMPATIBILITY_STATUS_COMPATIBLE) {
        // A reviewer already found compatible, for instance by the check at opening, is not
        // checked again. Otherwise the verdict is obtained now, with a warning if it is negative.
        QCoro::Task<bool> checking = validateApprovalReviewerSelection(true);
        const bool compatible = co_await std::move(checking);
        // The pointer is tested first because the dialog may have been closed during the check. A
        // selection changed in that time gives false too, so the save stops.
        if (!self || !compatible)
            co_return;
    }
    saving_ = true;
    showSaving();
    // The list takes the saved project even when the dialog is gone by the time the reply comes.
    const ChatSettingsDraft sent = draft_;
    // The project, the draft and the services are held in locals, since members cannot be reached
    // if the dialog closes during the request. The container and its feedback notifier have to
    // outlive that request.
    const ChatProject edited = project_;
    ProviderContainer& scope = scope_;
    AppFeedbackNotifier& feedback = scope.read(appFeedbackProvider);
    try {
        ProjectGateway* projects = scope.read(projectGatewayProvider);
        QCoro::Task<llm::UpdateProjectResponse> updating = projects->updateProject(edited.id.toStdString(), sent.toUpdate());
        const llm::UpdateProjectResponse reply = co_await std::move(updating);
        // A reply with a project is the node agent's record; without one the values sent stand.
        const ChatProject updated =
            reply.has_project() ? mapProtoProject(reply.project(), edited.threadId) : sent.appliedTo(edited);
        // This comes before the dialog test on purpose, and uses nothing but locals.
        scope.read(projectListProvider).upsertProject(updated);
        if (!self)
            co_return;
        // The success message and closing are for a dialog that is still open; after an early
        // close the save completes silently.
        feedback.success(t("llm.feedback.settings_saved", "设置已保存"));
        finishWith(true);
        co_return;
    } catch (...) {
        // Logged whether or not the dialog still exists; the message for the user below needs it
        // to be open.
        log().w(QStringLiteral("chat settings were not saved"), {.error = LogError(std::current_exception())});
        if (self) {
            feedback.error(tolvane::tr(QStringLiteral("llm.feedback.settings_save_failed"), QStringLiteral("保存失败: {error}"),
                {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
        }
    }
    // Only a failed save gets here, as success has returned above. The button is enabled again and
    // the draft is intact, so the user can retry.
    if (self) {
        saving_ = false;
        showSaving();
    }
}

// Completes when the dialog closes. The outcome is dropped, as save() has already put the new
// project into the list; a caller that needs the settings reads them there.
QCoro::Task<void> showChatSettingsDialog(QWidget* context, ProviderContainer& scope, ChatProject project)
{
    // The dialog is allocated here and deletes itself, so nothing may keep a plain pointer to it
    // beyond closing.
    QCoro::Task<std::optional<bool>> closing = showSelfDeletingDialog(new ChatSettingsDialog(context, scope, std::move(project)));
    co_await closing;
}

} // namespace tolvane
