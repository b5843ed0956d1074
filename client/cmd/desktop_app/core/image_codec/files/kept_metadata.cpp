/*
 * Collects the colour profile and harmless text entries of a decoded picture and writes a new JPEG
 * or PNG that carries just those. keptMetadataOf filters at the source side, and the two encoders
 * trust its result: they treat an empty profile or list as nothing to write and do not test the
 * text keys again. The JPEG encoder uses the profile alone, while the PNG encoder splices both
 * into a finished file.
 */
#include "core/image_codec/files/kept_metadata.h"

#include "core/image_codec/encoding/image_output_encoder.h"
#include "core/image_codec/encoding/png_chunks.h"
#include "core/image_codec/encoding/png_writer.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>


namespace tolvane {

namespace {

}  // namespace

bool isMetadataTextKey(const QString& key)
{
    // The XMP key must match exactly, but the profile prefix matches in any case, so "raw profile
    // type exif" is dropped as well.
    return key == QLatin1String("XML:com.adobe.xmp") || key.startsWith(QLatin1String("Raw profile type"), Qt::CaseInsensitive);
}

KeptMetadata keptMetadataOf(const QImage& decoded, bool keepTexts)
{
    KeptMetadata kept;
    if (decoded.colorSpace().isValid()) {
        kept.iccProfile = decoded.colorSpace().iccProfile();
    }
    if (keepTexts) {
        for (const QString& key : decoded.textKeys()) {
            if (!key.isEmpty() && !isMetadataTextKey(key)) {
                kept.texts.append({key, decoded.text(key)});
            }
        }
    }
    return kept;
}

QByteArray encodeCleanJpeg(const RasterImage& image, int quality, const KeptMetadata& kept)
{
    const QImage& src = image.pixels;
    // Wrapping the bits leaves the source's text entries (written as comments) behind.
    QImage rgb = QImage(src.constBits(), src.width(), src.height(), src.bytesPerLine(), src.format())
                     .convertToFormat(QImage::Format_RGB888);
    // The wrapped image has no colour space of its own, so the profile is attached again here.
    // This only labels the pixels; their values are not converted.
    if (!kept.iccProfile.isEmpty()) {
        rgb.setColorSpace(QColorSpace::fromIccProfile(kept.iccProfile));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(ImageOutputEncoder::clampQuality(quality));
    if (!writer.write(rgb)) {
        throw ImageEncodeError("JPEG: " + writer.errorString().toStdString());
    }
    return bytes;
}

QByteArray encodeCleanPng(const RasterImage& image, int level, const KeptMetadata& kept)
{
    const QByteArray png = writePng(image, level);
    if (kept.iccProfile.isEmpty() && kept.texts.isEmpty()) {
        return png;
    }
    QByteArray extra;
    if (!kept.iccProfile.isEmpty()) {
        QByteArray data("ICC Profile");
        data.append('\0');
        data.append('\0');  // deflate
        data.append(zlibCompressed(kept.iccProfile, 9, "iCCP"));
        appendPngChunk(extra, "iCCP", data);
    }
    for (const auto& [key, value] : kept.texts) {
        // iTXt carries any text as UTF-8, uncompressed.
        QByteArray data = key.left(79).toLatin1();
        // The first of these zeros ends the keyword, the next two are the compression flag (off)
        // and the compression method.
        data.append('\0');
        data.append('\0');
        data.append('\0');
        data.append('\0');  // empty language tag
        data.append('\0');  // empty translated keyword
        data.append(value.toUtf8());
        appendPngChunk(extra, "iTXt", data);
    }
    constexpr qsizetype afterIhdr = 8 + 25;  // signature, then IHDR (13 data bytes + 12)
    // IHDR comes first and has a fixed size, so the cut at byte 33 falls on a chunk border. A
    // colour profile has to stand before the palette and the image data, which this place ensures.
    return png.left(afterIhdr) + extra + png.mid(afterIhdr);
}

}  // namespace tolvane
