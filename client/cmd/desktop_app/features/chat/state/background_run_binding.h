#pragma once

// A run left running when the user switched away from its conversation.

#include <QString>

namespace tolvane {

struct BackgroundRunBinding {
    QString projectId;
    QString threadId;
    QString runId;

    friend bool operator==(const BackgroundRunBinding&, const BackgroundRunBinding&) = default;
};

} // namespace tolvane
