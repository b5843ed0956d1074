#pragma once

// The areas of the chat page that other views provide, as factories so that the page can be
// assembled from whatever is built: each defaults to a themed placeholder.
//
//   ChatPageParts parts = defaultChatPageParts();
//   parts.messageList = [](ProviderContainer& scope, QWidget* parent) { return new ChatMessageList(scope, parent); };

#include "features/chat/controller/run_start_sources.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace tolvane {

class LLMChatController;
class ProviderContainer;

// `parent` already sits inside the page (LLMChatPage::promptOf(parent) gives its prompt).
struct ChatPageParts {
    using Factory = std::function<QWidget*(ProviderContainer& scope, QWidget* parent)>;

    Factory messageList;
    // The workspace settings button, first among the toolbar's quick actions while the toolbar is
    // compact; none leaves it out.
    std::function<QWidget*(ProviderContainer& scope)> workspaceSettingsButton;
    // The read-aloud button among the toolbar's quick actions, built without a parent (the toolbar
    // adopts it) each time they are laid out anew; none leaves it out.
    Factory readAloud;
    // The project files button among the same quick actions, built for the toolbar's width
    // (compact or not) each time they are laid out anew; none leaves it out.
    std::function<QWidget*(ProviderContainer& scope, bool compact)> projectFilesButton;
    // The thread menu at the toolbar's right end, acting through the page's controller; none
    // leaves it out.
    std::function<QWidget*(ProviderContainer& scope, LLMChatController& controller)> toolbarMenu;
    Factory composer;
    Factory sidebar;
    // The path from the root task to the current sub-thread, between the toolbar and the messages;
    // none leaves it out.
    Factory breadcrumb;
    Factory runWorkspace;
    // The project files panel, shown in the run workspace's place (or below the conversation when
    // the page is narrow) while its flag is set; none leaves it out.
    Factory projectFiles;
    // What other areas add to each turn the page sends (tools, goal); none sends the project's
    // tools as chosen and no goal.
    std::function<RunStartSources(ProviderContainer& scope)> runStart;
    // The page's controller; `page` is where its dialogs open.
    std::function<std::unique_ptr<LLMChatController>(ProviderContainer& scope, QWidget* page)> controller;
};

ChatPageParts defaultChatPageParts();

} // namespace tolvane
