// The image OCR page: the engine's rules, starting without a language or a connection, a result
// with its statistics, a cancel followed by a new start, drops, and the exports.

#include "features/image_tools/presentation/pages/image_ocr_page/image_ocr_export.h"
#include "features/image_tools/presentation/pages/image_ocr_page/image_ocr_page.h"
#include "features/image_tools/presentation/pages/image_qrcode/image_code_tool_pages.h"
#include "features/ocr/presentation/ocr_model_preparation_card.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "tests/features/ocr/model/scripted_builtin_models.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_image/fake_ocr_service.h"
#include "tests/features/image_tools/ocr_page/ocr_agent.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QThreadPool>

#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

namespace image = brivanta::facade::image;
using namespace Qt::StringLiterals;
using tolvane::testing::waitForTask;

// The character total is counted on the QString, in UTF-16 units and not in UTF-8 bytes: "你好"
// gives 2 although the std::string holds 6 bytes.
image::OCRRecognizeResponse answer(const std::string& text, double confidence = 0.95)
{
    image::OCRRecognizeResponse reply;
    reply.set_full_text(text);
    reply.set_total_chars(int(QString::fromStdString(text).size()));
    reply.set_avg_confidence(confidence);
    reply.set_processing_time_ms(321);
    return reply;
}

class ImageOcrPageTest : public ::testing::Test {
protected:
    // The members are ready before this body runs, so the photo path already points into the
    // temporary folder and only the file has to be written.
    ImageOcrPageTest()
    {
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.save(photo, "PNG");
    }
    // Calls may still be open after a cancel, so they are drained before the server and the
    // channel go away.
    ~ImageOcrPageTest() override { drainCalls(agent.server, agent.channels.channel); }

    // The page is built on the scope and the feedback of the fixture. It is returned as a local of
    // the test, so it is destroyed before those members.
    std::unique_ptr<ImageOCRPage> open() { return std::make_unique<ImageOCRPage>(scope, feedback, picker, [] {}); }
    // Gives null as long as the frame has no run bar at its bottom, which is the case until an
    // image is chosen. Tests use that null as a sign that nothing can be started.
    static QPushButton* primary(ImageOCRPage& page)
    {
        auto* bar = qobject_cast<ToolRunBar*>(page.frame()->bottomBar());
        return bar ? bar->startButton() : nullptr;
    }
    QStringList files(const QString& folder) const { return QDir(folder).entryList(QDir::Files, QDir::Name); }
    // Ends with any final state, a failure included, so callers check the outcome themselves. A
    // failed ASSERT in here leaves only this helper, and the calling test goes on.
    static void recognizeToEnd(ImageOCRPage& page)
    {
        ASSERT_TRUE(page.startRun());
        ASSERT_TRUE(pumpUntil([&page] { return page.run().status().isOver(); }));
    }

    // The order of these members matters, since each initialiser uses earlier ones: the reference
    // and the service need the agent, the scope needs the service and the models, and the photo
    // path needs the folder. Moving one above what it uses would read an object that is not built
    // yet.
    OcrAgent agent;
    FakeOcrService& ocr = agent.ocr;
    std::shared_ptr<ImageOcrService> service = std::make_shared<ImageOcrService>(agent.channels);
    std::shared_ptr<ScriptedBuiltinModels> models = std::make_shared<ScriptedBuiltinModels>();
    ProviderContainer scope{{imageOcrServiceProvider.overrideWithValue(service), ocrModelServiceProvider.overrideWithValue(models)}};
    QTemporaryDir dir;
    QString photo = dir.filePath(u"photo.png"_s);
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
};

