// The name a picture's output is claimed under is the name it is written at: the written extension
// is known when the name is made, a WebP source named as the PNG it becomes is written as it always
// was, and a claimed name is written as it is, never renamed nor over a file.

#include "core/image_codec/encoding/gif_writer.h"
#include "core/image_codec/encoding/image_output_encoder.h"
#include "core/image_codec/raster/raster_image.h"
#include "core/utils/app_errors.h"

#include "image_samples.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace tolvane {
namespace {

using test::gradientImage;
using test::sample;

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(ImageOutputNaming, TheClaimedNameIsTheNameTheBytesGoTo)
{
    struct Case {
        const char* source;
        const char* wanted;   // named after the source by the one rule
        const char* claimed;  // what writtenPath makes of it
    };
    const Case cases[] = {
        {"/in/a.png", "/out/a_x.png", "/out/a_x.png"},
        {"/in/a.PNG", "/out/a_x.PNG", "/out/a_x.PNG"},
        {"/in/a.jpeg", "/out/a_x.jpeg", "/out/a_x.jpeg"},
        {"/in/IMG.JPG", "/out/IMG_x.JPG", "/out/IMG_x.JPG"},
        {"/in/a.gif", "/out/a_x.gif", "/out/a_x.gif"},
        {"/in/a.bmp", "/out/a_x.bmp", "/out/a_x.bmp"},
        {"/in/a.webp", "/out/a_x.webp", "/out/a_x.png"},
        {"/in/a.b.WEBP", "/out/a.b_x.WEBP", "/out/a.b_x.png"},
        {"/in/scan.tiff", "/out/scan_x.tiff", "/out/scan_x.jpg"},
        {"/in/noext", "/o.d/noext_x", "/o.d/noext_x.jpg"},
        {"/in/.profile", "/out/.profile_x", "/out/.profile_x.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        const QString claimed = ImageOutputEncoder::writtenPath(QString::fromUtf8(c.wanted));
        EXPECT_EQ(claimed.toStdString(), c.claimed);
        const QString source = QString::fromUtf8(c.source);
        const EncodedImageOutput still = ImageOutputEncoder::encode(sample(), source, claimed, 90);
        EXPECT_EQ(still.resolvePath(QStringLiteral("_x"), source, claimed).toStdString(), c.claimed);
        const QList<GifFrame> frames = {{sample(), 10}, {toRaster(gradientImage(40, 30, true)), 10}};
        const EncodedImageOutput moving = ImageOutputEncoder::encode(frames, 0, source, claimed, 90);
        EXPECT_EQ(moving.resolvePath(QStringLiteral("_x"), source, claimed).toStdString(), c.claimed);
    }
}

// Named .png before it is written, a WebP source's output keeps the stand-in's compression, as
// when it was named .webp; a PNG source's keeps the level its quality gives.
TEST(ImageOutputNaming, AWebpSourceNamedAsPngIsWrittenAsBefore)
{
    const QList<GifFrame> frames = {{sample(), 10}, {toRaster(gradientImage(40, 30, true)), 10}};
    for (const int quality : {90, 10}) {
        SCOPED_TRACE(quality);
        EXPECT_EQ(ImageOutputEncoder::encode(sample(), "/in/a.webp", QStringLiteral("/out/a_x.png"), quality).bytes,
                  ImageOutputEncoder::encode(sample(), "/in/a.webp", QStringLiteral("/out/a_x.webp"), quality).bytes);
        EXPECT_EQ(ImageOutputEncoder::encode(frames, 0, "/in/a.webp", QStringLiteral("/out/a_x.png"), quality).bytes,
                  ImageOutputEncoder::encode(frames, 0, "/in/a.webp", QStringLiteral("/out/a_x.webp"), quality).bytes);
        EXPECT_EQ(ImageOutputEncoder::encode(sample(), "/in/a.png", QStringLiteral("/out/a_x.png"), quality).bytes,
                  ImageOutputEncoder::encode(sample(), "/in/a.png", std::nullopt, quality).bytes);
    }
    // The two levels differ, or the first check above would prove nothing.
    EXPECT_NE(ImageOutputEncoder::encode(sample(), "/in/a.webp", QStringLiteral("/out/a_x.png"), 90).bytes,
              ImageOutputEncoder::encode(sample(), "/in/a.png", QStringLiteral("/out/a_x.png"), 90).bytes);
}

TEST(ImageOutputNaming, AClaimIsWrittenAsItIsAndAnUnclaimedNameTakesTheFirstFree)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("a.webp");
    const EncodedImageOutput out = ImageOutputEncoder::encode(sample(), source, std::nullopt, 90);
    const QString claimed = dir.filePath("a_x.png");

    EXPECT_EQ(out.write(QStringLiteral("_x"), source, claimed), claimed);
    EXPECT_EQ(contentOf(claimed), out.bytes);

    // Something took the claimed name since: the run fails rather than write a file it never named.
    QFile taken(claimed);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    taken.write("someone else's");
    taken.close();
    try {
        out.write(QStringLiteral("_x"), source, claimed);
        ADD_FAILURE() << "a taken claim was written";
    } catch (const StateError& error) {
        ASSERT_TRUE(error.shownText());
        EXPECT_EQ(error.shownText()->key, QStringLiteral("file.output.name_taken"));
    }
    EXPECT_EQ(contentOf(claimed), QByteArray("someone else's"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a_x.png")});

    // With no claim the name is made beside the source and numbered past what is there.
    EXPECT_EQ(out.write(QStringLiteral("_x"), source, std::nullopt), dir.filePath("a_x_1.png"));
}

}  // namespace
}  // namespace tolvane
