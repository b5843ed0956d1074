#include "core/image_codec/encoding/image_output_encoder.h"
#include "core/image_codec/raster/raster_image.h"

#include "image_samples.h"

#include <gtest/gtest.h>

#include <optional>

namespace tolvane {
namespace {

// A search for the quality that fits a size encodes from rows made once; what it keeps must be the
// file encode writes at that quality, byte for byte, with or without alpha, at any quality asked
// (out-of-range ones clamped alike).
TEST(JpegRowsTest, RowsMadeOnceEncodeAsEncodeDoesAtEveryQuality)
{
    for (const bool alpha : {false, true}) {
        const RasterImage picture = toRaster(test::gradientImage(97, 61, alpha));
        const QImage rows = ImageOutputEncoder::jpegRows(picture);
        for (const int quality : {-5, 0, 1, 37, 85, 100, 150}) {
            const EncodedImageOutput encoded =
                ImageOutputEncoder::encode(picture, QStringLiteral("/p/a.jpg"), std::nullopt, quality);
            EXPECT_TRUE(ImageOutputEncoder::encodeJpegRows(rows, quality) == encoded.bytes)
                << "alpha " << alpha << ", quality " << quality;
        }
    }
}

}  // namespace
}  // namespace tolvane
