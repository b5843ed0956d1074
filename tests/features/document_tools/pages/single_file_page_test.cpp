/*
 * Exercises the one-file tool pages from the picked file to the result card, along with the
 * naming, size and icon rules and the steps that call the node agent. Page tests put a
 * OneFileToolPage into a ThemedPlacement, choose a file, start the run and pump the event loop
 * until a condition holds. What stands behind the run is either a coroutine written in the test or
 * a reply from the fake document services, so the test settles when a step returns and with what.
 * The fixtures share one fake server, channel and temporary folder, and their set-up and tear-down
 * depend on order.
 */
#include "features/document_tools/presentation/pages/document_tools_page.h"
#include "features/document_tools/presentation/pages/single_file/document_operation_callbacks.h"
#include "features/document_tools/presentation/pages/single_file/single_file_tool_configs.h"
#include "features/document_tools/services/remote/document_advanced_grpc_service.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/run_to_end.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_document/fake_document_services.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/async/event_loop_turn.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/translated_texts.h"
#include "core/services/error_record.h"
#include "core/theme/app_theme.h"
#include "core/tool_pages/one_file_card_body.h"
#include "core/tool_pages/one_file_tool_page.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace tolvane::test {
namespace {

namespace dt = document_tools;
using tolvane::testing::waitForTask;

// WriteOnly truncates, so an existing file is replaced, and the QFile destructor flushes and
// closes it. ASSERT_TRUE needs a void function and leaves this helper alone: after a failed open
// the calling test goes on.
void touch(const QString& path, const QByteArray& bytes = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Starts the page's run as its button would and waits for its end.
void runOnce(OneFileToolPage* page)
{
    // A refused start ends the helper here, since there would be no run to wait for. The end
    // waited for may be a failure or a cancel too, so callers check the phase themselves.
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
}

ToolRunPhase phaseOf(const OneFileToolPage* page)
{
    return page->run().status().phase;
}

// The words the page's result card shows.
QString shownResult(const OneFileToolPage* page)
{
    // The label is found by its object name, the tool's key plus a suffix. Without a card the
    // placeholder text is returned, so a comparison fails with readable words instead of a null
    // dereference.
    const auto* message = page->findChild<QLabel*>(page->tool().key + QStringLiteral("_result_message"));
    return message ? message->text() : QStringLiteral("<no result card>");
}

// A file that cannot be opened gives "<missing>", which keeps it apart from an empty file; the
// text extraction test relies on that difference.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The proposed name is the stem, "_output" and an extension. A wanted extension is trimmed and
// loses its leading dot, and a blank one counts as none, which keeps the input's own. Just the
// last suffix is cut: "archive.tar.gz" with "txt" has the stem "archive.tar" and becomes
// "archive.tar_output.txt". A given folder replaces the input's folder.
TEST(SingleFileToolRulesTest, ProposedOutputPath)
{
    struct Case {
        const char* input;
        std::optional<QString> extension;
        std::optional<QString> folder;
        const char* expected;
    };
    const Case cases[] = {
        {"/a/Report.docx", QStringLiteral("pdf"), std::nullopt, "/a/Report_output.pdf"},
        {"/a/Report.docx", QStringLiteral(".pdf"), std::nullopt, "/a/Report_output.pdf"},
        {"/a/Report.docx", QStringLiteral("  pdf "), std::nullopt, "/a/Report_output.pdf"},
        {"/v/clip.mp4", std::nullopt, std::nullopt, "/v/clip_output.mp4"},
        {"/v/clip.mp4", QStringLiteral("  "), std::nullopt, "/v/clip_output.mp4"},
        {"/v/notes", std::nullopt, std::nullopt, "/v/notes_output"},
        {"/a/archive.tar.gz", QStringLiteral("txt"), std::nullopt, "/a/archive.tar_output.txt"},
        // A leading dot starts no extension: the name is all stem.
        {"/a/.bashrc", std::nullopt, std::nullopt, "/a/.bashrc_output"},
        {"/a/.bashrc", QStringLiteral("txt"), std::nullopt, "/a/.bashrc_output.txt"},
        {"/a/Report.docx", QStringLiteral("pdf"), QStringLiteral("/out"), "/out/Report_output.pdf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(proposedOutputPath(c.extension, QString::fromUtf8(c.input), c.folder), QString::fromUtf8(c.expected))
            << c.input << " " << c.extension.value_or("<none>").toStdString();
    }
}

TEST(SingleFileToolRulesTest, SizesAndIcons)
{
    // The unit is picked from the byte count before rounding: 1048575 is one byte short of a
    // megabyte, so it stays in KB, where 1023.999 is rounded to "1024.0 KB". 1280 is 1.25 KB and
    // shows as 1.3, and an unknown size reads as zero bytes.
    const std::pair<std::optional<qint64>, const char*> sizes[] = {
        {std::nullopt, "0 B"}, {1023, "1023 B"}, {1024, "1.0 KB"}, {1280, "1.3 KB"}, {1048575, "1024.0 KB"}, {1048576, "1.0 MB"},
    };
    for (const auto& [bytes, text] : sizes) {
        EXPECT_EQ(formatOneFileSize(bytes), QString::fromUtf8(text)) << bytes.value_or(-1);
    }
    // In the first row "pdf" decides the icon although "docx" stands before it, so the order of
    // the list is not what chooses. An empty list, meaning a tool that names no extensions, gets
    // the plain file icon.
    const std::pair<QStringList, const char*> icons[] = {
        {{"docx", "pdf"}, "picture_as_pdf"}, {{"doc"}, "description"}, {{"xlsx"}, "table_chart"},
        {{"pptx"}, "slideshow"},             {{"md"}, "code"},          {{}, "insert_drive_file"},
    };
    for (const auto& [allowed, glyph] : icons) {
        EXPECT_EQ(oneFileIconGlyph(allowed), QString::fromUtf8(glyph)) << allowed.join(',').toStdString();
    }
}

TEST(SingleFileToolRulesTest, DocumentInfoText)
{
    // With all fields set, the optional lines (pages, author, metadata) follow the four fixed
    // ones, and the size goes through the same rounding as above: 1280 becomes 1.3 KB.
    brivanta::facade::document::DocumentInfo info;
    info.set_file_name("a.pdf");
    info.set_file_path("/d/a.pdf");
    info.set_document_type(brivanta::facade::document::DOCUMENT_TYPE_PDF);
    info.set_file_size(1280);
    info.set_page_count(3);
    info.set_author("Ann");
    (*info.mutable_metadata())["k"] = "v";
    EXPECT_EQ(dt::formatDocumentInfo(info),
              QStringLiteral("文件名称: a.pdf\n文件路径: /d/a.pdf\n文件类型: PDF\n文件大小: 1.3 KB\n页数: 3\n作者: Ann\n\n元数据:\n  k: v"));
    // After the clear the four fixed lines remain, with empty values, while the page count, author
    // and metadata lines disappear altogether.
    info.Clear();
    // The cast makes a type the formatter has no name for, which must give the unknown label
    // rather than an empty one.
    info.set_document_type(static_cast<brivanta::facade::document::DocumentType>(42));
    EXPECT_EQ(dt::formatDocumentInfo(info), QStringLiteral("文件名称: \n文件路径: \n文件类型: 未知\n文件大小: 0 B"));
}

// Checks the same ids from two sides: the factories must describe the tool as the table says, and
// the catalogue must open a OneFileToolPage for it. A new tool of this kind needs a row here, with
// the number of body parts following from its options flag.
TEST(SingleFileToolRulesTest, TheCatalogueOpensTheNodeAgentToolsAsSingleFilePages)
{
    struct Case {
        const char* id;
        QStringList accepts;
        const char* output;
        bool options;
    };
    const QStringList word{"doc", "docx"};
    const Case cases[] = {
        {"word_to_pdf", word, "pdf", false},          {"word_to_html", word, "html", false},
        {"word_to_markdown", word, "md", false},      {"extract_word_text", word, "txt", false},
        {"extract_word_images", word, "png", false},  {"excel_to_pdf", {"xls", "xlsx"}, "pdf", false},
        {"excel_to_csv", {"xls", "xlsx"}, "csv", false}, {"ppt_to_pdf", {"ppt", "pptx"}, "pdf", false},
        {"ppt_to_images", {"ppt", "pptx"}, "png", false}, {"md_to_pdf", {"md"}, "pdf", false},
        {"md_to_word", {"md"}, "docx", false},        {"doc_info", {}, "txt", false},
        {"extract_text", {}, "txt", false},           {"doc_preview", {}, "pdf", false},
        {"compress_pdf", {"pdf"}, "pdf", false},      {"encrypt_pdf", {"pdf"}, "pdf", true},
        {"decrypt_pdf", {"pdf"}, "pdf", true},        {"rotate_pdf", {"pdf"}, "pdf", true},
    };
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    AppFeedbackNotifier feedback;
    auto* catalogue = new DocumentToolsPage(feedback, std::make_shared<ScriptedPicker>());
    ThemedPlacement placed(catalogue, theme);
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString id = QString::fromUtf8(c.id);
        // An id belongs to one of two factories. The general one answers with an empty optional
        // for an id it does not know, and the PDF one is asked then.
        auto tool = dt::generalSingleFileTool(id, {});
        if (!tool) {
            tool = dt::pdfSingleFileTool(id, {});
        }
        ASSERT_TRUE(tool) << c.id;
        EXPECT_EQ(tool->extensions, c.accepts) << c.id;
        // The input's extension "x" occurs in no row, so a matching name proves that the extension
        // comes from the tool: word_to_pdf turns "/d/in.x" into "/d/in_output.pdf".
        EXPECT_EQ(tool->wantedOutput(QStringLiteral("/d/in.x"), QStringLiteral("/d")),
                  QStringLiteral("/d/in_output.") + QString::fromUtf8(c.output))
            << c.id;
        EXPECT_TRUE(tool->call) << c.id;
        ASSERT_TRUE(catalogue->openTool(id)) << c.id;
        auto* page = qobject_cast<OneFileToolPage*>(catalogue->topPage());
        ASSERT_TRUE(page) << c.id;
        // With a file chosen the body shows the header, the file, the folder row, the tool's
        // settings when it has them, and the stretch (the run's parts wait hidden).
        const QString input = dir.filePath(QStringLiteral("in.") + c.accepts.value(0, QStringLiteral("txt")));
        // Every input gets a PDF header whatever its name, because the PDF tools look into the
        // file when it is picked and would refuse other content. A tool without an extension list
        // is given a .txt file.
        touch(input, "%PDF-1.4\n");
        waitForTask(page->selectFile(input));
        ASSERT_EQ(page->chosenFile(), input) << c.id;
        const QLayout* body = page->holders().content->layout();
        int shown = 0;
        for (int index = 0; index < body->count(); ++index) {
            const QWidget* part = body->itemAt(index)->widget();
            // A layout item without a widget is the stretch and counts as shown. isHidden() asks
            // about the part's own hidden flag, so the count does not depend on whether the window
            // around it is on screen. Header, file, folder row and stretch make 4, and settings
            // make 5.
            shown += part == nullptr || !part->isHidden() ? 1 : 0;
        }
        EXPECT_EQ(shown, c.options ? 5 : 4) << c.id;
        // The tool's page is taken off again so that pages do not pile up and the next id is
        // opened from the catalogue itself.
        catalogue->pop();
        QApplication::processEvents();
    }
    // An id that neither factory knows must give an empty optional, not some default tool.
    EXPECT_FALSE(dt::generalSingleFileTool(QStringLiteral("merge_pdf"), {}));
    EXPECT_FALSE(dt::pdfSingleFileTool(QStringLiteral("merge_pdf"), {}));
}

TEST(SingleFileToolRulesTest, EncryptionPageScreenshotWithMaskedPasswords)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("contract.pdf"));
    touch(input, "%PDF-1.7\n");
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    AppFeedbackNotifier feedback;
    auto tool = dt::pdfSingleFileTool(QStringLiteral("encrypt_pdf"), {});
    ASSERT_TRUE(tool);
    auto* page = new OneFileToolPage(std::move(*tool), feedback, std::make_shared<ScriptedPicker>());
    ThemedPlacement placed(page, theme);
    // The window gets a fixed size before anything is captured, so the picture does not depend on
    // a default size.
    placed.view()->window()->resize(1280, 900);
    waitForTask(page->selectFile(input));
    QApplication::processEvents();
    // The tool's settings belong to the body shown with a file chosen, so the field is looked up
    // after selectFile. Its object name is the tool's key followed by the field's name.
    auto* user = page->findChild<QLineEdit*>(QStringLiteral("encrypt_pdf_user_password"));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->echoMode(), QLineEdit::Password);
    // The text goes in after the echo mode was checked, so the picture shows a filled field with
    // its characters masked.
    user->setText(QStringLiteral("secret"));
    QApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed.frame(), QStringLiteral("document_tools_single_file_encrypt.png")));
}

