#pragma once

// The run steps of the one-file tools whose work the node agent does: one call each, the reply
// turned into a run result. Failure messages are the replies' safe public messages only; a thrown
// call failure goes to the page. Text replies are written through SafeOutputFile, never over a file.
//
//   .call = stepCall(fileStep(&DocumentAdvancedGrpcService::wordToPDF))

#include "brivanta/facade/document/pdf_advanced.pb.h"
#include "core/tool_pages/one_file_card_body.h"
#include "features/document_tools/services/remote/document_advanced_grpc_service.h"

namespace tolvane {
class ConvertAdvancedGrpcService;
}  // namespace tolvane

namespace tolvane::document_tools {

DocumentAdvancedGrpcService& documentService();

// The public words of a reply's error record; none without one.
template <class Response>
std::optional<QString> agentReplyError(const Response& reply)
{
    return reply.has_error() ? std::optional(safePublicMessage(reply.error())) : std::nullopt;
}

// A reply that names the file the agent wrote: its flag, that file, and its record's public words.
template <class Response>
OneFileReply agentFileReply(const Response& reply)
{
    return {reply.success(), QString::fromStdString(reply.output_file()), agentReplyError(reply)};
}

// A step whose one agent call takes the input and the output path and writes the file itself
// (Word, Excel, PowerPoint and Markdown to PDF and the like, compression).
template <class Response>
OneFileStep fileStep(QCoro::Task<Response> (DocumentAdvancedGrpcService::*call)(QString, QString),
                     DocumentAdvancedGrpcService& service = documentService())
{
    return [&service, call](QString input, QString output) -> QCoro::Task<OneFileReply> {
        auto calling = (service.*call)(input, output);
        const Response reply = co_await std::move(calling);
        co_return agentFileReply(reply);
    };
}

OneFileStep makePptToImagesCallback(DocumentAdvancedGrpcService& service = documentService());
OneFileStep makeExtractWordImagesCallback(DocumentAdvancedGrpcService& service = documentService());
OneFileStep makeExtractWordTextCallback(QString failureText,
                                              DocumentAdvancedGrpcService& service = documentService());
OneFileStep makeExtractTextCallback(QString failureText, DocumentAdvancedGrpcService& service = documentService());
// Reads its failure text each time it runs.
OneFileStep makeDocumentInfoCallback(DocumentAdvancedGrpcService& service = documentService());
OneFileStep makeConvertCallback(QString targetFormat, ConvertAdvancedGrpcService* service = nullptr);

// Passwords are trimmed, go only into the request, and an empty required one sends nothing.
QCoro::Task<OneFileReply> encryptPDF(QString input, QString output, QString userPassword,
                                            QString ownerPassword, QString missingPasswordText,
                                            DocumentAdvancedGrpcService& service = documentService());
QCoro::Task<OneFileReply> decryptPDF(QString input, QString output, QString password,
                                            QString missingPasswordText,
                                            DocumentAdvancedGrpcService& service = documentService());

// One line per known field; the metadata after an empty line.
QString formatDocumentInfo(const brivanta::facade::document::DocumentInfo& info);

}  // namespace tolvane::document_tools
