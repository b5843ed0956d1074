#pragma once

#include <QString>

namespace tolvane {

// The space, project and thread a transcription belongs to.
struct SpeechSessionTarget {
    QString spaceId;
    QString projectId;
    QString threadId;

    // A voice-assistant session is bound to all three.
    bool isComplete() const { return !spaceId.isEmpty() && !projectId.isEmpty() && !threadId.isEmpty(); }

    friend bool operator==(const SpeechSessionTarget&, const SpeechSessionTarget&) = default;
};

} // namespace tolvane
