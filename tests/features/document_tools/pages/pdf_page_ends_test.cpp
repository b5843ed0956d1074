// How the five one-file PDF pages (split, extract, watermark, to images, Space check) tell the
// end of a run: each end once, in the tables' words, and an outcome card that stays in the
// language in force when the page is drawn again after a switch.

#include "features/document_tools/presentation/pages/full/pdf_space_signature/pdf_space_signature_page.h"
#include "features/document_tools/presentation/pages/full/pdf_to_images/pdf_to_images_page.h"
#include "features/document_tools/presentation/pages/full/pdf_watermark/pdf_watermark_page.h"
#include "features/document_tools/presentation/pages/pdf_extract/pdf_extract_page.h"
#include "features/document_tools/presentation/pages/pdf_split/pdf_split_page.h"
#include "features/document_tools/services/remote/document_advanced_grpc_service.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_document/fake_document_services.h"
#include "testing/fake_document/sample_pdfs.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_node_agent/reply_gate.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/themed_placement/themed_placement.h"
#include "tests/features/document_tools/pages/run_to_end.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/translated_texts.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/retranslate_widgets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace tolvane::test {
namespace {

namespace doc = brivanta::facade::document;
using tolvane::testing::waitForTask;

// Carries the page under test from opening to the end of its run. A test queues dialog answers and
// node replies beforehand, told counts the notifier's changes, and the fake server is shared by
// the cases of a test. placed is declared last and so is destroyed before the service, picker and
// notifier the page was given.
class PdfPageEndsTest : public ::testing::Test {
protected:
    PdfPageEndsTest()
    {
        documents.addTo(server);
        server.start();
        channels.channel = channelTo(server);
        input = writeSamplePdf(dir.filePath("plan.pdf"), 4);
        // The notifier is both sender and context, so the connection ends with it. A count, unlike
        // the last state, also shows an end told twice.
        QObject::connect(&feedback, &NotifierBase::changed, &feedback, [this] { ++told; });
    }
    ~PdfPageEndsTest() override
    {
        // The page goes first, as it was given the service and the notifier. The translation table
        // is set outside the fixture's members, so it has to be taken back or the next test would
        // run with it. Draining the calls comes last, while server and channel still exist.
        placed.reset();
        setEffectiveTranslationTable(nullptr);
        drainCalls(server, channels.channel);
    }
    // Placed as the app places a page, its PDF taken and its thumbnails drawn.
    template <class Page>
    Page* open(Page* page)
    {
        // Replacing placed also drops the placement of an earlier open. The page is given its
        // place and size before it takes a file.
        placed = std::make_unique<ThemedPlacement>(page, theme);
        placed->view()->window()->resize(1280, 900);
        QApplication::processEvents();
        waitForTask(page->selectFile(input));
        EXPECT_EQ(page->chosenFile(), input);
        // Compiles for pages without thumbnails too: the wait is there only if the page type has
        // isLoadingThumbnails. It keeps thumbnail work from running on into the steps of a case.
        if constexpr (requires { page->isLoadingThumbnails(); }) {
            EXPECT_TRUE(pumpUntil([page] { return !page->isLoadingThumbnails(); }));
        }
        QApplication::processEvents();
        return page;
    }
    // Started, then cancelled while the node agent holds the reply back.
    void cancelWhileHeld(OneFileToolPage& page, const std::shared_ptr<ReplyGate>& gate)
    {
        ASSERT_TRUE(page.startRun());
        // The call must be waiting at the gate before the cancel, so that the cancel meets a
        // request already sent.
        ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));
        waitForTask(page.cancelRun());
        runToItsEnd(true, page.run());
        // Opened only after the run has ended, which lets the server finish the held call. The
        // late reply must not turn the cancelled end into another; the case's checks come after
        // this.
        gate->open();
    }
    // A gate that is already closed, so a reply queued with it is held until open is called.
    static std::shared_ptr<ReplyGate> gated()
    {
        auto gate = std::make_shared<ReplyGate>();
        gate->close();
        return gate;
    }
    // Waits for the table to load and puts it in force for texts made from then on; it stays until
    // another call or the destructor replaces it.
    void useTable(brivanta::common::Language language)
    {
        setEffectiveTranslationTable(waitForTask(I18nService::load(language)));
    }

    QTemporaryDir dir;
    QString input;
    FakeDocumentServices documents;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
    DocumentAdvancedGrpcService service{channels};
    AppFeedbackNotifier feedback;
    int told = 0;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    std::unique_ptr<ThemedPlacement> placed;
};

