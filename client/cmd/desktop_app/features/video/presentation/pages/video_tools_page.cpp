#include "features/video/presentation/pages/video_tools_page.h"

#include "features/video/presentation/pages/full/video_tool_navigation.h"
#include "features/video/presentation/pages/full/video_tools_full_page.h"

#include "features/image_tools/presentation/widgets/image_tool_pickers.h"
#include "features/image_tools/presentation/widgets/kit_style.h"
#include "features/video/data/video_grpc_service.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/router/route_pages.h"
#include "core/state/provider_container.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/tool_page_stack.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tolvane {

VideoToolsPage::VideoToolsPage(AppFeedbackNotifier& feedback, std::shared_ptr<ImageToolPicker> picker,
                               VideoGrpcService& service, ProviderContainer* providers, QWidget* parent)
    : QWidget(parent), feedback_(feedback), picker_(std::move(picker)), service_(service), providers_(providers)
{
    setObjectName(QStringLiteral("video_tools_page"));
    auto* column = columnLayout(this, {0, 0, 0, 0});
    catalogue_ = new VideoToolsFullPage([this](const QString& id) { openTool(id); });
    stack_ = new ToolPageStack(catalogue_);
    column->addWidget(stack_);
}

QWidget* VideoToolsPage::topPage() const
{
    return stack_->top();
}

int VideoToolsPage::depth() const
{
    return stack_->depth();
}

void VideoToolsPage::push(QWidget* page)
{
    stack_->push(page);
}

void VideoToolsPage::pop()
{
    stack_->pop();
}

bool VideoToolsPage::openTool(const QString& id)
{
    QPointer<VideoToolsPage> self(this);
    VideoToolContext context{feedback_, picker_, service_, [self] {
                                 if (self) {
                                     self->pop();
                                 }
                             },
                             this, providers_};
    QWidget* page = buildVideoTool(id, context);
    if (!page) {
        feedback_.warning(tolvane::tr(QStringLiteral("video_tools.full.unimplemented_tool"), QStringLiteral("未实现的工具：{tool}"),
                                      {{QStringLiteral("tool"), id}}));
        return false;
    }
    push(page);
    return true;
}

void registerVideoToolsScreen(ProviderContainer& scope)
{
    RoutePages::instance().registerScreen(QStringLiteral("VideoToolsPage"), [&scope](const RouteMatch&, AppRouter&) {
        return new VideoToolsPage(scope.read(appFeedbackProvider), scope.read(imageToolPickerProvider),
                                  VideoGrpcService::instance(), &scope);
    });
}

}  // namespace tolvane
