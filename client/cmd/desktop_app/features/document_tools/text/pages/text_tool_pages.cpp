/*
 * Picks the page for a tool id and hooks the same choice up to the router. The registered screen
 * reads the tool from the route's path, takes the shared services from the provider container and
 * calls createTextToolPage(). An unknown id gives null there, which the route turns into an
 * exception.
 */
#include "features/document_tools/text/pages/text_tool_pages.h"

#include "features/document_tools/text/pages/common/text_tool_io.h"
#include "features/document_tools/text/pages/diff/text_diff_page.h"
#include "features/document_tools/text/pages/hash/file_hash_page.h"
#include "features/document_tools/text/pages/markdown/markdown_editor_page.h"
#include "features/document_tools/text/pages/stats/document_stats_page.h"
#include "features/document_tools/text/pages/transform/text_transform_page.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/router/app_router.h"
#include "core/router/route_pages.h"
#include "core/state/provider_container.h"
#include "core/utils/app_errors.h"
#include "core/widgets/navigation/route_back_action.h"

namespace tolvane {

// The page is created without a parent, so the caller has to take ownership. Only the branch that
// matches moves io and onBack, so the later tests still find them intact.
QWidget* createTextToolPage(const QString& toolId, AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io,
                            std::function<void()> onBack)
{
    if (toolId == QLatin1String("doc_stats")) {
        return new DocumentStatsPage(feedback, std::move(io), std::move(onBack));
    }
    if (toolId == QLatin1String("file_hash")) {
        return new FileHashPage(feedback, std::move(io), std::move(onBack));
    }
    if (toolId == QLatin1String("md_editor")) {
        return new MarkdownEditorPage(feedback, std::move(io), std::move(onBack));
    }
    if (toolId == QLatin1String("text_diff")) {
        return new TextDiffPage(feedback, std::move(io), std::move(onBack));
    }
    // The remaining ids share one page and differ in the tab it opens on.
    if (const std::optional<TextTransformTab> tab = textTransformTabForTool(toolId)) {
        return new TextTransformPage(*tab, feedback, std::move(io), std::move(onBack));
    }
    return nullptr;
}

void registerTextToolsScreen(ProviderContainer& scope)
{
    // The lambda keeps a reference to scope and reads the providers when a route is built, so
    // scope must outlive the registration.
    RoutePages::instance().registerScreen(
        QStringLiteral("TextToolPage"), [&scope](const RouteMatch& match, AppRouter& router) -> QWidget* {
            const auto back = popRouteOrGoAction(router, QStringLiteral("/document-tools"));
            const QString tool = match.pathParameters.value(QStringLiteral("tool"));
            QWidget* page = createTextToolPage(tool, scope.read(appFeedbackProvider), scope.read(textToolIoProvider), back);
            if (!page) {
                throw ArgumentError(QStringLiteral("未知的文本工具: ") + tool);
            }
            return page;
        });
}

}  // namespace tolvane
