// The OCR debug page and its batch state: adding without repeats, removal and the selection,
// clearing, a dropped folder with an upper-case extension, the start button's label, a
// single-image run that ends at 1 of 1, and the options panel's threshold and time-limit texts.

#include "tests/features/plugin_settings/image/image_plugin_fixture.h"

#include "features/plugin_settings/image/batch_recognition_notifier.h"
#include "features/plugin_settings/image/debug_options_panel.h"
#include "features/plugin_settings/image/unified_recognition_page.h"

#include "core/i18n/tr.h"

#include "core/theme/app_theme.h"
#include "testing/themed_placement/themed_placement.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace tolvane {
namespace {

namespace ocr = brivanta::client::plugins::image_ocr;
using test::UnaryReply;

ImageItemPtr at(const QString& path)
{
    auto item = std::make_shared<ImageItem>();
    item->path = path;
    item->name = path;
    item->id = path;
    return item;
}

class UnifiedRecognitionTest : public test::ImagePluginFixture {
protected:
    BatchRecognitionNotifier& batch() { return container->read(batchRecognitionProvider); }
};

TEST_F(UnifiedRecognitionTest, TheBatchStateKeepsItsListAndSelection)
{
    batch().addImages({at("/a"), at("/b"), at("/c")});
    batch().addImages({at("/b")});
    ASSERT_EQ(batch().state().images.size(), 3);
    batch().selectImage(2);
    batch().removeImage(0);
    EXPECT_EQ(batch().state().selectedIndex, 1);
    EXPECT_EQ(batch().state().images[1]->path, QStringLiteral("/c"));
    batch().removeImage(1);
    EXPECT_EQ(batch().state().selectedIndex, -1);
    batch().updateBatchParams(false, true);
    batch().updateProgress(1, 0.5);
    batch().clearImages();
    EXPECT_TRUE(batch().state().images.isEmpty());
    EXPECT_EQ(batch().state().progress, 0);
    EXPECT_FALSE(batch().state().continueOnError);
    EXPECT_TRUE(batch().state().preserveOrder);

    EXPECT_EQ(thresholdText(0.5), QStringLiteral("50%"));
    EXPECT_EQ(thresholdText(0.05), QStringLiteral("5%"));
    EXPECT_EQ(timeoutSecondsFromText(QStringLiteral("abc")), 30);
    EXPECT_EQ(timeoutSecondsFromText(QString()), 30);
    EXPECT_EQ(timeoutSecondsFromText(QStringLiteral("-5")), -5);
}

TEST_F(UnifiedRecognitionTest, ADroppedFolderIsScannedAndOneImageRunsThroughRecognizeImage)
{
    QTemporaryDir dir;
    QFile(dir.filePath("scan.PNG")).open(QIODevice::WriteOnly);
    {
        QFile png(dir.filePath("scan.PNG"));
        png.open(QIODevice::WriteOnly);
        png.write("PNG-bytes");
    }
    {
        QFile note(dir.filePath("notes.txt"));
        note.open(QIODevice::WriteOnly);
        note.write("not an image");
    }
    auto* view = new UnifiedRecognitionPage(*container);
    test::ThemedPlacement placed(view, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed.view()->window()->resize(1200, 800);
    UnifiedRecognitionPage& page = *view;
    EXPECT_FALSE(page.startButton()->isEnabled());
    page.addDroppedPaths({dir.path()});
    ASSERT_TRUE(test::pumpUntil([&] { return batch().state().images.size() == 1; }));
    EXPECT_EQ(batch().state().images[0]->bytes, QByteArray("PNG-bytes"));
    EXPECT_TRUE(page.startButton()->isEnabled());
    EXPECT_EQ(page.startButton()->text(), tolvane::tr(QStringLiteral("plugin_manager.image.recognize")));

    ocr::RecognizeImageResponse reply;
    reply.mutable_result()->set_full_text("scanned");
    agent.vision.ocr.RecognizeImageReplies.push(UnaryReply<ocr::RecognizeImageResponse>::success(reply));
    page.startRecognition();
    ASSERT_TRUE(test::pumpUntil([&] { return !batch().state().isProcessing && batch().state().completedCount == 1; }));
    EXPECT_EQ(batch().state().progress, 1);
    EXPECT_EQ(batch().state().images[0]->status, ImageItemStatus::completed);
    EXPECT_EQ(agent.vision.ocr.RecognizeImageRequests.last()->filename(), "scan.PNG");
}

} // namespace
} // namespace tolvane
