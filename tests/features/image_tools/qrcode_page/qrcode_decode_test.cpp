// The decode tab: drops and folder search, the result shown and its trimming, links that open
// (web addresses only), copying, and a decode that ends after the image was changed.

#include "tests/features/image_tools/qrcode_page/qrcode_page_fixture.h"

#include "features/image_tools/presentation/pages/image_qrcode/qrcode_decode_tab.h"

#include "testing/coro/run_to_end.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/sliver_pictures/sliver_pictures.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QThreadPool>

namespace tolvane::test {
namespace {

using namespace Qt::StringLiterals;
using tolvane::testing::runToEnd;
using tolvane::testing::waitForTask;

// Lets every decode the test started finish its work and come back, also those whose result is
// no longer wanted.
void settleWorkers()
{
    // waitForDone covers the pool threads only; what a worker hands back to this thread is
    // delivered by processEvents. Handling that may start new pool work, so the pair is repeated.
    // Three rounds are a fixed bound, not a check that nothing is left.
    for (int round = 0; round < 3; ++round) {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
}

TEST_F(QrcodePageTest, DropsDecodeTheFirstSupportedImageFoldersIncluded)
{
    auto page = open(1);
    QrDecodeTab& tab = *page->decodeTab();
    const QString folder = path(u"drop"_s);
    // Makes both levels at once. writeCode saves into this folder below and creates none itself,
    // so the folder has to exist first.
    ASSERT_TRUE(QDir().mkpath(folder + u"/inner"_s));
    QFile note(folder + u"/note.txt"_s);
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("not an image");
    note.close();
    // The name and the text carry two checks: the extension in capitals must still count as an
    // image, and the blanks and line breaks around the text must be gone from the decoded content.
    const QString upper = writeCode(u"drop/inner/CODE.PNG"_s, u"\n  from the folder \n"_s);
    // The path that does not exist comes first and note.txt lies in the folder above the image, so
    // both have to be passed over before the picture one level down is found. The decode is waited
    // for separately, through decoding().
    waitForTask(tab.handleDroppedFilesForDecode({path(u"missing.png"_s), folder}));
    ASSERT_TRUE(runToEnd(tab.decoding()));
    EXPECT_EQ(tab.selectedImagePath(), upper);
    EXPECT_EQ(tab.decodedContent(), u"from the folder"_s);
    EXPECT_EQ(feedback.state()->message, u"二维码识别完成"_s);

    const QString first = writeCode(u"first.jpg.png"_s, u"first"_s);
    const QString second = writeCode(u"second.png"_s, u"second"_s);
    // Both files hold a readable code, so getting "first" shows that the order of the drop
    // decides.
    waitForTask(tab.handleDroppedFilesForDecode({first, second}));
    ASSERT_TRUE(runToEnd(tab.decoding()));
    EXPECT_EQ(tab.decodedContent(), u"first"_s);

    QImage gif(40, 40, QImage::Format_RGB32);
    gif.fill(Qt::white);
    // Where Qt has no GIF writer, save returns false and the second half creates an empty file of
    // that name. Either way the file is there, so it is turned down for its type and not for being
    // absent.
    ASSERT_TRUE(gif.save(path(u"still.gif"_s), "GIF") || QFile(path(u"still.gif"_s)).open(QIODevice::WriteOnly));
    waitForTask(tab.handleDroppedFilesForDecode({path(u"still.gif"_s), path(u"noextension"_s)}));
    EXPECT_EQ(feedback.state()->message, u"没有找到支持的图片文件"_s);
    // A drop without a usable image leaves the earlier result standing.
    EXPECT_EQ(tab.decodedContent(), u"first"_s);
}

TEST_F(QrcodePageTest, AFailedDecodeKeepsTheImageAndWarns)
{
    auto page = open(1);
    QrDecodeTab& tab = *page->decodeTab();
    // The name passes as a PNG, so the failure can only come from reading the content.
    QFile fake(path(u"fake.png"_s));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("no picture here");
    fake.close();
    picker->files = {{fake.fileName()}};
    waitForTask(tab.selectImageToDecode());
    ASSERT_TRUE(runToEnd(tab.decoding()));
    EXPECT_EQ(picker->askedExtensions.last(), QrDecodeTab::extensions());
    EXPECT_EQ(tab.selectedImagePath(), fake.fileName());
    // A failed decode leaves no value at all, which differs from an empty text.
    EXPECT_FALSE(tab.decodedContent().has_value());
    EXPECT_FALSE(tab.isDecoding());
    ASSERT_EQ(feedback.state()->severity, AppFeedbackSeverity::warning);
    EXPECT_EQ(feedback.state()->message, u"图片格式不支持或文件已损坏"_s);

    tab.reselect();
    EXPECT_FALSE(tab.selectedImagePath().has_value());
}

TEST_F(QrcodePageTest, ALateDecodeNeverReplacesTheShownImagesResult)
{
    auto page = open(1);
    QrDecodeTab& tab = *page->decodeTab();
    const QString a = writeCode(u"a.png"_s, u"first image"_s);
    const QString b = writeCode(u"b.png"_s, u"second image"_s);
    tab.decodeImageFile(a);
    // Starts while the decode of the first image has not been waited for, so two decodes overlap
    // and may finish in either order.
    tab.decodeImageFile(b);
    ASSERT_TRUE(runToEnd(tab.decoding()));
    // Without this the checks below could pass merely because the first decode was still at work;
    // here its late result has had its chance to replace the second.
    settleWorkers();
    EXPECT_EQ(tab.selectedImagePath(), b);
    EXPECT_EQ(tab.decodedContent(), u"second image"_s);

    // Cleared while decoding: the result is dropped and the panel stays empty.
    tab.decodeImageFile(a);
    EXPECT_TRUE(tab.isDecoding());
    tab.reselect();
    // The decode dropped by reselect still runs to its end, so the empty panel is checked after
    // its result could have arrived.
    settleWorkers();
    EXPECT_FALSE(tab.selectedImagePath().has_value());
    EXPECT_FALSE(tab.decodedContent().has_value());
    EXPECT_FALSE(tab.isDecoding());
}

TEST_F(QrcodePageTest, OnlyWebAddressesOpenAndTheTextCopies)
{
    // "httpfoo" shows that starting with http is not enough, and the address in capitals that the
    // match is case sensitive. A bare host name without a scheme is refused as well.
    const std::pair<const char*, bool> links[] = {
        {"https://example.test/a", true}, {"http://example.test", true}, {"httpfoo", false},
        {"HTTPS://EXAMPLE.TEST", false},  {"example.test", false},       {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& [text, opens] : links) {
        EXPECT_EQ(QrDecodeTab::isOpenableLink(QString::fromLatin1(text)), opens) << text;
    }

    auto page = open(1);
    QrDecodeTab& tab = *page->decodeTab();
    tab.decodeImageFile(writeCode(u"link.png"_s, u"https://example.test/page"_s));
    ASSERT_TRUE(runToEnd(tab.decoding()));
    ASSERT_NE(tab.findChild<QPushButton*>(u"qrcode_decode_open"_s), nullptr);
    waitForTask(tab.openDecodedUrl());
    // The fixture's opener records the address instead of starting a browser, so the list holds
    // exactly what was asked to open.
    EXPECT_EQ(launched, (QList<QUrl>{QUrl(u"https://example.test/page"_s)}));
    tab.copyDecodedContent();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"https://example.test/page"_s);
    EXPECT_EQ(feedback.state()->message, u"已复制到剪贴板"_s);

    tab.decodeImageFile(writeCode(u"scheme.png"_s, u"httpfoo://x"_s));
    ASSERT_TRUE(runToEnd(tab.decoding()));
    EXPECT_EQ(tab.findChild<QPushButton*>(u"qrcode_decode_open"_s), nullptr);
    // Called directly, as there is no button to press: the method has to refuse the text by
    // itself. The count stays at 1, from the link opened before.
    waitForTask(tab.openDecodedUrl());
    EXPECT_EQ(launched.size(), 1);
}

// The tab's square of an extreme shape is its middle, cut before it is scaled: scaled whole, a
// 1 × 32,768 sliver took 5 GB, and on the UI thread. The tab reads, cuts and rounds it on a worker.
TEST_F(QrcodePageTest, TheThumbnailOfAnExtremeShapeIsItsMiddleInTheSquare)
{
    // Set up before the first picture is written, so the growth checked at the end covers the
    // whole loop.
    const PeakMemoryWatch watch;
    for (const SliverShape& shape : kSliverShapes) {
        const QString file = writeSliverPicture(dir.path(), shape);
        // A side of 200 at a pixel ratio of 2.0 gives 200 × 2 = 400 pixels each way, so the pixel
        // at 200, 200 is the centre, where the sliver's middle has to appear.
        const QImage square = QrDecodeTab::squareThumbnail(file, 200, 2.0);
        EXPECT_EQ(square.size(), QSize(400, 400)) << shape.name;
        EXPECT_EQ(square.devicePixelRatio(), 2.0) << shape.name;
        EXPECT_EQ(square.pixelColor(200, 200).name(), u"#ff0000"_s) << shape.name;

        // A new page for each shape, so the label found below cannot still hold the thumbnail of
        // the shape before.
        auto page = open(1);
        QrDecodeTab& tab = *page->decodeTab();
        tab.decodeImageFile(file);
        ASSERT_TRUE(runToEnd(tab.decoding())) << shape.name;
        auto* thumbnail = tab.findChild<QLabel*>(u"qrcode_decode_thumbnail"_s);
        ASSERT_NE(thumbnail, nullptr) << shape.name;
        // The end of the decode does not mean the thumbnail is there: it comes from a worker of
        // its own accord, so events are pumped until the label has a picture.
        ASSERT_TRUE(pumpUntil([&] { return !thumbnail->pixmap().isNull(); })) << shape.name;
        EXPECT_EQ(thumbnail->pixmap().size(), thumbnail->size()) << shape.name;  // the square, not the broken-image sign
    }
    EXPECT_TRUE(watch.grewLessThanMb(kSliversMostGrowthMb));
}

}  // namespace
}  // namespace tolvane::test
