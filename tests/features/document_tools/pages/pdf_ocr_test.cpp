// The PDF OCR tool: the event collector's rules, the export to one text file or one file per page
// against the fake node agent's stream, cancellation, and the options panel's vision model choice.

#include "features/document_tools/presentation/pages/full/document_tools_full/document_tools_ocr_options.h"
#include "features/document_tools/services/ocr/ocr_export.h"
#include "features/document_tools/services/ocr/ocr_text.h"
#include "features/document_tools/services/remote/document_advanced_grpc_service.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "../shipped_chinese.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_document/fake_document_services.h"
#include "testing/fake_document/ocr_events.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"
#include "core/tool_pages/one_file_tool_page.h"
#include "core/utils/app_errors.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tolvane::test {
namespace {

// An input the page takes for a PDF: the pages read only its header.
void writePdfHeader(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
}

namespace doc = brivanta::facade::document;
using tolvane::testing::waitForTask;

doc::PDFOCREvent ofType(doc::PDFOCREventType type)
{
    doc::PDFOCREvent event;
    event.set_type(type);
    return event;
}

// Plays the events into a collector the way a stream would. feed answers with a result as soon as
// an event settles the run, and the rest is then not fed; finish gives the verdict when the events
// run out first. Without a progress vector the values are dropped.
PDFOCRTextResult collect(const std::vector<doc::PDFOCREvent>& events, std::vector<double>* progress = nullptr)
{
    PdfOcrTextCollector collector([progress](double value) {
        if (progress) {
            progress->push_back(value);
        }
    });
    for (const doc::PDFOCREvent& event : events) {
        if (auto decided = collector.feed(event)) {
            return *decided;
        }
    }
    return collector.finish();
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // A marker instead of an empty array, so that a missing file cannot pass for one that is
    // empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Events count pages from 0 and the result's keys from 1. Page texts are trimmed, while a
// completion text that is not blank is kept with its spaces.
TEST(PdfOcrCollectorTest, PagesInAnyOrderAndTheCompletionsText)
{
    const PDFOCRTextResult inOrder = collect(ocrEvents::run({" one ", "two"}));
    ASSERT_TRUE(inOrder.completed);
    EXPECT_EQ(inOrder.text, QStringLiteral(" one \n\ntwo"));  // the completion's text as sent
    EXPECT_EQ(inOrder.pageTexts.value(1), QStringLiteral("one"));

    doc::PDFOCREvent done = ocrEvents::completed({"", "", ""});
    // A completion text of spaces counts as none, so the text is put together from the pages in
    // page order, whatever order they came in. Page 2 is blank: it is left out of the joined text
    // but keeps an empty entry under its key.
    done.set_text("   ");
    const PDFOCRTextResult shuffled = collect({ocrEvents::pageCompleted(2, "three", 3), ocrEvents::pageCompleted(0, "one", 3),
                                               ocrEvents::pageCompleted(1, "  ", 3), done});
    ASSERT_TRUE(shuffled.completed);
    EXPECT_EQ(shuffled.text, QStringLiteral("one\nthree"));
    EXPECT_EQ(shuffled.pageTexts.keys(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(shuffled.pageTexts.value(2), QString());
}

TEST(PdfOcrCollectorTest, BrokenRunsFail)
{
    // Played after four finished pages that announce a total of five, so a completion must not
    // hide the missing page.
    doc::PDFOCREvent shortCompletion = ocrEvents::completed({"a", "b", "c", "d", "e"});
    doc::PDFOCREvent unsuccessful = ocrEvents::completed({"a"});
    unsuccessful.set_success(false);
    doc::PDFOCREvent errorWithSuccessCode = ofType(doc::PDF_OCR_EVENT_TYPE_ERROR);
    // A failure event carrying a success code contradicts itself and must still end as a failure.
    errorWithSuccessCode.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_SUCCESS);
    doc::PDFOCREvent negative = ocrEvents::pageCompleted(-1, "x", 1);
    // Each case must end without completion and without a message, as no usable error record came
    // in to word one from.
    const std::pair<const char*, std::vector<doc::PDFOCREvent>> cases[] = {
        {"four pages, a total of five",
         {ocrEvents::pageCompleted(0, "a", 5), ocrEvents::pageCompleted(1, "b", 5), ocrEvents::pageCompleted(2, "c", 5),
          ocrEvents::pageCompleted(3, "d", 5), shortCompletion}},
        {"a page twice", {ocrEvents::pageCompleted(1, "b", 2), ocrEvents::pageCompleted(1, "b", 2)}},
        {"a negative page", {negative}},
        {"no completion", {ocrEvents::pageCompleted(0, "a", 1)}},
        {"a completion without success", {ocrEvents::pageCompleted(0, "a", 1), unsuccessful}},
        {"an error event without a record", {ofType(doc::PDF_OCR_EVENT_TYPE_ERROR)}},
        {"an error event with a success code", {errorWithSuccessCode}},
        {"an event after the completion", {ocrEvents::pageCompleted(0, "a", 1), ocrEvents::completed({"a"}),
                                           ofType(doc::PDF_OCR_EVENT_TYPE_STARTED)}},
    };
    for (const auto& [name, events] : cases) {
        const PDFOCRTextResult result = collect(events);
        EXPECT_FALSE(result.completed) << name;
        EXPECT_FALSE(result.message) << name;
    }
    // With an error record there is a message to show, but the node's raw text must not get into
    // it.
    const PDFOCRTextResult withRecord = collect({ocrEvents::failed("raw node detail")});
    EXPECT_FALSE(withRecord.completed);
    ASSERT_TRUE(withRecord.message);
    EXPECT_FALSE(withRecord.message->contains(QStringLiteral("raw node detail")));
}

// Zero, -0.5, NaN and infinity are swallowed; 0.25 goes through as it is and 1.7 is cut to 1.0.
// The run itself never completes, so the result of collect is ignored.
TEST(PdfOcrCollectorTest, OnlyPositiveFiniteProgressIsReportedClamped)
{
    std::vector<doc::PDFOCREvent> events;
    for (const double value : {0.0, -0.5, std::nan(""), std::numeric_limits<double>::infinity(), 0.25, 1.7}) {
        doc::PDFOCREvent event = ofType(doc::PDF_OCR_EVENT_TYPE_RENDERING);
        event.set_progress(value);
        events.push_back(event);
    }
    std::vector<double> progress;
    collect(events, &progress);
    EXPECT_EQ(progress, (std::vector<double>{0.25, 1.0}));
}

// Runs exports against a fake node agent. The services are added before the server starts, and the
// channel is set before a test opens a reader. The destructor drains the calls while server,
// channel and service still exist, since members are destroyed only after its body.
class PdfOcrExportTest : public ::testing::Test {
protected:
    PdfOcrExportTest()
    {
        documents.addTo(server);
        server.start();
        channels.channel = channelTo(server);
        input = dir.filePath("report.pdf");
        writePdfHeader(input);
    }
    ~PdfOcrExportTest() override { drainCalls(server, channels.channel); }

    std::shared_ptr<PDFOCRExportOperation> operationFor(StreamScript<doc::PDFOCREvent> script)
    {
        // Queued before open, so that the script is in place whenever the call reaches the server.
        documents.pdf.streamPDFOCR.push(std::move(script));
        return std::make_shared<PDFOCRExportOperation>(
            PdfOcrEventReader::open(service, input, doc::PDF_OCR_MODE_BUILTIN, QString(), QString()));
    }
    static StreamScript<doc::PDFOCREvent> scriptOf(const std::vector<std::string>& pages)
    {
        StreamScript<doc::PDFOCREvent> script;
        for (const auto& event : ocrEvents::run(pages)) {
            script.message(event);
        }
        return script;
    }

    QTemporaryDir dir;
    QString input;
    FakeDocumentServices documents;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
    DocumentAdvancedGrpcService service{channels};
};

// The wanted name is already taken, so the export goes to report_output_1.txt and leaves the other
// file's bytes alone.
TEST_F(PdfOcrExportTest, SingleFileTakesAFreeNameAndRunsOnce)
{
    const QString wanted = dir.filePath("report_output.txt");
    QFile taken(wanted);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("mine");
    taken.close();
    auto operation = operationFor(scriptOf({"第一页", "second"}));
    const PDFOCRExportResult result = waitForTask(operation->run(input, {}, wanted, false));
    ASSERT_EQ(result.kind, PDFOCRExportResult::Kind::saved);
    EXPECT_EQ(result.path, dir.filePath("report_output_1.txt"));
    EXPECT_EQ(QString::fromUtf8(contentOf(result.path)), QStringLiteral("第一页\n\nsecond"));
    EXPECT_EQ(contentOf(wanted), QByteArray("mine"));
    // An operation holds one event reader and is used up by its run; a second run throws
    // StateError instead of writing another file.
    try {
        waitForTask(operation->run(input, {}, wanted, false));
        ADD_FAILURE() << "a second run went through";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("PDF OCR 操作不能重复执行"));
    }
}

// In per-page mode the result path is a new folder beside the input, its name starting with
// report_ocr_. Files are named by page number from 1, so 10.txt holds the tenth page, and the
// wanted single file is not created.
TEST_F(PdfOcrExportTest, PerPageWritesOneFileAPageInANewFolder)
{
    std::vector<std::string> pages;
    for (int i = 1; i <= 12; ++i) {
        pages.push_back("page " + std::to_string(i));
    }
    auto operation = operationFor(scriptOf(pages));
    const PDFOCRExportResult result = waitForTask(operation->run(input, {}, dir.filePath("report_output.txt"), true));
    ASSERT_EQ(result.kind, PDFOCRExportResult::Kind::saved);
    const QDir folder(result.path);
    EXPECT_EQ(QFileInfo(result.path).path(), dir.path());
    EXPECT_TRUE(folder.dirName().startsWith(QStringLiteral("report_ocr_")));
    EXPECT_EQ(folder.entryList(QDir::Files).size(), 12);
    EXPECT_EQ(contentOf(folder.filePath("10.txt")), QByteArray("page 10"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("report_output.txt")));
}

TEST_F(PdfOcrExportTest, CancelEndsTheRunAsCancelledWithNoOutput)
{
    StreamScript<doc::PDFOCREvent> script;
    // stayOpen keeps the stream from ending, so it is the cancel that has to finish this run.
    script.message(ocrEvents::started(3)).message(ocrEvents::pageCompleted(0, "a", 3)).stayOpen();
    auto operation = operationFor(script);
    auto running = operation->run(input, {}, dir.filePath("report_output.txt"), false);
    // The cancel waits until the node has the request, so it meets a call in progress and not one
    // yet to start.
    ASSERT_TRUE(pumpUntil([&] { return documents.pdf.ocrRequests.size() == 1; }));
    waitForTask(operation->cancel());
    const PDFOCRExportResult result = waitForTask(std::move(running));
    EXPECT_EQ(result.kind, PDFOCRExportResult::Kind::cancelled);
    // The input is report.pdf and lacks the underscore, so the pattern finds just what an export
    // would have left, file or folder.
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("report_*")}).isEmpty());
}

