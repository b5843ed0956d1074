#pragma once

// The notice of a failed answer (its cause, advice and diagnostic id) or of an interrupted watch,
// with the buttons that resume the watch or retry the run.

#include "features/chat/presentation/message/message_bubble_seams.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;

namespace tolvane {

class MessageErrorBlock : public QWidget {
    Q_OBJECT
public:
    MessageErrorBlock(const ChatMessage& message, std::shared_ptr<const MessageBubbleSeams> seams,
        QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void resumeWatch();
    QString failureText() const;

    std::shared_ptr<const MessageBubbleSeams> seams_;
    bool interrupted_;
    std::optional<AgentFailureInfo> failure_;
    // Joined from several looked-up texts: written again on a language switch.
    QLabel* text_ = nullptr;
};

}  // namespace tolvane
