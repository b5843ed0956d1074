#pragma once

// The node agent's document facade, scripted per test: each unary method answers from its queue in
// order and keeps the requests it received; the OCR stream plays queued scripts. Deadlines are on
// the server's call records. `serveDemo` makes every method without a queued reply write a small
// output at the requested path (a PDF input is copied, so results stay readable PDFs) and makes the
// OCR stream recognise two pages.
//
//   FakeDocumentServices documents;
//   documents.addTo(server);
//   documents.pdf.encryptPDF.pushSuccess(reply);
//   documents.pdf.streamPDFOCR.push(StreamScript<PDFOCREvent>().message(ocrEvents::failed("x")));

#include "testing/fake_llm/scripted_call.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/document/markdown_and_general.grpc.pb.h"
#include "brivanta/facade/document/office_convert.grpc.pb.h"
#include "brivanta/facade/document/pdf_advanced.grpc.pb.h"

namespace tolvane::test {

namespace doc = brivanta::facade::document;

#define TOLVANE_DOC_FAKE(field, Method)                                                                     \
public:                                                                                                     \
    ScriptedCall<doc::Method##Request, doc::Method##Response> field;                                        \
    grpc::Status Method(grpc::ServerContext* c, const doc::Method##Request* q, doc::Method##Response* r) override \
    {                                                                                                       \
        return field.serve(c, q, r);                                                                        \
    }

class FakePdfAdvancedService final : public doc::PDFAdvancedService::Service {
    TOLVANE_DOC_FAKE(addPDFWatermark, AddPDFWatermark)
    TOLVANE_DOC_FAKE(compressPDF, CompressPDF)
    TOLVANE_DOC_FAKE(decryptPDF, DecryptPDF)
    TOLVANE_DOC_FAKE(encryptPDF, EncryptPDF)
    TOLVANE_DOC_FAKE(pdfToImages, PDFToImages)
    TOLVANE_DOC_FAKE(signPDF, SignPDF)
    TOLVANE_DOC_FAKE(verifyPDFSignature, VerifyPDFSignature)

public:
    ReplyQueue<StreamScript<doc::PDFOCREvent>> streamPDFOCR;
    RequestLog<doc::PDFOCRRequest> ocrRequests;

    grpc::Status StreamPDFOCR(grpc::ServerContext* context, const doc::PDFOCRRequest* request,
        grpc::ServerWriter<doc::PDFOCREvent>* writer) override;
    // Plays a two-page recognition to calls that find no queued script.
    void serveDemoOcr() { demoOcr_ = true; }

private:
    std::atomic<bool> demoOcr_{false};
};

class FakeOfficeConvertService final : public doc::OfficeConvertService::Service {
    TOLVANE_DOC_FAKE(excelToCSV, ExcelToCSV)
    TOLVANE_DOC_FAKE(excelToPDF, ExcelToPDF)
    TOLVANE_DOC_FAKE(extractWordImages, ExtractWordImages)
    TOLVANE_DOC_FAKE(extractWordText, ExtractWordText)
    TOLVANE_DOC_FAKE(pptToImages, PPTToImages)
    TOLVANE_DOC_FAKE(pptToPDF, PPTToPDF)
    TOLVANE_DOC_FAKE(wordToMarkdown, WordToMarkdown)
    TOLVANE_DOC_FAKE(wordToPDF, WordToPDF)
};

class FakeDocumentGeneralService final : public doc::DocumentGeneralService::Service {
    TOLVANE_DOC_FAKE(extractText, ExtractText)
    TOLVANE_DOC_FAKE(getDocumentInfo, GetDocumentInfo)
    TOLVANE_DOC_FAKE(markdownToPDF, MarkdownToPDF)
    TOLVANE_DOC_FAKE(markdownToWord, MarkdownToWord)
};

#undef TOLVANE_DOC_FAKE

struct FakeDocumentServices {
    FakePdfAdvancedService pdf;
    FakeOfficeConvertService office;
    FakeDocumentGeneralService general;

    void addTo(FakeNodeAgentServer& server);
    void serveDemo();
};

}  // namespace tolvane::test
