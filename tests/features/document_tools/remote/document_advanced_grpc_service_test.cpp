/*
 * Checks the client side of the document service against a fake node agent that runs in the test
 * process. Calls go through a real gRPC channel to the fake server, which records requests and
 * deadlines and answers with demo or scripted replies. The tests then read back what arrived: the
 * method, its deadline, the fields the service fills in itself, and the order of ranges and stream
 * events. Failures are told apart by whether they come back as a reply or as an exception. A last
 * test needs no server and pins the protobuf wire keys.
 */
#include "features/document_tools/services/remote/document_advanced_grpc_service.h"

#include "core/services/grpc_public_failure.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_document/fake_document_services.h"
#include "testing/fake_document/ocr_events.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

namespace doc = brivanta::facade::document;
using tolvane::testing::waitForTask;

// Members are destroyed in reverse order, so the service goes before the channel provider it was
// given, and the server before the fakes registered with it. Keep the declarations in this order.
class DocumentAdvancedGrpcServiceTest : public ::testing::Test {
protected:
    DocumentAdvancedGrpcServiceTest()
    {
        // gRPC takes services only before a server is started, and the channel needs a running
        // server, so these three steps cannot be swapped.
        documents.addTo(server);
        server.start();
        channels.channel = test::channelTo(server);
    }
    // Runs while all members are still alive and uses the current channel, so a test that clears
    // the channel has to put one back before it ends.
    ~DocumentAdvancedGrpcServiceTest() override { test::drainCalls(server, channels.channel); }

    // Seconds from `sentAt` to the deadline the fake node agent saw on the last call of `method`.
    double deadlineSeconds(const std::string& method, std::chrono::system_clock::time_point sentAt)
    {
        const auto calls = server.callsTo(method);
        // A method that was not called, or was called without a deadline, gives -1, which lies far
        // outside the tolerance of every expected deadline here and so fails the comparison.
        if (calls.empty() || !calls.back().deadline) {
            return -1;
        }
        return std::chrono::duration<double>(*calls.back().deadline - sentAt).count();
    }

    test::FakeDocumentServices documents;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    // It is given the provider, not a channel, so a test can swap or clear the channel after
    // construction and the next call sees the change.
    DocumentAdvancedGrpcService service{channels};
};

// The method is written without the package prefix, which the loop adds; seconds is the time limit
// expected for it.
struct DeadlineCase {
    const char* method;
    int seconds;
    std::function<void(DocumentAdvancedGrpcService&)> call;
};

