#pragma once

// Stream events as a run sends them, for the message list's suites.

#include "features/chat/domain/stream_event.h"

#include <QString>

namespace tolvane::test {

// A piece of the answer, with the piece of reasoning that came with it.
inline StreamEvent delta(const QString& text, const QString& reasoning = {})
{
    StreamEvent event;
    event.phase = StreamPhase::llmDelta;
    event.content = text;
    event.reasoningDelta = reasoning;
    return event;
}

inline StreamEvent ofPhase(StreamPhase phase, const QString& content = {})
{
    StreamEvent event;
    event.phase = phase;
    event.content = content;
    return event;
}

} // namespace tolvane::test
