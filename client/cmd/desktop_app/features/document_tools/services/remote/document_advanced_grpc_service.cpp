/*
 * Turns each document operation into one gRPC request to the node agent. The unary methods fill a
 * request, pick a service path, a deadline and a log prefix, and pass all four to call(), which
 * wraps the RPC in failure logging. Plain file-to-file conversions are generated from a macro
 * table; methods with further fields are written out and end in TOLVANE_DOC_CALL. OCR is the
 * exception: it opens a server stream and reports through handlers instead of a task.
 */
#include "features/document_tools/services/remote/document_advanced_grpc_service.h"

#include "features/document_tools/services/remote/document_advanced_log.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/services/input_output_request.h"
#include "core/services/logged_failure_call.h"

namespace tolvane {

namespace doc = brivanta::facade::document;

namespace {

// toStdString encodes as UTF-8, the encoding protobuf requires of string fields, so paths with
// Chinese names survive the trip.
std::string utf8(const QString& text)
{
    return text.toStdString();
}

// Each prefix carries both slashes of a gRPC method path, so path() only has to append the name:
// kPdf with "SignPDF" gives "/brivanta.facade.document.PDFAdvancedService/SignPDF".
constexpr const char* kOffice = "/brivanta.facade.document.OfficeConvertService/";
constexpr const char* kGeneral = "/brivanta.facade.document.DocumentGeneralService/";
constexpr const char* kPdf = "/brivanta.facade.document.PDFAdvancedService/";

std::string path(const char* service, const char* method)
{
    return std::string(service) + method;
}

}  // namespace

DocumentAdvancedGrpcService& DocumentAdvancedGrpcService::instance()
{
    // Built on first use, with thread-safe initialisation, and bound to the shared connector for
    // the rest of the process.
    static DocumentAdvancedGrpcService service(NodeAgentConnector::instance());
    return service;
}

// The common route of the unary operations. It is not a coroutine itself: it builds the call and
// returns the task that loggingFailure wraps around it, so a failure is logged under the
// operation's own prefix.
template <class Request, class Response>
QCoro::Task<Response> DocumentAdvancedGrpcService::call(std::string method, Request request,
                                                        std::chrono::seconds timeout, QString logPrefix)
{
    return loggingFailure(callUnary<Request, Response>(std::move(method), std::move(request), createCallOptions(timeout)),
        documentAdvancedLogger(), std::move(logPrefix));
}

// Ends a method body: it expects a filled local named `request`, moves it away and makes the
// method a coroutine through co_return, so nothing may follow it. Method names the request type,
// the reply type and the RPC at once, which keeps the three in step: ExtractText gives
// doc::ExtractTextRequest, doc::ExtractTextResponse and ".../ExtractText". Prefix must be a string
// literal for QStringLiteral.
#define TOLVANE_DOC_CALL(Service, Method, Timeout, Prefix)                                                   \
    auto running = call<doc::Method##Request, doc::Method##Response>(path(Service, #Method),          \
        std::move(request), Timeout, QStringLiteral(Prefix));                                                 \
    co_return co_await std::move(running)

// The conversions that send an input and an output file and nothing else, one row each:
// CALL(method, facade service, Rpc, deadline, failure prefix).
#define TOLVANE_DOC_FILE_CONVERSIONS(CALL)                                                  \
    CALL(wordToPDF, kOffice, WordToPDF, kConvertTimeout, "Word 转 PDF 失败: ")                 \
    CALL(wordToMarkdown, kOffice, WordToMarkdown, kProcessTimeout, "Word 转 Markdown 失败: ")  \
    CALL(excelToPDF, kOffice, ExcelToPDF, kConvertTimeout, "Excel 转 PDF 失败: ")              \
    CALL(pptToPDF, kOffice, PPTToPDF, kConvertTimeout, "PPT 转 PDF 失败: ")                    \
    CALL(markdownToPDF, kGeneral, MarkdownToPDF, kConvertTimeout, "Markdown 转 PDF 失败: ")    \
    CALL(markdownToWord, kGeneral, MarkdownToWord, kConvertTimeout, "Markdown 转 Word 失败: ")

// Turns one table row into a whole method. Unlike the bodies that use TOLVANE_DOC_CALL, it returns
// the task of call() directly, without a coroutine of its own.
#define TOLVANE_DEFINE_FILE_CONVERSION(name, service, Rpc, timeout, prefix)                                   \
    QCoro::Task<doc::Rpc##Response> DocumentAdvancedGrpcService::name(QString inputFile, QString outputFile) \
    {                                                                                                        \
        return call<doc::Rpc##Request, doc::Rpc##Response>(path(service, #Rpc),                             \
            inputOutputRequest<doc::Rpc##Request>(inputFile, outputFile), timeout, QStringLiteral(prefix));  \
    }
