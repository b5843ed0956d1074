/*
 * Collects guidance for a run in a dialog and hands it over for sending once confirmed.
 * Construction builds the widgets, starts the same-machine check and renders; later changes to the
 * attachments, the panel or the check's answer update a member and call render() again. The
 * coroutines hold the dialog through a QPointer and test it after waiting, since it may be gone by
 * then. show() copies the draft out when the answer arrives and sends it after the dialog has
 * closed.
 */
#include "features/run_workspace/goals/run_guidance_dialog.h"

#include "features/run_workspace/goals/goal_labels.h"
#include "features/run_workspace/goals/goals_look.h"

#include "features/chat/presentation/composer/attachments/chat_attachment_panel.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/text/themed_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kRunGuidanceFieldPadding = 10;

// Handed to pick() as an int, because the header's declaration does not know this enumeration.
enum PickKind { pickFiles, pickImages, pickFolder };

struct ModeChoice {
    RunGuidanceRuntimeMode mode;
    const char* key;
    const char* automationKey;
};
// The order here is the order in the drop-down. The first entry is preselected and matches the
// default mode of RunGuidanceDraft.
const ModeChoice kModes[] = {
    {RunGuidanceRuntimeMode::nextSafeBoundary, "llm.guidance.next_safe", "llm_guide_run_mode_next_safe"},
    {RunGuidanceRuntimeMode::afterCurrentStep, "llm.guidance.after_step", "llm_guide_run_mode_after_step"},
    {RunGuidanceRuntimeMode::stopAfterStep, "llm.guidance.stop_after_step", "llm_guide_run_mode_stop_after_step"},
    {RunGuidanceRuntimeMode::queueNextRun, "llm.guidance.queue_next_run", "llm_guide_run_mode_queue_next_run"},
};

} // namespace

RunGuidanceDialog::Frame RunGuidanceDialog::buildFrame()
{
    return goalDialogFrame(t("llm.guidance.title"), t("llm.guidance.submit"), QStringLiteral("llm_guide_run"));
}

// The base class needs the frame's settings at construction, so the frame is built first and
// passed to the private constructor, which can then use the same frame's host and buttons.
RunGuidanceDialog::RunGuidanceDialog(QWidget* parent, RunGuidanceServices services)
    : RunGuidanceDialog(parent, std::move(services), buildFrame())
{
}

RunGuidanceDialog::RunGuidanceDialog(QWidget* parent, RunGuidanceServices services, Frame frame)
    : ResponsiveDialog(parent, frame.settings)
    , services_(std::move(services))
{
    setObjectName(QStringLiteral("llm_guide_run_dialog"));
    // Has to come before render(), which uses the panel that buildContent() creates.
    frame.host->layout()->addWidget(buildContent());
    // The check starts before the dialog shows; until it answers the machine counts as another.
    launchGuarded(checkSameMachine(Self(this)));
    connectGoalDialogCancel(this, frame);
    connect(frame.ok, &QPushButton::clicked, this, [this] { finishWith(true); });
    render();
    // Focus waits for the next turn of the event loop, after construction has finished. With the
    // field as context object, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, content_, [edit = content_] { edit->setFocus(); });
}

// Creates content_, panel_ and mode_, which render() and draft() use without a null check.
QWidget* RunGuidanceDialog::buildContent()
{
    auto* form = new QWidget;
    auto* column = columnLayout(form, {0, 0, 0, 0}, kSpacing);

    column->addWidget(themedLabel(t("llm.guidance.content"), styleLook(&TextTheme::labelLarge, onSurfaceVariant())));
    content_ = new QPlainTextEdit;
    content_->setObjectName(QStringLiteral("llm_guide_run_content"));
    content_->setAccessibleName(t("llm.guidance.content"));
    const int line = content_->fontMetrics().lineSpacing();
    content_->setMinimumHeight(line * kContentMinLines + 2 * kRunGuidanceFieldPadding);
    content_->setMaximumHeight(line * kContentMaxLines + 2 * kRunGuidanceFieldPadding);
    applyInputLook(content_);
    connect(content_, &QPlainTextEdit::textChanged, this, [this] {
        // The field stops input at the limit.
        if (content_->toPlainText().size() > kMaxContentLength) {
            // setPlainText() would emit textChanged and enter this handler again; the blocker
            // keeps the cut to a single pass. A paste that brings the text to 16010 UTF-16 units
            // loses the last 10.
            const QSignalBlocker quiet(content_);
            content_->setPlainText(content_->toPlainText().left(kMaxContentLength));
            // Replacing the whole text puts the cursor back at the start, so it is moved to the
            // end for typing to go on there.
            QTextCursor cursor = content_->textCursor();
            cursor.movePosition(QTextCursor::End);
            content_->setTextCursor(cursor);
        }
    });
    column->addWidget(content_);

    auto* toggle = appButton(ButtonVariant::text, t("chat.input.attachment_add", "添加附件"),
        QStringLiteral("llm_guide_run_attachments"));
    // An auto-default button can be triggered by Enter in a dialog; this one should open the panel
    // just on its own click.
    toggle->setAutoDefault(false);
    setButtonGlyph(toggle, QStringLiteral("attach_file"));
    connect(toggle, &QPushButton::clicked, this, [this] {
        // Hiding the panel this way keeps the attachments, and they are still part of the draft.
        // The panel's cancel below is what clears them.
        panelShown_ = !panelShown_;
        render();
    });
    auto* toggleRow = new QHBoxLayout;
    toggleRow->addWidget(toggle);
    toggleRow->addStretch(1);
    column->addLayout(toggleRow);

    panel_ = new ChatAttachmentPanel;
    panel_->setObjectName(QStringLiteral("llm_guide_run_attachment_panel"));
    connect(panel_, &ChatAttachmentPanel::pickFilesRequested, this, [this] { launchGuarded(pick(Self(this), pickFiles)); });
    connect(panel_, &ChatAttachmentPanel::pickImagesRequested, this, [this] { launchGuarded(pick(Self(this), pickImages)); });
    connect(panel_, &ChatAttachmentPanel::pickFolderRequested, this, [this] { launchGuarded(pick(Self(this), pickFolder)); });
    connect(panel_, &ChatAttachmentPanel::cancelRequested, this, [this] {
        attachments_.clear();
        panelShown_ = false;
        render();
    });
    connect(panel_, &ChatAttachmentPanel::removeRequested, this, [this](int index) {
        // The index comes from the panel, so it is checked against the current list before
        // removal; one out of range just renders again.
        if (index >= 0 && index < attachments_.size())
            attachments_.removeAt(index);
        render();
    });
    column->addWidget(panel_);

    mode_ = new QComboBox;
    mode_->setObjectName(QStringLiteral("llm_guide_run_mode"));
    // The mode travels as the item's data, so draft() reads it back without depending on the row's
    // position or its translated text.
    for (const ModeChoice& choice : kModes)
        mode_->addItem(t(choice.key), int(choice.mode));
    mode_->setCurrentIndex(0);
    applyInputLook(mode_);
    column->addWidget(mode_);
    column->addStretch(1);
    return form;
}

