/*
 * Registers a builder that makes a new chat page for each matched route, with navigation handed in
 * as a callback.
 */
#include "features/chat/presentation/page/chat_screen_registration.h"

#include "features/chat/presentation/page/llm_chat_page.h"

#include "core/router/app_router.h"
#include "core/router/route_pages.h"

#include <QPointer>

namespace tolvane {

void registerChatScreen(ProviderContainer& scope, ChatPageParts parts)
{
    RoutePages::instance().registerScreen(QStringLiteral("LLMChatPage"),
        [&scope, parts = std::move(parts)](const RouteMatch& match, AppRouter& router) {
            // The page may call `go` after the router is destroyed; the QPointer is null by then
            // and the call does nothing.
            QPointer<AppRouter> target(&router);
            const LLMChatPage::Go go = [target](const QString& location) {
                if (target)
                    target->go(location);
            };
            // `parts` is copied, not moved, because the builder can run again. A route without a
            // prompt yields an empty string.
            return new LLMChatPage(scope, parts, go, match.settings.value(QStringLiteral("prompt")).toString());
        });
}

} // namespace tolvane