// A PDF tool of the node agent refuses a file named .pdf that is not one where it is picked, in the
// tables' words, and keeps the input it had; a PDF with its header further in is taken.
TEST(SingleFileToolRulesTest, APdfToolRefusesAFileThatIsNotAPdf)
{
    QTemporaryDir dir;
    const QString contract = dir.filePath(QStringLiteral("contract.pdf"));
    // The header starts at offset 100 rather than 0, which the check on picking must still accept.
    touch(contract, QByteArray(100, ' ') + "%PDF-1.4\n");
    const QString notes = dir.filePath(QStringLiteral("notes.pdf"));
    touch(notes, "plain text");
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    AppFeedbackNotifier feedback;
    auto tool = dt::pdfSingleFileTool(QStringLiteral("encrypt_pdf"), {});
    ASSERT_TRUE(tool);
    auto* page = new OneFileToolPage(std::move(*tool), feedback, std::make_shared<ScriptedPicker>());
    ThemedPlacement placed(page, theme);
    waitForTask(page->selectFile(contract));
    EXPECT_EQ(page->chosenFile(), contract);
    // Nothing has been told so far, so the warning found further down can only come from the
    // second pick.
    EXPECT_FALSE(feedback.state().has_value());
    waitForTask(page->selectFile(notes));
    EXPECT_EQ(page->chosenFile(), contract);
    ASSERT_TRUE(feedback.state().has_value());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::warning);
    // keysOf leads from the shown message back to the table keys it was made from, so the check
    // holds whatever language or wording the message has.
    EXPECT_TRUE(TranslatedTexts::keysOf(feedback.state()->message).contains(QStringLiteral("document_tools.result.not_a_pdf")))
        << feedback.state()->message.toStdString();
}

