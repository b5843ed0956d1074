#pragma once

// What one observation of a run accumulates across its events: the answer's text and reasoning
// buffers and the tool calls, artifacts, sub-agent traces and steps seen so far. During a
// snapshot replay it also holds a shadow state and the answer the replay has rebuilt, which
// become visible only when the replay is committed.
//
//   StreamSessionState session;
//   answer = handler.handleEvent(event, answer, session);
//   if (session.hasProjection()) return;   // replay under way: publish nothing

#include "features/chat/state/chat_message.h"
#include "features/chat/state/visible_content_filter.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tolvane {

class StreamSessionState {
public:
    StreamSessionState() = default;
    StreamSessionState(const StreamSessionState&) = delete;
    StreamSessionState& operator=(const StreamSessionState&) = delete;

    bool hasProjection() const { return projection_ != nullptr; }

    // Takes over the shadow's buffers and lists, then drops the shadow.
    void commitSnapshot();
    void discardSnapshot();
    void dispose();

private:
    friend class StreamEventHandler;

    QString visibleBufferedContent(const VisibleContentFilter& filter) const;
    QString projectedReasoning() const { return outputSuppressed_ ? QString() : reasoningBuffer_; }

    std::unique_ptr<StreamSessionState> projection_;
    std::optional<ChatMessage> projectionBase_;
    bool outputSuppressed_ = false;
    QString contentBuffer_;
    QString reasoningBuffer_;
    QList<ToolCallInfo> toolCalls_;
    QList<ArtifactInfo> artifacts_;
    QList<SubAgentInfo> subAgentTraces_;
    QList<AgentStepInfo> agentSteps_;
};

} // namespace tolvane
