#pragma once

// How full a run's context window is and where its figures came from.

#include <QString>

namespace tolvane {

enum class RunContextWindowMetadataSource { unspecified, verifiedProvider, conservativeFallback };
enum class RunContextWindowLifecycle { unspecified, initial, checkpointRestored, checkpointCreated };

// Sizes in tokens.
struct RunContextWindow {
    RunContextWindowMetadataSource metadataSource = RunContextWindowMetadataSource::unspecified;
    int modelContextWindow = 0;
    int estimatedHistoryTokens = 0;
    int autoCompactLimit = 0;
    int preparedHistoryLimit = 0;
    int recentHistoryTarget = 0;
    bool compressionRecommended = false;
    QString windowId;
    QString previousWindowId;
    RunContextWindowLifecycle lifecycle = RunContextWindowLifecycle::unspecified;

    friend bool operator==(const RunContextWindow&, const RunContextWindow&) = default;
};

} // namespace tolvane
