/*
 * Enlarges JPEG, PNG, GIF and BMP bytes to a requested minimum by adding filler in a place each
 * format allows. The extension picks the format, and the format's routine checks the opening bytes
 * before it builds a new array. Each filler begins with the shared tag and continues with zeros.
 * Since the tag and its framing have a fixed least size, the result can be larger than the minimum
 * asked for, and callers with an upper limit must check it again.
 */
#include "features/image_tools/local_tools/transform/image_file_size_padding.h"

#include "core/i18n/tr.h"
#include "core/image_codec/encoding/png_chunks.h"
#include "core/utils/app_errors.h"


#include <algorithm>

namespace tolvane {

namespace {

constexpr qint64 kLargestJpegSegment = 65537;  // marker plus the largest length field value

// Big-endian, as PNG stores its numbers. The caller must make sure that four bytes exist at the
// offset.
quint32 readUint32(const QByteArray& bytes, qint64 at)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// Rounds up for a non-negative a and a positive b: 255 / 255 is 1, 256 / 255 is 2.
qint64 ceilDiv(qint64 a, qint64 b)
{
    return (a + b - 1) / b;
}

UnsupportedOperationError unsupported(const QString& extension)
{
    return UnsupportedOperationError(tr(QStringLiteral("image_tools.result.padding_unsupported_format"),
                                        QStringLiteral("当前图片格式不支持最小体积填充: {extension}"),
                                        {{QStringLiteral("extension"), extension}}));
}

}  // namespace

// The constructor stops at the end of the literal, so the NUL that belongs to the tag is appended
// by hand. The tag is 25 bytes in all.
const QByteArray& ImageFileSizePadding::marker()
{
    static const QByteArray tag = [] {
        QByteArray bytes("brivanta:size-padding:v1");
        bytes.append('\0');
        return bytes;
    }();
    return tag;
}

// Tag plus framing, which must stay in step with the pad routines. With the 25-byte tag this is 29
// for JPEG (marker and length), 37 for PNG (length, type and CRC), 29 for GIF (one length byte,
// two introducer bytes and a terminator) and 25 for BMP.
qint64 ImageFileSizePadding::minimumAddedBytes(const QString& extension)
{
    const qint64 m = marker().size();
    const QString lower = extension.toLower();
    if (lower == QLatin1String(".jpg") || lower == QLatin1String(".jpeg")) {
        return m + 4;
    }
    if (lower == QLatin1String(".png")) {
        return m + 12;
    }
    if (lower == QLatin1String(".gif")) {
        return m + ceilDiv(m, 255) + 3;
    }
    if (lower == QLatin1String(".bmp")) {
        return m;
    }
    throw unsupported(extension);
}

// Input that is already large enough comes back unchanged, before its extension or format is
// looked at. A 1000-byte PNG padded to 1010 becomes 1037, because its chunk cannot be smaller than
// 37 bytes.
QByteArray ImageFileSizePadding::pad(const QByteArray& bytes, const QString& extension, qint64 minimumSize)
{
    if (bytes.size() >= minimumSize) {
        return bytes;
    }
    const qint64 extra = minimumSize - bytes.size();
    const QString lower = extension.toLower();
    if (lower == QLatin1String(".jpg") || lower == QLatin1String(".jpeg")) {
        return padJpeg(bytes, extra);
    }
    if (lower == QLatin1String(".png")) {
        return padPng(bytes, extra);
    }
    if (lower == QLatin1String(".gif")) {
        return padGif(bytes, extra);
    }
    if (lower == QLatin1String(".bmp")) {
        return padBmp(bytes, extra);
    }
    throw unsupported(extension);
}

QByteArray ImageFileSizePadding::padJpeg(const QByteArray& bytes, qint64 extra)
{
    if (bytes.size() < 2 || uchar(bytes[0]) != 0xFF || uchar(bytes[1]) != 0xD8) {
        throw FormatError(tr(QStringLiteral("image_tools.result.invalid_jpeg"), QStringLiteral("无效的 JPEG 文件")));
    }
    const qint64 m = marker().size();
    extra = std::max(extra, m + 4);
    QList<qint64> segments;
    // Splits the filler into segments that fit the 16-bit length field. A remainder of 1 to 3
    // bytes could not hold a marker and a length, so the current segment gives up some bytes:
    // 65539 becomes 65535 + 4, not 65537 + 2.
    for (qint64 remaining = extra; remaining > 0;) {
        qint64 c = std::min(remaining, kLargestJpegSegment);
        if (remaining - c > 0 && remaining - c < 4) {
            c = remaining - 4;
        }
        // The first segment must have room for the whole tag, later ones for marker and length.
        if ((segments.isEmpty() && c < m + 4) || c < 4) {
            throw StateError(
                tr(QStringLiteral("image_tools.result.jpeg_padding_failed"), QStringLiteral("无法构造 JPEG 填充段")));
        }
        segments.append(c);
        remaining -= c;
    }
    QByteArray out;
    out.reserve(bytes.size() + extra);
    // The filler goes right behind the two start bytes, which must stay first; the rest of the
    // file follows untouched.
    out.append(bytes.left(2));
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const qint64 c = segments[i];
        // The stored length counts its own two bytes but not the marker, so a 29-byte segment
        // stores 27.
        const qint64 length = c - 2;
        out.append(char(0xFF));
        out.append(char(0xEF));
        out.append(char((length >> 8) & 0xff));
        out.append(char(length & 0xff));
        if (i == 0) {
            out.append(marker());
            out.append(QByteArray(c - m - 4, '\0'));
        } else {
            out.append(QByteArray(c - 4, '\0'));
        }
    }
    out.append(bytes.mid(2));
    return out;
}

