#pragma once

// The run steps of the single-file tools whose work the node agent does: one call each, the reply
// turned into a run result. Failure messages are the replies' safe public messages only; a thrown
// call failure goes to the page. Text replies are written through SafeOutputFile, never over a file.
//
//   config.onProcess = makeWordToPDFCallback();

#include "brivanta/facade/document/pdf_advanced.pb.h"
#include "core/tool_pages/single_file_tool_config.h"

namespace tolvane {
class ConvertAdvancedGrpcService;
class DocumentAdvancedGrpcService;
}  // namespace tolvane

namespace tolvane::document_tools {

DocumentAdvancedGrpcService& documentService();

SingleFileRunStep makeWordToPDFCallback(DocumentAdvancedGrpcService& service = documentService());
SingleFileRunStep makeWordToMarkdownCallback(DocumentAdvancedGrpcService& service = documentService());
SingleFileRunStep makeExcelToPDFCallback(DocumentAdvancedGrpcService& service = documentService());
SingleFileRunStep makeExcelToCSVCallback(DocumentAdvancedGrpcService& service = documentService());
SingleFileRunStep makePptToPDFCallback(DocumentAdvancedGrpcService& service = documentService());
SingleFileRunStep makePptToImagesCallback(DocumentAdvancedGrpcService& service = documentService());
SingleFileRunStep makeMarkdownToPDFCallback(DocumentAdvancedGrpcService& service = documentService());
SingleFileRunStep makeMarkdownToWordCallback(DocumentAdvancedGrpcService& service = documentService());
SingleFileRunStep makeExtractWordImagesCallback(DocumentAdvancedGrpcService& service = documentService());
SingleFileRunStep makeCompressPDFCallback(DocumentAdvancedGrpcService& service = documentService());
SingleFileRunStep makeExtractWordTextCallback(QString failureText,
                                              DocumentAdvancedGrpcService& service = documentService());
SingleFileRunStep makeExtractTextCallback(QString failureText, DocumentAdvancedGrpcService& service = documentService());
// Reads its failure text each time it runs.
SingleFileRunStep makeDocumentInfoCallback(DocumentAdvancedGrpcService& service = documentService());
SingleFileRunStep makeConvertCallback(QString targetFormat, ConvertAdvancedGrpcService* service = nullptr);

// Passwords are trimmed, go only into the request, and an empty required one sends nothing.
QCoro::Task<SingleFileRunResult> encryptPDF(QString input, QString output, QString userPassword,
                                            QString ownerPassword, QString missingPasswordText,
                                            DocumentAdvancedGrpcService& service = documentService());
QCoro::Task<SingleFileRunResult> decryptPDF(QString input, QString output, QString password,
                                            QString missingPasswordText,
                                            DocumentAdvancedGrpcService& service = documentService());

// One line per known field; the metadata after an empty line.
QString formatDocumentInfo(const brivanta::facade::document::DocumentInfo& info);

}  // namespace tolvane::document_tools