// Runs the service's steps against a fake node agent in the same process. Tests queue replies on
// the fake's methods, call a step and then read the requests the fake has recorded. Cases about
// replies pass input paths that were never created, since the steps send the path along.
class NodeAgentStepTest : public ::testing::Test {
protected:
    NodeAgentStepTest()
    {
        // The services are added before the server starts, as a gRPC server takes its services
        // when it is built, and the channel is made from the server once it runs.
        documents.addTo(server);
        server.start();
        channels.channel = channelTo(server);
    }
    // Calls are drained while the server, the fake services and the channel are all still alive,
    // because members are destroyed after this body.
    ~NodeAgentStepTest() override { drainCalls(server, channels.channel); }

    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Members go in reverse order of declaration: the service before the channel provider it
    // refers to, the server before the fake services it hands calls to, and the folder last, once
    // nothing can write into it through the server.
    QTemporaryDir dir;
    FakeDocumentServices documents;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
    DocumentAdvancedGrpcService service{channels};
};

// A conversion that is cancelled while the node agent still works keeps its name reserved: the
// next run gets another free one, neither overwrites the file already there, and only the newer
// run's result is shown.
class SingleFileConversionTest : public NodeAgentStepTest {
protected:
    SingleFileConversionTest()
    {
        // The handler runs on a server thread, hence the atomic counter. fetch_add returns the old
        // value, so the very first call sees 0 and waits at the gate, while later ones pass
        // straight through.
        documents.office.wordToPDF.answerWith([this](const auto& request, auto* reply) {
            if (calls.fetch_add(1) == 0) {
                gate.wait();
            }
            // The file is written after the gate, so a held call leaves nothing on disk until it
            // is released, and then writes even if its run was cancelled meanwhile.
            touch(QString::fromStdString(request.output_file()), "converted");
            reply->set_success(true);
            reply->set_output_file(request.output_file());
            return grpc::Status::OK;
        });
        // The test's own title, shown as the page is placed.
        test::allowShownData({QStringLiteral("转")});
        // The tool is put together here instead of by its factory, but its step is the service's
        // real wordToPDF call, so a run goes through the channel to the handler above. It has no
        // cancel hook, which decides how a cancel behaves below.
        page = new OneFileToolPage(onFileCard({.key = QStringLiteral("word_to_pdf"),
                                               .extensions = {"doc", "docx"},
                                               .call = stepCall(dt::fileStep(&DocumentAdvancedGrpcService::wordToPDF, service))},
                                              {.title = QStringLiteral("Word 转 PDF"),
                                               .glyph = QStringLiteral("picture_as_pdf"),
                                               .outputExtension = QStringLiteral("pdf")},
                                              {}),
                                   feedback, picker);
        placed = std::make_unique<ThemedPlacement>(page, theme);
    }
    ~SingleFileConversionTest() override
    {
        // The placement is dropped before the gate opens. Without the release a call still waiting
        // in the handler would never return, and the base destructor, which runs after this one,
        // has calls to drain.
        placed.reset();
        release();
    }
    // May be called more than once: tests open the gate themselves and the destructor does so
    // again, while a second set_value on a std::promise would throw.
    void release()
    {
        if (!released) {
            released = true;
            open.set_value();
        }
    }
    // Gives file names without their folder, which differs from run to run, in the order of the
    // fake's recorded requests.
    std::vector<std::string> requestedOutputs() const
    {
        std::vector<std::string> outputs;
        for (const auto& request : documents.office.wordToPDF.requests()) {
            outputs.push_back(QFileInfo(QString::fromStdString(request.output_file())).fileName().toStdString());
        }
        return outputs;
    }

