#include "testing/fake_document/fake_document_services.h"

#include "testing/fake_convert/fake_convert_services.h"
#include "testing/fake_document/demo_pdf_work.h"
#include "testing/fake_document/ocr_events.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace tolvane::test {

namespace {

// A copy of the input when it has the output's extension (a PDF stays a PDF), else the
// convert fake's stand-in output.
bool writeOutput(const std::string& input, const std::string& output, const std::string& format)
{
    const QString source = QString::fromStdString(input);
    const QString target = QString::fromStdString(output);
    if (QFileInfo(source).suffix().compare(QFileInfo(target).suffix(), Qt::CaseInsensitive) == 0
        && QFileInfo::exists(source)) {
        QDir().mkpath(QFileInfo(target).path());
        // An existing target is never overwritten: the call returns false, and serveFile reports
        // that it cannot write the output.
        return !QFileInfo::exists(target) && QFile::copy(source, target);
    }
    return writeDemoOutput(input, output, format);
}

std::string suffixOf(const std::string& path)
{
    // "out/Report.PDF" gives "pdf"; a name without a dot gives an empty string.
    return QFileInfo(QString::fromStdString(path)).suffix().toLower().toStdString();
}

// Call is deduced from the argument, but Request and Response appear only inside the body, so each
// use has to name them. Request needs input_file and output_file; Response needs success,
// output_file and an error record.
template <class Request, class Response, class Call>
void serveFile(Call& call)
{
    call.answerWith([](const Request& request, Response* response) {
        const bool written = writeOutput(request.input_file(), request.output_file(), suffixOf(request.output_file()));
        response->set_success(written);
        if (written) {
            response->set_output_file(request.output_file());
        } else {
            response->mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
            response->mutable_error()->set_message("cannot write the output");
        }
        return grpc::Status::OK;
    });
}

// The reply to a call whose PDF work `done` describes.
template <class Response>
void answerWith(const PdfOutcome& done, const std::string& output, Response* response)
{
    // The output path is set only on success and the error only on failure, so a reply does not
    // carry both.
    response->set_success(done.ok);
    if (done.ok) {
        response->set_output_file(output);
    } else {
        response->mutable_error()->set_code(done.code);
        response->mutable_error()->set_message(done.error);
    }
}

// One small picture in `dir`, named after the input.
std::string writeImageInto(const std::string& dir, const std::string& input, const std::string& format)
{
    QDir().mkpath(QString::fromStdString(dir));
    // For "talk.v2.pptx" and the format "png" the name is "talk.v2_1.png": completeBaseName drops
    // only the last extension.
    const QString path = QDir(QString::fromStdString(dir))
                             .filePath(QFileInfo(QString::fromStdString(input)).completeBaseName() + "_1."
                                       + QString::fromStdString(format));
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    // save picks the encoder from the file's extension, so a format Qt cannot write fails here, as
    // does a folder that could not be made. The empty string tells the caller so.
    return image.save(path) ? path.toStdString() : std::string();
}

}  // namespace

grpc::Status FakePdfAdvancedService::StreamPDFOCR(grpc::ServerContext* context, const doc::PDFOCRRequest* request,
                                                  grpc::ServerWriter<doc::PDFOCREvent>* writer)
{
    // Recorded before the branch, so that a test finds the request whether the demo or a script
    // answers it.
    ocrRequests.add(*request);
    // A queued script wins even with the demo on, so a test can override single calls.
    if (!streamPDFOCR.scripted() && demoOcr_) {
        StreamScript<doc::PDFOCREvent> script;
        for (const auto& event : ocrEvents::run({"第一页的文字", "第二页的文字"})) {
            script.message(event);
        }
        // The script is built anew for each call and played before the function returns, so no
        // demo state carries over between calls.
        return script.play(context, writer);
    }
    return streamPDFOCR.next().play(context, writer);
}

// The server is given the addresses of members, so this object has to stay in place for as long as
// the server may use them.
void FakeDocumentServices::addTo(FakeNodeAgentServer& server)
{
    server.addService(&pdf);
    server.addService(&office);
    server.addService(&general);
}