// The call itself succeeds with either value; success false is the node's answer that the work was
// not done, and so a different road to a failed end than a gRPC error status.
doc::AddPDFWatermarkResponse stamped(bool success)
{
    doc::AddPDFWatermarkResponse reply;
    reply.set_success(success);
    return reply;
}

// A failed reply names no files, so a page that reads the list has nothing to show.
doc::PDFToImagesResponse rendered(bool success)
{
    doc::PDFToImagesResponse reply;
    reply.set_success(success);
    if (success) {
        reply.add_output_files("/out/plan_1.png");
    }
    return reply;
}

// Reports success and leaves the other fields at their defaults, which is enough for the page to
// end its run as done.
doc::VerifyPDFSignatureResponse verified()
{
    doc::VerifyPDFSignatureResponse reply;
    reply.set_success(true);
    return reply;
}

// Every end of every page is told once (or, where the page's own part shows it, not at all), in
// the words of the table key named, and the page's own part shows what the end brought.
TEST_F(PdfPageEndsTest, EachEndIsToldOnceInTheTablesWords)
{
    using Phase = ToolRunPhase;
    using Severity = AppFeedbackSeverity;
    struct Case {
        const char* name;
        // Opens the page and brings its run to the end the case is about.
        std::function<OneFileToolPage*()> run;
        Phase end;
        std::optional<Severity> severity;  // none: no feedback
        // Compared only when a severity is given, so the silent cases leave it empty.
        const char* key;
        std::function<bool(OneFileToolPage*)> shows;  // what the page's own part shows after it
    };
    // Unchecked casts: a case's shows gets the page made by the same case's run, so the class is
    // known.
    const auto split = [](OneFileToolPage* page) { return static_cast<PDFSplitPage*>(page); };
    const auto extract = [](OneFileToolPage* page) { return static_cast<PDFExtractPage*>(page); };
    const auto verify = [](OneFileToolPage* page) { return static_cast<PdfSpaceSignatureVerifyPage*>(page); };
    const auto watermark = [](OneFileToolPage* page) { return static_cast<PdfWatermarkPage*>(page); };
    const auto images = [](OneFileToolPage* page) { return static_cast<PdfToImagesPage*>(page); };
    // The functions run one case at a time in the loop below, so dialog answers and replies are
    // queued just before the run that uses them. Picker and service are shared: an answer left
    // unused would be there for a later case, and the cases that end with a closed dialog rely on
    // there being none.
    const Case cases[] = {
        {"split done",
         [&] {
             auto* page = open(new PDFSplitPage(feedback, picker, [] {}));
             picker->folders.append(dir.filePath("parts"));
             // Reset after the page is open and its file taken, so that just the run's own
             // feedback is counted.
             told = 0;
             runToItsEnd(page->startRun(), page->run());
             return page;
         },
         Phase::done, Severity::success, "document_tools.split_complete",
         [&](OneFileToolPage* page) { return split(page)->result() && split(page)->result()->success; }},
        {"split failed",
         [&] {
             auto* page = open(new PDFSplitPage(feedback, picker, [] {}));
             page->setSplitMode(SplitMode::byRange);
             // Not a page range, so the split fails. The folder is answered all the same, as a
             // closed dialog would end the run as cancelled instead.
             page->setRangeText(QStringLiteral("x"));
             picker->folders.append(dir.filePath("parts"));
             told = 0;
             runToItsEnd(page->startRun(), page->run());
             return page;
         },
         Phase::failed, Severity::error, "document_tools.split_failed_with_error",
         [&](OneFileToolPage* page) { return split(page)->result() && !split(page)->result()->success; }},
        {"split cancelled",
         [&] {
             auto* page = open(new PDFSplitPage(feedback, picker, [] {}));
             told = 0;
             runToItsEnd(page->startRun(), page->run());  // the folder dialog is closed
             return page;
         },
         Phase::cancelled, std::nullopt, "", [&](OneFileToolPage* page) { return !split(page)->result(); }},
        {"extract done",
         [&] {
             auto* page = open(new PDFExtractPage(feedback, picker, [] {}));
             page->setRangeText(QStringLiteral("1-2"));
             picker->saves.append(dir.filePath("pages.pdf"));
             told = 0;
             runToItsEnd(page->startRun(), page->run());
             return page;
         },
         Phase::done, Severity::success, "document_tools.extract_complete",
         [&](OneFileToolPage* page) { return extract(page)->result() && extract(page)->result()->success; }},
        {"extract failed",
         [&] {
             auto* page = open(new PDFExtractPage(feedback, picker, [] {}));
             page->setRangeText(QStringLiteral("1-2"));
             picker->saves.append(dir.filePath("pages.pdf"));
             // The page has already accepted the file, so the failure comes up only in the run;
             // the loop writes the file anew for the next case.
             QFile::remove(input);  // gone since it was taken
             told = 0;
             runToItsEnd(page->startRun(), page->run());
             return page;
         },
         Phase::failed, Severity::error, "document_tools.extract_failed_with_error",
         [&](OneFileToolPage* page) { return extract(page)->result() && !extract(page)->result()->success; }},
        {"extract cancelled",
         [&] {
             auto* page = open(new PDFExtractPage(feedback, picker, [] {}));
             page->setRangeText(QStringLiteral("1-2"));
             told = 0;
             runToItsEnd(page->startRun(), page->run());  // the save dialog is closed
             return page;
         },
         Phase::cancelled, std::nullopt, "", [&](OneFileToolPage* page) { return !extract(page)->result(); }},
        {"watermark done",
         [&] {
             auto* page = open(new PdfWatermarkPage(feedback, picker, [] {}, &service));
             documents.pdf.addPDFWatermark.pushSuccess(stamped(true));
             told = 0;
             runToItsEnd(page->startRun(), page->run());
             return page;
         },
         Phase::done, Severity::success, "document_tools.watermark_success",
         [&](OneFileToolPage* page) { return watermark(page)->resultPath().has_value(); }},
        {"watermark failed",
         [&] {
             auto* page = open(new PdfWatermarkPage(feedback, picker, [] {}, &service));
             documents.pdf.addPDFWatermark.pushSuccess(stamped(false));
             told = 0;
             runToItsEnd(page->startRun(), page->run());
             return page;
         },
         Phase::failed, Severity::error, "document_tools.watermark_failed",
         [&](OneFileToolPage* page) { return !watermark(page)->resultPath(); }},
        {"watermark cancelled",
         [&] {
             auto* page = open(new PdfWatermarkPage(feedback, picker, [] {}, &service));
             const auto gate = gated();
             // The held reply is a success: if the cancel were ignored, the run would end as done
             // with a result path and the case would fail.
             documents.pdf.addPDFWatermark.push(UnaryReply<doc::AddPDFWatermarkResponse>::success(stamped(true), gate));
             told = 0;
             cancelWhileHeld(*page, gate);
             return page;
         },
         Phase::cancelled, std::nullopt, "", [&](OneFileToolPage* page) { return !watermark(page)->resultPath(); }},
        {"to images done",
         [&] {
             auto* page = open(new PdfToImagesPage(feedback, picker, [] {}, &service));
             documents.pdf.pdfToImages.pushSuccess(rendered(true));
             told = 0;
             runToItsEnd(page->startRun(), page->run());
             return page;
         },
         Phase::done, Severity::success, "document_tools.pdf_to_images_success",
         [&](OneFileToolPage* page) { return images(page)->outputFiles() == QStringList{"/out/plan_1.png"}; }},
        {"to images failed",
         [&] {
             auto* page = open(new PdfToImagesPage(feedback, picker, [] {}, &service));
             documents.pdf.pdfToImages.pushSuccess(rendered(false));
             told = 0;
             runToItsEnd(page->startRun(), page->run());
             return page;
         },
         Phase::failed, Severity::error, "document_tools.pdf_to_images_failed",
         [&](OneFileToolPage* page) { return images(page)->outputFiles().isEmpty(); }},
        {"to images cancelled",
         [&] {
             auto* page = open(new PdfToImagesPage(feedback, picker, [] {}, &service));
             const auto gate = gated();
             documents.pdf.pdfToImages.push(UnaryReply<doc::PDFToImagesResponse>::success(rendered(true), gate));
             told = 0;
             cancelWhileHeld(*page, gate);
             return page;
         },
         Phase::cancelled, std::nullopt, "", [&](OneFileToolPage* page) { return images(page)->outputFiles().isEmpty(); }},
        {"space check done",
         [&] {
             auto* page = open(new PdfSpaceSignatureVerifyPage(feedback, picker, nullptr, [] {}, &service));
             // The outcome of the check is shown on the page itself, so done and failed alike
             // leave the notifier untouched, and the response or error text is looked at instead.
             documents.pdf.verifyPDFSignature.pushSuccess(verified());
             told = 0;
             runToItsEnd(page->startRun(), page->run());
             return page;
         },
         Phase::done, std::nullopt, "",
         [&](OneFileToolPage* page) { return verify(page)->lastResponse() && !verify(page)->errorText(); }},
        {"space check failed",
         [&] {
             auto* page = open(new PdfSpaceSignatureVerifyPage(feedback, picker, nullptr, [] {}, &service));
             // Fails at the gRPC level, so there is no response at all and the page has just its
             // error text.
             documents.pdf.verifyPDFSignature.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "secret"));
             told = 0;
             runToItsEnd(page->startRun(), page->run());
             return page;
         },
         Phase::failed, std::nullopt, "",
         [&](OneFileToolPage* page) { return !verify(page)->lastResponse() && verify(page)->errorText(); }},
        {"space check cancelled",
         [&] {
             auto* page = open(new PdfSpaceSignatureVerifyPage(feedback, picker, nullptr, [] {}, &service));
             const auto gate = gated();
             documents.pdf.verifyPDFSignature.push(UnaryReply<doc::VerifyPDFSignatureResponse>::success(verified(), gate));
             told = 0;
             cancelWhileHeld(*page, gate);
             return page;
         },
         Phase::cancelled, std::nullopt, "",
         [&](OneFileToolPage* page) { return !verify(page)->lastResponse() && !verify(page)->errorText(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneFileToolPage* page = c.run();
        // Lets queued signals arrive before told is read, or a second notice could come in unseen.
        QApplication::processEvents();
        EXPECT_EQ(page->run().status().phase, c.end);
        EXPECT_EQ(told, c.severity ? 1 : 0);
        if (c.severity) {
            ASSERT_TRUE(feedback.state().has_value());
            EXPECT_EQ(feedback.state()->severity, *c.severity);
            // Compares the table key behind the message and not its wording, so the check does not
            // depend on the table in force.
            EXPECT_TRUE(TranslatedTexts::keysOf(feedback.state()->message).contains(QString::fromUtf8(c.key)))
                << feedback.state()->message.toStdString();
        }
        EXPECT_TRUE(c.shows(page));
        // Takes the page down before the file is rewritten; the failed extraction deletes plan.pdf
        // and the next open needs it.
        placed.reset();
        input = writeSamplePdf(dir.filePath("plan.pdf"), 4);
    }
}

// The texts of `part` (its labels, plain and elided), each as "name -> text".
QStringList textsOf(const QWidget* part)
{
    // findChildren goes down through nested widgets. Empty labels are skipped, so an empty list
    // means a part without words, and the object name in front tells which label a failure is
    // about.
    QStringList texts;
    for (const QLabel* label : part->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            texts << label->objectName() + QStringLiteral(" -> ") + label->text();
        }
    }
    for (const ElidedLabel* label : part->findChildren<ElidedLabel*>()) {
        if (!label->text().isEmpty()) {
            texts << label->objectName() + QStringLiteral(" -> ") + label->text();
        }
    }
    return texts;
}