// Walks the chunks from behind the 8-byte signature and returns the offset where IEND starts, at
// its length field. CRCs are not checked.
qint64 ImageFileSizePadding::findPngIend(const QByteArray& bytes)
{
    qint64 p = 8;
    // Room for an empty chunk keeps both reads below inside the array. A length that points past
    // the end stops the loop and is reported as a missing IEND.
    while (p + 12 <= bytes.size()) {
        const quint32 length = readUint32(bytes, p);
        const QByteArray type = bytes.mid(p + 4, 4);
        for (const char c : type) {
            if (uchar(c) > 0x7F) {
                throw FormatError(
                    tr(QStringLiteral("image_tools.result.png_chunk_invalid"), QStringLiteral("PNG 块类型无效")));
            }
        }
        if (type == "IEND") {
            return p;
        }
        // Length, type and CRC take 12 bytes around the data. The sum is made in 64 bits, so a
        // huge length cannot wrap round and send the walk backwards.
        p += qint64(length) + 12;
    }
    throw FormatError(tr(QStringLiteral("image_tools.result.png_missing_iend"), QStringLiteral("PNG 文件缺少 IEND 块")));
}

QByteArray ImageFileSizePadding::padPng(const QByteArray& bytes, qint64 extra)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < 8 || !bytes.startsWith(signature)) {
        throw FormatError(tr(QStringLiteral("image_tools.result.invalid_png"), QStringLiteral("无效的 PNG 文件")));
    }
    const qint64 iend = findPngIend(bytes);
    const qint64 m = marker().size();
    const qint64 dataLength = extra < m + 12 ? m : extra - 12;
    QByteArray data = marker();
    data.append(QByteArray(dataLength - m, '\0'));
    QByteArray out;
    out.reserve(bytes.size() + dataLength + 12);
    // IEND must remain the last chunk, so the new one is put in front of it.
    out.append(bytes.left(iend));
    appendPngChunk(out, "bvPd", data);
    out.append(bytes.mid(iend));
    return out;
}

QByteArray ImageFileSizePadding::padGif(const QByteArray& bytes, qint64 extra)
{
    // The last byte must be the GIF trailer, because it is cut off below and written again after
    // the comment.
    if (bytes.size() < 7 || !bytes.startsWith("GIF") || uchar(bytes.back()) != 0x3B) {
        throw FormatError(tr(QStringLiteral("image_tools.result.invalid_gif"), QStringLiteral("无效的 GIF 文件")));
    }
    const qint64 m = marker().size();
    qint64 lo = m;
    qint64 hi = std::max(m, extra);
    // Finds the smallest data size whose full comment covers the extra bytes; each started 255
    // bytes cost one length byte. Not every total can be met: 255 data bytes make 259 and 256 make
    // 261, so a request for 260 adds 261.
    while (lo < hi) {
        const qint64 mid = (lo + hi) / 2;
        if (mid + ceilDiv(mid, 255) + 3 < extra) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    const qint64 n = lo;
    QByteArray data = marker();
    data.append(QByteArray(n - m, '\0'));
    QByteArray out;
    out.reserve(bytes.size() + n + ceilDiv(n, 255) + 3);
    out.append(bytes.left(bytes.size() - 1));
    out.append(char(0x21));
    out.append(char(0xFE));
    // Comment data is stored in sub-blocks of at most 255 bytes, each behind its length. The zero
    // length after the loop ends the chain.
    for (qint64 at = 0; at < n; at += 255) {
        const qint64 block = std::min<qint64>(255, n - at);
        out.append(char(block));
        out.append(data.mid(at, block));
    }
    out.append('\0');
    out.append(char(0x3B));
    return out;
}

QByteArray ImageFileSizePadding::padBmp(const QByteArray& bytes, qint64 extra)
{
    if (bytes.size() < 14 || !bytes.startsWith("BM")) {
        throw FormatError(tr(QStringLiteral("image_tools.result.invalid_bmp"), QStringLiteral("无效的 BMP 文件")));
    }
    const qint64 m = marker().size();
    extra = std::max(extra, m);
    // Appending at the end leaves the offset to the pixel data valid.
    QByteArray out = bytes;
    out.append(marker());
    out.append(QByteArray(extra - m, '\0'));
    // Bytes 2 to 5 hold the file size, low byte first, and must include the filler.
    const quint32 total = quint32(out.size());
    out[2] = char(total & 0xff);
    out[3] = char((total >> 8) & 0xff);
    out[4] = char((total >> 16) & 0xff);
    out[5] = char((total >> 24) & 0xff);
    return out;
}

}  // namespace tolvane
