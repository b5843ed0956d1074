// The PDF pages whose work the node agent does: PDF to images and the watermark, against the fake
// node agent's document facade.

#include "features/document_tools/presentation/pages/full/pdf_to_images/pdf_to_images_pages.h"
#include "features/document_tools/presentation/pages/full/pdf_space_signature/pdf_space_signature_page.h"
#include "features/document_tools/presentation/pages/full/pdf_to_images/pdf_to_images_page.h"
#include "features/document_tools/presentation/pages/full/pdf_watermark/pdf_watermark_page.h"
#include "features/document_tools/services/remote/document_advanced_grpc_service.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "../shipped_chinese.h"
#include "testing/coro/wait_for_task.h"
#include "tests/features/document_tools/pages/keyboard_start.h"
#include "tests/features/document_tools/pages/run_to_end.h"
#include "testing/fake_document/fake_document_services.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_node_agent/reply_gate.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/output/free_output_name.h"
#include "core/state/provider_container.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/workspace/active_space_providers.h"
#include "core/workspace/system_info_streams.h"
#include "core/theme/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "testing/coro/held_workers.h"

#include <QThreadPool>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

namespace doc = brivanta::facade::document;

// The times the system was asked to flush every file system's buffers (see sync() at the end).
int systemFlushes = 0;

using tolvane::testing::waitForTask;

// Writes just a PDF header line, enough for a file that has to exist by name while the fake agent
// does the work. Opening for writing empties a file already there. The ASSERT leaves this helper
// alone: the calling test carries on after a failed open.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
}

TEST(PdfToImagesPagesTest, PageTextBecomesRangesOrIsRefusedWhole)
{
    // Empty or blank text is valid and gives no ranges at all. A single page becomes a range of
    // one, so "1-3,5" gives 1 to 3 and 5 to 5. Repeats are kept in the order typed, neither merged
    // nor dropped.
    const std::pair<const char*, std::vector<std::pair<int, int>>> valid[] = {
        {"", {}},
        {"  ", {}},
        {"1-3,5", {{1, 3}, {5, 5}}},
        {"2 - 4 , 7", {{2, 4}, {7, 7}}},
        {"3-3", {{3, 3}}},
        {"1-3,1-3", {{1, 3}, {1, 3}}},
        {"+2", {{2, 2}}},
    };
    for (const auto& [text, expected] : valid) {
        const auto ranges = parsePdfToImagesPages(QString::fromUtf8(text));
        ASSERT_TRUE(ranges) << text;
        std::vector<std::pair<int, int>> got;
        // The messages are turned into plain pairs, which compare with == and which gtest can
        // print when a row fails.
        for (const doc::PageRange& range : *ranges) {
            got.emplace_back(range.start(), range.end());
        }
        EXPECT_EQ(got, expected) << text;
    }
    // One bad part refuses the whole text: "1,,3" does not yield pages 1 and 3. The last entry is
    // 2^32 + 1, which cut down to 32 bits would be 1 and pass for a real page, so a parser that
    // let the number wrap would be caught here.
    for (const char* invalid : {"1,,3", "1,", ",1", "-3", "3-", "1-2-3", "0", "0-2", "5-3", "a", "1 2", "4294967297"}) {
        EXPECT_FALSE(parsePdfToImagesPages(QString::fromUtf8(invalid))) << invalid;
    }
}

// Gives each test a running fake agent, a service connected to it and a small PDF to pick. A test
// queues the agent's replies on documents, places a page, runs it, then reads the requests
// received and the feedback shown.
class NodeAgentPageTest : public ::testing::Test {
protected:
    NodeAgentPageTest()
    {
        // The facade is added before the server starts, and the channel is made from the started
        // server, so the order of these three steps matters.
        documents.addTo(server);
        server.start();
        channels.channel = channelTo(server);
        input = dir.filePath("plan.pdf");
        touch(input);
    }
    ~NodeAgentPageTest() override
    {
        // The page goes first, while the service, picker and feedback it was given still exist.
        // The calls it may have left behind are then drained before the server and channel are
        // destroyed with the other members.
        placed.reset();
        drainCalls(server, channels.channel);
    }
    void place(QWidget* page)
    {
        // The new placement is built before the old one is let go, so a test that places twice has
        // both for a moment unless it resets placed itself.
        placed = std::make_unique<ThemedPlacement>(page, theme);
        // A fixed window size, followed by a turn of the event loop, gives the page its layout
        // before the test looks at it.
        placed->view()->window()->resize(1280, 900);
        QApplication::processEvents();
    }
    // Without any feedback this is an empty string, so comparing it with an expected text fails
    // plainly instead of reading an empty optional.
    QString message() const { return feedback.state() ? feedback.state()->message : QString(); }

