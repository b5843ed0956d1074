#pragma once

// The one gateway to the node agent's document facade (PDFAdvancedService, OfficeConvertService,
// DocumentGeneralService): each operation copies its arguments into the request, calls with the
// method's deadline and hands the reply back unread; callers judge `success` and `error`. A
// transport failure is logged with the operation's prefix and thrown as its public failure.
//
//   auto reply = co_await DocumentAdvancedGrpcService::instance().wordToPDF(in, out);
//   if (!reply.success()) show(reply.has_error() ? safeMessage(reply.error()) : fallback);

#include "core/services/base_grpc_service.h"
#include "core/services/error_record.h"

#include "brivanta/facade/document/markdown_and_general.pb.h"
#include "brivanta/facade/document/office_convert.pb.h"
#include "brivanta/facade/document/pdf_advanced.pb.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>
#include <string>

namespace tolvane {

// Why a reply failed, as its caller shows it: none when its flag says it worked and it carries no
// failing error record; else the record's user-safe text, or `fallback` without a record.
template <class Reply>
std::optional<QString> replyFailure(const Reply& reply, const QString& fallback)
{
    if (reply.success() && !hasFailure(reply)) {
        return std::nullopt;
    }
    return reply.has_error() ? safePublicMessage(reply.error()) : fallback;
}

class DocumentAdvancedGrpcService : public BaseGrpcService {
public:
    // Inspections; extraction, compression, encryption, watermarks and signing; conversions and OCR.
    static constexpr std::chrono::seconds kInspectTimeout{300};
    static constexpr std::chrono::seconds kProcessTimeout{600};
    static constexpr std::chrono::seconds kConvertTimeout{1800};
    static constexpr int kCompressQuality = 80;
    static constexpr const char* kOcrLanguage = "zh";

    using OcrStream = StreamCallPtr<brivanta::facade::document::PDFOCRRequest, brivanta::facade::document::PDFOCREvent>;

    explicit DocumentAdvancedGrpcService(const ChannelProvider& channels) : BaseGrpcService(channels) {}
    static DocumentAdvancedGrpcService& instance();

    // OfficeConvertService
    QCoro::Task<brivanta::facade::document::WordToPDFResponse> wordToPDF(QString inputFile, QString outputFile);
    QCoro::Task<brivanta::facade::document::WordToMarkdownResponse> wordToMarkdown(QString inputFile,
        QString outputFile);
    QCoro::Task<brivanta::facade::document::ExtractWordTextResponse> extractWordText(QString inputFile);
    QCoro::Task<brivanta::facade::document::ExtractWordImagesResponse> extractWordImages(QString inputFile,
        QString outputDir);
    QCoro::Task<brivanta::facade::document::ExcelToPDFResponse> excelToPDF(QString inputFile, QString outputFile);
    QCoro::Task<brivanta::facade::document::ExcelToCSVResponse> excelToCSV(QString inputFile, QString outputFile);
    QCoro::Task<brivanta::facade::document::PPTToPDFResponse> pptToPDF(QString inputFile, QString outputFile);
    QCoro::Task<brivanta::facade::document::PPTToImagesResponse> pptToImages(QString inputFile, QString outputDir,
        QString format);

    // DocumentGeneralService
    QCoro::Task<brivanta::facade::document::MarkdownToPDFResponse> markdownToPDF(QString inputFile,
        QString outputFile);
    QCoro::Task<brivanta::facade::document::MarkdownToWordResponse> markdownToWord(QString inputFile,
        QString outputFile);
    QCoro::Task<brivanta::facade::document::ExtractTextResponse> extractText(QString filePath);
    QCoro::Task<brivanta::facade::document::GetDocumentInfoResponse> getDocumentInfo(QString filePath);

    // PDFAdvancedService
    QCoro::Task<brivanta::facade::document::CompressPDFResponse> compressPDF(QString inputFile, QString outputFile);
    // The passwords go only into the request; they are never logged.
    QCoro::Task<brivanta::facade::document::EncryptPDFResponse> encryptPDF(QString inputFile, QString outputFile,
        QString userPassword, QString ownerPassword);
    QCoro::Task<brivanta::facade::document::DecryptPDFResponse> decryptPDF(QString inputFile, QString outputFile,
        QString password);
    QCoro::Task<brivanta::facade::document::AddPDFWatermarkResponse> addPDFWatermark(QString inputFile,
        QString outputFile, brivanta::facade::document::WatermarkConfig watermark);
    QCoro::Task<brivanta::facade::document::PDFToImagesResponse> pdfToImages(QString inputFile, QString outputDir,
        QString format, int dpi, QList<brivanta::facade::document::PageRange> pages);
    QCoro::Task<brivanta::facade::document::SignPDFResponse> signPDFWithSpaceCertificate(QString inputFile,
        QString outputFile, QString reason, QString location, QString spaceId, QString signerName,
        QString contactInfo);
    QCoro::Task<brivanta::facade::document::VerifyPDFSignatureResponse> verifyPDFSignature(QString inputFile,
        QString spaceId);

    // Opens the OCR stream at once; its events and its end (the 1800 s deadline counts from here)
    // reach `handlers` on the UI thread. Dropping the handle cancels the call. Throws
    // ChannelNotInitializedError without a channel.
    OcrStream streamPdfOCR(QString inputFile, brivanta::facade::document::PDFOCRMode mode, QString spaceId,
        QString vlmProviderId, StreamHandlers<brivanta::facade::document::PDFOCREvent> handlers);

protected:
    QString serviceName() const override { return QStringLiteral("DocumentAdvancedGrpcService"); }

private:
    template <class Request, class Response>
    QCoro::Task<Response> call(std::string method, Request request, std::chrono::seconds timeout,
        QString logPrefix);
};

}  // namespace tolvane