    // The promise must stand before the gate, whose initialiser takes the future from it. Once the
    // value is set, later waits on the shared future return at once.
    std::promise<void> open;
    std::shared_future<void> gate = open.get_future().share();
    bool released = false;
    std::atomic<int> calls{0};
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    OneFileToolPage* page;
    std::unique_ptr<ThemedPlacement> placed;
};

// A progress tick moves the bar alone: the tool's options are not made anew under the user.
TEST(SingleFileProgressTest, ATickMovesTheBarWithoutMakingTheOptionsAgain)
{
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("clip.mp4"));
    touch(input);
    int builds = 0;
    // Filled by the call when it starts, so the test can send progress from outside the coroutine
    // at a moment of its choosing.
    std::function<void(double)> report;
    bool released = false;
    const OneFileCall call = [&report, &released](QString, ToolRunContext run) -> QCoro::Task<OneFileReply> {
        report = [run](double fraction) { run.setProgress(fraction); };
        // Giving way for one turn of the event loop at a time keeps the run open without blocking
        // the thread that both the page and the test run on.
        while (!released) {
            co_await nextEventLoopTurn();
        }
        co_return OneFileReply{true, run.output(), std::nullopt};
    };
    const auto options = [&builds](const QString&) -> QWidget* {
        ++builds;
        return new QLineEdit;
    };
    AppFeedbackNotifier feedback;
    auto picker = std::make_shared<ScriptedPicker>();
    picker->files.append(QStringList{input});
    auto* page = new OneFileToolPage(
        onFileCard({.key = QStringLiteral("progress_probe"), .call = [call](const QString&) { return std::optional(call); }},
                   {.title = QStringLiteral("Probe"), .settings = options}, {}),
        feedback, picker);
    ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    waitForTask(page->pickFile());
    ASSERT_TRUE(page->startRun());
    // The call may begin some turns after startRun returns, and invoking an empty std::function
    // would throw, so the test waits until the reporter is there.
    ASSERT_TRUE(pumpUntil([&] { return bool(report); }));
    // The count is taken after the run has started: choosing the file and starting may build the
    // options, and the test is about the tick alone.
    const int before = builds;
    QLineEdit* shown = page->findChild<QLineEdit*>();
    report(0.5);
    QApplication::processEvents();
    EXPECT_EQ(builds, before);
    // The same pointer as before the tick means the field, with whatever the user typed into it,
    // was kept.
    EXPECT_EQ(page->findChild<QLineEdit*>(), shown);
    EXPECT_DOUBLE_EQ(page->run().status().progress.fraction.value_or(0.0), 0.5);
    // The call loops until this flag is set, so the run could not end without it.
    released = true;
    ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
    EXPECT_EQ(phaseOf(page), ToolRunPhase::done);
}

