// The image tools' tiles and previews show a picture of an extreme shape within their box and with
// a pixel or more each way: the compress grid's tiles and the batch watermark's cards (which cover
// their areas with it), the composition pages' copies, and the effects preview. Within the picture
// bounds such a sliver was enlarged to gigabytes for a cover, and came back as nothing inside a box.

#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_file_card.h"
#include "features/image_tools/presentation/pages/image_effects/effects_preview_stage.h"
#include "features/image_tools/presentation/widgets/image_grid_preview.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/sliver_pictures/sliver_pictures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::kSliverShapes;
using test::shownWithin;
using test::SliverShape;

TEST(SliverThumbnails, EveryImageToolTileAndPreviewShowsAnExtremeShapeWithinItsBox)
{
    QTemporaryDir dir;
    const test::PeakMemoryWatch watch;
    for (const SliverShape& shape : kSliverShapes) {
        const QString path = test::writeSliverPicture(dir.path(), shape);
        ASSERT_FALSE(path.isEmpty()) << shape.name;
        ImageGridPreview grid({.fileName = QStringLiteral("a.png"), .path = path});
        WatermarkFileCard card({path, QStringLiteral("a.png"), shape.size.width(), shape.size.height()}, 0, std::nullopt,
                               std::nullopt, false, {});
        ThumbnailCache composition;
        composition.image(path);
        EffectsPreviewStage effects(path, {});
        ASSERT_TRUE(test::pumpUntil([&] {
            return !grid.thumbnail().isNull() && card.hasThumbnail() && !composition.isBusy() && effects.isLoaded()
                && !effects.filtered().isNull();
        })) << shape.name;
        // A cover keeps up to twice its side each way: the tiles cover areas of changing shape.
        EXPECT_TRUE(shownWithin(grid.thumbnail(), {640, 640})) << shape.name;
        EXPECT_TRUE(shownWithin(card.thumbnail(), {720, 720})) << shape.name;
        EXPECT_TRUE(shownWithin(composition.image(path), {ThumbnailCache::kLongSide, ThumbnailCache::kLongSide})) << shape.name;
        EXPECT_FALSE(effects.isBroken()) << shape.name;
        const int previewSide = EffectsPreviewStage::kPreviewLongSide;
        EXPECT_TRUE(shownWithin(effects.filtered(), {previewSide, previewSide})) << shape.name;
    }
    EXPECT_TRUE(watch.grewLessThanMb(test::kSliversMostGrowthMb));
}

}  // namespace
}  // namespace tolvane
