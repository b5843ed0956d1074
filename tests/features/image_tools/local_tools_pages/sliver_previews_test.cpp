// The local image tools' previews of a picture of an extreme shape: the metadata removal's tile
// picture (read for the area it covers, its middle kept) and the crop, resize and rotate editors'
// copy (within 1600 × 1600), each with a pixel or more each way. At 200 wide whole, a 1 × 32,768
// sliver took 5 GB and left no tile picture; inside 1600 it came back as nothing.

#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"
#include "features/image_tools/presentation/pages/local_tools/metadata/image_metadata_remove_page.h"
#include "features/image_tools/presentation/pages/local_tools/metadata/metadata_file_tile.h"

#include "core/widgets/file_tiles/file_tile_view.h"
#include "core/widgets/file_tiles/tile_pictures.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/sliver_pictures/sliver_pictures.h"

#include "core/feedback/app_feedback_notifier.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

TEST(SliverPreviews, TheMetadataTileAndTheEditorsShowAnExtremeShapeWithinTheirBoxes)
{
    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    ImageMetadataRemovePage page(feedback, std::make_shared<ScriptedPicker>(), {});
    page.resize(1200, 800);
    page.show();
    const PeakMemoryWatch watch;
    for (const SliverShape& shape : kSliverShapes) {
        const QString path = writeSliverPicture(dir.path(), shape);
        waitForTask(page.addFile(path));
        ASSERT_FALSE(page.state().files.isEmpty()) << shape.name;
        auto* view = page.findChild<FileTileView*>(QStringLiteral("metadata_file_tiles"));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(pumpUntil([&] { return view->pictures().holds(path) && view->pictures().decoding() == 0; })) << shape.name;
        const QRectF rect(view->visualRect(view->model()->index(int(page.state().files.size()) - 1, 0)));
        const QSize area = (MetadataFileTile::pictureArea(rect).size() * view->devicePixelRatioF()).toSize();
        const QImage tile = view->pictures().picture(path).image;
        EXPECT_TRUE(shownWithin(tile, area)) << shape.name;
        EXPECT_EQ(tile.size(), area) << shape.name;

        EXPECT_TRUE(shownWithin(editorPreviewOf(sliverPicture(shape.size)), {1600, 1600})) << shape.name;
    }
    EXPECT_TRUE(watch.grewLessThanMb(kSliversMostGrowthMb));
}

}  // namespace
}  // namespace tolvane::test