    QTemporaryDir dir;
    QString input;
    FakeDocumentServices documents;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
    // Built from channels, so it has to be declared after it: members are initialised in the order
    // of declaration.
    DocumentAdvancedGrpcService service{channels};
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    // Declared last, so it would be destroyed before the members its page refers to even without
    // the explicit reset in the destructor.
    std::unique_ptr<ThemedPlacement> placed;
};

TEST_F(NodeAgentPageTest, PdfToImagesSendsTheChoicesAndListsTheReplysFiles)
{
    auto* page = new PdfToImagesPage(feedback, picker, [] {}, &service);
    place(page);
    // Started with no file picked: the run comes to an end with a message that asks for one.
    runToItsEnd(page->startRun(), page->run());
    EXPECT_EQ(message(), QStringLiteral("请先选择 PDF 文件"));
    // The scripted picker needs its answer before pickFile() asks for it, so the path is appended
    // first.
    picker->files.append(QStringList{input});
    waitForTask(page->pickFile());
    EXPECT_EQ(page->outputDir(), dir.path());  // the PDF's own folder until another is chosen

    // Page text that can't be parsed stops the run before the agent is called. The empty request
    // list proves it, where the message alone would not.
    page->setPagesText(QStringLiteral("1,,3"));
    runToItsEnd(page->startRun(), page->run());
    EXPECT_EQ(message(), QStringLiteral("页码范围格式不正确"));
    EXPECT_TRUE(documents.pdf.pdfToImages.requests().empty());

    page->setPagesText(QStringLiteral("2 - 4 , 7"));
    page->setFormat(QStringLiteral("jpg"));
    EXPECT_EQ(page->dpi(), 150);
    // The slider's raw value is settled on one of the page's steps: 159 becomes 156, and 156 is
    // also what the request has to carry further down.
    page->setDpiFromSlider(159);
    EXPECT_EQ(page->dpi(), 156);
    doc::PDFToImagesResponse done;
    done.set_success(true);
    for (int i = 1; i <= 12; ++i) {
        // No such images are written to disk: the page lists the names in the reply, and the 12 in
        // its message is their count.
        done.add_output_files(QDir(dir.path()).filePath(QStringLiteral("plan_%1.jpg").arg(i)).toStdString());
    }
    documents.pdf.pdfToImages.pushSuccess(done);
    runToItsEnd(page->startRun(), page->run());
    ASSERT_EQ(documents.pdf.pdfToImages.requests().size(), 1u);
    const doc::PDFToImagesRequest sent = documents.pdf.pdfToImages.requests()[0];
    EXPECT_EQ(sent.input_file(), input.toStdString());
    EXPECT_EQ(sent.output_dir(), dir.path().toStdString());
    EXPECT_EQ(sent.format(), "jpg");
    EXPECT_EQ(sent.dpi(), 156);
    // The text "2 - 4 , 7" arrives as two ranges, and the lone page 7 as one that starts and ends
    // at 7.
    ASSERT_EQ(sent.pages_size(), 2);
    EXPECT_EQ(std::make_pair(sent.pages(1).start(), sent.pages(1).end()), std::make_pair(7, 7));
    EXPECT_EQ(page->outputFiles().size(), 12);
    EXPECT_EQ(message(), QStringLiteral("PDF 转图片完成，共 12 张"));

    doc::PDFToImagesResponse refused;
    // The call itself succeeds but the reply says no and gives no error, so the message is the
    // bare failure text. The 12 files of the run before must not stay listed beside it.
    refused.set_success(false);
    documents.pdf.pdfToImages.pushSuccess(refused);
    runToItsEnd(page->startRun(), page->run());
    EXPECT_TRUE(page->outputFiles().isEmpty());
    EXPECT_EQ(message(), QStringLiteral("PDF 转图片失败"));

    // This time the call fails. The message gains a colon and a reason, but the status text from
    // the agent must not reach the user.
    documents.pdf.pdfToImages.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "secret detail"));
    runToItsEnd(page->startRun(), page->run());
    EXPECT_TRUE(message().startsWith(QStringLiteral("PDF 转图片失败: "))) << message().toStdString();
    EXPECT_FALSE(message().contains(QStringLiteral("secret")));
    EXPECT_FALSE(page->isBusy());
}

