// The convert pages' thumbnails of a picture of an extreme shape: the format check's and the batch
// convert's tile pictures (read for the areas they cover, at a pixel ratio of 2) and the square thumbnails of the convert inputs (96, 64 and 48
// pixels), each within its box and with its middle, where it was cut. Scaled whole to cover
// their boxes, a 1 × 32,768 sliver took from 0.3 to 5 GB for one of them.

#include "features/convert/presentation/components/image_thumbnail.h"
#include "features/convert/presentation/batch_convert/batch_file_tile.h"
#include "features/convert/presentation/format_detection/detection_views.h"

#include "core/widgets/file_tiles/tile_pictures.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/sliver_pictures/sliver_pictures.h"

#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace tolvane::test {
namespace {

TEST(SliverThumbnails, TheFormatCheckTileAndTheConvertSquaresShowAnExtremeShapeWithinTheirBoxes)
{
    QTemporaryDir dir;
    const PeakMemoryWatch watch;
    for (const SliverShape& shape : kSliverShapes) {
        const QString path = writeSliverPicture(dir.path(), shape);
        ASSERT_FALSE(path.isEmpty()) << shape.name;
        const QSize detectionArea = (DetectionFileTile::pictureArea({0, 0, 160, 188}).size() * 2).toSize();
        const QSize batchArea = (BatchFileTile::pictureArea({0, 0, 140, 165}).size() * 2).toSize();
        const QImage tiles[] = {TilePictures::decodeToCover(path, detectionArea), TilePictures::decodeToCover(path, batchArea)};
        const int kSides[] = {96, 64, 48};
        std::vector<std::unique_ptr<QWidget>> squares;
        for (const int side : kSides) {
            squares.emplace_back(imageThumbnail(path, side));
        }
        const auto shown = [](const std::unique_ptr<QWidget>& square) {
            return static_cast<QLabel*>(square.get())->pixmap().toImage();
        };
        ASSERT_TRUE(pumpUntil([&] {
            return std::all_of(squares.begin(), squares.end(), [&](const auto& square) {
                       return shown(square).size() == square->size();  // the picture, no longer the icon
                   });
        })) << shape.name;
        for (const auto& [tile, area] : {std::pair{tiles[0], detectionArea}, std::pair{tiles[1], batchArea}}) {
            EXPECT_TRUE(shownWithin(tile, area)) << shape.name;
            EXPECT_EQ(tile.size(), area) << shape.name;
            EXPECT_EQ(tile.pixelColor(area.width() / 2, area.height() / 2).name(), QStringLiteral("#ff0000")) << shape.name;
        }
        for (const auto& square : squares) {
            EXPECT_EQ(square->objectName(), QStringLiteral("convert_thumbnail")) << shape.name;
            const QImage picture = shown(square);
            EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2).name(), QStringLiteral("#ff0000"))
                << shape.name << " at " << square->width();
        }
    }
    EXPECT_TRUE(watch.grewLessThanMb(kSliversMostGrowthMb));
}

}  // namespace
}  // namespace tolvane::test
