/*
 * Turns a catalogue id into a freshly made tool page. The ids are compared one after another,
 * exactly and with case, and the first match makes its page with the same notifier, picker and
 * back action. No parent is passed here, so whoever receives the widget has to place it or delete
 * it.
 */
#include "features/image_tools/presentation/pages/local_tools/local_tool_pages.h"

#include "features/image_tools/presentation/pages/local_tools/compress/image_compress_page.h"
#include "features/image_tools/presentation/pages/local_tools/crop/image_crop_page.h"
#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_pages.h"
#include "features/image_tools/presentation/pages/local_tools/metadata/image_metadata_remove_page.h"
#include "features/image_tools/presentation/pages/local_tools/resize/image_resize_page.h"
#include "features/image_tools/presentation/pages/local_tools/rotate/image_rotate_page.h"

namespace tolvane {

QWidget* createLocalImageToolPage(const QString& id, AppFeedbackNotifier& feedback,
                                  const std::shared_ptr<FilePicker>& picker, const std::function<void()>& onBack)
{
    if (id == QLatin1String("rotate")) {
        return new ImageRotatePage(feedback, picker, onBack);
    }
    // Both ids open the same page, and the page is not told which of them was asked for.
    if (id == QLatin1String("compress") || id == QLatin1String("batch_compress")) {
        return new ImageCompressPage(feedback, picker, onBack);
    }
    if (id == QLatin1String("strip_exif") || id == QLatin1String("metadata_remove")) {
        return new ImageMetadataRemovePage(feedback, picker, onBack);
    }
    if (id == QLatin1String("image_info")) {
        return new ImageInfoPage(feedback, picker, onBack);
    }
    if (id == QLatin1String("exif_info")) {
        return new ImageExifPage(feedback, picker, onBack);
    }
    if (id == QLatin1String("color_analysis")) {
        return new ImageColorAnalysisPage(feedback, picker, onBack);
    }
    if (id == QLatin1String("resize")) {
        return new ImageResizePage(feedback, picker, onBack);
    }
    if (id == QLatin1String("crop")) {
        return new ImageCropPage(feedback, picker, onBack);
    }
    // An id without a branch above ends here, so a caller has to test the result before using it.
    return nullptr;
}

}  // namespace tolvane
