/*
 * Settles the shadow state a snapshot replay builds up: committing and discarding both end in
 * discardSnapshot, so neither the shadow nor the replay's base outlives the replay.
 */
#include "features/chat/state/stream_session_state.h"

namespace tolvane {

void StreamSessionState::commitSnapshot()
{
    if (!projection_)
        return;
    contentBuffer_ = projection_->contentBuffer_;
    reasoningBuffer_ = projection_->reasoningBuffer_;
    toolCalls_ = projection_->toolCalls_;
    artifacts_ = projection_->artifacts_;
    subAgentTraces_ = projection_->subAgentTraces_;
    agentSteps_ = projection_->agentSteps_;
    // Must stay last, since it destroys the shadow the lines above read from.
    discardSnapshot();
}

void StreamSessionState::discardSnapshot()
{
    // The shadow's own dispose comes back through discardSnapshot, so a nested shadow goes too.
    if (projection_)
        projection_->dispose();
    projection_.reset();
    projectionBase_.reset();
}

void StreamSessionState::dispose()
{
    discardSnapshot();
    contentBuffer_.clear();
    reasoningBuffer_.clear();
    toolCalls_.clear();
    artifacts_.clear();
    subAgentTraces_.clear();
    agentSteps_.clear();
}

QString StreamSessionState::visibleBufferedContent(const VisibleContentFilter& filter) const
{
    if (outputSuppressed_)
        return {};
    return filter ? filter(contentBuffer_) : contentBuffer_;
}

} // namespace tolvane
