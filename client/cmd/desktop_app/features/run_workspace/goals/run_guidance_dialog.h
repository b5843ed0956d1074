#pragma once

// Steers a running run: guidance text, attachments and when the run takes it in. Once the dialog
// closes confirmed, the guidance is sent (attachments uploaded first when the UI is not on the
// node agent's machine) and the outcome shown as feedback.
//
//   co_await showRunGuidanceDialog(window, scope, runId);   // ends once sent or reported

#include "features/run_workspace/goals/goal_dialog_frame.h"
#include "features/run_workspace/goals/run_guidance_services.h"

#include "core/state/provider_container.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace tolvane {

class ChatAttachmentPanel;

class RunGuidanceDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kMaxContentLength = 16000;
    static constexpr int kContentMinLines = 2;
    static constexpr int kContentMaxLines = 5;
    static constexpr int kSpacing = 12;

    RunGuidanceDialog(QWidget* parent, RunGuidanceServices services);

    static QCoro::Task<void> show(QWidget* parent, RunGuidanceServices services, QString runId);

    RunGuidanceDraft draft() const;
    std::optional<bool> sameMachine() const { return sameMachine_; }
    bool attachmentPanelShown() const { return panelShown_; }

private:
    using Frame = GoalDialogFrame;
    static Frame buildFrame();
    RunGuidanceDialog(QWidget* parent, RunGuidanceServices services, Frame frame);

    using Self = QPointer<RunGuidanceDialog>;
    static QCoro::Task<void> checkSameMachine(Self self);
    static QCoro::Task<void> pick(Self self, int what);

    QWidget* buildContent();
    void append(const PendingChatAttachments& added);
    void render();

    RunGuidanceServices services_;
    std::optional<bool> sameMachine_;
    PendingChatAttachments attachments_;
    bool panelShown_ = false;

    QPlainTextEdit* content_ = nullptr;
    ChatAttachmentPanel* panel_ = nullptr;
    QComboBox* mode_ = nullptr;
};

QCoro::Task<void> showRunGuidanceDialog(QWidget* parent, ProviderContainer& scope, QString runId);

} // namespace tolvane
