/*
 * Turns a batch image's status into the translated label that its tile writes below the file name,
 * with the Chinese text as the fallback.
 */
#include "features/convert/presentation/batch_image_convert/batch_image_models.h"

#include "core/i18n/tr.h"

namespace tolvane {

QString batchImageStatusText(BatchImageStatus status)
{
    switch (status) {
    case BatchImageStatus::idle:
        return tr(QStringLiteral("convert.batch_image.status_idle"), QStringLiteral("等待转换"));
    case BatchImageStatus::processing:
        return tr(QStringLiteral("convert.batch_image.status_processing"), QStringLiteral("转换中"));
    case BatchImageStatus::completed:
        return tr(QStringLiteral("convert.batch_image.status_completed"), QStringLiteral("已完成"));
    case BatchImageStatus::failed:
        return tr(QStringLiteral("convert.batch_image.status_failed"), QStringLiteral("失败"));
    }
    // Reached only by a value outside the four enumerators; each new status needs its own case
    // above.
    return {};
}

}  // namespace tolvane
