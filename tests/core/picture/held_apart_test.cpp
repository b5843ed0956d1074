// A picture held for a long while in a mapping of its own: the same picture, its pages given back
// as its last copy goes.

#include "core/picture/held_apart.h"

#include "testing/memory_maps/memory_maps.h"

#include <QColorSpace>
#include <QImage>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

QImage sample(QSize size, QImage::Format format)
{
    QImage picture(size, format);
    if (format == QImage::Format_Indexed8) {
        picture.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50), qRgb(0, 255, 0)});
    }
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (format == QImage::Format_Indexed8) {
                picture.setPixel(x, y, uint((x + y) % 3));
            } else {
                picture.setPixelColor(x, y, QColor((x * 7) % 256, (y * 3) % 256, (x + y) % 256, 200));
            }
        }
    }
    picture.setDevicePixelRatio(2.0);
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(2835);
    picture.setColorSpace(QColorSpace::SRgb);
    picture.setText(QStringLiteral("Title"), QStringLiteral("frame"));
    return picture;
}

// The copies a list holds (an overlay's 480 px copies, a stitch tile, a cache's thumbnails) are
// mapped on their own; a picture below the bound stays where it is.
TEST(HeldApart, ALargePictureIsTheSamePictureInAMappingOfItsOwn)
{
    const struct {
        const char* name;
        QSize size;
        QImage::Format format;
        bool apart;
    } cases[] = {
        {"an overlay's copy", {480, 360}, QImage::Format_ARGB32_Premultiplied, true},
        {"a bare bound's worth", {128, 256}, QImage::Format_RGB32, true},
        {"indexed, with its colours", {1024, 256}, QImage::Format_Indexed8, true},
        {"an odd line length", {333, 201}, QImage::Format_RGB888, true},
        {"a row's thumbnail", {40, 40}, QImage::Format_ARGB32, false},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        const QImage picture = sample(one.size, one.format);
        const QImage held = heldApart(picture);
        EXPECT_EQ(held, picture);
        EXPECT_EQ(held.format(), picture.format());
        EXPECT_EQ(held.bytesPerLine(), picture.bytesPerLine());
        EXPECT_EQ(held.colorTable(), picture.colorTable());
        EXPECT_EQ(held.colorSpace(), picture.colorSpace());
        EXPECT_EQ(held.devicePixelRatio(), 2.0);
        EXPECT_EQ(held.dotsPerMeterX(), 3780);
        EXPECT_EQ(held.dotsPerMeterY(), 2835);
        EXPECT_EQ(held.text(QStringLiteral("Title")), QStringLiteral("frame"));
        EXPECT_EQ(held.constBits() != picture.constBits(), one.apart);
        EXPECT_EQ(test::beginsAMappedPage(held.constBits()), one.apart);
    }
}

// The mapping lives as long as a copy of the picture does, and goes with the last; a copy drawn
// into becomes a picture of its own and leaves the held one as it was.
TEST(HeldApart, ThePagesGoBackWithTheLastCopy)
{
    QImage held = heldApart(sample({480, 360}, QImage::Format_ARGB32_Premultiplied));
    const uchar* pixels = held.constBits();
    ASSERT_TRUE(test::beginsAMappedPage(pixels));
    const QColor first = held.pixelColor(0, 0);

    QImage drawnInto = held;
    drawnInto.fill(Qt::red);
    EXPECT_EQ(held.pixelColor(0, 0), first);
    EXPECT_EQ(held.constBits(), pixels);

    QImage kept = held;
    held = QImage();
    EXPECT_TRUE(test::isMapped(pixels)) << "a copy still holds it";
    kept = QImage();
    EXPECT_FALSE(test::isMapped(pixels));

    // One held alone may be drawn into where it stands.
    QImage only = heldApart(sample({480, 360}, QImage::Format_ARGB32_Premultiplied));
    const uchar* own = only.constBits();
    only.fill(Qt::blue);
    EXPECT_EQ(only.constBits(), own);
    EXPECT_EQ(only.pixelColor(5, 5), QColor(Qt::blue));
}

}  // namespace
}  // namespace tolvane
