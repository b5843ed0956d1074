// The image pages that lay themselves out over their run (the code saves, the batch pages) each
// tell a run's end once, from the run's own end hook, and only once the run is over: a page that
// also drew its end from a listener of its own would tell it twice, or before the state shows it.

#include "features/image_tools/presentation/pages/image_barcode/image_barcode_page.h"
#include "features/image_tools/presentation/pages/image_batch_barcode/image_batch_barcode_page.h"
#include "features/image_tools/presentation/pages/image_batch_qrcode/image_batch_qrcode_page.h"
#include "features/image_tools/presentation/pages/image_batch_watermark/image_batch_watermark_page.h"
#include "features/image_tools/presentation/pages/image_qrcode/qrcode_generate_tab.h"
#include "features/image_tools/presentation/pages/local_tools/compress/image_compress_page.h"
#include "features/image_tools/presentation/pages/local_tools/metadata/image_metadata_remove_page.h"

#include "image_files.h"
#include "testing/coro/run_to_end.h"
#include "testing/coro/wait_for_task.h"
#include "testing/platform_fakes/scripted_picker.h"

#include "core/feedback/app_feedback_notifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QThreadPool>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::writeImage;
using tolvane::testing::runToEnd;
using tolvane::testing::waitForTask;

// What a row needs to build its page. The notifier is held by reference and has to outlive the
// page made from it.
struct Ready {
    AppFeedbackNotifier& feedback;
    std::shared_ptr<test::ScriptedPicker> picker;
    QString folder;  // holds one picture, a.jpg, and takes what the runs write
};

// A page readied for a run that ends done, its run, and its start.
struct Opened {
    // Owns the page; the run pointer and the start function both refer to it and are valid only
    // while it lives.
    std::unique_ptr<QWidget> page;
    const ToolRunBase* run = nullptr;
    std::function<bool()> start;
};

// Erases the page's type so that one loop can drive them all. The run is a part of the page on the
// heap, so its reference stays good when the unique_ptr is moved.
template <class Page>
Opened opened(std::unique_ptr<Page> page, const ToolRunBase& run, std::function<bool(Page&)> start)
{
    // Taken before the move below, which leaves the parameter empty; the start function keeps this
    // raw pointer.
    Page* shown = page.get();
    return {std::move(page), &run, [shown, start] { return start(*shown); }};
}