// The start button offers a run only once there is a file, and the folder row's button sends the
// output into the folder picked there.
TEST(SingleFileBarTest, TheStartWaitsForAFileAndTheFolderRowChoosesWhereTheOutputGoes)
{
    QTemporaryDir folder;
    QTemporaryDir chosen;
    const QString input = folder.filePath(QStringLiteral("report.txt"));
    touch(input);
    const OneFileStep step = [](QString, QString output) -> QCoro::Task<OneFileReply> {
        touch(output);
        co_return OneFileReply{true, output, std::nullopt};
    };
    AppFeedbackNotifier feedback;
    auto picker = std::make_shared<ScriptedPicker>();
    // The scripted picker answers a folder question with this path, so no dialog opens.
    picker->folders = {chosen.path()};
    auto* page = new OneFileToolPage(onFileCard({.key = QStringLiteral("bar_probe"), .call = stepCall(step)},
                                                {.title = QStringLiteral("Probe"), .outputExtension = QStringLiteral("txt")}, {}),
                                     feedback, picker);
    ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    auto* start = page->findChild<QPushButton*>(QStringLiteral("bar_probe_start"));
    ASSERT_NE(start, nullptr);
    // Without a file there is nothing to run; the button found here is the same one that is
    // enabled after the selection and again after the run.
    EXPECT_FALSE(start->isEnabled());

    waitForTask(page->selectFile(input));
    EXPECT_TRUE(start->isEnabled());
    const QString pickKey = QStringLiteral("bar_probe_output_dir");
    auto* pick = page->findChild<QPushButton*>(pickKey);
    ASSERT_NE(pick, nullptr);
    pick->click();
    // The click merely begins the question, and the folder arrives later through the event loop.
    ASSERT_TRUE(pumpUntil([&] { return page->outputDir().has_value(); }));
    EXPECT_EQ(page->outputDir(), chosen.path());
    EXPECT_EQ(picker->folderQuestions, 1);

    start->click();
    ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
    ASSERT_EQ(phaseOf(page), ToolRunPhase::done);
    // absolutePath() of the output is the folder it lies in. Both sides go through QFileInfo so
    // that they are compared as absolute paths of the same form.
    EXPECT_EQ(QFileInfo(*page->outputPath()).absolutePath(), QFileInfo(chosen.path()).absoluteFilePath());
    EXPECT_TRUE(start->isEnabled());
}

// A tool with a cancel hook (PDF recognition) stops its own step: the page stays cancelling, and
// refuses another start, until that step has returned; only then is the cancel told.
TEST(SingleFileHookedCancelTest, ThePageIsCancellingUntilTheHookedStepReturns)
{
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("scan.pdf"));
    touch(input);
    int steps = 0;
    bool hooked = false;
    bool stopped = false;
    // The step pays no heed to the cancel and ends when the test sets its flag, which holds the
    // page in the cancelling phase for as long as the checks need.
    const OneFileStep step = [&steps, &stopped](QString, QString output) -> QCoro::Task<OneFileReply> {
        ++steps;
        while (!stopped) {
            co_await nextEventLoopTurn();
        }
        co_return OneFileReply{true, output, std::nullopt};
    };
    // The hook records that it was called but does not end the step, so the time between the two
    // can be looked at.
    const auto hook = [&hooked]() -> QCoro::Task<void> {
        hooked = true;
        co_return;
    };
    AppFeedbackNotifier feedback;
    auto* page = new OneFileToolPage(
        onFileCard({.key = QStringLiteral("hook_probe"), .onCancel = hook, .call = stepCall(step)}, {.title = QStringLiteral("Probe")}, {}),
        feedback, std::make_shared<ScriptedPicker>());
    ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    waitForTask(page->selectFile(input));
    ASSERT_TRUE(page->startRun());
    // The cancel has to meet a step that is already under way, so the test waits for the step's
    // first line to have run.
    ASSERT_TRUE(pumpUntil([&] { return steps == 1; }));

    waitForTask(page->cancelRun());
    // cancelRun is finished as soon as the hook is, yet the run is still busy, because the step
    // has not returned.
    EXPECT_TRUE(hooked);
    EXPECT_TRUE(page->isBusy());
    EXPECT_EQ(phaseOf(page), ToolRunPhase::cancelling);
    auto* cancel = page->findChild<QPushButton*>(QStringLiteral("hook_probe_cancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(cancel->isEnabled());
    // A start is refused while cancelling; the count of one step at the end confirms that nothing
    // was begun behind the refusal.
    EXPECT_FALSE(page->startRun());
    EXPECT_FALSE(feedback.state().has_value());

    // The step returns (its success comes too late to count); the run ends cancelled.
    stopped = true;
    ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
    EXPECT_EQ(phaseOf(page), ToolRunPhase::cancelled);
    // The step reported success with an output name, but the cancel came first, so no output is
    // kept.
    EXPECT_FALSE(page->outputPath().has_value());
    ASSERT_TRUE(feedback.state().has_value());
    // The message is plain information here, as the step is known to have ended. The tool without
    // a hook gets a warning in the next test, since its call may still be working.
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::info);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("已取消"));
    EXPECT_EQ(steps, 1);
}