TEST_F(DocumentAdvancedGrpcServiceTest, EveryOperationCallsItsMethodWithItsDeadline)
{
    documents.serveDemo();
    const QString in = "/nowhere/in.pdf";
    const QString out = "/nowhere/out.pdf";
    const std::vector<DeadlineCase> cases = {
        {"OfficeConvertService/WordToPDF", 1800, [&](auto& s) { waitForTask(s.wordToPDF(in, out)); }},
        {"OfficeConvertService/WordToMarkdown", 600, [&](auto& s) { waitForTask(s.wordToMarkdown(in, out)); }},
        {"OfficeConvertService/ExtractWordText", 600, [&](auto& s) { waitForTask(s.extractWordText(in)); }},
        {"OfficeConvertService/ExtractWordImages", 600, [&](auto& s) { waitForTask(s.extractWordImages(in, "/nowhere")); }},
        {"OfficeConvertService/ExcelToPDF", 1800, [&](auto& s) { waitForTask(s.excelToPDF(in, out)); }},
        {"OfficeConvertService/ExcelToCSV", 1800, [&](auto& s) { waitForTask(s.excelToCSV(in, out)); }},
        {"OfficeConvertService/PPTToPDF", 1800, [&](auto& s) { waitForTask(s.pptToPDF(in, out)); }},
        {"OfficeConvertService/PPTToImages", 1800, [&](auto& s) { waitForTask(s.pptToImages(in, "/nowhere", "png")); }},
        {"DocumentGeneralService/MarkdownToPDF", 1800, [&](auto& s) { waitForTask(s.markdownToPDF(in, out)); }},
        {"DocumentGeneralService/MarkdownToWord", 1800, [&](auto& s) { waitForTask(s.markdownToWord(in, out)); }},
        {"DocumentGeneralService/ExtractText", 600, [&](auto& s) { waitForTask(s.extractText(in)); }},
        {"DocumentGeneralService/GetDocumentInfo", 300, [&](auto& s) { waitForTask(s.getDocumentInfo(in)); }},
        {"PDFAdvancedService/CompressPDF", 600, [&](auto& s) { waitForTask(s.compressPDF(in, out)); }},
        {"PDFAdvancedService/EncryptPDF", 600, [&](auto& s) { waitForTask(s.encryptPDF(in, out, "u", "o")); }},
        {"PDFAdvancedService/DecryptPDF", 600, [&](auto& s) { waitForTask(s.decryptPDF(in, out, "p")); }},
        {"PDFAdvancedService/AddPDFWatermark", 600, [&](auto& s) { waitForTask(s.addPDFWatermark(in, out, {})); }},
        {"PDFAdvancedService/PDFToImages", 1800, [&](auto& s) { waitForTask(s.pdfToImages(in, "/nowhere", "png", 150, {})); }},
        {"PDFAdvancedService/SignPDF", 600,
         [&](auto& s) { waitForTask(s.signPDFWithSpaceCertificate(in, out, "r", "l", "space", "n", "c")); }},
        {"PDFAdvancedService/VerifyPDFSignature", 300, [&](auto& s) { waitForTask(s.verifyPDFSignature(in, "space")); }},
    };
    for (const DeadlineCase& c : cases) {
        const std::string method = std::string("/brivanta.facade.document.") + c.method;
        // Taken before the call, so the measured span also includes the short time until the
        // service sets its deadline. Each lambda waits for its task, so the call is already
        // recorded when the deadline is read.
        const auto sentAt = std::chrono::system_clock::now();
        c.call(service);
        const double seconds = deadlineSeconds(method, sentAt);
        // The wire form of a deadline rounds it up a little.
        EXPECT_NEAR(seconds, c.seconds, c.seconds * 0.01 + 2) << method;
    }
}

TEST_F(DocumentAdvancedGrpcServiceTest, FixedFieldsAreSetWhateverTheCaller)
{
    documents.serveDemo();
    waitForTask(service.excelToCSV("/a.xlsx", "/a.csv"));
    waitForTask(service.compressPDF("/a.pdf", "/b.pdf"));
    waitForTask(service.signPDFWithSpaceCertificate("/a.pdf", "/s.pdf", "审阅", "上海", "space-1", "Li", "li@x"));
    waitForTask(service.pdfToImages("/a.pdf", "/out", "png", 150, {}));

    const auto csv = documents.office.excelToCSV.requests().at(0);
    EXPECT_EQ(csv.sheet_name(), "");
    // The caller passes no quality; the service supplies 80.
    EXPECT_EQ(documents.pdf.compressPDF.requests().at(0).quality(), 80);
    const auto sign = documents.pdf.signPDF.requests().at(0);
    // With the space as the source, the certificate is named by the space id alone, and neither
    // certificate bytes nor a password travel with the request.
    EXPECT_EQ(sign.signature_source(), doc::PDF_SIGNATURE_SOURCE_SPACE_CERT);
    EXPECT_TRUE(sign.certificate_p12().empty());
    EXPECT_TRUE(sign.certificate_password().empty());
    EXPECT_EQ(sign.space_id(), "space-1");
    // The reason is not ASCII, so this also shows that the text arrives as the same UTF-8 bytes.
    EXPECT_EQ(sign.reason(), "审阅");
    // All pages: no field 5 on the wire.
    EXPECT_EQ(documents.pdf.pdfToImages.requests().at(0).pages_size(), 0);
}