TEST_F(ImageOcrPageTest, TheBuiltinEngineDropsWhatItCannotDo)
{
    auto page = open();
    EXPECT_NE(page->findChild<OCRModelPreparationCard*>(), nullptr);
    // A new page starts with the built-in engine, so Korean and layout analysis are disabled
    // before anything is clicked.
    EXPECT_FALSE(page->findChild<QPushButton*>(u"image_ocr_lang_ko"_s)->isEnabled());
    EXPECT_FALSE(page->findChild<QWidget*>(u"image_ocr_layout"_s)->isEnabled());

    page->setEngine(u"paddle_server"_s);
    const OCRModelPreparationCard* models = page->findChild<OCRModelPreparationCard*>();
    EXPECT_TRUE(models == nullptr || models->isHidden()) << "the built-in engine's models are not offered";
    page->setLayoutAnalysis(true);
    page->setTableRecognition(true);
    // A newly chosen language goes to the end of the list, after the two defaults.
    page->toggleLanguage(u"ko"_s, true);
    EXPECT_EQ(page->state().languages, (QStringList{u"zh"_s, u"en"_s, u"ko"_s}));
    // Going back to the built-in engine removes the choices it does not support from the state
    // itself, and does not merely disable their controls. Korean goes, Chinese and English stay.
    page->setEngine(u"builtin"_s);
    EXPECT_FALSE(page->state().enableLayoutAnalysis);
    EXPECT_FALSE(page->state().enableTableRecognition);
    EXPECT_EQ(page->state().languages, (QStringList{u"zh"_s, u"en"_s}));
    EXPECT_EQ(page->findChild<QLabel*>(u"switch_tile_subtitle"_s, Qt::FindChildrenRecursively)->text().isEmpty(), false);
    // The dropped choices do not return with an engine that allows them. Korean can be selected
    // again but stays unselected, and layout analysis stays off.
    page->setEngine(u"paddle_mobile"_s);
    EXPECT_FALSE(page->state().enableLayoutAnalysis);
    EXPECT_FALSE(page->state().languages.contains(u"ko"_s));
    EXPECT_TRUE(page->findChild<QPushButton*>(u"image_ocr_lang_ko"_s)->isEnabled());

    // The height of the compact panel is bounded: 500 available gives the minimum of 280, 900
    // gives 442, and 2000 gives the maximum of 494. QWIDGETSIZE_MAX means that the height is not
    // limited, and then a fixed 372 is used instead of the maximum.
    const std::pair<double, double> heights[] = {{500, 280}, {900, 442}, {2000, 494}, {QWIDGETSIZE_MAX, 372}};
    for (const auto& [available, height] : heights) {
        EXPECT_EQ(ImageOCRPage::compactPanelHeight(available), height) << available;
    }
    QCoreApplication::processEvents();
}

TEST_F(ImageOcrPageTest, StartingNeedsALanguageAndAConnection)
{
    auto page = open();
    EXPECT_EQ(primary(*page), nullptr);
    waitForTask(page->selectFile(photo));
    ASSERT_NE(primary(*page), nullptr);
    // Chinese and English are the defaults, so switching both off leaves an empty list. The start
    // is then refused at once, with a message and without a request to the agent.
    page->toggleLanguage(u"zh"_s, false);
    page->toggleLanguage(u"en"_s, false);
    EXPECT_FALSE(page->startRun());
    EXPECT_EQ(feedback.state()->message, u"Select at least one recognition language"_s);
    EXPECT_TRUE(ocr.recognize.requests().empty());

    page->toggleLanguage(u"en"_s, true);
    const std::shared_ptr<GrpcChannel> channel = agent.channels.channel;
    // The service looks at this same provider, so the next run finds no channel. The start is
    // still accepted, and the missing connection shows up as a run that ends in failure.
    agent.channels.channel.reset();
    {
        // The missing connection is named in the language of the app, not in the connector's own words.
        struct TableReset {
            // The translation table is global to the process. Resetting it in a destructor keeps
            // it from leaking into later tests even if a fatal assertion leaves the block early.
            ~TableReset() { setEffectiveTranslationTable(nullptr); }
        } reset;
        setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
        recognizeToEnd(*page);
    }
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
    EXPECT_EQ(feedback.state()->message,
              u"OCR recognition failed: The node agent connection is not initialised yet; call initialize() first"_s);
    // A failed run must leave the page ready for another try: not busy, with its start button
    // enabled.
    EXPECT_FALSE(page->isBusy());
    EXPECT_TRUE(primary(*page)->isEnabled());
    // The channel is put back for the next run, and also for the fixture's destructor, which
    // drains the calls on it.
    agent.channels.channel = channel;

    ocr.recognize.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "engine down"));
    recognizeToEnd(*page);
    EXPECT_TRUE(feedback.state()->message.startsWith(u"OCR recognition failed: "_s));
    EXPECT_EQ(feedback.state()->message.indexOf(u"engine down"_s), -1);  // the raw status stays in the log
    EXPECT_EQ(page->chosenFile(), photo);
    QCoreApplication::processEvents();
}

