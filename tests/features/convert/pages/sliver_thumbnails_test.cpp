// The convert pages' thumbnails of a picture of an extreme shape: the format check's tile picture
// (200 wide, covering its tile) and the square thumbnails of the convert inputs (96, 64 and 48
// pixels), each within its box and with its middle, where it was cut. Scaled whole to cover
// their boxes, a 1 × 32,768 sliver took from 0.3 to 5 GB for one of them.

#include "features/convert/presentation/components/image_thumbnail.h"
#include "features/convert/presentation/format_detection/detection_thumbnail.h"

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
        DetectionThumbnail tile(path, QStringLiteral("image"), [](const ThemeData&) { return QColor(Qt::blue); });
        const int kSides[] = {96, 64, 48};
        std::vector<std::unique_ptr<QWidget>> squares;
        for (const int side : kSides) {
            squares.emplace_back(imageThumbnail(path, side));
        }
        const auto shown = [](const std::unique_ptr<QWidget>& square) {
            return static_cast<QLabel*>(square.get())->pixmap().toImage();
        };
        ASSERT_TRUE(pumpUntil([&] {
            return !tile.image().isNull()
                && std::all_of(squares.begin(), squares.end(), [&](const auto& square) {
                       return shown(square).size() == square->size();  // the picture, no longer the icon
                   });
        })) << shape.name;
        const int width = DetectionThumbnail::kDecodeWidth;
        EXPECT_TRUE(shownWithin(tile.image(), {width, width * 2})) << shape.name;
        EXPECT_EQ(tile.image().width(), width) << shape.name;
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
