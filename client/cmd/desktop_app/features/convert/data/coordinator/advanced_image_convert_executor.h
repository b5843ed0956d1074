#pragma once

// Node-agent image conversion as the coordinator sees it; the gRPC implementation lets transport
// failures escape as exceptions.

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tolvane {

struct AdvancedImageConvertResult {
    bool success = false;
    std::optional<QString> outputPath;
    std::optional<QString> errorMessage;
};

class AdvancedImageConvertExecutor {
public:
    virtual ~AdvancedImageConvertExecutor() = default;
    virtual bool isAvailable() const = 0;
    virtual QCoro::Task<AdvancedImageConvertResult> convertImage(QString inputPath, QString outputPath, int quality,
                                                                 QString targetFormat) = 0;
};

}  // namespace tolvane