// Follows the names through three runs. Report_output.pdf already exists, so the first run asks
// for _1 and is cancelled while held at the gate. The second must take _2, although the handler
// has not written _1 yet, and the third takes _3 after both are on disk.
TEST_F(SingleFileConversionTest, CancelKeepsTheNameOfTheRunningCallAndNothingIsOverwritten)
{
    const QString input = path("Report.docx");
    touch(input);
    touch(path("Report_output.pdf"), "mine");
    picker->files.append(QStringList{input});
    waitForTask(page->pickFile());
    ASSERT_EQ(page->chosenFile(), input);
    EXPECT_EQ(picker->askedExtensions.value(0), (QStringList{"doc", "docx"}));

    ASSERT_TRUE(page->startRun());
    // Waiting for the request to reach the server makes sure the cancelled run is the handler's
    // first call, the one held at the gate.
    ASSERT_TRUE(pumpUntil([&] { return documents.office.wordToPDF.requests().size() == 1; }));
    EXPECT_TRUE(page->isBusy());
    waitForTask(page->cancelRun());
    // Without a cancel hook the page stops waiting at once and is free again, while the call goes
    // on at the server.
    EXPECT_FALSE(page->isBusy());
    EXPECT_EQ(phaseOf(page), ToolRunPhase::cancelled);
    ASSERT_TRUE(feedback.state().has_value());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::warning);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("已取消等待，后台处理可能仍会继续"));

    // The second call passes the gate even though it is still closed, so this run finishes before
    // the older one.
    runOnce(page);
    EXPECT_EQ(phaseOf(page), ToolRunPhase::done);
    EXPECT_EQ(page->outputPath(), path("Report_output_2.pdf"));
    EXPECT_EQ(shownResult(page), QStringLiteral("处理完成！已保存到 Report_output_2.pdf"));
    placed->view()->window()->resize(1000, 800);
    QApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("document_tools_single_file_completed.png")));

    // The gate opens only now, so the older call ends after the newer run's result is already on
    // show.
    release();
    // The cancelled run's call ends; its success is dropped.
    ASSERT_TRUE(pumpUntil([&] { return channels.channel->calls().openCalls() == 0; }));
    QApplication::processEvents();
    // The late reply names _1, and the page must go on showing _2.
    EXPECT_EQ(page->outputPath(), path("Report_output_2.pdf"));

    runOnce(page);
    EXPECT_EQ(requestedOutputs(),
              (std::vector<std::string>{"Report_output_1.pdf", "Report_output_2.pdf", "Report_output_3.pdf"}));
    // The user's own file is untouched, while the cancelled call did write its result under the
    // name reserved for it.
    EXPECT_EQ(contentOf(path("Report_output.pdf")), QByteArray("mine"));
    EXPECT_EQ(contentOf(path("Report_output_1.pdf")), QByteArray("converted"));
}

// A success that names no file wrote the name it was given: the card says that name and opens it,
// never an empty one.
TEST_F(SingleFileConversionTest, ASuccessThatNamesNoFileShowsTheNameItWasGiven)
{
    const QString input = path("Report.docx");
    touch(input);
    waitForTask(page->selectFile(input));
    // The gate is opened beforehand so that no call in this test can be held there.
    release();
    // The reply says success but leaves output_file empty, so the path checked below can only be
    // the one the run asked for.
    brivanta::facade::document::WordToPDFResponse unnamed;
    unnamed.set_success(true);
    documents.office.wordToPDF.pushSuccess(unnamed);
    runOnce(page);
    EXPECT_EQ(phaseOf(page), ToolRunPhase::done);
    EXPECT_EQ(page->outputPath(), path("Report_output.pdf"));
    EXPECT_EQ(shownResult(page), QStringLiteral("处理完成！已保存到 Report_output.pdf"));
}

TEST_F(SingleFileConversionTest, AFailedReplyAndAThrownCallShowPublicMessages)
{
    const QString input = path("Report.docx");
    touch(input);
    waitForTask(page->selectFile(input));
    release();
    brivanta::facade::document::WordToPDFResponse failed;
    // A failure without an error message has no reason to show, so the general prefix is followed
    // by the words for an unknown error.
    failed.set_success(false);
    documents.office.wordToPDF.pushSuccess(failed);
    runOnce(page);
    EXPECT_EQ(phaseOf(page), ToolRunPhase::failed);
    EXPECT_EQ(page->failure(), QStringLiteral("处理失败: 未知错误"));
    EXPECT_EQ(shownResult(page), QStringLiteral("处理失败: 未知错误"));

    // This time the call itself fails with a gRPC status. Its detail text is for the server's
    // side, and the checks below want the usual prefix without a trace of that text.
    documents.office.wordToPDF.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "secret internal detail"));
    // The same page runs again after a failure with the file it already has; nothing needs to be
    // picked anew.
    runOnce(page);
    EXPECT_EQ(phaseOf(page), ToolRunPhase::failed);
    ASSERT_TRUE(page->failure());
    EXPECT_TRUE(page->failure()->startsWith(QStringLiteral("处理失败: ")));
    EXPECT_FALSE(page->failure()->contains(QStringLiteral("secret")));
    EXPECT_FALSE(page->isBusy());
}

