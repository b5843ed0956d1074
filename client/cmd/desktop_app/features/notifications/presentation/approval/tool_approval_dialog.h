#pragma once

// One approval request of an agent run: what is asked (a terminal command, a tool call or a
// lifecycle hook), its risk, resources, review and source, and the answer. Approve is offered only
// when the host metadata passes its checks; a request nobody answers is denied after 120 s. An
// answer waits at most 20 s; a failed or slow one shows why and the dialog can be answered again.
//
//   auto* dialog = new ToolApprovalDialog(window, scope, event);
//   dialog->show();   // closes itself once an answer returned

#include "brivanta/facade/notification/notification.pb.h"

#include "core/async/timer.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>
#include <QPointer>

class QLabel;
class QPushButton;

namespace tolvane {

class ButtonBusyIcon;
class DeclarationCheck;
class ProviderContainer;

class ToolApprovalDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kCountdownSeconds = 120;
    static constexpr int kUrgentSeconds = 10;
    static constexpr qint64 kAnswerWaitMs = 20'000;

    ToolApprovalDialog(QWidget* parent, ProviderContainer& scope, brivanta::facade::notification::ApprovalEvent event);

    // A denial never remembers, nor does anything but a ticked terminal command.
    static bool rememberFor(bool isTerminal, bool approved, bool ticked) { return approved && isTerminal && ticked; }

    int remainingSeconds() const { return remainingSeconds_; }
    bool isSubmitting() const { return submitting_; }
    QString errorText() const { return error_; }
    bool countdownRunning() const { return timer_.isActive(); }

private:
    ToolApprovalDialog(QWidget* parent, ProviderContainer& scope, brivanta::facade::notification::ApprovalEvent event,
        QWidget* body, QPushButton* reject, QPushButton* approve);
    void buildContent(QWidget* body);

    void respond(bool approved);
    QCoro::Task<void> sendAnswer(quint64 attempt, bool approved, bool remember);
    void failAnswer(const QString& message);
    void tick();
    void setSubmitting(bool submitting);
    void showCountdown();
    void showError();

    ProviderContainer& scope_;
    brivanta::facade::notification::ApprovalEvent event_;
    bool hasValidHostMetadata_;
    bool remember_ = false;
    bool submitting_ = false;
    QString error_;
    int remainingSeconds_ = kCountdownSeconds;
    quint64 attempt_ = 0;
    Timer timer_;
    Timer answerWait_;

    QPushButton* reject_ = nullptr;
    QPushButton* approve_ = nullptr;
    ButtonBusyIcon* approveIcon_ = nullptr;
    DeclarationCheck* rememberBox_ = nullptr;
    QLabel* countdown_ = nullptr;
    QLabel* errorLine_ = nullptr;
};

} // namespace tolvane
