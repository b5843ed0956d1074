// Offscreen pictures of the catalogue and of the trim page with a video chosen, in the simplified
// Chinese texts the app ships; saved beside the test binaries when TOLVANE_TEST_BIN_DIR is set.

#include "features/video/presentation/pages/video_crop/video_crop_page.h"
#include "features/video/presentation/pages/video_split/video_split_page.h"
#include "features/video/presentation/pages/video_tools_page.h"
#include "features/video/presentation/pages/video_trim/video_trim_page.h"

#include "video_page_fixture.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/translation_asset.h"
#include "core/i18n/tr.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>

namespace tolvane {
namespace {

using tolvane::testing::waitForTask;

// Gathers the packaged assets of one language into a single hash and answers lookups from it, so
// the pictures show the shipped texts.
class PackagedTable : public TranslationTable {
public:
    explicit PackagedTable(const QString& language)
    {
        const QStringList assets = listTranslationAssets(I18nService::kDefaultAssetRoot);
        for (const QString& path : translationAssetsOfTag(assets, language)) {
            if (const auto table = loadTranslationAsset(I18nService::kDefaultAssetRoot, path)) {
                // Where two assets share a key, the one loaded later wins. An asset that cannot be
                // loaded is passed over without an error, which is why SetUp looks up a known key.
                texts_.insert(*table);
            }
        }
    }
    bool has(const QString& key) const { return texts_.contains(key); }
    QString translate(const QString& key, const TrArgs& args, const std::optional<QString>& fallback) const override
    {
        // A missing key yields the caller's fallback, or the key itself when there is none. The
        // arguments are filled in whichever of the three is used.
        return replaceArgs(texts_.value(key, fallback.value_or(key)), args);
    }

private:
    QHash<QString, QString> texts_;
};

class VideoToolsScreenshots : public test::VideoPageFixture {
protected:
    void SetUp() override
    {
        table = std::make_shared<PackagedTable>(QStringLiteral("zh_CN"));
        // Without this check a run that found no assets would still save its pictures, filled with
        // fallbacks and bare keys.
        ASSERT_TRUE(table->has(QStringLiteral("video_tools.full.title")));
        setEffectiveTranslationTable(table);
    }
    // Runs even when the assertion in SetUp fails, and takes the table away so that later tests in
    // the same binary do not meet Chinese texts.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    std::shared_ptr<PackagedTable> table;
};

TEST_F(VideoToolsScreenshots, Catalogue)
{
    auto* page = place(new VideoToolsPage(feedback, picker, service), QSize(1280, 900));
    QApplication::processEvents();
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("video_tools_catalogue.png")));
    Q_UNUSED(page);
}

TEST_F(VideoToolsScreenshots, TrimPageWithAVideo)
{
    // The file name is the user's data and not a text of the page, so it is declared to the
    // shown-language check.
    test::allowShownData({QStringLiteral("旅行记录")});
    auto* page = place(new VideoTrimPage(context()), QSize(1280, 900));
    picker->files = {{input(QStringLiteral("旅行记录.mp4"))}};
    waitForTask(page->pickFile());
    // Moves the start off zero, so the picture shows a range that is shorter than the whole video.
    page->setStart(std::chrono::milliseconds(2500));
    QApplication::processEvents();
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("video_trim_page.png")));

    // The same page is resized, not built again, so the narrow picture keeps the chosen video and
    // the start at 2.5 seconds. The events must run before the picture is taken, or it could show
    // the old layout.
    placed->view()->window()->resize(760, 1100);
    QApplication::processEvents();
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("video_trim_page_narrow.png")));
}

TEST_F(VideoToolsScreenshots, CropBoxAndSplitMarkers)
{
    test::allowShownData({QStringLiteral("旅行记录")});
    auto* crop = place(new VideoCropPage(context()), QSize(1280, 900));
    waitForTask(crop->selectFile(input(QStringLiteral("旅行记录.mp4"))));
    crop->applyAspectRatio(QStringLiteral("4:3"));
    QApplication::processEvents();
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("video_crop_page.png")));

    // Placing the split page replaces the placement of the crop page, so crop must not be used
    // from here on.
    auto* split = place(new VideoSplitPage(context()), QSize(1280, 900));
    brivanta::facade::video::GetVideoInfoResponse longer;
    longer.set_success(true);
    longer.mutable_info()->mutable_duration()->set_seconds(200);
    // Queued before selectFile, because choosing the file is what asks for the length. The split
    // page then works with 200 seconds instead of the demo's length.
    convert.videoInfo.getVideoInfo.pushSuccess(longer);
    waitForTask(split->selectFile(input(QStringLiteral("旅行记录.mp4"))));
    split->setMode(QStringLiteral("custom"));
    split->addSplitPoint();
    split->addSplitPoint();
    QApplication::processEvents();
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("video_split_page.png")));
}

}  // namespace
}  // namespace tolvane