TEST_F(NodeAgentStepTest, TextStepsWriteNewFilesAndReportTheirFailureTexts)
{
    namespace doc = brivanta::facade::document;
    const QString wanted = path("a_output.txt");
    touch(wanted, "old");
    // The reply carries no text at all, which is still a success and must leave an empty file
    // behind.
    doc::ExtractTextResponse empty;
    empty.set_success(true);
    documents.general.extractText.pushSuccess(empty);
    const OneFileReply written =
        waitForTask(dt::makeExtractTextCallback(QStringLiteral("提取文本失败"), service)(path("a.docx"), wanted));
    EXPECT_TRUE(written.success);
    // The wanted name is taken, so the step writes to the next free one, a_output_1.txt, and the
    // old content stays.
    EXPECT_EQ(written.written, path("a_output_1.txt"));
    EXPECT_EQ(contentOf(written.written), QByteArray());
    EXPECT_EQ(contentOf(wanted), QByteArray("old"));

    doc::ExtractTextResponse bare;
    bare.set_success(false);
    // A copy of the bare failure with an error message added. The two are queued in this order, so
    // the first call below gets no reason and the second gets one.
    doc::ExtractTextResponse withError = bare;
    withError.mutable_error()->set_message("boom");
    documents.general.extractText.pushSuccess(bare);
    documents.general.extractText.pushSuccess(withError);
    const auto step = dt::makeExtractTextCallback(QStringLiteral("提取文本失败"), service);
    const OneFileReply noReason = waitForTask(step(path("a.docx"), path("b_output.txt")));
    EXPECT_FALSE(noReason.success);
    // With no reason in the reply, the text given when the step was made stands in for it.
    EXPECT_EQ(noReason.error, QStringLiteral("提取文本失败"));
    const OneFileReply reason = waitForTask(step(path("a.docx"), path("b_output.txt")));
    // Compared with safePublicMessage and not with "boom", since that function decides which words
    // of an error may be shown.
    EXPECT_EQ(reason.error, safePublicMessage(withError.error()));
    // A failed extraction must not leave a file under the wanted name.
    EXPECT_FALSE(QFile::exists(path("b_output.txt")));
}

TEST_F(NodeAgentStepTest, PasswordsAreTrimmedAndAMissingOneSendsNothing)
{
    documents.serveDemo();
    const QString in = path("in.pdf");
    const QString out = path("in_output.pdf");
    // A user password of blanks is empty once trimmed, and an owner password alone does not make
    // up for it.
    const OneFileReply ownerOnly =
        waitForTask(dt::encryptPDF(in, out, QStringLiteral("   "), QStringLiteral("owner"), QStringLiteral("请填写用户密码"), service));
    EXPECT_FALSE(ownerOnly.success);
    EXPECT_EQ(ownerOnly.error, QStringLiteral("请填写用户密码"));
    const OneFileReply noPassword =
        waitForTask(dt::decryptPDF(in, out, QStringLiteral("\t"), QStringLiteral("请填写 PDF 密码"), service));
    EXPECT_EQ(noPassword.error, QStringLiteral("请填写 PDF 密码"));
    // The empty request lists show that a missing password is settled before any call is made, not
    // by a refusal from the server.
    EXPECT_TRUE(documents.pdf.encryptPDF.requests().empty());
    EXPECT_TRUE(documents.pdf.decryptPDF.requests().empty());

    // Trimming takes the outer blanks and keeps inner ones, so "  u pw " is sent as "u pw". An
    // owner password left out is allowed and is sent empty.
    waitForTask(dt::encryptPDF(in, out, QStringLiteral("  u pw "), QString(), QStringLiteral("x"), service));
    waitForTask(dt::decryptPDF(in, out, QStringLiteral(" p "), QStringLiteral("x"), service));
    ASSERT_EQ(documents.pdf.encryptPDF.requests().size(), 1u);
    EXPECT_EQ(documents.pdf.encryptPDF.requests()[0].user_password(), "u pw");
    EXPECT_EQ(documents.pdf.encryptPDF.requests()[0].owner_password(), "");
    ASSERT_EQ(documents.pdf.decryptPDF.requests().size(), 1u);
    EXPECT_EQ(documents.pdf.decryptPDF.requests()[0].password(), "p");
}

