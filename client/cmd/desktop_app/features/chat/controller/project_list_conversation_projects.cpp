#include "features/chat/controller/project_list_conversation_projects.h"

#include "features/chat/projects/project_list_notifier.h"

#include "core/log/tagged_logger.h"

#include <exception>

namespace tolvane {

namespace {
const TaggedLogger logger(QStringLiteral("LLM-Stream"));
}

QCoro::Task<void> ProjectListConversationProjects::refreshProjects()
{
    // The send already reports its own outcome; a failed reload keeps the list on screen.
    try {
        co_await projects_.refresh();
    } catch (...) {
        logger.w(QStringLiteral("项目列表刷新失败，保留当前列表"), {.error = LogError(std::current_exception())});
    }
}

void ProjectListConversationProjects::updateMessageCount(const QString& projectId, int count)
{
    projects_.updateMessageCount(projectId, count);
}

} // namespace tolvane