// Defines the six methods of the table. A new row also needs a matching declaration in the class,
// and its messages must have the fields inputOutputRequest fills.
TOLVANE_DOC_FILE_CONVERSIONS(TOLVANE_DEFINE_FILE_CONVERSION)
#undef TOLVANE_DEFINE_FILE_CONVERSION
#undef TOLVANE_DOC_FILE_CONVERSIONS

QCoro::Task<doc::ExtractWordTextResponse> DocumentAdvancedGrpcService::extractWordText(QString inputFile)
{
    doc::ExtractWordTextRequest request;
    request.set_input_file(utf8(inputFile));
    TOLVANE_DOC_CALL(kOffice, ExtractWordText, kProcessTimeout, "提取 Word 文本失败: ");
}

QCoro::Task<doc::ExtractWordImagesResponse> DocumentAdvancedGrpcService::extractWordImages(QString inputFile,
                                                                                           QString outputDir)
{
    // Takes a directory instead of an output file, so the fields are set one by one rather than by
    // inputOutputRequest.
    doc::ExtractWordImagesRequest request;
    request.set_input_file(utf8(inputFile));
    request.set_output_dir(utf8(outputDir));
    TOLVANE_DOC_CALL(kOffice, ExtractWordImages, kProcessTimeout, "提取 Word 图片失败: ");
}

QCoro::Task<doc::ExcelToCSVResponse> DocumentAdvancedGrpcService::excelToCSV(QString inputFile, QString outputFile)
{
    auto request = inputOutputRequest<doc::ExcelToCSVRequest>(inputFile, outputFile);
    // This extra field keeps the method out of the conversion table. The signature has no sheet
    // argument, so callers cannot influence it.
    request.set_sheet_name("");
    TOLVANE_DOC_CALL(kOffice, ExcelToCSV, kConvertTimeout, "Excel 转 CSV 失败: ");
}

QCoro::Task<doc::PPTToImagesResponse> DocumentAdvancedGrpcService::pptToImages(QString inputFile, QString outputDir,
                                                                               QString format)
{
    doc::PPTToImagesRequest request;
    request.set_input_file(utf8(inputFile));
    request.set_output_dir(utf8(outputDir));
    // The format goes out as the caller spelled it; no list of accepted formats is kept here.
    request.set_format(utf8(format));
    TOLVANE_DOC_CALL(kOffice, PPTToImages, kConvertTimeout, "PPT 转图片失败: ");
}

QCoro::Task<doc::ExtractTextResponse> DocumentAdvancedGrpcService::extractText(QString filePath)
{
    doc::ExtractTextRequest request;
    request.set_file_path(utf8(filePath));
    TOLVANE_DOC_CALL(kGeneral, ExtractText, kProcessTimeout, "提取文档文本失败: ");
}

QCoro::Task<doc::GetDocumentInfoResponse> DocumentAdvancedGrpcService::getDocumentInfo(QString filePath)
{
    doc::GetDocumentInfoRequest request;
    request.set_file_path(utf8(filePath));
    // An inspection, so it gets 300 s where extractText above gets 600 s.
    TOLVANE_DOC_CALL(kGeneral, GetDocumentInfo, kInspectTimeout, "获取文档信息失败: ");
}

QCoro::Task<doc::CompressPDFResponse> DocumentAdvancedGrpcService::compressPDF(QString inputFile, QString outputFile)
{
    auto request = inputOutputRequest<doc::CompressPDFRequest>(inputFile, outputFile);
    // One fixed quality for all callers; changing the constant changes every compression made
    // through this method.
    request.set_quality(kCompressQuality);
    TOLVANE_DOC_CALL(kPdf, CompressPDF, kProcessTimeout, "PDF 压缩失败: ");
}

QCoro::Task<doc::EncryptPDFResponse> DocumentAdvancedGrpcService::encryptPDF(QString inputFile, QString outputFile,
                                                                             QString userPassword,
                                                                             QString ownerPassword)
{
    auto request = inputOutputRequest<doc::EncryptPDFRequest>(inputFile, outputFile);
    // Both passwords are plain QString parameters, user first and owner second, so the compiler
    // will not notice a call that swaps them.
    request.set_user_password(utf8(userPassword));
    request.set_owner_password(utf8(ownerPassword));
    TOLVANE_DOC_CALL(kPdf, EncryptPDF, kProcessTimeout, "PDF 加密失败: ");
}

