#pragma once

// Recognises the text of one local image through the node agent's OCRService: the request names
// the file (no bytes), maps the page's engine and the file's extension, joins the languages with
// ",", asks for boxes and a 0.5 threshold, and goes out with a 120 s deadline. The client is
// rebuilt when the connection's channel has been replaced.
//
//   auto operation = ImageOcrService::shared()->recognizeFile(true, false, false, "builtin", path, {"zh"});

#include "features/image_tools/data/ocr/ocr_service_client.h"
#include "features/image_tools/services/ocr/image_ocr_operation.h"

#include "core/services/base_grpc_service.h"
#include "core/state/provider.h"

#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace tolvane {

class ImageOcrService : public BaseGrpcService {
public:
    static constexpr std::chrono::seconds kRecognizeDeadline{120};

    using BaseGrpcService::BaseGrpcService;

    // The process's one service, on the node-agent connector.
    static std::shared_ptr<ImageOcrService> shared();

    // Throws ChannelNotInitializedError before any call when the connection has no channel.
    std::shared_ptr<ImageOcrOperation> recognizeFile(bool detectOrientation, bool enableLayoutAnalysis,
                                                     bool enableTableRecognition, const QString& engine,
                                                     const QString& filePath, const QStringList& languages);

    // The client the last call went out on.
    const OCRServiceClient* client() const { return client_ ? &*client_ : nullptr; }

protected:
    QString serviceName() const override { return QStringLiteral("ImageOcrService"); }

private:
    const OCRServiceClient& ocrClient();

    std::optional<OCRServiceClient> client_;
};

brivanta::facade::image::OCRRecognizeRequest buildImageOcrRecognizeRequest(
    bool detectOrientation, bool enableLayoutAnalysis, bool enableTableRecognition, const QString& engine,
    const QString& filePath, const QStringList& languages);

ImageOcrResult imageOcrResultFromResponse(const brivanta::facade::image::OCRRecognizeResponse& response);

inline const Provider<std::shared_ptr<ImageOcrService>> imageOcrServiceProvider{
    "imageOcrServiceProvider", [](Ref&) { return ImageOcrService::shared(); }};

}  // namespace tolvane
