/*
 * Connects the tool catalogue to the tool pages: a choice in the catalogue calls openTool, which
 * has the page built for that id and pushes it on the stack. The feedback and the file picker held
 * here are handed on to each tool page.
 */
#include "features/convert/presentation/navigation/convert_page.h"

#include "features/convert/presentation/catalogue/convert_full_page.h"
#include "features/convert/presentation/navigation/convert_tool_pages.h"

#include "core/platform/file_picker/file_picker.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/router/route_pages.h"
#include "core/state/provider_container.h"

namespace tolvane {

ConvertPage::ConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, QWidget* parent)
    : CatalogueToolStackPage(QStringLiteral("convert_page"), parent), feedback_(feedback), picker_(std::move(picker))
{
    catalogue_ = new ConvertFullPage([this](const QString& id) { openTool(id); });
    setCatalogue(catalogue_);
}

bool ConvertPage::openTool(const QString& id)
{
    // A null page means the id is unknown. The pop action becomes the tool's back button, which
    // uncovers the catalogue again.
    if (QWidget* page = buildConvertToolPage(id, ConvertToolContext{feedback_, picker_, popAction()})) {
        push(page);
        return true;
    }
    feedback_.warning(tolvane::tr(QStringLiteral("feedback.tool_not_implemented"), QStringLiteral("未实现的工具: {tool}"),
                         {{QStringLiteral("tool"), id}}));
    return false;
}

void registerConvertScreen(ProviderContainer& scope)
{
    // The factory runs later than this registration and keeps only a reference, so the container
    // must outlive it. Each call makes a new page.
    RoutePages::instance().registerScreen(QStringLiteral("ConvertPage"), [&scope](const RouteMatch&, AppRouter&) {
        return new ConvertPage(scope.read(appFeedbackProvider), scope.read(filePickerProvider));
    });
}

}  // namespace tolvane
