// Both tabs placed as the app places them, in the light theme.

#include "tests/features/image_tools/qrcode_page/qrcode_page_fixture.h"

#include "features/image_tools/presentation/pages/image_batch_qrcode/image_batch_qrcode_page.h"
#include "features/image_tools/presentation/pages/image_qrcode/qrcode_decode_tab.h"
#include "features/image_tools/presentation/pages/image_qrcode/qrcode_generate_tab.h"

#include "testing/coro/run_to_end.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/theme/app_theme.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

namespace tolvane::test {
namespace {

using namespace Qt::StringLiterals;

// Saves pictures of the QR pages by placing each in the light theme, resizing its window, running
// the pending events and storing the frame. The test first brings a page to the state worth
// showing, with its colours set, a code decoded or a batch finished, because the helper takes
// whatever the page shows at that moment. A picture that fails to save marks only its own check,
// while an unfinished decode or batch stops the test.
bool screenshot(QWidget* page, const QSize& size, const QString& name)
{
    ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed.view()->window()->resize(size);
    // A resize reaches the layout through events; without this pass the frame could be saved
    // before its widgets have moved.
    QCoreApplication::processEvents();
    return saveTestScreenshot(placed.frame(), name);
}

TEST_F(QrcodePageTest, Screenshots)
{
    auto* generate = new ImageQRCodePage(0, feedback, picker, opener, [] {});
    generate->generateTab()->setColors(QColor(0x21, 0x96, 0xF3), QColor(0xFF, 0xF9, 0xC4));
    EXPECT_TRUE(screenshot(generate, QSize(1280, 860), u"qrcode_generate.png"_s));

    auto* decode = new ImageQRCodePage(1, feedback, picker, opener, [] {});
    decode->decodeTab()->decodeImageFile(writeCode(u"shot.png"_s, u"https://www.tolvane.test/qr"_s));
    ASSERT_TRUE(tolvane::testing::runToEnd(decode->decodeTab()->decoding()));
    EXPECT_TRUE(screenshot(decode, QSize(1280, 760), u"qrcode_decode.png"_s));

    auto* batch = new ImageBatchQrcodePage(feedback, picker, [] {});
    batch->edit([&](BatchQrcodeSettings& s) { s.outputDir = dir.filePath(u"batch"_s); });
    // A QR code holds at most 2953 bytes, so the 3000 characters of the third line fit in none.
    batch->contentField()->setPlainText(u"https://www.tolvane.test\n联系电话: 123456789\n"_s + QString(3000, u'z'));
    ASSERT_TRUE(batch->generateBatchQRCodes());
    ASSERT_TRUE(tolvane::testing::runToEnd(batch->toolRun()));
    EXPECT_TRUE(screenshot(batch, QSize(1280, 760), u"qrcode_batch.png"_s));
}

}  // namespace
}  // namespace tolvane::test