TEST(ImageRunEnds, EachPageTellsARunsEndOnceAndOnlyOnceItIsOver)
{
    // The page is built inside the loop, by a function, so each row gets a fresh folder, notifier
    // and picker.
    struct Row {
        const char* name;
        std::function<Opened(Ready&)> open;
    };
    const Row rows[] = {
        {"barcode save",
         [](Ready& r) {
             auto page = std::make_unique<ImageBarcodePage>(r.feedback, r.picker, [] {});
             page->setOutputDir(r.folder);
             // Read into a local first. Written inside the call below, page->run() could be
             // evaluated after page had been moved from, as the order of arguments is not fixed.
             const ToolRunBase& run = page->run();
             return opened<ImageBarcodePage>(std::move(page), run, [](ImageBarcodePage& p) { return p.saveBarcode(); });
         }},
        {"QR code save, its folder asked",
         [](Ready& r) {
             // The folder is queued before the save starts, since this tab is given no output
             // folder and asks the picker for one.
             r.picker->folders.append(r.folder);
             auto tab = std::make_unique<QrGenerateTab>(r.feedback, r.picker);
             const ToolRunBase& run = tab->run();
             return opened<QrGenerateTab>(std::move(tab), run, [](QrGenerateTab& t) { return t.saveQRCode(); });
         }},
        {"batch QR codes",
         [](Ready& r) {
             auto page = std::make_unique<ImageBatchQrcodePage>(r.feedback, r.picker, [] {});
             // The output goes to a subfolder that the test does not create, apart from the
             // picture in the folder itself.
             page->edit([&r](BatchQrcodeSettings& s) { s.outputDir = QDir(r.folder).filePath(QStringLiteral("qr")); });
             // Two lines make two codes, so a page that told each item instead of the run would be
             // counted twice.
             page->contentField()->setPlainText(QStringLiteral("one\ntwo"));
             const ToolRunBase& run = page->toolRun();
             return opened<ImageBatchQrcodePage>(std::move(page), run, [](ImageBatchQrcodePage& p) { return p.generateBatchQRCodes(); });
         }},
        {"batch barcodes",
         [](Ready& r) {
             auto page = std::make_unique<ImageBatchBarcodePage>(r.feedback, r.picker, [] {});
             page->edit([&r](BatchBarcodeSettings& s) { s.outputDir = QDir(r.folder).filePath(QStringLiteral("bars")); });
             // As with the QR codes, two items in one run must still give a single message.
             page->contentField()->setPlainText(QStringLiteral("one\ntwo"));
             const ToolRunBase& run = page->toolRun();
             return opened<ImageBatchBarcodePage>(std::move(page), run, [](ImageBatchBarcodePage& p) { return p.generateBatchBarcodes(); });
         }},
        {"compress",
         [](Ready& r) {
             auto page = std::make_unique<ImageCompressPage>(r.feedback, r.picker, [] {});
             // The file has to be taken in before the start, or the run would have nothing to work
             // on.
             waitForTask(page->handleDroppedFiles({QDir(r.folder).filePath(QStringLiteral("a.jpg"))}));
             const ToolRunBase& run = page->run();
             return opened<ImageCompressPage>(std::move(page), run, [](ImageCompressPage& p) { return p.startCompress(); });
         }},
        {"metadata removal",
         [](Ready& r) {
             auto page = std::make_unique<ImageMetadataRemovePage>(r.feedback, r.picker, [] {});
             // Waits until the file is added, so that the start below finds it.
             waitForTask(page->addFile(QDir(r.folder).filePath(QStringLiteral("a.jpg"))));
             const ToolRunBase& run = page->run();
             return opened<ImageMetadataRemovePage>(std::move(page), run, [](ImageMetadataRemovePage& p) { return p.processFiles(); });
         }},
        {"batch watermark",
         [](Ready& r) {
             auto page = std::make_unique<ImageBatchWatermarkPage>(r.feedback, r.picker, [] {});
             waitForTask(page->addFiles({QDir(r.folder).filePath(QStringLiteral("a.jpg"))}));
             const ToolRunBase& run = page->run();
             return opened<ImageBatchWatermarkPage>(std::move(page), run, [](ImageBatchWatermarkPage& p) { return p.startBatchWatermark(); });
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new folder per row keeps the files written by one run from reaching the next.
        QTemporaryDir dir;
        writeImage(dir.filePath(QStringLiteral("a.jpg")), 64, 48);
        AppFeedbackNotifier feedback;
        Ready ready{feedback, std::make_shared<test::ScriptedPicker>(), dir.path()};
        // Declared after the notifier and the picker, so the page is destroyed before both.
        Opened page = row.open(ready);
        int told = 0;
        int toldBeforeTheEnd = 0;
        // Connected only once the page is ready, so anything told while it was being set up is not
        // counted. The handler runs inside the emit, on the same thread, so the status it reads is
        // the one in force at the moment of telling: a message sent while the run is still going
        // raises both counters.
        QObject::connect(&feedback, &NotifierBase::changed, &feedback, [&] {
            ++told;
            toldBeforeTheEnd += page.run->status().isOver() ? 0 : 1;
        });

        // A start that is refused would leave no run to wait for, so the row stops here.
        ASSERT_TRUE(page.start());
        ASSERT_TRUE(runToEnd(*page.run));
        // Whatever the end left behind (a worker's answer, a posted call) is delivered too.
        QThreadPool::globalInstance()->waitForDone();
        // The second pass picks up calls that handlers of the first may have queued. A second
        // telling would show up here, after the run itself is over.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        // Being over is not enough, as a run can also end in other ways; only a finished one
        // should report success.
        EXPECT_EQ(page.run->status().phase, ToolRunPhase::done);
        EXPECT_EQ(told, 1);
        EXPECT_EQ(toldBeforeTheEnd, 0);
        // The state is optional and is read on the next line, so an empty one has to stop the
        // test.
        ASSERT_TRUE(feedback.state().has_value());
        EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::success) << feedback.state()->message.toStdString();
    }
}

}  // namespace
}  // namespace tolvane
