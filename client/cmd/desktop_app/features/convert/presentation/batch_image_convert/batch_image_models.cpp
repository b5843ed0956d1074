#include "features/convert/presentation/batch_image_convert/batch_image_models.h"

namespace tolvane {

QString batchImageStatusText(BatchImageStatus status)
{
    switch (status) {
    case BatchImageStatus::idle:
        return QStringLiteral("等待转换");
    case BatchImageStatus::processing:
        return QStringLiteral("转换中");
    case BatchImageStatus::completed:
        return QStringLiteral("已完成");
    case BatchImageStatus::failed:
        return QStringLiteral("失败");
    }
    return {};
}

}  // namespace tolvane
