#pragma once

// One agent message in the collaboration activity: direction, kind, status and (for incoming
// messages) read state in the title, the peer thread and the content below, and the mark-read and
// open-thread buttons. Without a mark-read action (the mark is in flight) the button shows a
// spinner and is disabled.

#include "brivanta/facade/llm/threads.pb.h"

#include <QWidget>

#include <functional>

namespace tolvane {

class CollaborationActivityItem : public QWidget {
    Q_OBJECT
public:
    static constexpr double kIconSize = 18;
    static constexpr double kSpinnerSize = 16;
    static constexpr int kContentLines = 3;

    using MarkRead = std::function<void(const brivanta::facade::llm::AgentMessage&)>;
    using OpenThread = std::function<void(const QString& threadId)>;

    CollaborationActivityItem(brivanta::facade::llm::AgentMessage message, bool isOutgoing, OpenThread onOpenThread,
        MarkRead onMarkRead, QWidget* parent = nullptr);

    // The parts of the title joined with " · ".
    static QString titleOf(const brivanta::facade::llm::AgentMessage& message, bool isOutgoing);

private:
    brivanta::facade::llm::AgentMessage message_;
};

} // namespace tolvane
