#pragma once

// Joins the conversation to the project list: the current project (and its thread) is the
// message list's scope, the list reports message counts and vanished projects to the project
// list, and a completed run or a loaded history names its thread from the user's request (never
// in a voice-interaction project, whose threads keep their own titles). A named thread makes the
// sidebar's listings of its project reload.
//
//   auto wiring = ref.read(conversationWiringProvider);   // the chat page keeps it while shown,
//                                                          // and reads it again when it is rebuilt
//   // from here on, currentProjectProvider.setProject(p) switches the message list to p's thread

#include "features/chat/controller/project_list_conversation_projects.h"
#include "features/chat/state/message_list_providers.h"
#include "features/chat/support/title_generator.h"

#include "core/state/provider.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

namespace tolvane {

class CurrentProjectNotifier;
class ProjectListNotifier;
class ThreadGateway;

class ConversationWiring : public QObject {
    Q_OBJECT
public:
    ConversationWiring(CurrentProjectNotifier& current, ConversationScopeHolder& scope, MessageListNotifier& list,
        ProjectListNotifier& projects, ThreadGateway& threads);
    ~ConversationWiring() override;

    TitleGenerator& titles() { return titles_; }
    // Names the project after the conversation's latest request once the list has loaded; a
    // failure is logged.
    QCoro::Task<void> generateTitleForProject(ChatProject project);

signals:
    // A thread of this project got its title; conversationWiringProvider has the sidebar reload
    // its listings of the project.
    void threadRenamed(const QString& projectId);

private:
    void followCurrentProject();
    void nameThread(const MessageListScope& scope);

    CurrentProjectNotifier& current_;
    ConversationScopeHolder& scope_;
    // Watched: the container may dispose the list (a retried load, a recovery) while the chat page
    // still holds this wiring; from then on the wiring leaves it alone.
    QPointer<MessageListNotifier> list_;
    ProjectListConversationProjects projects_;
    TitleGenerator titles_;
};

extern const Provider<std::shared_ptr<ConversationWiring>> conversationWiringProvider;

// The scope a project gives: its id and thread, none without a project or thread.
std::optional<MessageListScope> conversationScopeOf(const ChatProject* project);

} // namespace tolvane
