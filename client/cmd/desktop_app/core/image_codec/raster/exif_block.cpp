/*
 * Finds the EXIF block in JPEG or PNG bytes by walking segments or chunks, and can reset the
 * orientation inside such a block. The file signature picks the walker, and each walker stops at
 * the image data or at the first length that runs past the end. uprightExif works on the bare TIFF
 * structure that exifBlockOf returns and hands back anything it cannot follow unchanged.
 */
#include "core/image_codec/raster/exif_block.h"

#include <QtEndian>

namespace tolvane {

namespace {

constexpr quint16 kOrientationTag = 0x0112;

QByteArray fromJpeg(const QByteArray& bytes)
{
    qsizetype at = 2;
    while (at + 4 <= bytes.size()) {
        if (uchar(bytes[at]) != 0xFF) {
            return {};
        }
        const uchar marker = uchar(bytes[at + 1]);
        // These markers stand alone with no length field, so only their two bytes are skipped.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) {
            return {};  // image data begins: no EXIF before it
        }
        const int length = qFromBigEndian<quint16>(bytes.constData() + at + 2);
        // The length counts its own two bytes but not the marker, hence the minimum of 2 and the
        // end at at + 2 + length.
        if (length < 2 || at + 2 + length > bytes.size()) {
            return {};
        }
        // Marker, length and "Exif\0\0" take 10 bytes, 8 of them counted in the length: a length
        // of 108 leaves 100 bytes of TIFF. The explicit size 6 keeps the two zeros in the
        // comparison.
        if (marker == 0xE1 && length >= 8 && bytes.mid(at + 4, 6) == QByteArray("Exif\0\0", 6)) {
            return bytes.mid(at + 10, length - 8);
        }
        at += 2 + length;
    }
    return {};
}

QByteArray fromPng(const QByteArray& bytes)
{
    qsizetype at = 8;
    while (at + 12 <= bytes.size()) {
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + at);
        const QByteArray type = bytes.mid(at + 4, 4);
        // A chunk has 12 bytes besides its data: length, type and checksum. The loop condition
        // keeps the right side from going negative.
        if (qsizetype(length) > bytes.size() - at - 12) {
            return {};
        }
        if (type == "eXIf") {
            return bytes.mid(at + 8, qsizetype(length));
        }
        if (type == "IDAT" || type == "IEND") {
            return {};
        }
        at += 12 + qsizetype(length);
    }
    return {};
}

}  // namespace

QByteArray exifBlockOf(const QByteArray& fileBytes)
{
    if (fileBytes.startsWith("\xFF\xD8")) {
        return fromJpeg(fileBytes);
    }
    if (fileBytes.startsWith("\x89PNG\r\n\x1a\n")) {
        return fromPng(fileBytes);
    }
    return {};
}

QByteArray uprightExif(const QByteArray& tiff)
{
    if (tiff.size() < 8) {
        return tiff;
    }
    const bool little = tiff.startsWith("II");
    if (!little && !tiff.startsWith("MM")) {
        return tiff;
    }
    const auto read16 = [&](qsizetype at) {
        return little ? qFromLittleEndian<quint16>(tiff.constData() + at) : qFromBigEndian<quint16>(tiff.constData() + at);
    };
    const auto read32 = [&](qsizetype at) {
        return little ? qFromLittleEndian<quint32>(tiff.constData() + at) : qFromBigEndian<quint32>(tiff.constData() + at);
    };
    const qsizetype directory = qsizetype(read32(4));
    if (directory < 8 || directory + 2 > tiff.size()) {
        return tiff;
    }
    const int count = read16(directory);
    QByteArray out = tiff;
    for (int i = 0; i < count; ++i) {
        // Entries of 12 bytes follow a two-byte count: with the directory at 8, entry 0 is at 10
        // and entry 1 at 22.
        const qsizetype entry = directory + 2 + qsizetype(i) * 12;
        if (entry + 12 > tiff.size()) {
            break;
        }
        // Type 3 is a 16-bit value, stored in the entry itself from byte 8, so it is overwritten
        // without moving anything.
        if (read16(entry) == kOrientationTag && read16(entry + 2) == 3) {
            uchar one[2];
            if (little) {
                qToLittleEndian<quint16>(1, one);
            } else {
                qToBigEndian<quint16>(1, one);
            }
            out[entry + 8] = char(one[0]);
            out[entry + 9] = char(one[1]);
        }
    }
    return out;
}

}  // namespace tolvane
