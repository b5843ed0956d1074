// Both barcode pages placed as the app places them, in the light theme.

#include "features/image_tools/presentation/pages/image_barcode/image_barcode_page.h"
#include "features/image_tools/presentation/pages/image_batch_barcode/image_batch_barcode_page.h"

#include "testing/platform_fakes/scripted_picker.h"

#include "testing/coro/run_to_end.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using namespace Qt::StringLiterals;

// Saves a picture of each barcode page at 1280 by 900, and fails the test if a picture cannot be
// saved. The single page is drawn as soon as its type and colours are set, while the batch page
// first completes a run, so its picture shows the outcome.
bool screenshot(QWidget* page, const QSize& size, const QString& name)
{
    ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed.view()->window()->resize(size);
    // The resize leaves layout and paint events pending; they have to run before the frame is
    // saved.
    QCoreApplication::processEvents();
    return saveTestScreenshot(placed.frame(), name);
}

TEST(BarcodeScreenshotsTest, BothPages)
{
    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    auto picker = std::make_shared<ScriptedPicker>();
    auto* single = new ImageBarcodePage(feedback, picker, [] {});
    single->setBarcodeType(u"EAN13"_s);
    single->setColors(QColor(0x21, 0x96, 0xF3), QColor(0xFF, 0xF9, 0xC4));
    EXPECT_TRUE(screenshot(single, QSize(1280, 900), u"barcode_page.png"_s));

    auto* batch = new ImageBatchBarcodePage(feedback, picker, [] {});
    batch->edit([&](BatchBarcodeSettings& s) { s.outputDir = dir.filePath(u"batch"_s); });
    // The last line, thirty times é, lies outside the Code 39 character set, so the run also meets
    // content it cannot encode.
    batch->contentField()->setPlainText(u"PRODUCT001\nPRODUCT002\nSKU_ABC_123\n"_s + QString(30, u'é'));
    batch->edit([](BatchBarcodeSettings& s) { s.barcodeType = u"Code39"_s; });
    ASSERT_TRUE(batch->generateBatchBarcodes());
    // Waiting for the end keeps the busy state out of the picture.
    ASSERT_TRUE(tolvane::testing::runToEnd(batch->toolRun()));
    EXPECT_TRUE(screenshot(batch, QSize(1280, 900), u"barcode_batch.png"_s));
}

}  // namespace
}  // namespace tolvane::test
