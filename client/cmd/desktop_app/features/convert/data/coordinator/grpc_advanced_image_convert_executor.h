#pragma once

// Node-agent image conversion over ConvertAdvancedGrpcService: the reply's success, its output
// path when named and the safe public message of its error when it has one.

#include "core/tool_facades/convert_advanced_grpc_service.h"
#include "features/convert/data/coordinator/advanced_image_convert_executor.h"

namespace tolvane {

class GrpcAdvancedImageConvertExecutor : public AdvancedImageConvertExecutor {
public:
    explicit GrpcAdvancedImageConvertExecutor(ConvertAdvancedGrpcService& service) : service_(service) {}

    bool isAvailable() const override { return service_.isChannelAvailable(); }
    QCoro::Task<AdvancedImageConvertResult> convertImage(QString inputPath, QString outputPath, int quality,
                                                         QString targetFormat) override;

private:
    ConvertAdvancedGrpcService& service_;
};

}  // namespace tolvane
