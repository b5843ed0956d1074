#pragma once

// What the message list needs of the project list, whose owner implements it: a refresh when a
// send finds its project or thread gone, and the message count shown for a project.

#include <QCoro/QCoroTask>
#include <QString>

namespace tolvane {

class ConversationProjects {
public:
    virtual ~ConversationProjects() = default;

    virtual QCoro::Task<void> refreshProjects() = 0;
    virtual void updateMessageCount(const QString& projectId, int count) = 0;
};

} // namespace tolvane
