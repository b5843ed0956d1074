#pragma once

// The conversation a message list belongs to: one thread of one project.

#include <QString>

namespace tolvane {

struct MessageListScope {
    QString projectId;
    QString threadId;

    friend bool operator==(const MessageListScope&, const MessageListScope&) = default;
};

} // namespace tolvane
