// Every fit of a picture for showing makes nothing larger than its box, whatever the picture's
// shape, and keeps at least a pixel each way: a sliver within the picture bounds is neither
// enlarged to gigabytes nor reduced to nothing. Of an ordinary picture a fit keeps what the pages
// have always shown. A file or bytes are read for showing through the bounded reader and fitted.

#include "core/picture/shown_picture.h"

#include "testing/sliver_pictures/sliver_pictures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::kSliverShapes;
using test::shownWithin;
using test::sliverPicture;
using test::SliverShape;

struct Fit {
    const char* name;
    PictureFit fit;
    QSize box;
    QSize most;  // the largest picture the fit makes in this box, of any shape
};

const Fit kFits[] = {
    {"within", PictureFit::within, {1600, 1600}, {1600, 1600}},
    {"fit", PictureFit::fit, {160, 160}, {160, 160}},
    {"fill", PictureFit::fill, {96, 96}, {96, 96}},
    {"cover", PictureFit::cover, {360, 360}, {720, 720}},
    {"at a width", PictureFit::atWidth, {200, 400}, {200, 400}},
};

bool fitsIn(QSize size, QSize box)
{
    return size.width() >= 1 && size.height() >= 1 && size.width() <= box.width() && size.height() <= box.height();
}

bool isRed(QColor colour)
{
    return colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
}

TEST(ShownPicture, EveryFitOfAnExtremeShapeStaysWithinItsBoxKeepsAPixelEachWayAndCutsToTheMiddle)
{
    for (const SliverShape& shape : kSliverShapes) {
        for (const Fit& fit : kFits) {
            const std::string name = std::string(shape.name) + " " + fit.name;
            // Told before anything is scaled: a plan past the box stops the test before it is made.
            const PictureFitPlan plan = planPictureFit(shape.size, fit.box, fit.fit);
            ASSERT_TRUE(fitsIn(plan.target, fit.most))
                << name << ": " << plan.target.width() << "x" << plan.target.height();
            EXPECT_TRUE(QRect(QPoint(0, 0), shape.size).contains(plan.source)) << name;

            const QImage shown = fitPicture(sliverPicture(shape.size), fit.box, fit.fit);
            EXPECT_TRUE(shownWithin(shown, fit.most)) << name;
            EXPECT_EQ(shown.size(), plan.target) << name;
            if (fit.fit == PictureFit::fill) {
                EXPECT_EQ(shown.size(), fit.box) << name;
            }
            if (plan.source.size() != shape.size && !shown.isNull()) {
                EXPECT_TRUE(isRed(shown.pixelColor(shown.width() / 2, shown.height() / 2))) << name << ": not its middle";
            }
        }
    }
}

TEST(ShownPicture, OrdinaryPicturesAreFittedAsThePagesShowThem)
{
    const QRect whole;  // the whole picture
    const struct {
        const char* name;
        QSize size;
        PictureFit fit;
        QSize box;
        QRect source;
        QSize target;
    } cases[] = {
        {"a photo within a preview is reduced", {4000, 3000}, PictureFit::within, {1600, 1600}, whole, {1600, 1200}},
        {"a small picture within a preview is kept", {300, 200}, PictureFit::within, {1600, 1600}, whole, {300, 200}},
        {"a small logo fitted is enlarged", {40, 20}, PictureFit::fit, {160, 160}, whole, {160, 80}},
        {"a wide picture filling a square keeps its middle", {400, 100}, PictureFit::fill, {96, 96}, {150, 0, 100, 100}, {96, 96}},
        {"a small picture filling a square is enlarged", {24, 24}, PictureFit::fill, {96, 96}, whole, {96, 96}},
        {"a photo covering a tile is whole", {400, 300}, PictureFit::cover, {320, 320}, whole, {427, 320}},
        {"a picture inside a cover's box is kept", {200, 100}, PictureFit::cover, {320, 320}, whole, {200, 100}},
        {"a tall picture covering a tile keeps its middle 1:2", {100, 1000}, PictureFit::cover, {320, 320}, {0, 400, 100, 200},
         {320, 640}},
        {"a wide picture at a width", {400, 100}, PictureFit::atWidth, {200, 400}, whole, {200, 50}},
        {"a small picture at a width is enlarged", {50, 25}, PictureFit::atWidth, {200, 400}, whole, {200, 100}},
        {"a tall picture at a width keeps the box's height", {100, 400}, PictureFit::atWidth, {200, 400}, {0, 100, 100, 200},
         {200, 400}},
    };
    for (const auto& c : cases) {
        const PictureFitPlan plan = planPictureFit(c.size, c.box, c.fit);
        EXPECT_EQ(plan.source, c.source.isNull() ? QRect(QPoint(0, 0), c.size) : c.source) << c.name;
        EXPECT_EQ(plan.target, c.target) << c.name;
        QImage picture(c.size, QImage::Format_ARGB32);
        picture.fill(Qt::darkCyan);
        EXPECT_EQ(fitPicture(picture, c.box, c.fit).size(), c.target) << c.name;
    }
}