// The images of the last run leave the page as the next run starts, through the page's own
// update: the system's flush of every file system's buffers, called in its place, would stall the
// machine's disks at each start.
TEST_F(NodeAgentPageTest, ANewPdfToImagesRunTakesTheLastImagesAwayAndFlushesNoDisk)
{
    auto* page = new PdfToImagesPage(feedback, picker, [] {}, &service);
    place(page);
    picker->files.append(QStringList{input});
    waitForTask(page->pickFile());
    doc::PDFToImagesResponse done;
    done.set_success(true);
    done.add_output_files(QDir(dir.path()).filePath(QStringLiteral("plan_1.png")).toStdString());
    documents.pdf.pdfToImages.pushSuccess(done);
    runToItsEnd(page->startRun(), page->run());
    // The list must hold something first, or finding it empty after the second run would prove
    // nothing.
    ASSERT_EQ(page->outputFiles().size(), 1);

    // The count is compared with its value just before the run and not with zero, as it covers the
    // whole process and other code may have raised it earlier.
    const int flushesBefore = systemFlushes;
    // A default reply has success false and no files, so nothing in it could fill the list again.
    documents.pdf.pdfToImages.pushSuccess(doc::PDFToImagesResponse{});
    runToItsEnd(page->startRun(), page->run());
    EXPECT_TRUE(page->outputFiles().isEmpty());
    EXPECT_EQ(systemFlushes, flushesBefore);
}

// The page drew its convert button anew as the conversion began and ended, so the focus of a
// keyboard user who started it went wherever Qt put it. The run bar now lives through the run.
TEST_F(NodeAgentPageTest, APdfToImagesRunStartedFromTheButtonGivesItTheFocusBack)
{
    auto* page = new PdfToImagesPage(feedback, picker, [] {}, &service);
    place(page);
    picker->files.append(QStringList{input});
    waitForTask(page->pickFile());
    doc::PDFToImagesResponse done;
    // A success that names no files is still a success, which is why the message below counts 0
    // images.
    done.set_success(true);
    documents.pdf.pdfToImages.pushSuccess(done);
    // The run is started from the keyboard and not through startRun(), since the button needs to
    // have the focus before it can get it back.
    QPushButton* start = startFromTheKeyboard(page, MCPDebugKeys::documentToolAction(QStringLiteral("pdf_to_images"), QStringLiteral("convert")));
    ASSERT_NE(start, nullptr);
    // Both conditions are needed: a page that hasn't begun its run is not busy either, so the wait
    // also asks for the feedback that the end of the run brings.
    ASSERT_TRUE(pumpUntil([&] { return feedback.state().has_value() && !page->isBusy(); }));
    EXPECT_EQ(message(), QStringLiteral("PDF 转图片完成，共 0 张"));
    // The pointers are compared, so a new button with the same name would not do: the very widget
    // that started the run must have the focus.
    EXPECT_EQ(QApplication::focusWidget(), start) << focusedName();
}

