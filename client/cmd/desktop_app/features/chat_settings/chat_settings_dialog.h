#pragma once

// Edits one chat project's system prompt, generation settings, agent mode and options and its
// isolated approval reviewer. A selected reviewer is checked with the node agent (again each time
// the dialog opens) and only a compatible one can be saved. The save sends one project update and
// puts the updated project into the project list; a failed save keeps the dialog open with its edits.
//
//   launchGuarded(showChatSettingsDialog(toolbar, scope, *currentProject));

#include "features/chat_settings/chat_settings_draft.h"

#include "core/state/subscription.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include "brivanta/facade/llm/projects.pb.h"

#include <QCoro/QCoroTask>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tolvane {

struct ThemeData;
class CircularProgress;
class ProviderContainer;

class ChatSettingsDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    ChatSettingsDialog(QWidget* parent, ProviderContainer& scope, ChatProject project);

    const ChatSettingsDraft& draft() const { return draft_; }
    llm::ApprovalReviewerCompatibilityStatus reviewerCompatibility() const { return reviewerCompatibility_; }
    bool checkingReviewer() const { return checkingReviewer_; }
    bool saving() const { return saving_; }

    // True when no reviewer is selected or the selected one answered compatible; a newer choice
    // made while the check runs owns the state and this answer changes nothing.
    QCoro::Task<bool> validateApprovalReviewerSelection(bool showFeedback);
    QCoro::Task<void> save();

    // The reviewer drop-down's action: choose an id (empty: disabled) and check it.
    void chooseReviewer(const QString& providerId);

private:
    QWidget* buildBody();
    QWidget* buildAgentRows();
    QWidget* buildReviewerSetting();
    void fillReviewerChoices();
    void showReviewerState();
    void showAgentRows();
    void showSaving();
    void fitPromptHeight();
    QColor reviewerStatusColor(const ThemeData& theme) const;
    void warn(const QString& message);

    ProviderContainer& scope_;
    const ChatProject project_;
    ChatSettingsDraft draft_;
    llm::ApprovalReviewerCompatibilityStatus reviewerCompatibility_ =
        llm::APPROVAL_REVIEWER_COMPATIBILITY_STATUS_UNSPECIFIED;
    bool saving_ = false;
    bool checkingReviewer_ = false;

    QPlainTextEdit* systemPrompt_ = nullptr;
    QWidget* agentRows_ = nullptr;
    QWidget* codingTile_ = nullptr;
    QComboBox* reviewerBox_ = nullptr;
    QWidget* reviewerChecking_ = nullptr;
    QLabel* reviewerStatus_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
    CircularProgress* saveProgress_ = nullptr;
    Subscription providersWatch_;
    Subscription connectionWatch_;
};

// Shows the dialog for the project and completes when it closes.
QCoro::Task<void> showChatSettingsDialog(QWidget* context, ProviderContainer& scope, ChatProject project);

} // namespace tolvane