TEST(ShownPicture, NothingIsMadeOfAnEmptyPictureOrBoxOrForABoxPastTheShownBounds)
{
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    EXPECT_TRUE(fitPicture(QImage(), {96, 96}, PictureFit::fill).isNull());
    EXPECT_TRUE(fitPicture(picture, {0, 96}, PictureFit::fill).isNull());
    EXPECT_TRUE(planPictureFit({100, 100}, {}, PictureFit::within).target.isEmpty());
    EXPECT_TRUE(fitPicture(picture, {kShownMaxSide + 1, kShownMaxSide + 1}, PictureFit::fit).isNull());
    EXPECT_TRUE(fitPicture(picture, {5000, 5000}, PictureFit::fit).isNull());  // past the area
    // Kept as it is, nothing is made: the very picture comes back.
    EXPECT_EQ(fitPicture(picture, {kShownMaxSide * 4, kShownMaxSide * 4}, PictureFit::within).constBits(), picture.constBits());
}

TEST(ShownPicture, AFileOrBytesOfAnExtremeShapeAreReadWithinTheBoxInItsUprightSize)
{
    QTemporaryDir dir;
    const test::PeakMemoryWatch watch;
    for (const SliverShape& shape : kSliverShapes) {
        for (const char* format : {"png", "jpg"}) {
            const QString path = test::writeSliverPicture(dir.path(), shape, format);
            ASSERT_FALSE(path.isEmpty()) << shape.name << " " << format;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            for (const Fit& fit : kFits) {
                const std::string name = std::string(shape.name) + "." + format + " " + fit.name;
                QSize upright;
                const QImage shown = readShownPicture(path, {.box = fit.box, .fit = fit.fit}, &upright);
                EXPECT_TRUE(shownWithin(shown, fit.most)) << name;
                EXPECT_EQ(shown.size(), planPictureFit(shape.size, fit.box, fit.fit).target) << name;
                EXPECT_EQ(shown.format(), QImage::Format_ARGB32_Premultiplied) << name;
                EXPECT_EQ(upright, shape.size) << name;
                EXPECT_EQ(readShownPictureBytes(bytes, {.box = fit.box, .fit = fit.fit}).size(), shown.size()) << name;
            }
        }
    }
    EXPECT_TRUE(watch.grewLessThanMb(test::kSliversMostGrowthMb));
}

// An SVG icon declaring 11,000 × 11,000 would take 484 MB drawn whole: its decoder draws it at the
// reduced size, within the 64 MB a remote icon may take.
TEST(ShownPicture, ADecoderThatScalesWhileDecodingGivesThePictureReduced)
{
    const QByteArray svg("<svg xmlns='http://www.w3.org/2000/svg' width='11000' height='11000'>"
                         "<rect width='11000' height='11000' fill='red'/></svg>");
    const QImage shown = readShownPictureBytes(svg, {.box = {512, 512}, .allocationLimitMb = 64});
    EXPECT_EQ(shown.size(), QSize(512, 512));
    EXPECT_TRUE(isRed(shown.pixelColor(256, 256)));
}

// Scaled in its own format, a 1-bit picture came back dithered to black or grey.
TEST(ShownPicture, APictureWithAColourTableKeepsItsColours)
{
    QImage flat(1200, 900, QImage::Format_Mono);
    flat.setColorTable({qRgb(0, 0, 0), qRgb(0, 255, 0)});
    flat.fill(1);
    for (const Fit& fit : kFits) {
        const QImage shown = fitPicture(flat, fit.box, fit.fit);
        ASSERT_FALSE(shown.isNull()) << fit.name;
        EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(0, 255, 0)) << fit.name;
    }
}

}  // namespace
}  // namespace tolvane
