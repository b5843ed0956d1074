/*
 * Extracts the ICC profile from JPEG or PNG bytes, choosing the walker by file signature. A JPEG
 * profile may be spread over several segments, which are gathered by number and joined at the end;
 * a PNG profile is one compressed chunk that is inflated into a buffer of fixed size.
 */
#include "core/image_codec/raster/icc_block.h"

#include <QMap>
#include <QtEndian>

#include <zlib.h>

namespace tolvane {

namespace {

// Profiles above this are refused rather than inflated.
constexpr uLong kMaxProfileBytes = 16u * 1024 * 1024;

QByteArray fromJpeg(const QByteArray& bytes)
{
    // The map iterates in ascending key order, so segments stored as 2, 1 are joined as 1, 2. A
    // repeated number replaces the earlier part.
    QMap<int, QByteArray> parts;
    qsizetype at = 2;
    while (at + 4 <= bytes.size() && uchar(bytes[at]) == 0xFF) {
        const uchar marker = uchar(bytes[at + 1]);
        if (marker == 0xDA || marker == 0xD9) {
            break;
        }
        const int length = qFromBigEndian<quint16>(bytes.constData() + at + 2);
        if (length < 2 || at + 2 + length > bytes.size()) {
            // Parts already gathered are dropped as well, so a cut-off file gives no partial
            // profile from here.
            return {};
        }
        // The 16 bytes are the length field, the 12-byte tag, the sequence number and the segment
        // count. A length of 1016 therefore holds 1000 profile bytes, starting at at + 18.
        if (marker == 0xE2 && length > 16 && bytes.mid(at + 4, 12) == QByteArray("ICC_PROFILE\0", 12)) {
            parts.insert(uchar(bytes[at + 16]), bytes.mid(at + 18, length - 16));
        }
        at += 2 + length;
    }
    QByteArray profile;
    for (const QByteArray& part : parts) {
        profile.append(part);
    }
    return profile;
}

QByteArray fromPng(const QByteArray& bytes)
{
    qsizetype at = 8;
    while (at + 12 <= bytes.size()) {
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + at);
        if (qsizetype(length) > bytes.size() - at - 12) {
            return {};
        }
        const QByteArray type = bytes.mid(at + 4, 4);
        if (type == "iCCP") {
            const QByteArray data = bytes.mid(at + 8, qsizetype(length));
            const qsizetype nul = data.indexOf('\0');
            // One compression method byte follows the name's closing zero, so the packed data
            // starts at nul + 2.
            if (nul < 0 || nul + 2 > data.size()) {
                return {};
            }
            const QByteArray packed = data.mid(nul + 2);
            QByteArray profile(qsizetype(kMaxProfileBytes), '\0');
            uLongf size = kMaxProfileBytes;
            // size goes in as the buffer's capacity and comes back as the inflated length. A
            // profile that does not fit makes the call fail, which ends in an empty result.
            if (uncompress(reinterpret_cast<Bytef*>(profile.data()), &size,
                           reinterpret_cast<const Bytef*>(packed.constData()), uLong(packed.size()))
                != Z_OK) {
                return {};
            }
            profile.truncate(qsizetype(size));
            return profile;
        }
        if (type == "IDAT") {
            return {};
        }
        at += 12 + qsizetype(length);
    }
    return {};
}

}  // namespace

QByteArray iccProfileOf(const QByteArray& fileBytes)
{
    if (fileBytes.startsWith("\xFF\xD8")) {
        return fromJpeg(fileBytes);
    }
    if (fileBytes.startsWith("\x89PNG\r\n\x1a\n")) {
        return fromPng(fileBytes);
    }
    return {};
}

}  // namespace tolvane
