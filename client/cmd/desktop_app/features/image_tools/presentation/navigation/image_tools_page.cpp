/*
 * Opens image tools by id on top of a catalogue that stays at the bottom of the stack. A pick in
 * the catalogue and a direct call take the same path: the id is tried against one group of tools
 * after another, and the first match pushes its page or leaves for another route. The pages share
 * the feedback, the file picker and one kind of back action. The registration function builds the
 * page for the router and sets the provider scope before handing it over.
 */
#include "features/image_tools/presentation/navigation/image_tools_page.h"

#include "features/image_tools/presentation/pages/full/image_tools_full_page.h"
#include "features/image_tools/presentation/pages/image_batch_watermark/image_batch_watermark_page.h"
#include "features/image_tools/presentation/pages/image_effects/image_effects_page.h"
#include "features/image_tools/presentation/pages/image_gif/image_gif_page.h"
#include "features/image_tools/presentation/pages/image_overlay/image_overlay_page.h"
#include "features/image_tools/presentation/pages/image_qrcode/image_code_tool_pages.h"
#include "features/image_tools/presentation/pages/image_stitch/image_stitch_page.h"
#include "features/image_tools/presentation/pages/image_watermark/image_watermark_page.h"
#include "features/image_tools/presentation/pages/local_tools/local_tool_pages.h"
#include "core/platform/file_picker/file_picker.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/log/tagged_logger.h"
#include "core/router/app_router.h"
#include "core/router/route_pages.h"
#include "core/state/provider_container.h"

#include <QPointer>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ImageTools"));
    return log;
}

}  // namespace

// The feedback is held by reference and has to outlive the page; the picker is shared with the
// tool pages.
ImageToolsPage::ImageToolsPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                               std::function<void(const QString&)> goLocation, QWidget* parent)
    : CatalogueToolStackPage(QStringLiteral("image_tools_page"), parent),
      feedback_(feedback),
      picker_(std::move(picker)),
      goLocation_(std::move(goLocation))
{
    // The returned bool is dropped here, so an unknown id from the catalogue leaves the stack as
    // it is, with just the debug line.
    catalogue_ = new ImageToolsFullPage([this](const QString& id) { navigateToTool(id); });
    setCatalogue(catalogue_);
}

// Order counts: the two create functions give null for an id they don't handle and the search goes
// on, so a branch placed below them is never reached for an id they already accept.
bool ImageToolsPage::navigateToTool(const QString& id)
{
    const std::function<void()> back = popAction();
    // Counts as handled even without a location callback; no page is pushed in either case.
    if (id == QLatin1String("convert")) {
        if (goLocation_) {
            goLocation_(QStringLiteral("/convert"));
        }
        return true;
    }
    if (id == QLatin1String("watermark") || id == QLatin1String("image_watermark")) {
        push(new ImageWatermarkPage(id == QLatin1String("image_watermark") ? QStringLiteral("image") : QStringLiteral("text"),
                                    feedback_, picker_, back));
        return true;
    }
    if (id == QLatin1String("batch_watermark")) {
        push(new ImageBatchWatermarkPage(feedback_, picker_, back));
        return true;
    }
    if (QWidget* page = createLocalImageToolPage(id, feedback_, picker_, back)) {
        push(page);
        return true;
    }
    // The scope is null until setProviderScope() has been called, so that call belongs before the
    // first navigation.
    if (QWidget* page = createImageCodeToolPage(id, feedback_, picker_, back, scope_)) {
        push(page);
        return true;
    }
    // The position in this list is the tab number handed to the page: "blur" gives 2, an id not
    // listed gives -1 and falls through. Reordering the list changes which tab opens.
    if (const qsizetype tab = QStringList{"effects", "filters", "blur", "border"}.indexOf(id); tab >= 0) {
        push(new ImageEffectsPage(int(tab), feedback_, picker_, back));
        return true;
    }
    if (id == QLatin1String("stitch")) {
        push(new ImageStitchHorizontalPage(feedback_, picker_, back));
        return true;
    }
    if (id == QLatin1String("create_gif")) {
        push(new ImageGifPage(feedback_, picker_, back));
        return true;
    }
    if (id == QLatin1String("overlay")) {
        push(new ImageOverlayPage(feedback_, picker_, back));
        return true;
    }
    logger().d(QStringLiteral("未注册的图片工具路由: ") + id);
    return false;
}

void registerImageToolsScreen(ProviderContainer& scope)
{
    // The scope is captured by reference and read each time the route builds its page, so it must
    // live as long as the registration.
    RoutePages::instance().registerScreen(QStringLiteral("ImageToolsPage"), [&scope](const RouteMatch&, AppRouter& router) {
        // The page may call back after the router is gone; the guarded pointer is then null and
        // the call does nothing, where a plain reference would dangle.
        QPointer<AppRouter> target(&router);
        auto* page = new ImageToolsPage(scope.read(appFeedbackProvider), scope.read(filePickerProvider),
                                        [target](const QString& location) {
                                            if (target) {
                                                target->go(location);
                                            }
                                        });
        page->setProviderScope(&scope);
        return page;
    });
}

}  // namespace tolvane
