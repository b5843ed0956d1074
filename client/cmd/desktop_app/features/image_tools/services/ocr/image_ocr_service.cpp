/*
 * Sends an image's OCR request and turns the reply into an ImageOcrResult. recognizeFile builds
 * the request, takes a client for the current channel and wraps the started call in an
 * ImageOcrOperation, which later calls imageOcrResultFromResponse on a reply without a failure.
 * The service passes itself along to map failures, so it must outlive the calls it starts; the
 * instance from shared() lives as long as the process.
 */
#include "features/image_tools/services/ocr/image_ocr_service.h"

#include "features/image_tools/data/ocr/ocr_requests.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/i18n/tr.h"

namespace tolvane {

namespace image = brivanta::facade::image;

std::shared_ptr<ImageOcrService> ImageOcrService::shared()
{
    // Built on the first call; the language makes this initialisation happen once even with
    // several threads.
    static const std::shared_ptr<ImageOcrService> service = std::make_shared<ImageOcrService>(NodeAgentConnector::instance());
    return service;
}

image::OCRRecognizeRequest buildImageOcrRecognizeRequest(bool detectOrientation, bool enableLayoutAnalysis,
                                                         bool enableTableRecognition, const QString& engine,
                                                         const QString& filePath, const QStringList& languages)
{
    // "/p/scan.PNG" is sent with the name "scan.PNG"; a path without a slash is its own name.
    const QString name = filePath.mid(filePath.lastIndexOf(QLatin1Char('/')) + 1);
    return makeOCRRecognizeRequest(filePath, name, imageFormatForPath(filePath),
                                   makeOCROptions(detectOrientation, enableLayoutAnalysis, enableTableRecognition,
                                                  ocrEngineForKey(engine), languages.join(QLatin1Char(','))));
}

// Does not look at the reply's error field: the caller checks for a failure first, as observe
// does.
ImageOcrResult imageOcrResultFromResponse(const image::OCRRecognizeResponse& response)
{
    ImageOcrResult result;
    result.text = QString::fromStdString(response.full_text());
    result.totalChars = response.total_chars();
    result.confidence = response.avg_confidence();
    result.processingTimeMs = response.processing_time_ms();
    result.imageWidth = response.image_width();
    result.imageHeight = response.image_height();
    // Each line is stored twice, as plain text in lines and with confidence and polygon in
    // lineDetails, so one index means the same line in both.
    for (const image::OCRTextLine& line : response.lines()) {
        ImageOcrLine detail{QString::fromStdString(line.text()), line.confidence(), {}};
        for (const image::OCRPoint& point : line.polygon()) {
            detail.polygon.append({point.x(), point.y()});
        }
        // Has to come before the move on the next line, which empties detail.
        result.lines.append(detail.text);
        result.lineDetails.append(std::move(detail));
    }
    // The name is translated at conversion, in the language in use at that moment.
    switch (response.engine_used()) {
    case image::OCR_ENGINE_TYPE_PADDLE_SERVER:
        result.engineName = tr(QStringLiteral("image_tools.result.ocr_engine.server"),
                               QStringLiteral("PaddleOCR 服务器版（本机插件）"));
        break;
    case image::OCR_ENGINE_TYPE_PADDLE_MOBILE:
        result.engineName =
            tr(QStringLiteral("image_tools.result.ocr_engine.mobile"), QStringLiteral("PaddleOCR 移动版（本机插件）"));
        break;
    // Automatic and unspecified are shown as the built-in engine; a value outside the listed ones
    // ends in the default branch.
    case image::OCR_ENGINE_TYPE_BUILTIN:
    case image::OCR_ENGINE_TYPE_AUTO:
    case image::OCR_ENGINE_TYPE_UNSPECIFIED:
        result.engineName =
            tr(QStringLiteral("image_tools.result.ocr_engine.builtin"), QStringLiteral("内置 OCR（本地）"));
        break;
    default:
        result.engineName = tr(QStringLiteral("image_tools.result.ocr_engine.unknown"), QStringLiteral("未知引擎"));
        break;
    }
    return result;
}

const OCRServiceClient& ImageOcrService::ocrClient()
{
    std::shared_ptr<GrpcChannel> current = channel();
    // The client is kept while the channel is the same object. Replacing it happens in place, so
    // the returned reference should not be held beyond the current call.
    if (!client_ || client_->channel() != current) {
        client_.emplace(std::move(current), clientInterceptors());
    }
    return *client_;
}

std::shared_ptr<ImageOcrOperation> ImageOcrService::recognizeFile(bool detectOrientation, bool enableLayoutAnalysis,
                                                                  bool enableTableRecognition, const QString& engine,
                                                                  const QString& filePath, const QStringList& languages)
{
    // The request is moved into the call below, so it cannot be reused afterwards.
    image::OCRRecognizeRequest request = buildImageOcrRecognizeRequest(detectOrientation, enableLayoutAnalysis,
                                                                      enableTableRecognition, engine, filePath, languages);
    const OCRServiceClient& client = ocrClient();
    return std::make_shared<ImageOcrOperation>(client.startRecognize(std::move(request), createCallOptions(kRecognizeDeadline)),
                                               *this);
}

}  // namespace tolvane