void FakeDocumentServices::serveDemo()
{
    // These conversions normally change the extension, so they end in writeDemoOutput and not in a
    // copy.
    serveFile<doc::WordToPDFRequest, doc::WordToPDFResponse>(office.wordToPDF);
    serveFile<doc::WordToMarkdownRequest, doc::WordToMarkdownResponse>(office.wordToMarkdown);
    serveFile<doc::ExcelToPDFRequest, doc::ExcelToPDFResponse>(office.excelToPDF);
    serveFile<doc::ExcelToCSVRequest, doc::ExcelToCSVResponse>(office.excelToCSV);
    serveFile<doc::PPTToPDFRequest, doc::PPTToPDFResponse>(office.pptToPDF);
    serveFile<doc::MarkdownToPDFRequest, doc::MarkdownToPDFResponse>(general.markdownToPDF);
    serveFile<doc::MarkdownToWordRequest, doc::MarkdownToWordResponse>(general.markdownToWord);
    // Unlike serveFile, the calls backed by qpdf replace an existing output file. The inner
    // answerWith is the helper above that fills the response; the outer one installs the handler.
    pdf.encryptPDF.answerWith([](const doc::EncryptPDFRequest& request, doc::EncryptPDFResponse* response) {
        answerWith(encryptPdf(request.input_file(), request.output_file(), request.user_password(), request.owner_password()),
            request.output_file(), response);
        return grpc::Status::OK;
    });
    pdf.decryptPDF.answerWith([](const doc::DecryptPDFRequest& request, doc::DecryptPDFResponse* response) {
        answerWith(decryptPdf(request.input_file(), request.output_file(), request.password()), request.output_file(), response);
        return grpc::Status::OK;
    });
    // With a PDF as input and output these two produce a plain copy: no watermark or signature is
    // added to it.
    serveFile<doc::AddPDFWatermarkRequest, doc::AddPDFWatermarkResponse>(pdf.addPDFWatermark);
    serveFile<doc::SignPDFRequest, doc::SignPDFResponse>(pdf.signPDF);
    pdf.compressPDF.answerWith([](const doc::CompressPDFRequest& request, doc::CompressPDFResponse* response) {
        const PdfOutcome done = compressPdf(request.input_file(), request.output_file(), request.quality());
        answerWith(done, request.output_file(), response);
        // The sizes are read after compressPdf has renamed its result into place, so new_size is
        // that of the finished file. A failed call leaves both unset.
        if (done.ok) {
            response->set_original_size(QFileInfo(QString::fromStdString(request.input_file())).size());
            response->set_new_size(QFileInfo(QString::fromStdString(request.output_file())).size());
        }
        return grpc::Status::OK;
    });
    // One picture is reported whatever the number of pages, and the PDF itself is never opened:
    // only its name is used. A failed save shows as success being false, without an error record.
    pdf.pdfToImages.answerWith([](const doc::PDFToImagesRequest& request, doc::PDFToImagesResponse* response) {
        const std::string image = writeImageInto(request.output_dir(), request.input_file(), request.format());
        response->set_success(!image.empty());
        if (!image.empty()) {
            response->add_output_files(image);
        }
        return grpc::Status::OK;
    });
    office.pptToImages.answerWith([](const doc::PPTToImagesRequest& request, doc::PPTToImagesResponse* response) {
        const std::string image = writeImageInto(request.output_dir(), request.input_file(), request.format());
        response->set_success(!image.empty());
        if (!image.empty()) {
            response->add_image_files(image);
        }
        return grpc::Status::OK;
    });
    // The request's format is not consulted here: the picture is a PNG in every case.
    office.extractWordImages.answerWith(
        [](const doc::ExtractWordImagesRequest& request, doc::ExtractWordImagesResponse* response) {
            const std::string image = writeImageInto(request.output_dir(), request.input_file(), "png");
            response->set_success(!image.empty());
            if (!image.empty()) {
                response->add_image_files(image);
            }
            return grpc::Status::OK;
        });
    // The request is ignored, so a path that does not exist gets the same text and success.
    office.extractWordText.answerWith([](const auto&, doc::ExtractWordTextResponse* response) {
        response->set_success(true);
        response->set_text("演示文档的文字。\nDemo document text.");
        return grpc::Status::OK;
    });
    general.extractText.answerWith([](const auto&, doc::ExtractTextResponse* response) {
        response->set_success(true);
        response->set_text("演示文档的文字。\nDemo document text.");
        return grpc::Status::OK;
    });
    general.getDocumentInfo.answerWith(
        [](const doc::GetDocumentInfoRequest& request, doc::GetDocumentInfoResponse* response) {
            // Only the file system is asked, not the document: for a missing file the call still
            // succeeds, with a size of 0.
            const QFileInfo file(QString::fromStdString(request.file_path()));
            response->set_success(true);
            auto* info = response->mutable_info();
            info->set_file_path(request.file_path());
            info->set_file_name(file.fileName().toStdString());
            // The type rests on the extension alone, so "scan.PDF" counts as a PDF whatever it
            // contains, and a Word file is left unspecified.
            info->set_document_type(file.suffix().toLower() == "pdf" ? doc::DOCUMENT_TYPE_PDF
                                                                     : doc::DOCUMENT_TYPE_UNSPECIFIED);
            info->set_file_size(file.size());
            info->set_page_count(2);
            info->set_title("演示文档");
            return grpc::Status::OK;
        });
    // A fixed verdict that does not look at the file: an unsigned PDF gets the same valid
    // signature as a signed one. A test that needs another result has to queue its own reply.
    pdf.verifyPDFSignature.answerWith(
        [](const doc::VerifyPDFSignatureRequest&, doc::VerifyPDFSignatureResponse* response) {
            response->set_success(true);
            response->set_valid(true);
            // The count is set by hand and has to match the number of signatures added below.
            response->set_signature_count(1);
            auto* signature = response->add_signatures();
            signature->set_valid(true);
            signature->set_cryptographic_valid(true);
            signature->set_trusted_space_certificate(true);
            signature->set_signer_name("演示用户");
            signature->set_reason("审阅");
            signature->set_fingerprint_sha256("00:11:22:33");
            return grpc::Status::OK;
        });
    pdf.serveDemoOcr();
}

}  // namespace tolvane::test
