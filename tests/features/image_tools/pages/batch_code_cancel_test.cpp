// The batch code pages offer a cancel in their progress box while a run goes: pressed as the first
// line ends, it stops the run before the line after next at the latest, the box leaves its cancel,
// and the page may start again.

#include "features/image_tools/presentation/pages/image_batch_barcode/image_batch_barcode_page.h"
#include "features/image_tools/presentation/pages/image_batch_qrcode/image_batch_qrcode_page.h"

#include "testing/coro/run_to_end.h"
#include "testing/platform_fakes/scripted_picker.h"

#include "core/feedback/app_feedback_notifier.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using tolvane::testing::runToEnd;

// A page given its lines and folder, its run, its counts and its key prefix.
struct Opened {
    std::unique_ptr<QWidget> page;
    const ToolRunBase* run = nullptr;
    std::function<const ToolBatchTally*()> counts;
    std::function<bool()> start;
    QString keyPrefix;
};

// Calls `onUpdate` at each update of `page`.
template <class Page>
Opened opened(std::unique_ptr<Page> page, std::function<bool(Page&)> start, QString keyPrefix, std::function<void()> onUpdate)
{
    Page* shown = page.get();
    QObject::connect(shown, &Page::updated, shown, onUpdate);
    return {std::move(page), &shown->toolRun(), [shown] { return shown->run(); }, [shown, start] { return start(*shown); },
            std::move(keyPrefix)};
}

struct Given {
    AppFeedbackNotifier& feedback;
    std::shared_ptr<FilePicker> picker;
    QString folder;
    QString lines;
    std::function<void()> onUpdate;
};

TEST(BatchCodePages, TheProgressCancelStopsTheRunBeforeItsNextLine)
{
    struct Row {
        const char* name;
        std::function<Opened(const Given&)> open;
    };
    const Row rows[] = {
        {"batch QR codes",
         [](const Given& g) {
             auto page = std::make_unique<ImageBatchQrcodePage>(g.feedback, g.picker, [] {});
             page->edit([&](BatchQrcodeSettings& s) { s.outputDir = g.folder; });
             page->contentField()->setPlainText(g.lines);
             return opened<ImageBatchQrcodePage>(std::move(page), [](ImageBatchQrcodePage& p) { return p.generateBatchQRCodes(); },
                                                 QStringLiteral("batch_qrcode"), g.onUpdate);
         }},
        {"batch barcodes",
         [](const Given& g) {
             auto page = std::make_unique<ImageBatchBarcodePage>(g.feedback, g.picker, [] {});
             page->edit([&](BatchBarcodeSettings& s) { s.outputDir = g.folder; });
             page->contentField()->setPlainText(g.lines);
             return opened<ImageBatchBarcodePage>(std::move(page), [](ImageBatchBarcodePage& p) { return p.generateBatchBarcodes(); },
                                                  QStringLiteral("batch_barcode"), g.onUpdate);
         }},
    };
    constexpr int kLines = 30;
    QStringList lines;
    for (int i = 0; i < kLines; ++i) {
        lines.append(QStringLiteral("ITEM-%1").arg(i));
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        AppFeedbackNotifier feedback;
        QPushButton* cancel = nullptr;
        bool pressed = false;
        bool cancelShown = false;
        Opened page;
        // Pressed as the counts first tell a line ended, while the run goes on to the next.
        const auto pressOnFirstLine = [&] {
            if (cancel && !pressed && page.counts() && page.counts()->processedCount >= 1) {
                pressed = true;
                cancelShown = cancel->isVisibleTo(page.page.get());
                cancel->click();
            }
        };
        page = row.open({feedback, std::make_shared<test::ScriptedPicker>(), dir.filePath(QStringLiteral("out")), lines.join(u'\n'),
                         pressOnFirstLine});
        cancel = page.page->findChild<QPushButton*>(page.keyPrefix + QStringLiteral("_progress_cancel"));
        ASSERT_NE(cancel, nullptr);

        ASSERT_TRUE(page.start());
        ASSERT_TRUE(runToEnd(*page.run));

        EXPECT_TRUE(pressed);
        EXPECT_TRUE(cancelShown);
        EXPECT_EQ(page.run->status().phase, ToolRunPhase::cancelled);
        EXPECT_LE(QDir(dir.filePath(QStringLiteral("out"))).entryList(QDir::Files).size(), 2);
        EXPECT_FALSE(cancel->isVisibleTo(page.page.get()));
        EXPECT_TRUE(page.run->status().canStart());
    }
}

}  // namespace
}  // namespace tolvane