// While a page's run is busy the frame disables the page's controls, all but its run bar and the
// scroll bar that reads its column, and a page drawn again meanwhile keeps them disabled; at the
// end they take input again.
TEST_F(NodeAgentPageTest, WhileARunIsBusyThePageTakesInputOnlyAtItsRunBar)
{
    const auto key = [](const char* action) {
        return MCPDebugKeys::documentToolAction(QStringLiteral("pdf_to_images"), QString::fromUtf8(action));
    };
    // One row for each page under test. The functions hide the page's type, so the loop below can
    // drive them all as plain widgets; redraw may be left empty.
    struct Case {
        const char* name;
        QStringList controls;
        // Builds and places the page with its PDF picked, and holds the reply behind `gate`.
        std::function<QWidget*(const std::shared_ptr<ReplyGate>& gate)> open;
        std::function<bool(QWidget*)> start;
        // The result is a reference to the page's own run, so the lambdas below spell out their
        // return type. Left to deduction they would return by value, and the reference would
        // outlive what it refers to.
        std::function<const ToolRunBase&(QWidget*)> run;
        std::function<void(QWidget*)> redraw;  // the page drawn again while the run goes
    };
    const Case cases[] = {
        {"pdf to images",
         {key("pick_file"), key("pick_output_dir"), MCPDebugKeys::documentToolField(QStringLiteral("pdf_to_images"), QStringLiteral("pages")),
          MCPDebugKeys::documentToolField(QStringLiteral("pdf_to_images"), QStringLiteral("dpi")), QStringLiteral("pdf_to_images_format_png"),
          QStringLiteral("pdf_to_images_format_jpg")},
         [&](const std::shared_ptr<ReplyGate>& gate) -> QWidget* {
             auto* page = new PdfToImagesPage(feedback, picker, [] {}, &service);
             place(page);
             picker->files.append(QStringList{input});
             waitForTask(page->pickFile());
             doc::PDFToImagesResponse done;
             done.set_success(true);
             // The reply is tied to the gate, so the run stays busy until the test opens it and
             // the checks in between don't depend on timing.
             documents.pdf.pdfToImages.push(UnaryReply<doc::PDFToImagesResponse>::success(done, gate));
             return page;
         },
         [](QWidget* page) { return static_cast<PdfToImagesPage*>(page)->startRun(); },
         [](QWidget* page) -> const ToolRunBase& { return static_cast<PdfToImagesPage*>(page)->run(); },
         [](QWidget* page) { static_cast<PdfToImagesPage*>(page)->setFormat(QStringLiteral("jpg")); }},
        {"space signature check",
         {QStringLiteral("pdf_space_verify_pick_file")},
         [&](const std::shared_ptr<ReplyGate>& gate) -> QWidget* {
             // The same steps as for the other page, with a reply that reports success and holds
             // no signatures. What it says doesn't matter here, just that it is held back.
             auto* page = new PdfSpaceSignatureVerifyPage(feedback, picker, nullptr, [] {}, &service);
             place(page);
             picker->files.append(QStringList{input});
             waitForTask(page->pickFile());
             doc::VerifyPDFSignatureResponse none;
             none.set_success(true);
             documents.pdf.verifyPDFSignature.push(UnaryReply<doc::VerifyPDFSignatureResponse>::success(none, gate));
             return page;
         },
         [](QWidget* page) { return static_cast<PdfSpaceSignatureVerifyPage*>(page)->startRun(); },
         [](QWidget* page) -> const ToolRunBase& { return static_cast<PdfSpaceSignatureVerifyPage*>(page)->run(); },
         {}},
    };
    for (const Case& c : cases) {
        // A new gate for each page, so the count of waiting replies starts from zero again.
        auto gate = std::make_shared<ReplyGate>();
        QWidget* page = c.open(gate);
        // Looks the control up by name at each call, so one that the redraw replaced is read in
        // its new form. A missing control gives nullopt, which equals neither true nor false, so
        // it fails both checks instead of passing for a disabled one.
        const auto takesInput = [page](const QString& name) {
            const auto* control = page->findChild<QWidget*>(name);
            return control ? std::optional<bool>(control->isEnabled()) : std::nullopt;
        };
        // Unlike the controls, the run bar and the scroll area are looked up once and used through
        // the whole run, so both have to survive the redraw.
        auto* bar = page->findChild<ToolRunBar*>();
        auto* scroll = page->findChild<QScrollArea*>();
        ASSERT_TRUE(bar && scroll) << c.name;
        // The controls must take input before the run, or finding them disabled during it would
        // say nothing about the run.
        for (const QString& control : c.controls) {
            EXPECT_EQ(takesInput(control), true) << c.name << " " << control.toStdString();
        }

        ASSERT_TRUE(c.start(page)) << c.name;
        // Waits until the reply is held at the gate. The call has then reached the agent, and the
        // page is in the middle of its run when it is examined.
        ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; })) << c.name;
        // An empty function tests false and is skipped, as for the signature page. For the images
        // page the redraw comes from choosing another format while the run goes on.
        if (c.redraw) {
            c.redraw(page);
            QApplication::processEvents();
        }
        EXPECT_TRUE(c.run(page).status().isBusy()) << c.name;
        for (const QString& control : c.controls) {
            EXPECT_EQ(takesInput(control), false) << c.name << " " << control.toStdString();
        }
        EXPECT_TRUE(bar->isEnabled()) << c.name;
        EXPECT_TRUE(scroll->verticalScrollBar()->isEnabled()) << c.name;

        // Opening the gate lets the reply through. The start was already checked above, so the
        // helper is given true and just waits for the end.
        gate->open();
        runToItsEnd(true, c.run(page));
        for (const QString& control : c.controls) {
            EXPECT_EQ(takesInput(control), true) << c.name << " " << control.toStdString();
        }
        // The page is removed here and not left for the next place() to replace, since the next
        // row builds its page before it places it and the two would exist side by side.
        placed.reset();
    }
}

