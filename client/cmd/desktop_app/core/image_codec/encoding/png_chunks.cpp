/*
 * Builds PNG chunks by appending to a caller's buffer, and packs data into zlib streams in one
 * call.
 */
#include "core/image_codec/encoding/png_chunks.h"

#include "core/image_codec/encoding/image_output_encoder.h"

#include <QtEndian>

#include <string>

#include <zlib.h>

namespace tolvane {

void appendBigEndian32(QByteArray& out, quint32 value)
{
    uchar be[4];
    qToBigEndian(value, be);
    out.append(reinterpret_cast<const char*>(be), 4);
}

void appendBigEndian16(QByteArray& out, quint16 value)
{
    uchar be[2];
    qToBigEndian(value, be);
    out.append(reinterpret_cast<const char*>(be), 2);
}

// The length counts data alone, while the CRC also covers the type, hence start is taken after the
// length. Empty data gives a 12-byte chunk. data must not view out, whose storage can move as it
// grows.
void appendPngChunk(QByteArray& out, const char type[4], QByteArrayView data)
{
    appendBigEndian32(out, quint32(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.constData() + start), uInt(out.size() - start));
    appendBigEndian32(out, quint32(crc));
}

QByteArray zlibCompressed(QByteArrayView raw, int level, const char* what)
{
    // compressBound gives the worst case, so the output cannot run out of room; compress2 then
    // sets size to the bytes used.
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray packed(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  uLong(raw.size()), level)
        != Z_OK) {
        throw ImageEncodeError(std::string(what) + ": deflate failed");
    }
    packed.truncate(qsizetype(size));
    return packed;
}

}  // namespace tolvane
