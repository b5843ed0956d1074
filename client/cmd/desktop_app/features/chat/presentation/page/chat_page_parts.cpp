/*
 * Supplies the default set of page parts: placeholders for the message list, composer, sidebar and
 * run workspace, and a real controller. Nothing is built here; each widget or controller comes
 * into being when the page calls its factory.
 */
#include "features/chat/presentation/page/chat_page_parts.h"

#include "features/chat/controller/llm_chat_controller.h"
#include "features/chat/presentation/page/chat_controller_factory.h"
#include "features/chat/presentation/page/chat_page_placeholder.h"

#include "core/i18n/tr.h"

namespace tolvane {

ChatPageParts defaultChatPageParts()
{
    // Members not named here stay empty std::functions, which is how an optional part such as the
    // breadcrumb or the toolbar menu is left out. A caller must test those before calling them.
    return {
        .messageList = [](ProviderContainer&, QWidget* parent) -> QWidget* {
            // The title is translated when the factory runs, so it takes the language in force at
            // that moment.
            return new ChatPagePlaceholder(AppIcon::article,
                tr(QStringLiteral("chat.page.messages_placeholder")), QStringLiteral("chat_page_messages"),
                ChatPagePlaceholder::Shape::area, parent);
        },
        .composer = [](ProviderContainer&, QWidget* parent) -> QWidget* {
            // The only bar among the four: it keeps a fixed height, while the areas can grow.
            return new ChatPagePlaceholder(AppIcon::smartToy, tr(QStringLiteral("chat.page.composer_placeholder")),
                QStringLiteral("chat_page_composer"), ChatPagePlaceholder::Shape::bar, parent);
        },
        .sidebar = [](ProviderContainer&, QWidget* parent) -> QWidget* {
            return new ChatPagePlaceholder(AppIcon::folderSpecial,
                tr(QStringLiteral("chat.page.sidebar_placeholder")), QStringLiteral("chat_page_sidebar"),
                ChatPagePlaceholder::Shape::area, parent);
        },
        .runWorkspace = [](ProviderContainer&, QWidget* parent) -> QWidget* {
            return new ChatPagePlaceholder(AppIcon::build,
                tr(QStringLiteral("chat.page.run_workspace_placeholder")), QStringLiteral("chat_page_run_workspace"),
                ChatPagePlaceholder::Shape::area, parent);
        },
        .controller = [](ProviderContainer& scope, QWidget* page) { return makeLLMChatController(scope, page); },
    };
}

} // namespace tolvane