TEST_F(ImageOcrPageTest, AResultShowsItsStatisticsAndHidesTheBar)
{
    auto page = open();
    waitForTask(page->selectFile(photo));
    // The text has 19 characters with its line ends: "one" and two breaks make 5, " two " makes
    // 10, "\r\n" and "\n" make 13, "three" makes 18 and the last break 19. Blank lines are not
    // counted, which leaves 3 lines.
    ocr.recognize.pushSuccess(answer("one\n\n two \r\n\nthree\n", 0.95));
    recognizeToEnd(*page);
    EXPECT_EQ(ocr.recognize.requests().at(0).options().languages(), "zh,en");
    EXPECT_EQ(page->state().lineCount, 3);
    EXPECT_EQ(feedback.state()->message, u"Recognized 19 characters"_s);
    EXPECT_EQ(feedback.state()->title, u"Recognition complete!"_s);
    const QWidget* bar = page->frame()->bottomBar();
    EXPECT_TRUE(bar == nullptr || bar->isHidden()) << "nothing to start while the result is read";
    QStringList values;
    // The labels share one object name and are told apart by their order: characters, lines,
    // confidence. The confidence of 0.95 is shown as a percentage with one decimal.
    for (QLabel* value : page->findChildren<QLabel*>(u"image_ocr_stat_value"_s)) {
        values.append(value->text());
    }
    EXPECT_EQ(values, (QStringList{u"19"_s, u"3"_s, u"95.0%"_s}));
    EXPECT_EQ(page->findChild<QLabel*>(u"image_ocr_elapsed"_s)->text(), u"Elapsed 321ms"_s);
    // Recognized text can contain anything, tags included. Plain text format keeps the label from
    // reading it as markup.
    EXPECT_EQ(page->findChild<QLabel*>(u"image_ocr_text"_s)->textFormat(), Qt::PlainText);
    page->copyText();
    // The clipboard gets the text as it was received, with its blank lines, spaces and carriage
    // return. Skipping blank lines concerns the count alone.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("one\n\n two \r\n\nthree\n"));

    // Choosing again clears the result together with the file, so no text of the former image
    // stays behind.
    page->reselect();
    EXPECT_FALSE(page->chosenFile().has_value());
    EXPECT_FALSE(page->state().resultText.has_value());
    EXPECT_EQ(ImageOCRPage::compactPanelHeight(0), 280);
    QCoreApplication::processEvents();
}

TEST_F(ImageOcrPageTest, ALateOutcomeOfACancelledRunChangesNothing)
{
    auto page = open();
    waitForTask(page->selectFile(photo));
    // The gate holds back the first reply, so the test decides when the answer of the cancelled
    // run may arrive.
    auto gate = std::make_shared<ReplyGate>();
    ocr.recognize.push(UnaryReply<image::OCRRecognizeResponse>::success(answer("late"), gate));
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(page->isBusy());
    // The cancel has to hit a call that is under way, so the test waits until the agent has
    // received the request.
    ASSERT_TRUE(pumpUntil([&] { return ocr.recognize.requests().size() == 1; }));
    waitForTask(page->cancelRun());
    EXPECT_FALSE(page->isBusy());
    EXPECT_EQ(page->run().status().phase, ToolRunPhase::cancelled);
    // This reply has no gate, so the second run finishes while the first answer is still held
    // back.
    ocr.recognize.pushSuccess(answer("fresh"));
    recognizeToEnd(*page);
    // Released only after the new result is in place, which is the order in which a late answer
    // could overwrite it.
    gate->open();
    // The cancelled call's late answer, if it comes, reaches the client before its call closes.
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 0 && agent.channels.channel->calls().openCalls() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(page->state().resultText, u"fresh"_s);
    QCoreApplication::processEvents();
}

