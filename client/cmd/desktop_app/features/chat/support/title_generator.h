#pragma once

// Names threads from the user's own request, locally: automatically once the first answer of a
// placeholder-titled thread completed, or on demand for a whole project. One naming at a time;
// a naming writes only while its token is the current one, so a replaced naming writes nothing.
//
//   TitleGenerator titles(threadGateway, projectList, [&](const QString& id) { reloadSidebar(id); });
//   titles.autoGenerateThreadTitle(messages, projectId, threadId);   // returns at once
//   co_await titles.generateTitleForProject(project, messages);      // failures reach the caller

#include "features/chat/domain/chat_project.h"
#include "features/chat/support/conversation_message.h"

#include "features/chat/operations/thread_gateway.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace tolvane {

class ProjectListNotifier;

class TitleGenerator : public QObject {
public:
    // `threadRenamed` runs after a thread got its title, with the project id, so that the
    // sidebar's listings of that project reload.
    TitleGenerator(ThreadGateway& threads, ProjectListNotifier& projects,
        std::function<void(const QString& projectId)> threadRenamed);

    void autoGenerateThreadTitle(const std::vector<ConversationMessage>& messages, const QString& projectId,
        const QString& threadId);
    QCoro::Task<void> generateTitleForProject(ChatProject project, std::vector<ConversationMessage> messages);
    void dispose();

    bool busy() const { return busy_; }

private:
    using Token = std::shared_ptr<const int>;

    Token begin();
    bool isCurrent(const Token& token) const { return token && token_ == token; }
    void finish(const Token& token);
    QCoro::Task<void> autoTitle(QString projectId, QString threadId, QString title, Token token);
    QCoro::Task<void> persistThreadTitle(QString projectId, QString threadId, QString title, Token token);
    QCoro::Task<void> persistLocalTitle(QString projectId, QString title, Token token);

    ThreadGateway& threads_;
    ProjectListNotifier& projects_;
    std::function<void(const QString&)> threadRenamed_;
    bool busy_ = false;
    Token token_;
};

} // namespace tolvane
