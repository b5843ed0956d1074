/*
 * Turns a catalogue id into an open tool page. A card's id reaches openTool, which asks the video
 * feature's own builder first and the builder given to setOtherTools second, then pushes the
 * result over the catalogue. The route registration creates the page with services from the
 * provider scope and hands it that second builder before returning it.
 */
#include "features/video/presentation/pages/video_tools_page.h"

#include "features/video/presentation/pages/full/video_tool_navigation.h"
#include "features/video/presentation/pages/full/video_tools_full_page.h"

#include "core/platform/file_picker/file_picker.h"
#include "core/tool_facades/video_grpc_service.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/router/route_pages.h"
#include "core/state/provider_container.h"

namespace tolvane {

VideoToolsPage::VideoToolsPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                               VideoGrpcService& service, ProviderContainer* providers, QWidget* parent)
    : CatalogueToolStackPage(QStringLiteral("video_tools_page"), parent),
      feedback_(feedback),
      picker_(std::move(picker)),
      service_(service),
      providers_(providers)
{
    catalogue_ = new VideoToolsFullPage([this](const QString& id) { openTool(id); });
    setCatalogue(catalogue_);
}

bool VideoToolsPage::openTool(const QString& id)
{
    VideoToolContext context{feedback_, picker_, service_, popAction(), this, providers_};
    QWidget* page = buildVideoTool(id, context);
    // The feature's own builder wins when both know an id. The function is tested first because
    // calling an empty std::function throws.
    if (!page && otherTools_) {
        page = otherTools_(id, context);
    }
    if (!page) {
        feedback_.warning(tolvane::tr(QStringLiteral("video_tools.full.unimplemented_tool"), QStringLiteral("未实现的工具：{tool}"),
                                      {{QStringLiteral("tool"), id}}));
        return false;
    }
    push(page);
    return true;
}

void registerVideoToolsScreen(ProviderContainer& scope, VideoToolsPage::OtherTools otherTools)
{
    // The factory keeps a reference to the scope, so the scope must outlive the registration. The
    // builder is moved in once and copied to each page made.
    RoutePages::instance().registerScreen(QStringLiteral("VideoToolsPage"),
        [&scope, otherTools = std::move(otherTools)](const RouteMatch&, AppRouter&) {
            auto* page = new VideoToolsPage(scope.read(appFeedbackProvider), scope.read(filePickerProvider),
                                            VideoGrpcService::instance(), &scope);
            page->setOtherTools(otherTools);
            return page;
        });
}

}  // namespace tolvane
