#pragma once

// The notice of a failed answer (its cause, advice and diagnostic id) or of an interrupted watch,
// with the buttons that resume the watch or retry the run.

#include "features/chat/presentation/message/message_bubble_seams.h"

#include <QWidget>

#include <memory>

namespace tolvane {

class MessageErrorBlock : public QWidget {
    Q_OBJECT
public:
    MessageErrorBlock(const ChatMessage& message, std::shared_ptr<const MessageBubbleSeams> seams,
        QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void resumeWatch();

    std::shared_ptr<const MessageBubbleSeams> seams_;
};

}  // namespace tolvane