TEST_F(NodeAgentStepTest, ImageStepsSendTheFolderAndShowTheFirstImage)
{
    namespace doc = brivanta::facade::document;
    doc::PPTToImagesResponse images;
    images.set_success(true);
    images.add_image_files("/o/slide_1.png");
    images.add_image_files("/o/slide_2.png");
    doc::PPTToImagesResponse none;
    none.set_success(true);
    // The replies are queued in the order of the two calls below: first one with two images, then
    // a success that names none.
    documents.office.pptToImages.pushSuccess(images);
    documents.office.pptToImages.pushSuccess(none);
    const auto step = dt::makePptToImagesCallback(service);
    // Of several images the first one named in the reply stands for the result, taken as it is
    // although it lies in another folder.
    EXPECT_EQ(waitForTask(step(path("deck.pptx"), path("deck_output.png"))).written, QStringLiteral("/o/slide_1.png"));
    // With no image named, the result is the folder itself. The format follows the wanted name's
    // extension in lower case, so "deck_output.JPG" asks for "jpg".
    EXPECT_EQ(waitForTask(step(path("deck.pptx"), path("deck_output.JPG"))).written, QDir::cleanPath(dir.path()));
    const auto requests = documents.office.pptToImages.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].format(), "png");
    EXPECT_EQ(requests[1].format(), "jpg");
    EXPECT_EQ(QString::fromStdString(requests[0].output_dir()), QDir::cleanPath(dir.path()));
}

// The page's tinted parts (the header and its icon, the drop zone's bubble, the file's icon, the
// status pill) are drawn in
// the page's accent and the status colours of the theme in force: a page built under the light
// theme and switched to the dark one paints each part as a page built under the dark one, and it
// does so by painting them again, without building its body anew.
TEST(SingleFileThemeTest, TheTintedPartsFollowASwitchOfTheme)
{
    // How far a page is taken before its colour is read: done and failed include a picked file and
    // a finished run.
    enum class State { noFile, chosen, done, failed };
    struct Case {
        const char* name;
        State state;
        const char* part;  // none: the drop zone's bubble
        QPoint point;  // inside the part's rounded fill, clear of its glyph and texts
    };
    const Case cases[] = {
        {"header", State::noFile, "theme_probe_header", {10, 10}},
        {"header icon", State::noFile, "theme_probe_header_icon", {6, 6}},
        {"drop zone bubble", State::noFile, nullptr, {2, 2}},
        {"file icon", State::chosen, "theme_probe_file_icon", {6, 6}},
        {"status pill, ready", State::chosen, "theme_probe_status", {5, 12}},
        {"status pill, done", State::done, "theme_probe_status", {5, 12}},
        {"status pill, failed", State::failed, "theme_probe_status", {5, 12}},
    };
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("notes.txt"));
    touch(input);
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    AppFeedbackNotifier feedback;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds a page under the given theme and takes it to the case's state. The placement is
        // returned along with the page because it has to stay alive for as long as the page is
        // looked at.
        const auto placedIn = [&](const ThemeData& theme) {
            const OneFileStep step = [fails = c.state == State::failed](QString, QString output) -> QCoro::Task<OneFileReply> {
                co_return OneFileReply{!fails, output, fails ? std::optional<QString>(QStringLiteral("broke")) : std::nullopt};
            };
            auto picker = std::make_shared<ScriptedPicker>();
            picker->files.append(QStringList{input});
            // Built inside the placed view, so that it is built under `theme`.
            auto* holder = new QWidget;
            auto placed = std::make_unique<ThemedPlacement>(holder, theme);
            // Both pages get the same window size, so they are laid out alike and the same point
            // falls on the same spot of the part.
            placed->window()->resize(900, 900);
            auto* page = new OneFileToolPage(
                onFileCard({.key = QStringLiteral("theme_probe"), .call = stepCall(step)}, {.title = QStringLiteral("Probe")}, {}),
                feedback, picker, holder);
            (new QVBoxLayout(holder))->addWidget(page);
            if (c.state != State::noFile) {
                waitForTask(page->pickFile());
            }
            if (c.state == State::done || c.state == State::failed) {
                // The failing step also goes through runOnce, which waits for the end of the run
                // and does not ask for success.
                runOnce(page);
            }
            QApplication::processEvents();
            return std::pair{std::move(placed), page};
        };
        const auto colourOf = [&c](ThemedPlacement& placed, OneFileToolPage* page) {
            const auto* input = page->findChild<ToolFileInput*>();
            // The drop zone's bubble has no name to search for, so it is reached through the file
            // input. A part that is not found gives an invalid colour, which the check on the
            // reference page stops at.
            QWidget* part = c.part ? page->findChild<QWidget*>(QString::fromLatin1(c.part)) : input ? input->iconBubble() : nullptr;
            return part ? placed.colourAt(part, c.point) : QColor();
        };
        auto [switched, page] = placedIn(light);
        const QColor before = colourOf(*switched, page);
        // A QPointer turns null when its widget is deleted, so a rebuilt body is noticed even if
        // the new one should land at the same address.
        const QPointer<QWidget> drawn = page->holders().content;
        switched->setTheme(dark);
        QApplication::processEvents();
        EXPECT_TRUE(drawn && drawn == page->holders().content) << "a switch of theme built the body again";
        // A second page built under the dark theme from the start supplies the expected colour, so
        // no colour value is written into the test.
        auto [reference, darkPage] = placedIn(dark);
        const QColor expected = colourOf(*reference, darkPage);
        ASSERT_TRUE(expected.isValid());
        // If both themes gave the part the same tint, the comparison after this one would pass
        // without any repainting.
        EXPECT_NE(before, expected) << "the two themes should tint the part apart";
        // The names are compared as text so that a mismatch prints both colours in readable form.
        EXPECT_EQ(colourOf(*switched, page).name().toStdString(), expected.name().toStdString());
    }
}

}  // namespace
}  // namespace tolvane::test
