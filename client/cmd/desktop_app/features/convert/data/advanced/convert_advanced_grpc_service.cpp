/*
 * Sends image, HEIC, SVG, ICO and document conversions to the node agent as unary gRPC calls. Each
 * conversion method copies its arguments into a protobuf request and passes it to call() with a
 * method path and a log prefix. That template is the one place that sets the timeout and logs a
 * public failure. Responses and exceptions travel back to the caller through the awaited task.
 * Requests name files by path and carry no file contents.
 */
#include "features/convert/data/advanced/convert_advanced_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/log/tagged_logger.h"

namespace tolvane {

namespace cv = brivanta::facade::convert;

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ConvertAdvancedGrpc"));
    return log;
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

}  // namespace

ConvertAdvancedGrpcService& ConvertAdvancedGrpcService::instance()
{
    // Built on the first call, with initialisation that C++ makes thread-safe, and bound to the
    // shared connector for the rest of the program.
    static ConvertAdvancedGrpcService service(NodeAgentConnector::instance());
    return service;
}

bool ConvertAdvancedGrpcService::isChannelAvailable() const
{
    // A snapshot only: the channel can be lost right after, so callers still have to handle a
    // failing call.
    return channels_.currentChannel() != nullptr;
}

// The request and prefix are taken by value so that the coroutine frame owns them across the
// suspension. `method` is a bare pointer and must outlive the call, which the string literals
// passed below do.
template <class Request, class Response>
QCoro::Task<Response> ConvertAdvancedGrpcService::call(const char* method, Request request, QString logPrefix)
{
    try {
        auto running = callUnary<Request, Response>(method, std::move(request), createCallOptions(kCallTimeout));
        Response response = co_await std::move(running);
        co_return response;
    } catch (const GrpcPublicFailure& failure) {
        // Only this failure type is logged, and only by its public message; other exceptions pass
        // through unlogged. The bare throw keeps the original exception for the caller.
        logger().e(logPrefix + failure.safeFallbackMessage());
        throw;
    }
}

QCoro::Task<cv::ConvertImageResponse> ConvertAdvancedGrpcService::convertImage(QString inputPath, QString outputPath,
                                                                               int quality, QString targetFormat)
{
    cv::ConvertImageRequest request;
    request.set_input_file(utf8(inputPath));
    request.set_output_file(utf8(outputPath));
    request.set_target_format(utf8(targetFormat));
    // Sent as given: no range is checked on this side.
    request.set_quality(quality);
    // gRPC finds the method by this path, package and service before the slash and method after
    // it, so it must match the proto definition exactly. The compiler cannot check it against the
    // two message types.
    auto running = call<cv::ConvertImageRequest, cv::ConvertImageResponse>(
        "/brivanta.facade.convert.ConvertImageAdvancedService/ConvertImage", std::move(request),
        QStringLiteral("图片转换失败: "));
    co_return co_await std::move(running);
}

QCoro::Task<cv::ConvertHEICResponse> ConvertAdvancedGrpcService::convertHEIC(QString inputPath, QString outputPath,
                                                                             int quality, QString targetFormat)
{
    // The fields match those of convertImage, but the message types and the method are separate,
    // so a field added to one does not reach the other.
    cv::ConvertHEICRequest request;
    request.set_input_file(utf8(inputPath));
    request.set_output_file(utf8(outputPath));
    request.set_target_format(utf8(targetFormat));
    request.set_quality(quality);
    auto running = call<cv::ConvertHEICRequest, cv::ConvertHEICResponse>(
        "/brivanta.facade.convert.ConvertImageAdvancedService/ConvertHEIC", std::move(request),
        QStringLiteral("HEIC 转换失败: "));
    co_return co_await std::move(running);
}

// Height is the first parameter and width the last. Both are int, so swapping them still compiles:
// convertSVG(32, in, out, 64) asks for 64 wide by 32 high.
QCoro::Task<cv::ConvertSVGResponse> ConvertAdvancedGrpcService::convertSVG(int height, QString inputPath,
                                                                           QString outputPath, int width)
{
    cv::ConvertSVGRequest request;
    request.set_input_file(utf8(inputPath));
    request.set_output_file(utf8(outputPath));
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
    cv::ConvertToICORequest request;
    request.set_input_file(utf8(inputPath));
    request.set_output_file(utf8(outputPath));
    // Order and duplicates are kept, so 16, 32, 16 sends three entries; an empty list sends none.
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
    cv::ConvertDocumentRequest request;
    request.set_input_file(utf8(inputPath));
    request.set_output_file(utf8(outputPath));
    request.set_target_format(utf8(targetFormat));
    // This method belongs to ConvertDocumentService, unlike the image conversions above.
    auto running = call<cv::ConvertDocumentRequest, cv::ConvertDocumentResponse>(
        "/brivanta.facade.convert.ConvertDocumentService/ConvertDocument", std::move(request),
        QStringLiteral("文档转换失败: "));
    co_return co_await std::move(running);
}

}  // namespace tolvane
