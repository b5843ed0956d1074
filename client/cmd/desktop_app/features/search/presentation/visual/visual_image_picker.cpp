/*
 * Supplies the image picker as a coroutine that asks for a file, checks its size and then reads
 * it. Dismissal ends in nullopt, an oversized file in an exception.
 */
#include "features/search/presentation/visual/visual_image_picker.h"

#include "features/search/state/visual/visual_search_providers.h"

#include "features/knowledge/data/visual/grpc_visual_service.h"
#include "features/knowledge/data/visual/visual_format_error.h"

#include "core/widgets/dialogs/file_dialog.h"

#include <QFileInfo>

namespace tolvane {

const Provider<VisualImagePicker> visualImagePickerProvider{"visualImagePickerProvider",
    [](Ref&) -> VisualImagePicker {
        return [](QWidget* parent) -> QCoro::Task<std::optional<VisualImageQuery>> {
            QCoro::Task<QStringList> asking = askFileDialog(parent,
                {.filter = QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.bmp *.tif *.tiff)")});
            const QStringList chosen = co_await std::move(asking);
            if (chosen.isEmpty())
                co_return std::nullopt;
            const QString path = chosen.constFirst();
            // Checked from the file's metadata, so an oversized image is refused before its bytes
            // are read. QFileInfo reports 0 for a missing file, which therefore passes on to the
            // reader.
            if (QFileInfo(path).size() > GrpcVisualService::kMaxQueryImageBytes)
                throw VisualFormatError(kVisualImageTooLarge);
            auto reading = readVisualQueryImage(path);
            co_return co_await std::move(reading);
        };
    }};

} // namespace tolvane