TEST_F(NodeAgentPageTest, WatermarkSendsItsConfigurationUnderAFreeName)
{
    auto* page = new PdfWatermarkPage(feedback, picker, [] {}, &service);
    place(page);
    // The proposal is worked out from the text of the path, with the suffix put before the
    // extension; nothing has to exist at /docs for it.
    EXPECT_EQ(PdfWatermarkPage::proposedOutputPath(QStringLiteral("/docs/plan.pdf"), std::nullopt),
              QStringLiteral("/docs/plan_watermark.pdf"));
    // Three defaults read in one string: size 36, opacity 30% and rotation 0°. The first request
    // below must carry the same values.
    EXPECT_EQ(page->fontSizeText() + page->opacityText() + page->rotationText(), QStringLiteral("3630%0°"));
    picker->files.append(QStringList{input});
    waitForTask(page->pickFile());
    // Text made of blanks counts as none, so the run is refused with a message and no request goes
    // out.
    page->setWatermarkText(QStringLiteral("   "));
    runToItsEnd(page->startRun(), page->run());
    EXPECT_EQ(message(), QStringLiteral("请填写水印文字"));
    EXPECT_TRUE(documents.pdf.addPDFWatermark.requests().empty());

    page->setWatermarkText(QStringLiteral("  CONFIDENTIAL "));
    // The agent echoes the path it was asked to write, so the result path checked below is the one
    // the page sent, carried through the reply.
    documents.pdf.addPDFWatermark.answerWith([](const auto& request, auto* reply) {
        reply->set_success(true);
        reply->set_output_file(request.output_file());
        return grpc::Status::OK;
    });
    runToItsEnd(page->startRun(), page->run());
    ASSERT_EQ(documents.pdf.addPDFWatermark.requests().size(), 1u);
    const doc::AddPDFWatermarkRequest sent = documents.pdf.addPDFWatermark.requests()[0];
    EXPECT_EQ(sent.input_file(), input.toStdString());
    EXPECT_EQ(sent.output_file(), dir.filePath("plan_watermark.pdf").toStdString());
    EXPECT_EQ(sent.watermark().type(), doc::WATERMARK_TYPE_TEXT);
    // The blanks around the typed text are trimmed before it is sent.
    EXPECT_EQ(sent.watermark().text(), "CONFIDENTIAL");
    EXPECT_EQ(sent.watermark().font_size(), 36);
    EXPECT_EQ(sent.watermark().font_color(), "#808080");
    // Fractions such as 0.3 have no exact binary form, so they are compared as floats with a small
    // tolerance instead of bit for bit.
    EXPECT_FLOAT_EQ(sent.watermark().opacity(), 0.3f);
    EXPECT_FLOAT_EQ(sent.watermark().rotation(), 0.f);
    EXPECT_EQ(sent.watermark().position(), doc::WATERMARK_POSITION_CENTER);
    EXPECT_EQ(page->resultPath(), dir.filePath("plan_watermark.pdf"));
    EXPECT_EQ(message(), QStringLiteral("PDF 水印已添加"));

    // The first result is there now: the next run takes the next free name, and a refusal keeps the card.
    touch(dir.filePath("plan_watermark.pdf"));
    // Opacity, rotation, size and position all move off their defaults, so a setting that failed
    // to reach the second request would show there as its old value.
    page->setOpacity(0.05);
    page->setRotation(-85);
    page->setFontSize(15);
    page->setPosition(doc::WATERMARK_POSITION_BOTTOM_RIGHT);
    EXPECT_EQ(page->opacityText(), QStringLiteral("5%"));
    documents.pdf.addPDFWatermark.answerWith([](const auto&, auto* reply) {
        // The refusal comes inside a reply whose call status is OK, so the page has to look at the
        // success flag as well as the status. The error's own text is kept from the user.
        reply->set_success(false);
        reply->mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
        reply->mutable_error()->set_message("raw detail");
        return grpc::Status::OK;
    });
    runToItsEnd(page->startRun(), page->run());
    const doc::AddPDFWatermarkRequest second = documents.pdf.addPDFWatermark.requests()[1];
    // The fake agent writes no files, so the taken name comes from touch() above. With
    // plan_watermark.pdf there, the search moves on to plan_watermark_1.pdf.
    EXPECT_EQ(second.output_file(), dir.filePath("plan_watermark_1.pdf").toStdString());
    EXPECT_FLOAT_EQ(second.watermark().opacity(), 0.05f);
    EXPECT_FLOAT_EQ(second.watermark().rotation(), -85.f);
    EXPECT_EQ(second.watermark().font_size(), 15);
    EXPECT_EQ(second.watermark().position(), doc::WATERMARK_POSITION_BOTTOM_RIGHT);
    EXPECT_FALSE(message().contains(QStringLiteral("raw detail")));
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
    // Still the first run's file: the refused run replaces neither the path nor the card with the
    // name it had tried.
    EXPECT_EQ(page->resultPath(), dir.filePath("plan_watermark.pdf"));
    EXPECT_FALSE(page->isBusy());
}