QCoro::Task<doc::DecryptPDFResponse> DocumentAdvancedGrpcService::decryptPDF(QString inputFile, QString outputFile,
                                                                             QString password)
{
    auto request = inputOutputRequest<doc::DecryptPDFRequest>(inputFile, outputFile);
    request.set_password(utf8(password));
    TOLVANE_DOC_CALL(kPdf, DecryptPDF, kProcessTimeout, "PDF 解密失败: ");
}

QCoro::Task<doc::AddPDFWatermarkResponse> DocumentAdvancedGrpcService::addPDFWatermark(QString inputFile,
    QString outputFile, doc::WatermarkConfig watermark)
{
    // The watermark message arrives by value and is moved into the request; mutable_watermark()
    // also marks the field as present.
    auto request = inputOutputRequest<doc::AddPDFWatermarkRequest>(inputFile, outputFile);
    *request.mutable_watermark() = std::move(watermark);
    TOLVANE_DOC_CALL(kPdf, AddPDFWatermark, kProcessTimeout, "PDF 添加水印失败: ");
}

QCoro::Task<doc::PDFToImagesResponse> DocumentAdvancedGrpcService::pdfToImages(QString inputFile, QString outputDir,
    QString format, int dpi, QList<doc::PageRange> pages)
{
    doc::PDFToImagesRequest request;
    request.set_input_file(utf8(inputFile));
    request.set_output_dir(utf8(outputDir));
    request.set_format(utf8(format));
    request.set_dpi(dpi);
    // Ranges are appended in list order, without sorting or merging overlaps. An empty list leaves
    // the repeated field empty, and its meaning is then up to the agent.
    for (const doc::PageRange& range : pages) {
        *request.add_pages() = range;
    }
    TOLVANE_DOC_CALL(kPdf, PDFToImages, kConvertTimeout, "PDF 转图片失败: ");
}

QCoro::Task<doc::SignPDFResponse> DocumentAdvancedGrpcService::signPDFWithSpaceCertificate(QString inputFile,
    QString outputFile, QString reason, QString location, QString spaceId, QString signerName, QString contactInfo)
{
    auto request = inputOutputRequest<doc::SignPDFRequest>(inputFile, outputFile);
    request.set_reason(utf8(reason));
    request.set_location(utf8(location));
    request.set_space_id(utf8(spaceId));
    request.set_signer_name(utf8(signerName));
    request.set_contact_info(utf8(contactInfo));
    // The source is fixed to the space certificate, which is why the method takes a space id and
    // no certificate file or password.
    request.set_signature_source(doc::PDF_SIGNATURE_SOURCE_SPACE_CERT);
    TOLVANE_DOC_CALL(kPdf, SignPDF, kProcessTimeout, "PDF Space 内部签名失败: ");
}

QCoro::Task<doc::VerifyPDFSignatureResponse> DocumentAdvancedGrpcService::verifyPDFSignature(QString inputFile,
                                                                                             QString spaceId)
{
    doc::VerifyPDFSignatureRequest request;
    request.set_input_file(utf8(inputFile));
    request.set_space_id(utf8(spaceId));
    // Verification counts as an inspection and has half the deadline of signing: 300 s against 600
    // s.
    TOLVANE_DOC_CALL(kPdf, VerifyPDFSignature, kInspectTimeout, "PDF Space 内部验签失败: ");
}

#undef TOLVANE_DOC_CALL

// Bypasses call(), so no logging wrapper or prefix is added here; the caller learns of events and
// the end through `handlers`. The returned handle must be kept for as long as the run is wanted.
DocumentAdvancedGrpcService::OcrStream DocumentAdvancedGrpcService::streamPdfOCR(QString inputFile,
    doc::PDFOCRMode mode, QString spaceId, QString vlmProviderId, StreamHandlers<doc::PDFOCREvent> handlers)
{
    doc::PDFOCRRequest request;
    request.set_input_file(utf8(inputFile));
    request.set_language(kOcrLanguage);
    request.set_mode(mode);
    request.set_space_id(utf8(spaceId));
    // Sent whatever the mode is; this method does not check that the two fit together.
    request.set_vlm_provider_id(utf8(vlmProviderId));
    request.set_concurrency(0);
    request.set_batch_shard_size(0);
    // The RPC name is spelled by hand here, so unlike in the macros the compiler does not tie it
    // to the message types.
    return serverStream<doc::PDFOCRRequest, doc::PDFOCREvent>(path(kPdf, "StreamPDFOCR"), std::move(request),
        createCallOptions(kConvertTimeout), std::move(handlers));
}

}  // namespace tolvane
