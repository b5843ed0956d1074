#pragma once

// Runs one image conversion end to end: the policy picks the road, local formats go to the
// encoder, the rest to the node agent under a free output name. Never throws.
//
//   ImageConvertCoordinator coordinator(policy, ImageConvertService::instance(), executor);
//   ImageConvertResult r = co_await coordinator.convert(input, false, "/out/a.png", 85, "WEBP");  // /out/a.webp

#include "features/convert/data/coordinator/advanced_image_convert_executor.h"
#include "features/convert/data/image/image_convert_service.h"
#include "features/convert/domain/convert_capability_policy.h"
#include "features/convert/domain/image_convert_result.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace tolvane {

class ImageConvertCoordinator {
public:
    ImageConvertCoordinator(ConvertCapabilityPolicy policy, const ImageConvertService& localService,
                            std::shared_ptr<AdvancedImageConvertExecutor> advancedExecutor);

    QCoro::Task<ImageConvertResult> convert(QString inputPath, bool lossless, QString outputPath, int quality,
                                            QString targetFormat);

private:
    QCoro::Task<ImageConvertResult> convertWithNodeAgent(QString inputPath, QString outputPath, int quality,
                                                         QString targetFormat);

    ConvertCapabilityPolicy policy_;
    const ImageConvertService& localService_;
    std::shared_ptr<AdvancedImageConvertExecutor> advancedExecutor_;
};

}  // namespace tolvane