// Left while a free output name is looked for on the worker: the page is gone when the name
// comes, and nothing is sent for it.
TEST_F(NodeAgentPageTest, AWatermarkPageLeftBeforeItsNameIsFreeSendsNothing)
{
    auto* page = new PdfWatermarkPage(feedback, picker, [] {}, &service);
    place(page);
    picker->files.append(QStringList{input});
    waitForTask(page->pickFile());
    page->setWatermarkText(QStringLiteral("CONFIDENTIAL"));
    // The free name is looked for on the global pool, and a lookup already over when the page
    // awaits it goes on at once: the pool is held so the lookup is still under way when the page
    // is left (and waited for before the test ends, so no held task outlives it).
    tolvane::testing::HeldWorkers held;
    // With the pool held, startRun() returns while the search for a name is still to be done,
    // which is the moment at which the page has to be left.
    ASSERT_TRUE(page->startRun());
    // Letting the placement go takes the page with it. This must come before the release, or the
    // search could finish while the page is still there and the request would be sent.
    placed.reset();
    held.release();
    // The lookup ends on the worker and its answer reaches the run's coroutine, which finds its
    // page gone and lets the name go; a call sent for it would hold the name until its reply.
    QThreadPool::globalInstance()->waitForDone();
    // The worker is finished by now, but its answer may still be queued for this thread, so the
    // queue is run before the outcome is read.
    QCoreApplication::processEvents();
    // The list of held names is reached through a shared instance, not through the page, so it can
    // still be read once the page is gone. It empties when the abandoned run gives up its name.
    ASSERT_TRUE(pumpUntil([] { return HeldOutputNames::instance().names().isEmpty(); }));
    EXPECT_TRUE(documents.pdf.addPDFWatermark.requests().empty());
    // A run whose page is gone leaves no message either, although the feedback object outlives the
    // page.
    EXPECT_FALSE(feedback.state().has_value());
}

