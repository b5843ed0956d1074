#pragma once

// The message list's view of the project list: a send that finds its project or thread gone
// reloads the list, and a finished run updates the project's message count.

#include "features/chat/state/conversation_projects.h"

namespace tolvane {

class ProjectListNotifier;

class ProjectListConversationProjects : public ConversationProjects {
public:
    explicit ProjectListConversationProjects(ProjectListNotifier& projects) : projects_(projects) {}

    QCoro::Task<void> refreshProjects() override;
    void updateMessageCount(const QString& projectId, int count) override;

private:
    ProjectListNotifier& projects_;
};

} // namespace tolvane