TEST_F(DocumentAdvancedGrpcServiceTest, PageRangesAreSentInOrder)
{
    documents.serveDemo();
    // The later range comes first on purpose: sorting the ranges would put 1 before 3 and fail. A
    // single page is a range whose start equals its end.
    doc::PageRange first;
    first.set_start(3);
    first.set_end(5);
    doc::PageRange single;
    single.set_start(1);
    single.set_end(1);
    waitForTask(service.pdfToImages("/a.pdf", "/out", "jpg", 300, {first, single}));
    const auto sent = documents.pdf.pdfToImages.requests().at(0);
    ASSERT_EQ(sent.pages_size(), 2);
    EXPECT_EQ(sent.pages(0).start(), 3);
    EXPECT_EQ(sent.pages(0).end(), 5);
    EXPECT_EQ(sent.pages(1).start(), 1);
    EXPECT_EQ(sent.pages(1).end(), 1);
    EXPECT_EQ(sent.dpi(), 300);
    EXPECT_EQ(sent.format(), "jpg");
}

TEST_F(DocumentAdvancedGrpcServiceTest, RefusedRepliesReturnAndTransportFailuresThrow)
{
    // Here the call itself succeeds and the refusal is in the reply body, so the caller receives
    // the reply and must look at success.
    doc::WordToPDFResponse refused;
    refused.set_success(false);
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    documents.office.wordToPDF.pushSuccess(refused);
    const auto reply = waitForTask(service.wordToPDF("/a.docx", "/a.pdf"));
    EXPECT_FALSE(reply.success());
    EXPECT_TRUE(reply.has_error());

    // A status other than OK carries no reply, so it surfaces as an exception from the awaited
    // task.
    documents.office.extractWordText.pushFailure(grpc::Status(grpc::StatusCode::DEADLINE_EXCEEDED, "late"));
    EXPECT_THROW(waitForTask(service.extractWordText("/a.docx")), GrpcPublicFailure);

    channels.channel.reset();
    EXPECT_THROW(waitForTask(service.getDocumentInfo("/a.pdf")), ChannelNotInitializedError);
    // No task is awaited here: without a channel the stream call throws at once, before it returns
    // a stream.
    EXPECT_THROW(service.streamPdfOCR("/a.pdf", doc::PDF_OCR_MODE_BUILTIN, "s", "", {}), ChannelNotInitializedError);
    // The fixture's destructor drains calls through this channel.
    channels.channel = test::channelTo(server);
}

TEST_F(DocumentAdvancedGrpcServiceTest, OcrStreamSendsTheFixedFieldsAndDeliversEventsInOrder)
{
    test::StreamScript<doc::PDFOCREvent> script;
    for (const auto& event : test::ocrEvents::run({"a", "b"})) {
        script.message(event);
    }
    documents.pdf.streamPDFOCR.push(script);

    std::vector<doc::PDFOCREventType> types;
    // Empty means the stream has not ended, which a plain bool could not tell from an end with a
    // failure.
    std::optional<bool> endedOk;
    StreamHandlers<doc::PDFOCREvent> handlers;
    handlers.onMessage = [&](const doc::PDFOCREvent& event) { types.push_back(event.type()); };
    handlers.onFinished = [&](const CallStatus& end) { endedOk = end.ok(); };
    const auto sentAt = std::chrono::system_clock::now();
    // The handlers refer to the local variables above; the stream is declared after them and so is
    // destroyed before them.
    auto stream = service.streamPdfOCR("/a.pdf", doc::PDF_OCR_MODE_VLM, "space-1", "provider-7", std::move(handlers));
    ASSERT_TRUE(test::pumpUntil([&] { return endedOk.has_value(); }));
    EXPECT_TRUE(*endedOk);
    // Two pages were scripted, so two page events stand between the start and the completion.
    EXPECT_EQ(types, (std::vector<doc::PDFOCREventType>{doc::PDF_OCR_EVENT_TYPE_STARTED,
                         doc::PDF_OCR_EVENT_TYPE_PAGE_COMPLETED, doc::PDF_OCR_EVENT_TYPE_PAGE_COMPLETED,
                         doc::PDF_OCR_EVENT_TYPE_COMPLETED}));

    const auto request = *documents.pdf.ocrRequests.last();
    // None of these first four values was passed in by the caller, while the mode and provider
    // below must arrive as given.
    EXPECT_EQ(request.language(), "zh");
    EXPECT_EQ(request.concurrency(), 0);
    EXPECT_EQ(request.batch_shard_size(), 0);
    EXPECT_FALSE(request.include_positions());
    EXPECT_EQ(request.mode(), doc::PDF_OCR_MODE_VLM);
    EXPECT_EQ(request.vlm_provider_id(), "provider-7");
    const double seconds = deadlineSeconds("/brivanta.facade.document.PDFAdvancedService/StreamPDFOCR", sentAt);
    EXPECT_NEAR(seconds, 1800, 20);
}