// A cancel, and leaving the page, stop the recognition itself: the agent's call ends unanswered
// instead of keeping its handler until an answer nobody reads.
TEST_F(ImageOcrPageTest, ACancelOrLeavingStopsTheRecognitionItself)
{
    for (const bool leaves : {false, true}) {
        auto page = open();
        waitForTask(page->selectFile(photo));
        auto gate = std::make_shared<ReplyGate>();
        ocr.recognize.push(UnaryReply<image::OCRRecognizeResponse>::success(answer("unread"), gate));
        ASSERT_TRUE(page->startRun());
        // One waiter at the gate means that the agent's handler has started and is being held, so
        // a cancel from here on has something to end.
        ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; })) << leaves;
        if (leaves) {
            // Destroying the page with its run under way is the whole act of leaving. No cancel is
            // requested first.
            page.reset();
        } else {
            waitForTask(page->cancelRun());
        }
        EXPECT_TRUE(pumpUntil([&] { return gate->waiting() == 0 && agent.channels.channel->calls().openCalls() == 0; }))
            << (leaves ? "leaving" : "a cancel");
        // The gate was never opened, so the handler can only have ended because the call was
        // cancelled, not because it was answered.
        EXPECT_FALSE(gate->isOpen());
        QCoreApplication::processEvents();
    }
}

TEST_F(ImageOcrPageTest, DropsTakeTheFirstAcceptedImage)
{
    auto page = open();
    QDir(dir.path()).mkdir(u"only_text"_s);
    QFile note(dir.filePath(u"only_text/a.txt"_s));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.close();
    // A folder and a file are dropped together and neither yields an image. The page reports that
    // and keeps having no file.
    waitForTask(page->handleDroppedFiles({dir.filePath(u"only_text"_s), dir.filePath(u"only_text/a.txt"_s)}));
    EXPECT_EQ(feedback.state()->message, u"No supported image files found"_s);
    EXPECT_FALSE(page->chosenFile().has_value());

    QDir(dir.path()).mkdir(u"pics"_s);
    // The copy has PNG content under an upper-case TIF name and is still taken, so neither the
    // case of the extension nor the mismatch with the content rules it out.
    QFile::copy(photo, dir.filePath(u"pics/B.TIF"_s));
    // Folders are looked into, in the order they were dropped. The first one holds no image, so
    // the search goes on to the second.
    waitForTask(page->handleDroppedFiles({dir.filePath(u"only_text"_s), dir.filePath(u"pics"_s)}));
    EXPECT_EQ(page->chosenFile(), dir.filePath(u"pics/B.TIF"_s));
    EXPECT_EQ(page->imageName(), u"B.TIF"_s);
    QCoreApplication::processEvents();
}

