#pragma once

// The composer at the foot of the conversation: the draft (text and pending attachments), the
// attachment panel, the field with its send, guidance and stop buttons, and the disclaimer.
// Submitting starts a new turn while idle and sends guidance to the active run while one
// generates. The draft is cleared once a turn is handed over and put back, exactly as it was,
// when the turn did not start or failed; skill secret values are zeroed after every attempt.
//
//   auto* input = new ChatInput(composerServicesFor(scope), routedPrompt);
//   input->setInitialPrompt(newPrompt);       // replaces only a blank draft

#include "features/chat/presentation/composer/attachments/pending_chat_attachment.h"
#include "features/chat/presentation/composer/composer_services.h"

#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;

namespace tolvane {

class ChatAttachmentPanel;
class CircularProgress;
class ComposerTextEdit;
class SendStopButton;

class ChatInput : public QWidget {
    Q_OBJECT
public:
    // The microphone controls; they hand each recognised transcript to the callback. None: no
    // microphone.
    using SpeechControlsFactory = std::function<QWidget*(std::function<void(QString transcript)>)>;

    explicit ChatInput(ComposerServices services, std::optional<QString> initialPrompt = std::nullopt,
        SpeechControlsFactory speechControls = {}, QWidget* parent = nullptr);
    ~ChatInput() override;

    void setInitialPrompt(const std::optional<QString>& prompt);

    ComposerTextEdit* textField() const { return field_; }
    SendStopButton* sendStopButton() const { return buttons_; }
    ChatAttachmentPanel* attachmentPanel() const { return panel_; }
    const PendingChatAttachments& attachments() const { return attachments_; }
    bool attachmentsShown() const { return showAttachments_; }
    bool isGenerating() const { return services_.isGenerating(); }
    bool isSameMachine() const { return sameMachine_; }
    std::optional<ChatProject> currentProject() const { return services_.currentProject(); }
    // The same attachments with other processing settings, as the processing panel chose them.
    void replaceAttachments(const PendingChatAttachments& attachments);
    bool isSubmittingGuidance() const { return submittingGuidance_; }

    // The field's height limit: 28 % of the composer's width, kept within 160..300.
    static int maximumFieldHeight(int composerWidth);

    // The submission steps; the key handler and the buttons start them.
    QCoro::Task<void> submitComposer();
    QCoro::Task<void> stopGeneration();
    QCoro::Task<void> pasteClipboardImage();
    QCoro::Task<void> pickFiles();
    QCoro::Task<void> pickImages();
    QCoro::Task<void> pickFolder();
    void appendAttachments(const PendingChatAttachments& added);
    void replaceWithSpeechTranscript(const QString& transcript);
    void toggleAttachments();

signals:
    // After every change of the draft's attachments, the panel's visibility or the run's state.
    void stateChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> sendMessage();
    QCoro::Task<void> sendGuidance();
    QCoro::Task<ComposerServices::Attachments> buildAttachments(QString projectId);
    QCoro::Task<void> detectSameMachine();
    QCoro::Task<void> reportSendFailure(std::exception_ptr failure, QString providerId);
    void restoreComposer(const QString& text, const PendingChatAttachments& attachments);
    void clearComposer();
    void removeAttachment(int index);
    void setSubmittingGuidance(bool submitting);
    void refresh();
    bool canSend() const;

    ComposerServices services_;
    std::optional<QString> initialPrompt_;
    PendingChatAttachments attachments_;
    bool showAttachments_ = false;
    bool sameMachine_ = false;
    bool submittingGuidance_ = false;
    bool pastingImage_ = false;

    ChatAttachmentPanel* panel_;
    QWidget* box_;
    ComposerTextEdit* field_;
    CircularProgress* generatingSpinner_;
    QLabel* waitingMark_;
    SendStopButton* buttons_;
    QLabel* disclaimer_;
};

} // namespace tolvane