TEST_F(NodeAgentPageTest, WatermarkChineseScreenshot)
{
    // Set before the page is built, so the texts the page takes while being built are already
    // Chinese, and kept until the test ends so the screenshot is too.
    testing::ShippedChineseScope chinese;
    auto* page = new PdfWatermarkPage(feedback, picker, [] {}, &service);
    place(page);
    picker->files.append(QStringList{input});
    waitForTask(page->pickFile());
    // One key, two shipped texts: the field's hint and the empty-text warning keep their own.
    const auto* field = page->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->placeholderText(), QStringLiteral("输入水印文字"));
    // A single blank is refused like empty text, which brings up the warning whose wording must
    // differ from the hint checked above.
    page->setWatermarkText(QStringLiteral(" "));
    runToItsEnd(page->startRun(), page->run());
    EXPECT_EQ(message(), QStringLiteral("请填写水印文字"));
    page->setWatermarkText(QStringLiteral("机密"));
    documents.pdf.addPDFWatermark.answerWith([](const auto& request, auto* reply) {
        reply->set_success(true);
        reply->set_output_file(request.output_file());
        return grpc::Status::OK;
    });
    runToItsEnd(page->startRun(), page->run());
    // Pending layout and paint work is run first, so the picture shows the finished run.
    QApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("document_tools_pdf_watermark_zh.png")));
}

TEST(SpaceSignatureTest, TheSpaceIsNamedFromTheWorkspaceList)
{
    // Blanks around an id are trimmed, and an id with nothing left becomes "public".
    EXPECT_EQ(normalizeSpaceId(QStringLiteral("  ")), QStringLiteral("public"));
    EXPECT_EQ(normalizeSpaceId(QStringLiteral(" team ")), QStringLiteral("team"));
    // Without a container both the id and the name fall back to "public", hence the doubled word.
    EXPECT_EQ(currentSpace(nullptr).spaceId + currentSpace(nullptr).displayName, QStringLiteral("publicpublic"));
    QString spaceId = QStringLiteral("team");
    // The id is read through a reference to the local variable, so the test can change it later.
    // The workspace list stays fixed and has an entry for "team" alone.
    ProviderContainer scope({activeSpaceIdProvider.overrideWith([&spaceId](Ref&) { return spaceId; }),
                             workspaceListProvider.overrideWithValue(
                                 QList<WorkspaceItem>{{QStringLiteral("team"), QStringLiteral("Design team")}})});
    EXPECT_EQ(currentSpace(&scope).displayName, QStringLiteral("Design team"));
    spaceId = QStringLiteral("other");
    // Changing the variable doesn't tell the container anything. The provider has to be
    // invalidated so that its function runs again and picks up the new id.
    scope.invalidate(activeSpaceIdProvider);
    EXPECT_EQ(currentSpace(&scope).spaceId, QStringLiteral("other"));
    EXPECT_EQ(currentSpace(&scope).displayName, QStringLiteral("other"));  // no entry: the id itself
}

TEST_F(NodeAgentPageTest, SigningSendsTheSpaceAndReportsRefusals)
{
    // The signing step is tried without a page: it takes an input and an output path and returns a
    // task. The space comes from a function, here a fixed answer in place of the app's state.
    const auto step = makeSpaceSignStep([] { return SpaceIdentity{QStringLiteral("team"), QStringLiteral("Design team")}; },
                                        &service);
    documents.pdf.signPDF.answerWith([](const auto& request, auto* reply) {
        reply->set_success(true);
        reply->set_output_file(request.output_file());
        return grpc::Status::OK;
    });
    const auto signedResult = waitForTask(step(input, dir.filePath("plan_output.pdf")));
    EXPECT_TRUE(signedResult.success);
    EXPECT_EQ(signedResult.written, dir.filePath("plan_output.pdf"));
    ASSERT_EQ(documents.pdf.signPDF.requests().size(), 1u);
    const doc::SignPDFRequest sent = documents.pdf.signPDF.requests()[0];
    EXPECT_EQ(sent.reason(), "Space 内部文档确认");
    // The id "team" goes into the location, the space id and the contact, while the display name
    // goes in as the signer.
    EXPECT_EQ(sent.location(), "Space: team");
    EXPECT_EQ(sent.space_id(), "team");
    EXPECT_EQ(sent.signer_name(), "Design team");
    EXPECT_EQ(sent.contact_info(), "team");

    // Replaces the earlier answer for later calls. No error is set, so the text expected below is
    // the step's own and not something from the agent.
    documents.pdf.signPDF.answerWith([](const auto&, auto* reply) {
        reply->set_success(false);
        return grpc::Status::OK;
    });
    // The same step object is called again, so nothing left from the first signing may affect the
    // second.
    const auto refused = waitForTask(step(input, dir.filePath("plan_output.pdf")));
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.error, QStringLiteral("PDF Space 签名失败"));
}

