/*
 * Sends image and document conversions to a gRPC facade as unary calls and hands the replies back
 * as QCoro tasks. Each conversion fills a request from its arguments, then passes it to the shared
 * call() template with the full method path and a log prefix, and awaits the result. The template
 * adds the common timeout and the failure logging, so a new conversion needs only its request
 * fields, path and prefix.
 */
#include "core/tool_facades/convert_advanced_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/log/tagged_logger.h"
#include "core/services/input_output_request.h"
#include "core/services/logged_failure_call.h"

namespace tolvane {

namespace cv = brivanta::facade::convert;

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ConvertAdvancedGrpc"));
    return log;
}

// Protobuf string fields must hold UTF-8, which toStdString() produces, so a non-ASCII format name
// is not mangled.
std::string utf8(const QString& text)
{
    return text.toStdString();
}

// Raster conversions (any image, HEIC) take the same four settings.
template <class Request>
Request rasterRequest(const QString& inputPath, const QString& outputPath, int quality, const QString& targetFormat)
{
    auto request = inputOutputRequest<Request>(inputPath, outputPath);
    request.set_target_format(utf8(targetFormat));
    request.set_quality(quality);
    return request;
}

}  // namespace

// The first call builds the service on the connector's instance; later calls return the same
// object.
ConvertAdvancedGrpcService& ConvertAdvancedGrpcService::instance()
{
    static ConvertAdvancedGrpcService service(NodeAgentConnector::instance());
    return service;
}

bool ConvertAdvancedGrpcService::isChannelAvailable() const
{
    return channels_.currentChannel() != nullptr;
}

// Not a coroutine itself: it returns the task that loggingFailure() makes around the unary call.
// The request and prefix are taken by value and moved on, but the method stays a bare pointer, so
// pass a string literal, which outlives the call.
template <class Request, class Response>
QCoro::Task<Response> ConvertAdvancedGrpcService::call(const char* method, Request request, QString logPrefix)
{
    return loggingFailure(callUnary<Request, Response>(method, std::move(request), createCallOptions(kCallTimeout)),
        logger(), std::move(logPrefix));
}

QCoro::Task<cv::ConvertImageResponse> ConvertAdvancedGrpcService::convertImage(QString inputPath, QString outputPath,
                                                                               int quality, QString targetFormat)
{
    // The temporaries built for these arguments are gone at the end of this statement, before the
    // co_await below can suspend.
    auto running = call<cv::ConvertImageRequest, cv::ConvertImageResponse>(
        "/brivanta.facade.convert.ConvertImageAdvancedService/ConvertImage",
        rasterRequest<cv::ConvertImageRequest>(inputPath, outputPath, quality, targetFormat),
        QStringLiteral("图片转换失败: "));
    co_return co_await std::move(running);
}

QCoro::Task<cv::ConvertHEICResponse> ConvertAdvancedGrpcService::convertHEIC(QString inputPath, QString outputPath,
                                                                             int quality, QString targetFormat)
{
    auto running = call<cv::ConvertHEICRequest, cv::ConvertHEICResponse>(
        "/brivanta.facade.convert.ConvertImageAdvancedService/ConvertHEIC",
        rasterRequest<cv::ConvertHEICRequest>(inputPath, outputPath, quality, targetFormat),
        QStringLiteral("HEIC 转换失败: "));
    co_return co_await std::move(running);
}

// Height comes first and width last, and both are int, so swapped arguments still compile:
// convertSVG(32, in, out, 64) asks for a picture 64 wide and 32 high.
QCoro::Task<cv::ConvertSVGResponse> ConvertAdvancedGrpcService::convertSVG(int height, QString inputPath,
                                                                           QString outputPath, int width)
{
    auto request = inputOutputRequest<cv::ConvertSVGRequest>(inputPath, outputPath);
    request.set_width(width);
    request.set_height(height);
    auto running = call<cv::ConvertSVGRequest, cv::ConvertSVGResponse>(
        "/brivanta.facade.convert.ConvertImageAdvancedService/ConvertSVG", std::move(request),
        QStringLiteral("SVG 转换失败: "));
    co_return co_await std::move(running);
}

QCoro::Task<cv::ConvertToICOResponse> ConvertAdvancedGrpcService::convertToICO(QString inputPath, QString outputPath,
                                                                               QList<int> sizes)
{
    auto request = inputOutputRequest<cv::ConvertToICORequest>(inputPath, outputPath);
    // Order and duplicates are kept: {16, 32, 32} sends three entries, and an empty list leaves
    // the field empty.
    for (const int size : sizes) {
        request.add_sizes(size);
    }
    auto running = call<cv::ConvertToICORequest, cv::ConvertToICOResponse>(
        "/brivanta.facade.convert.ConvertImageAdvancedService/ConvertToICO", std::move(request),
        QStringLiteral("ICO 生成失败: "));
    co_return co_await std::move(running);
}

QCoro::Task<cv::ConvertDocumentResponse> ConvertAdvancedGrpcService::convertDocument(QString inputPath,
                                                                                     QString outputPath,
                                                                                     QString targetFormat)
{
    auto request = inputOutputRequest<cv::ConvertDocumentRequest>(inputPath, outputPath);
    request.set_target_format(utf8(targetFormat));
    // This path names ConvertDocumentService, while the image conversions above go to
    // ConvertImageAdvancedService.
    auto running = call<cv::ConvertDocumentRequest, cv::ConvertDocumentResponse>(
        "/brivanta.facade.convert.ConvertDocumentService/ConvertDocument", std::move(request),
        QStringLiteral("文档转换失败: "));
    co_return co_await std::move(running);
}

}  // namespace tolvane