TEST_F(PdfOcrExportTest, AStreamWithoutItsCompletionFailsWithoutAMessage)
{
    StreamScript<doc::PDFOCREvent> script;
    // One page of one has arrived, yet without the completion event the stream's end counts as a
    // failure and nothing is written.
    script.message(ocrEvents::started(1)).message(ocrEvents::pageCompleted(0, "a", 1));
    auto operation = operationFor(script);
    const PDFOCRExportResult result = waitForTask(operation->run(input, {}, dir.filePath("report_output.txt"), false));
    EXPECT_EQ(result.kind, PDFOCRExportResult::Kind::failed);
    EXPECT_FALSE(result.message);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("report_output.txt")));
}

TEST(PdfOcrOptionsTest, WithoutAnyVisionModelTheChoiceSaysSoAndSendsNone)
{
    auto config = std::make_shared<PDFOCRToolConfig>();
    // An id left from an earlier choice; switching to the vision mode with no model to offer has
    // to clear it, or it would stay in the config.
    config->vlmProviderId = QStringLiteral("stale");
    PdfOcrOptionsPanel panel(nullptr, config);
    const auto* none = panel.findChild<QLabel*>(QStringLiteral("pdf_ocr_vlm_none"));
    // isVisibleTo asks whether the label would show if the panel did; the panel itself is never
    // shown here, so isVisible would be false either way.
    EXPECT_TRUE(none == nullptr || !none->isVisibleTo(&panel)) << "the built-in mode has no vision model";
    panel.setMode(doc::PDF_OCR_MODE_VLM);
    none = panel.findChild<QLabel*>(QStringLiteral("pdf_ocr_vlm_none"));
    ASSERT_TRUE(none && none->isVisibleTo(&panel));
    EXPECT_EQ(none->text(), QStringLiteral("未配置 VLM 模型"));
    EXPECT_TRUE(config->vlmProviderId.isEmpty());
    panel.setOutputMode(PDFOCROutputMode::pages);
    EXPECT_EQ(config->outputMode, PDFOCROutputMode::pages);
}

TEST(PdfOcrOptionsTest, ChineseScreenshot)
{
    // Set up before the page is built, so that its texts are in Chinese from the start.
    testing::ShippedChineseScope chinese;
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("scan.pdf"));
    writePdfHeader(input);
    AppFeedbackNotifier feedback;
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    auto* page = new OneFileToolPage(pdfOcrTool(nullptr, {}), feedback, std::make_shared<ScriptedPicker>());
    ThemedPlacement placed(page, theme);
    placed.view()->window()->resize(1280, 900);
    waitForTask(page->selectFile(input));
    QApplication::processEvents();
    EXPECT_EQ(page->tool().key, QStringLiteral("pdf_ocr"));
    EXPECT_TRUE(saveTestScreenshot(placed.frame(), QStringLiteral("document_tools_pdf_ocr_zh.png")));
}

}  // namespace
}  // namespace tolvane::test
