#pragma once

// The run steps of the one-file tools whose work the node agent does: one call each, the reply
// turned into a run result. Failure messages are the replies' safe public messages only; a thrown
// call failure goes to the page. Text replies are written through SafeOutputFile, never over a file.
//
//   .call = stepCall(makeWordToPDFCallback())

#include "brivanta/facade/document/pdf_advanced.pb.h"
#include "core/tool_pages/one_file_card_body.h"

namespace tolvane {
class ConvertAdvancedGrpcService;
class DocumentAdvancedGrpcService;
}  // namespace tolvane

namespace tolvane::document_tools {

DocumentAdvancedGrpcService& documentService();

OneFileStep makeWordToPDFCallback(DocumentAdvancedGrpcService& service = documentService());
OneFileStep makeWordToMarkdownCallback(DocumentAdvancedGrpcService& service = documentService());
OneFileStep makeExcelToPDFCallback(DocumentAdvancedGrpcService& service = documentService());
OneFileStep makeExcelToCSVCallback(DocumentAdvancedGrpcService& service = documentService());
OneFileStep makePptToPDFCallback(DocumentAdvancedGrpcService& service = documentService());
OneFileStep makePptToImagesCallback(DocumentAdvancedGrpcService& service = documentService());
OneFileStep makeMarkdownToPDFCallback(DocumentAdvancedGrpcService& service = documentService());
OneFileStep makeMarkdownToWordCallback(DocumentAdvancedGrpcService& service = documentService());
OneFileStep makeExtractWordImagesCallback(DocumentAdvancedGrpcService& service = documentService());
OneFileStep makeCompressPDFCallback(DocumentAdvancedGrpcService& service = documentService());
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