TEST_F(NodeAgentPageTest, VerificationShowsTheResultAndFailures)
{
    auto* page = new PdfSpaceSignatureVerifyPage(feedback, picker, nullptr, [] {}, &service);
    place(page);
    picker->files.append(QStringList{input});
    waitForTask(page->pickFile());
    doc::VerifyPDFSignatureResponse none;
    none.set_success(true);
    documents.pdf.verifyPDFSignature.pushSuccess(none);
    runToItsEnd(page->startRun(), page->run());
    // The page was built with a null container, so it has no active space to read and falls back
    // to "public".
    EXPECT_EQ(documents.pdf.verifyPDFSignature.requests().at(0).space_id(), "public");
    ASSERT_TRUE(page->lastResponse());
    EXPECT_FALSE(page->errorText());
    QApplication::processEvents();
    // The status of the result, not the failure's panel, which waits hidden.
    const auto* result = page->findChild<QWidget*>(QStringLiteral("pdf_space_verification_result"));
    ASSERT_TRUE(result && result->isVisible());
    const auto* title = result->findChild<ElidedLabel*>(QStringLiteral("pdf_space_status_title"));
    ASSERT_TRUE(title);
    // A successful check is not a valid signature: the reply has success set but lists no
    // signatures, so the title says the signature did not pass and the message counts 0.
    EXPECT_EQ(title->text(), QStringLiteral("签名未通过"));
    const auto* message = result->findChild<QLabel*>(QStringLiteral("pdf_space_status_message"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), QStringLiteral("共检测到 0 个签名"));
    EXPECT_TRUE(page->findChildren<QWidget*>(QStringLiteral("pdf_space_signature_tile")).isEmpty());

    // This reply carries an error and a signature together, and its success flag stays false. The
    // page has to report the failure and still show the signature it was given.
    doc::VerifyPDFSignatureResponse broken;
    broken.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    broken.mutable_error()->set_message("raw detail");
    auto* signature = broken.add_signatures();
    signature->set_cryptographic_valid(true);
    documents.pdf.verifyPDFSignature.pushSuccess(broken);
    runToItsEnd(page->startRun(), page->run());
    ASSERT_TRUE(page->errorText());
    EXPECT_FALSE(page->errorText()->contains(QStringLiteral("raw detail")));
    EXPECT_TRUE(page->lastResponse());  // shown under the failure
    // The earlier result had no signatures, so the single tile comes from this reply.
    EXPECT_EQ(page->findChildren<QWidget*>(QStringLiteral("pdf_space_signature_tile")).size(), 1);

    // A call that fails brings no response at all. The one from the run before has to go, or old
    // signatures would stand under the new failure.
    documents.pdf.verifyPDFSignature.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "secret"));
    runToItsEnd(page->startRun(), page->run());
    EXPECT_FALSE(page->lastResponse());
    ASSERT_TRUE(page->errorText());
    EXPECT_FALSE(page->errorText()->contains(QStringLiteral("secret")));

    picker->files.append(QStringList{input});
    waitForTask(page->pickFile());  // a new pick clears the result
    EXPECT_FALSE(page->errorText());
    EXPECT_FALSE(page->isBusy());
}

}  // namespace
}  // namespace tolvane::test

// The system's flush of every file system's buffers, counted here instead of done: nothing a page
// does has reason to ask for it, and a test asking for none may count the calls.
extern "C" void sync() noexcept
{
    // The C name lets calls to sync() in this program bind here instead of to the system library.
    // An unqualified sync() in a class that has no such member compiles as a call to this
    // function, so the count reveals it. The counter has internal linkage, so this definition has
    // to stay in the same source file.
    ++tolvane::test::systemFlushes;
}