// An outcome shown before a switch of language was worded again in the old language when the
// page was next drawn (a page marked, a mode chosen, another space), as its words were kept from
// the end. Worded as they are shown, they stay in the language in force.
TEST_F(PdfPageEndsTest, AnOutcomeDrawnAgainAfterALanguageSwitchIsInTheNewLanguage)
{
    struct Case {
        const char* name;
        std::function<OneFileToolPage*()> run;  // with the Chinese table
        const char* card;                         // the outcome's part
    };
    // Ends that leave something on the page to word; a cancelled run shows no result and so has no
    // case here.
    const Case cases[] = {
        {"split done",
         [&] {
             auto* page = open(new PDFSplitPage(feedback, picker, [] {}));
             picker->folders.append(dir.filePath("parts"));
             runToItsEnd(page->startRun(), page->run());
             return page;
         },
         "pdf_split_result_card"},
        {"split failed",
         [&] {
             auto* page = open(new PDFSplitPage(feedback, picker, [] {}));
             page->setSplitMode(SplitMode::byRange);
             page->setRangeText(QStringLiteral("x"));
             picker->folders.append(dir.filePath("parts"));
             runToItsEnd(page->startRun(), page->run());
             return page;
         },
         "pdf_split_result_card"},
        {"extract done",
         [&] {
             auto* page = open(new PDFExtractPage(feedback, picker, [] {}));
             page->setRangeText(QStringLiteral("1-2"));
             picker->saves.append(dir.filePath("pages.pdf"));
             runToItsEnd(page->startRun(), page->run());
             return page;
         },
         "pdf_extract_result_card"},
        {"extract refused for its range",
         [&] {
             auto* page = open(new PDFExtractPage(feedback, picker, [] {}));
             // Pages count from 1, so 0-3 reaches outside the document and the run ends with a
             // refusal on the card. No save answer is queued, so no file is behind it.
             page->setRangeText(QStringLiteral("0-3"));
             runToItsEnd(page->startRun(), page->run());
             return page;
         },
         "pdf_extract_result_card"},
        {"space check failed",
         [&] {
             auto* page = open(new PdfSpaceSignatureVerifyPage(feedback, picker, nullptr, [] {}, &service));
             documents.pdf.verifyPDFSignature.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "secret"));
             runToItsEnd(page->startRun(), page->run());
             return page;
         },
         "pdf_space_status_panel"},
    };
    // CJK punctuation, the common ideographs and the full-width forms. The punctuation matters: a
    // line with English words but a full-width colon, U+FF1A, still counts as left in Chinese.
    const QRegularExpression chinese(QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In force before the page is made, so the outcome is first worded in Chinese.
        useTable(brivanta::common::LANGUAGE_ZH_CN);
        OneFileToolPage* page = c.run();
        QApplication::processEvents();
        const auto* before = page->findChild<QWidget*>(QString::fromUtf8(c.card));
        ASSERT_NE(before, nullptr);
        // Proves the starting point: had the card never been Chinese, the check after the switch
        // would pass without showing a thing.
        EXPECT_TRUE(textsOf(before).join(QString()).contains(chinese)) << textsOf(before).join(QLatin1Char('\n')).toStdString();

        // As the app switches: the table, then the texts on screen set again in place.
        useTable(brivanta::common::LANGUAGE_EN_US);
        retranslateWidgets(QApplication::allWidgets());
        // Draws the page again, which is the step that could bring back words kept from the end of
        // the run; retranslating the labels alone would not show that.
        page->refresh();
        QApplication::processEvents();
        // Found afresh, since a redraw may have replaced the card and left the first pointer
        // dangling.
        const auto* after = page->findChild<QWidget*>(QString::fromUtf8(c.card));
        ASSERT_NE(after, nullptr);
        const QStringList texts = textsOf(after);
        // Without this an empty card would pass, as the loop below would have nothing to check.
        EXPECT_FALSE(texts.isEmpty());
        for (const QString& text : texts) {
            EXPECT_FALSE(text.contains(chinese)) << text.toStdString();
        }
        // The page goes before its table is taken away; the next case loads the Chinese one again.
        placed.reset();
        setEffectiveTranslationTable(nullptr);
    }
}

}  // namespace
}  // namespace tolvane::test