TEST_F(ImageOcrPageTest, ExportsNeverOverwriteAndFollowTheLocation)
{
    auto page = open();
    waitForTask(page->selectFile(photo));
    image::OCRRecognizeResponse reply = answer("你好");
    auto* line = reply.add_lines();
    line->set_text("你好");
    line->set_confidence(0.9);
    ocr.recognize.pushSuccess(reply);
    recognizeToEnd(*page);

    page->setOutputFormat(u"json"_s);
    // Two exports in a row: the first takes photo_ocr.json, the second finds that name in use and
    // takes photo_ocr_1.json. The image beside them is left alone.
    waitForTask(page->exportText());
    waitForTask(page->exportText());
    EXPECT_EQ(files(dir.path()), (QStringList{u"photo.png"_s, u"photo_ocr.json"_s, u"photo_ocr_1.json"_s}));
    QFile json(dir.filePath(u"photo_ocr.json"_s));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    EXPECT_TRUE(json.readAll().startsWith("{\n  \"text\": \"你好\",\n  \"totalChars\": 2,\n  \"confidence\": 0.95,"));
    EXPECT_EQ(feedback.state()->message, u"Exported to: "_s + dir.filePath(u"photo_ocr_1.json"_s));
    // The location "same" stores the image's folder as the custom one.
    EXPECT_EQ(page->state().customOutputDir, dir.path());

    page->setOutputFormat(u"text"_s);
    page->setExportLocation(u"custom"_s);
    const QString custom = dir.filePath(u"custom"_s);
    QDir(dir.path()).mkdir(u"custom"_s);
    picker->folders.append(custom);
    waitForTask(page->exportText());
    waitForTask(page->exportText());  // the picker asks again; cancelled, the folder stays
    EXPECT_EQ(picker->folderQuestions, 2);
    // Free names are looked for in the target folder alone, so the numbering starts afresh in the
    // new folder.
    EXPECT_EQ(files(custom), (QStringList{u"photo_ocr.txt"_s, u"photo_ocr_1.txt"_s}));
    QFile text(QDir(custom).filePath(u"photo_ocr.txt"_s));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(text.readAll()), u"你好"_s);

    // Without a result to draw on, JSON holds just the text and its length, 2 for "ab", and leaves
    // out confidence and the other details. Plain text passes through unchanged, final line break
    // included.
    const std::tuple<const char*, const char*, const char*> contents[] = {
        {"text", "a\n", "a\n"},
        {"json", "ab", "{\n  \"text\": \"ab\",\n  \"totalChars\": 2\n}"},
    };
    for (const auto& [format, input, output] : contents) {
        EXPECT_EQ(formatImageOcrExportContent(QString::fromLatin1(format), QString::fromLatin1(input), std::nullopt), QString::fromLatin1(output));
    }
    // With "same", the image's own folder wins over a custom folder that is passed along. With
    // "custom" and no folder chosen, the answer is an empty string and not the image's folder.
    EXPECT_EQ(imageOcrOutputDirectory(u"/c"_s, u"/x/y/p.png"_s, u"same"_s), u"/x/y"_s);
    EXPECT_EQ(imageOcrOutputDirectory({}, u"/x/y/p.png"_s, u"custom"_s), QString());
    // Lines of nothing but spaces or line ends do not count, so a text made of them has 0 lines.
    EXPECT_EQ(countImageOcrLines(u"  \n \r\n"_s), 0);
    QCoreApplication::processEvents();
}

// An export that cannot be written says why in the language of the app, not in the words the
// file service wrote for the log.
TEST_F(ImageOcrPageTest, AFailedExportIsNamedInTheLanguageOfTheApp)
{
    auto page = open();
    waitForTask(page->selectFile(photo));
    ocr.recognize.pushSuccess(answer("hello"));
    recognizeToEnd(*page);
    page->setExportLocation(u"custom"_s);
    // The parent of this path is the photo, a regular file, so creating the folder fails whatever
    // rights the test runs with.
    picker->folders.append(photo + u"/under_a_file"_s);  // a folder that cannot be made
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    waitForTask(page->exportText());
    // Stops here if there is no message, since the next lines dereference it.
    ASSERT_TRUE(feedback.state());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
    EXPECT_EQ(feedback.state()->message, u"Export failed: The output folder cannot be created"_s);
}

