// The format check's tiles and summary on their own: a picture file's tile shows its picture read
// for its area, and the summary's counts are keyed by their filters.

#include "features/convert/presentation/format_detection/detection_summary_card.h"
#include "features/convert/presentation/format_detection/detection_views.h"

#include "testing/coro/wait_for_task.h"

#include "core/i18n/i18n_service.h"
#include "core/widgets/file_tiles/tile_painting.h"
#include "core/widgets/file_tiles/tile_pictures.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

// A picture file's tile shows its picture read at the size of its area and covering it, its middle
// kept whatever its shape; a 1-bit picture keeps its colours; one that does not decode keeps the
// category's icon, as a file of no picture has it.
TEST(DetectionFileTileTest, PicturesAreReadForTheirAreaAndCoverItAndBrokenOnesKeepTheIcon)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString wide = dir.filePath(QStringLiteral("wide.png"));
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(wide));
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    QFile bad(broken);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    // Scaled by the decoder in its own format, a 1-bit picture came back black.
    const QString mono = dir.filePath(QStringLiteral("mono.png"));
    QImage oneBit(2000, 1000, QImage::Format_Mono);
    oneBit.setColorTable({qRgb(0, 0, 0), qRgb(0, 255, 0)});
    oneBit.fill(1);
    ASSERT_TRUE(oneBit.save(mono));

    const QSize area = DetectionFileTile::pictureArea(QRectF(0, 0, 160, 188)).size().toSize();
    const QImage shown = TilePictures::decodeToCover(wide, area);
    EXPECT_EQ(shown.size(), area);
    EXPECT_EQ(shown.pixelColor(area.width() / 2, area.height() / 2), QColor(Qt::red));
    const QImage green = TilePictures::decodeToCover(mono, area);
    EXPECT_EQ(green.pixelColor(area.width() / 2, area.height() / 2), QColor(0, 255, 0));
    EXPECT_TRUE(TilePictures::decodeToCover(broken, area).isNull());

    // Painted: the broken picture's tile is the tile of a file with no picture yet, icon and all.
    QWidget view;
    const auto painted = [&view](const DetectionFile& file, const QImage& image, bool failed) {
        QImage tile(160, 188, QImage::Format_ARGB32_Premultiplied);
        tile.fill(Qt::white);
        QPainter painter(&tile);
        DetectionFileTile{file}.paint({.painter = &painter, .rect = QRectF(0, 0, 160, 188), .view = &view, .picture = image,
                                       .pictureFailed = failed});
        return tile;
    };
    const DetectionFile file{QStringLiteral("broken.png"), broken};
    EXPECT_TRUE(DetectionFileTile{file}.showsPicture());
    EXPECT_EQ(painted(file, {}, true), painted(file, {}, false));
    EXPECT_NE(painted(file, {}, true), painted(file, shown, false));

    // Covering an area of another shape cuts the picture's sides, or its top and bottom.
    QImage wideHalves(200, 50, QImage::Format_RGB32);
    wideHalves.fill(Qt::blue);
    QPainter(&wideHalves).fillRect(0, 0, 100, 50, Qt::red);
    QImage tallHalves(50, 200, QImage::Format_RGB32);
    tallHalves.fill(Qt::blue);
    QPainter(&tallHalves).fillRect(0, 0, 50, 100, Qt::red);
    const struct {
        QImage picture;
        QPoint red, blue;
    } cases[] = {
        {wideHalves, {25, 50}, {75, 50}},  // wide: the middle 50 of its 200 across
        {tallHalves, {50, 25}, {50, 75}},  // tall: the middle 50 of its 200 down
    };
    for (const auto& c : cases) {
        QImage target(100, 100, QImage::Format_RGB32);
        target.fill(Qt::white);
        QPainter painter(&target);
        paintCoveringPicture(painter, QRectF(0, 0, 100, 100), c.picture);
        painter.end();
        EXPECT_EQ(target.pixelColor(c.red), QColor(Qt::red)) << c.picture.width();
        EXPECT_EQ(target.pixelColor(c.blue), QColor(Qt::blue)) << c.picture.width();
        EXPECT_NE(target.pixelColor(0, 0), QColor(Qt::white)) << "the area is covered";
    }
}

// A count's button is keyed by its filter, never by its label: the key stays as the language
// changes.
TEST(DetectionSummaryCardTest, TheCountsAreKeyedByTheirFilterInEveryLanguage)
{
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    DetectionSummaryCard card({}, {});
    DetectionSummary summary;
    summary.total = 3;
    summary.completed = 3;
    summary.mismatch = 1;
    const auto keys = [&card] {
        QStringList found;
        for (QPushButton* button : card.findChildren<QPushButton*>()) {
            if (button->objectName().startsWith(QLatin1String("convert_lite_detection_count_"))) {
                found << button->objectName();
            }
        }
        found.sort();
        return found;
    };
    const QStringList expected{"convert_lite_detection_count_all", "convert_lite_detection_count_failed", "convert_lite_detection_count_matched",
                               "convert_lite_detection_count_mismatch", "convert_lite_detection_count_unknown"};
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    card.setSummary(summary, DetectionFilterType::all);
    EXPECT_EQ(keys(), expected);
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    card.setSummary(summary, DetectionFilterType::mismatch);
    EXPECT_EQ(keys(), expected);
}

}  // namespace
}  // namespace tolvane::test