// Static and given a QPointer, so that the coroutine can outlive the dialog: after the wait it
// touches members just if the dialog still exists. The render passes the answer on to the
// attachment panel.
QCoro::Task<void> RunGuidanceDialog::checkSameMachine(Self self)
{
    QCoro::Task<bool> checking = self->services_.isSameMachine();
    const bool same = co_await checking;
    if (!self)
        co_return;
    self->sameMachine_ = same;
    self->render();
}

QCoro::Task<void> RunGuidanceDialog::pick(Self self, int what)
{
    // Own reference to the picker, which keeps it alive while a choice is open even if the dialog
    // and its services are destroyed.
    std::shared_ptr<ChatFilePicker> picker = self->services_.filePicker;
    if (what == pickFolder) {
        // A folder needs a confirmed yes: both "not answered yet" and "another machine" stop here.
        // sendRunGuidance() rejects folders for another machine as well, as they cannot be
        // uploaded.
        if (self->sameMachine_ != true)
            co_return;
        QCoro::Task<std::optional<PendingChatAttachment>> picking = pickChatFolder(picker, self);
        const std::optional<PendingChatAttachment> folder = co_await picking;
        if (self && folder)
            self->append({*folder});
        co_return;
    }
    QCoro::Task<PendingChatAttachments> picking = what == pickImages ? pickChatImages(picker, self)
                                                                     : pickChatFiles(picker, self);
    const PendingChatAttachments picked = co_await picking;
    // Nothing is added when the dialog has gone or the user picked nothing.
    if (self && !picked.isEmpty())
        self->append(picked);
}

void RunGuidanceDialog::append(const PendingChatAttachments& added)
{
    attachments_.append(added);
    render();
}

// Brings the panel in line with the members and can be called at any time after buildContent(). An
// unanswered machine check is passed on as false.
void RunGuidanceDialog::render()
{
    panel_->setVisible(panelShown_);
    panel_->setAttachments(attachments_, sameMachine_ == true);
    // The dialog follows its content's height as the panel comes and goes.
    if (isVisible())
        fitToWindow();
}

// Takes the text untrimmed; whether it amounts to anything is decided later by
// runGuidanceHasContent().
RunGuidanceDraft RunGuidanceDialog::draft() const
{
    RunGuidanceDraft draft;
    draft.content = content_->toPlainText();
    draft.mode = static_cast<RunGuidanceRuntimeMode>(mode_->currentData().toInt());
    draft.attachments = attachments_;
    return draft;
}

QCoro::Task<void> RunGuidanceDialog::show(QWidget* parent, RunGuidanceServices services, QString runId)
{
    QPointer<RunGuidanceDialog> dialog = new RunGuidanceDialog(parent, services);
    std::optional<RunGuidanceDraft> confirmed;
    std::optional<bool> sameMachine;
    // The dialog deletes itself, so its draft and machine answer are copied into this coroutine's
    // locals while it still exists. The locals captured by reference live in the coroutine frame,
    // which stays suspended below until the dialog has been answered.
    connect(dialog, &ResponsiveDialog::answered, dialog, [&, dialog](std::optional<bool> answer) {
        sameMachine = dialog->sameMachine_;
        if (answer == true)
            confirmed = dialog->draft();
    });
    QCoro::Task<std::optional<bool>> answered = showSelfDeletingDialog(dialog);
    co_await answered;
    // Cancelling and closing without an answer both leave this empty, and nothing is sent.
    if (!confirmed)
        co_return;
    // If the check had not answered by closing time, sameMachine is still empty and
    // sendRunGuidance() waits for the check itself.
    QCoro::Task<void> sending = sendRunGuidance(std::move(services), std::move(runId), std::move(*confirmed), sameMachine);
    co_await sending;
}

// The services built here keep references into the scope, so the scope has to live until the
// returned task ends.
QCoro::Task<void> showRunGuidanceDialog(QWidget* parent, ProviderContainer& scope, QString runId)
{
    QCoro::Task<void> shown = RunGuidanceDialog::show(parent, runGuidanceServicesFor(scope), std::move(runId));
    co_await shown;
}

} // namespace tolvane
