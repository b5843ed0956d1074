/*
 * Turns a tool id into a newly built page and offers the same lookup as a routed screen. The route
 * handler reads the id from the path, takes the feedback notifier and the file picker from the
 * provider container, and calls the factory with a back action bound to the router. An id the
 * factory doesn't know gives a null page, which the handler turns into an exception.
 */
#include "features/image_tools/presentation/pages/image_qrcode/image_code_tool_pages.h"

#include "features/image_tools/presentation/pages/image_barcode/image_barcode_page.h"
#include "features/image_tools/presentation/pages/image_batch_barcode/image_batch_barcode_page.h"
#include "features/image_tools/presentation/pages/image_batch_qrcode/image_batch_qrcode_page.h"
#include "features/image_tools/presentation/pages/image_ocr_page/image_ocr_page.h"
#include "features/image_tools/presentation/pages/image_qrcode/image_qrcode_page.h"
#include "core/platform/file_picker/file_picker.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/file/utils/file_utils_service.h"
#include "core/router/app_router.h"
#include "core/router/route_pages.h"
#include "core/state/provider_container.h"
#include "core/utils/app_errors.h"

#include <QPointer>

namespace tolvane {

// No parent is passed to the new page, so the caller has to take ownership. The picker and the
// back action are moved inside the branches, which is fine because at most one branch runs.
QWidget* createImageCodeToolPage(const QString& toolId, AppFeedbackNotifier& feedback,
                                 std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                                 ProviderContainer* scope)
{
    if (toolId == QLatin1String("qrcode_generate") || toolId == QLatin1String("qrcode_decode")) {
        return new ImageQRCodePage(toolId == QLatin1String("qrcode_decode") ? 1 : 0, feedback, std::move(picker),
                                   FileUtilsService::instance(), std::move(onBack));
    }
    if (toolId == QLatin1String("batch_qrcode")) {
        return new ImageBatchQrcodePage(feedback, std::move(picker), std::move(onBack));
    }
    if (toolId == QLatin1String("barcode")) {
        return new ImageBarcodePage(feedback, std::move(picker), std::move(onBack));
    }
    // Without a scope this test fails, no later id matches, and the call ends in nullptr as for an
    // unknown id.
    if (toolId == QLatin1String("ocr") && scope) {
        return new ImageOCRPage(*scope, feedback, std::move(picker), std::move(onBack));
    }
    if (toolId == QLatin1String("batch_barcode")) {
        return new ImageBatchBarcodePage(feedback, std::move(picker), std::move(onBack));
    }
    return nullptr;
}

void registerImageCodeToolsScreen(ProviderContainer& scope)
{
    // The handler keeps a reference to the container, so the container must outlive the
    // registration.
    RoutePages::instance().registerScreen(
        QStringLiteral("ImageCodeToolPage"), [&scope](const RouteMatch& match, AppRouter& router) -> QWidget* {
            QPointer<AppRouter> target(&router);
            // The back action can be called long after this handler returns, so it holds the
            // router weakly and does nothing once the router is gone.
            const auto back = [target] {
                if (!target) {
                    return;
                }
                // A page opened directly by its route has nothing beneath it to pop, so back leads
                // to the tool list instead.
                if (target->canPop()) {
                    target->pop();
                } else {
                    target->go(QStringLiteral("/image-tools"));
                }
            };
            const QString tool = match.pathParameters.value(QStringLiteral("tool"));
            QWidget* page = createImageCodeToolPage(tool, scope.read(appFeedbackProvider),
                                                    scope.read(filePickerProvider), back, &scope);
            if (!page) {
                throw ArgumentError(QStringLiteral("未知的图片工具: ") + tool);
            }
            return page;
        });
}

}  // namespace tolvane