TEST_F(ImageOcrPageTest, ThePanelsStandSideBySideFromTheMediumWidth)
{
    auto page = open();
    // Shown, so that a resize reaches the page as an event whenever the image's load ends.
    page->show();
    page->resize(1200, 800);
    waitForTask(page->selectFile(photo));
    auto* image = page->findChild<QWidget*>(u"image_ocr_image_panel"_s);
    auto* result = page->findChild<QWidget*>(u"image_ocr_result_panel"_s);
    ASSERT_TRUE(image && result);
    // In the wide layout the image panel has no height limit of its own, and that is how the test
    // tells the two layouts apart.
    EXPECT_EQ(image->maximumHeight(), QWIDGETSIZE_MAX);  // stretched beside the result
    page->resize(700, 800);
    // The compact layout follows the resize event, which a loaded machine may deliver after
    // more than one turn of the loop.
    ASSERT_TRUE(test::pumpUntil([&] {
        // The panel is looked up anew on each turn, since a pointer from before the resize need
        // not be the panel of the new layout. The lambda writes to the outer variable, so the
        // checks below see the panel found last.
        image = page->findChild<QWidget*>(u"image_ocr_image_panel"_s);
        return image && image->maximumHeight() != QWIDGETSIZE_MAX && image->height() == image->maximumHeight();
    }));
    EXPECT_EQ(image->height(), image->maximumHeight());  // a fixed compact height
    // 280 and 494 are the smallest and the largest of the compact heights checked above, so these
    // bounds have to move with them.
    EXPECT_GE(image->maximumHeight(), 280);
    EXPECT_LE(image->maximumHeight(), 494);
    QCoreApplication::processEvents();
}

// The red picture is still being decoded when the blue one is chosen: once both decodings are
// over, only the blue one is shown, whichever came back last.
TEST_F(ImageOcrPageTest, APictureChosenWhileTheOneBeforeIsDecodedIsTheOneShown)
{
    // Counts exact matches only, so pixels blended at an edge do not count. QImage::pixel gives an
    // RGB32 pixel with full alpha, as qRgb does, which is why the shot is converted to that format
    // before counting.
    const auto colourCount = [](const QImage& shot, QRgb colour) {
        int count = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                count += shot.pixel(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    };
    const QString red = dir.filePath(u"red.png"_s);
    const QString blue = dir.filePath(u"blue.png"_s);
    for (const auto& [path, colour] : {std::pair{red, Qt::red}, std::pair{blue, Qt::blue}}) {
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(path, "PNG"));
    }
    auto page = open();
    page->resize(1200, 800);
    page->show();
    waitForTask(page->selectFile(red));
    waitForTask(page->selectFile(blue));
    // Waiting for the pool ends the decoding in the background, and processing events then
    // delivers the results to the page. The rounds are repeated because a delivered event may
    // start more work in the pool.
    for (int round = 0; round < 3; ++round) {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    auto* panel = page->findChild<QWidget*>(u"image_ocr_image_panel"_s);
    ASSERT_NE(panel, nullptr);
    const QImage shot = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The chosen picture has 40 by 20, that is 800 pixels, so more than 100 is a loose bound that
    // leaves room for scaling. For red, a single pixel is too many.
    EXPECT_GT(colourCount(shot, qRgb(0, 0, 255)), 100);
    EXPECT_EQ(colourCount(shot, qRgb(255, 0, 0)), 0);
    QCoreApplication::processEvents();
}

TEST_F(ImageOcrPageTest, OpensFromTheCatalogueIdWithAScope)
{
    // The page needs a scope for its providers. Without one, the factory returns null for this id
    // instead of a page that cannot work.
    EXPECT_EQ(createImageCodeToolPage(u"ocr"_s, feedback, picker, [] {}), nullptr);
    std::unique_ptr<QWidget> built(createImageCodeToolPage(u"ocr"_s, feedback, picker, [] {}, &scope));
    EXPECT_NE(qobject_cast<ImageOCRPage*>(built.get()), nullptr);
    // The page is destroyed before the pending events are handled, so events still queued for it
    // must do no harm.
    built.reset();
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace tolvane::test