// The wire layout the node agent reads: the tag gaps, 32-bit floats, the packed page list.
TEST(DocumentFacadeWire, WatermarkAndOcrFieldsHaveTheirKeys)
{
    doc::WatermarkConfig config;
    config.set_opacity(0.5f);
    config.set_rotation(45.0f);
    config.set_image_data(std::string("\x01\x02", 2));
    config.set_position(doc::WATERMARK_POSITION_CENTER);
    config.add_pages(1);
    config.add_pages(2);
    const std::string bytes = config.SerializeAsString();
    // A key is the field number times 8 plus the wire type. The two floats have type 5: 0x35 is 6
    // * 8 + 5 and 0x3D is 7 * 8 + 5. Their values, 00 00 00 3F and 00 00 34 42, contain neither
    // byte, so a match is the key itself.
    EXPECT_NE(bytes.find("\x35"), std::string::npos);
    EXPECT_NE(bytes.find("\x3D"), std::string::npos);
    // Field 10, length-delimited: 10 * 8 + 2 is 0x52, followed by the length 2 and the two image
    // bytes.
    EXPECT_NE(bytes.find("\x52\x02\x01\x02"), std::string::npos);
    // Keys from 128 up take two varint bytes: field 20 as a varint is 160, written A0 01, and the
    // enum value 1 follows.
    EXPECT_NE(bytes.find("\xA0\x01\x01"), std::string::npos);
    // Field 23 with type 2 is 186, written BA 01. One key and one length cover both page numbers;
    // an unpacked list would repeat the key for each.
    EXPECT_NE(bytes.find("\xBA\x01\x02\x01\x02"), std::string::npos);

    doc::PDFOCREvent event;
    event.set_progress(0.25);
    // Progress is the only field set, so the first byte is its key: 4 * 8 + 1, a 64-bit value.
    EXPECT_EQ(event.SerializeAsString().substr(0, 1), "\x21");

    doc::DocumentInfo info;
    // 5 GiB is 5368709120, above the 32-bit limit of 4294967296; a 32-bit field would bring back 1
    // GiB.
    info.set_file_size(5LL * 1024 * 1024 * 1024);
    (*info.mutable_metadata())["k"] = "v";
    doc::DocumentInfo back;
    ASSERT_TRUE(back.ParseFromString(info.SerializeAsString()));
    EXPECT_EQ(back.file_size(), 5LL * 1024 * 1024 * 1024);
    // A map is sent as length-delimited entries: field 20 with type 2 is 162, written A2 01.
    EXPECT_NE(info.SerializeAsString().find("\xA2\x01"), std::string::npos);
}

}  // namespace
}  // namespace tolvane
