// The local image tools' previews of a picture of an extreme shape: the metadata removal's tile
// picture (200 wide, a tall picture cut to 400 around its middle) and the crop, resize and rotate
// editors' copy (within 1600 × 1600), each with a pixel or more each way. At 200 wide whole, a
// 1 × 32,768 sliver took 5 GB and left no tile picture; inside 1600 it came back as nothing.

#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"
#include "features/image_tools/presentation/pages/local_tools/metadata/image_metadata_remove_page.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"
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
    const PeakMemoryWatch watch;
    for (const SliverShape& shape : kSliverShapes) {
        waitForTask(page.addFile(writeSliverPicture(dir.path(), shape)));
        ASSERT_FALSE(page.state().files.isEmpty()) << shape.name;
        const QImage tile = QImage::fromData(page.state().files.last().thumbnail, "jpeg");
        EXPECT_TRUE(shownWithin(tile, {200, 400})) << shape.name;
        EXPECT_EQ(tile.width(), 200) << shape.name;

        EXPECT_TRUE(shownWithin(editorPreviewOf(sliverPicture(shape.size)), {1600, 1600})) << shape.name;
    }
    EXPECT_TRUE(watch.grewLessThanMb(kSliversMostGrowthMb));
}

}  // namespace
}  // namespace tolvane::test
