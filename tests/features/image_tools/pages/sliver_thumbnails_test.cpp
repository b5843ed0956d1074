// The image tools' tiles and previews show a picture of an extreme shape within their box and with
// a pixel or more each way: the compress list's tiles and the batch watermark's (which cover their
// areas with it), the composition pages' copies, and the effects preview. Within the picture
// bounds such a sliver was enlarged to gigabytes for a cover, and came back as nothing inside a box.

#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_file_tile.h"
#include "features/image_tools/presentation/pages/image_effects/effects_preview_stage.h"
#include "features/image_tools/presentation/widgets/image_grid_tile.h"

#include "core/widgets/file_tiles/tile_pictures.h"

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
        // The tiles' pictures, read for the areas they are drawn in (at a pixel ratio of 2).
        const QSize gridArea = (ImageGridTile::pictureArea({0, 0, 240, 282}).size() * 2).toSize();
        const QSize cardArea = (WatermarkFileTile::pictureArea({0, 0, 240, 240}).size() * 2).toSize();
        const QImage grid = TilePictures::decodeToCover(path, gridArea);
        const QImage card = TilePictures::decodeToCover(path, cardArea);
        ThumbnailCache composition;
        composition.image(path);
        EffectsPreviewStage effects(path, {});
        ASSERT_TRUE(test::pumpUntil([&] {
            return !composition.isBusy() && effects.isLoaded() && !effects.filtered().isNull();
        })) << shape.name;
        // A tile's picture is the size of its area, cut from the middle of the picture.
        EXPECT_TRUE(shownWithin(grid, gridArea)) << shape.name;
        EXPECT_EQ(grid.size(), gridArea) << shape.name;
        EXPECT_TRUE(shownWithin(card, cardArea)) << shape.name;
        EXPECT_EQ(card.size(), cardArea) << shape.name;
        EXPECT_TRUE(shownWithin(composition.image(path), {ThumbnailCache::kLongSide, ThumbnailCache::kLongSide})) << shape.name;
        EXPECT_FALSE(effects.isBroken()) << shape.name;
        const int previewSide = EffectsPreviewStage::kPreviewLongSide;
        EXPECT_TRUE(shownWithin(effects.filtered(), {previewSide, previewSide})) << shape.name;
    }
    EXPECT_TRUE(watch.grewLessThanMb(test::kSliversMostGrowthMb));
}

}  // namespace
}  // namespace tolvane
