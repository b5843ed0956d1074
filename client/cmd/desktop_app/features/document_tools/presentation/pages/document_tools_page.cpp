/*
 * Opens document tools by id on top of the catalogue page. The catalogue calls back into openTool,
 * which packs the page's services into a context, lets the two builders try the id in turn and
 * pushes the page that results. The route registration creates the page from the providers and
 * gives it the scope before returning it.
 */
#include "features/document_tools/presentation/pages/document_tools_page.h"

#include "features/document_tools/presentation/pages/full/document_tools_full/document_tools_navigation.h"
#include "features/document_tools/presentation/pages/full/document_tools_full_page.h"

#include "core/platform/file_picker/file_picker.h"
#include "features/document_tools/text/pages/common/text_tool_io.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/router/route_pages.h"
#include "core/state/provider_container.h"

namespace tolvane {

DocumentToolsPage::DocumentToolsPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                     std::shared_ptr<TextToolIo> textIo, QWidget* parent)
    : CatalogueToolStackPage(QStringLiteral("document_tools_page"), parent),
      feedback_(feedback),
      picker_(std::move(picker)),
      textIo_(std::move(textIo))
{
    catalogue_ = new DocumentToolsFullPage([this](const QString& id) { openTool(id); });
    setCatalogue(catalogue_);
}

bool DocumentToolsPage::openTool(const QString& id)
{
    // Built anew for each tool, so a scope set after construction still reaches the tools opened
    // later.
    const DocumentToolContext context{feedback_, picker_, popAction(), textIo_, scope_};
    QWidget* page = buildPdfTool(id, context);
    if (!page) {
        // Tried only when no PDF tool took the id; a null from both means the id is unknown.
        page = buildDocumentTool(id, context);
    }
    if (!page) {
        feedback_.warning(tolvane::tr(QStringLiteral("document_tools.full.unimplemented_tool"),
                                      QStringLiteral("未实现的工具：{tool}"), {{QStringLiteral("tool"), id}}));
        return false;
    }
    push(page);
    return true;
}

void registerDocumentToolsScreen(ProviderContainer& scope)
{
    // The factory keeps `scope` by reference and reads the providers each time the route builds a
    // page, so the container must outlive the registration.
    RoutePages::instance().registerScreen(QStringLiteral("DocumentToolsPage"), [&scope](const RouteMatch&, AppRouter&) {
        auto* page = new DocumentToolsPage(scope.read(appFeedbackProvider), scope.read(filePickerProvider),
                                           scope.read(textToolIoProvider));
        page->setProviderScope(&scope);
        return page;
    });
}

}  // namespace tolvane
