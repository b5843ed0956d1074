#include "core/image_codec/encoding/apng_writer.h"

#include "core/image_codec/encoding/image_output_encoder.h"

#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <zlib.h>

namespace tolvane {

namespace {

void appendU32(QByteArray& out, quint32 value)
{
    uchar be[4];
    qToBigEndian(value, be);
    out.append(reinterpret_cast<const char*>(be), 4);
}

void appendU16(QByteArray& out, quint16 value)
{
    uchar be[2];
    qToBigEndian(value, be);
    out.append(reinterpret_cast<const char*>(be), 2);
}

void appendChunk(QByteArray& out, const char type[4], const QByteArray& data)
{
    appendU32(out, quint32(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.constData() + start), uInt(out.size() - start));
    appendU32(out, quint32(crc));
}

QByteArray deflate(const QByteArray& raw, int level)
{
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray packed(qsizetype(size), '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()),
                  uLong(raw.size()), level)
        != Z_OK) {
        throw ImageEncodeError("APNG: deflate failed");
    }
    packed.truncate(qsizetype(size));
    return packed;
}

int paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) {
        return a;
    }
    return pb <= pc ? b : c;
}

// The frame's rows, each led by filter type 4 (Paeth).
QByteArray filteredRows(const QImage& pixels, int width, int height, int channels)
{
    const qsizetype stride = qsizetype(width) * channels;
    QByteArray out;
    out.reserve((stride + 1) * height);
    std::vector<uchar> previous(size_t(stride), 0);
    std::vector<uchar> current(size_t(stride), 0);
    for (int y = 0; y < height; ++y) {
        const uchar* row = pixels.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                current[size_t(x * channels + c)] = row[4 * x + c];
            }
        }
        out.append(char(4));
        for (qsizetype i = 0; i < stride; ++i) {
            const int left = i >= channels ? current[size_t(i - channels)] : 0;
            const int up = previous[size_t(i)];
            const int upLeft = i >= channels ? previous[size_t(i - channels)] : 0;
            out.append(char(uchar(current[size_t(i)] - paeth(left, up, upLeft))));
        }
        std::swap(previous, current);
    }
    return out;
}

}  // namespace

QByteArray writeApng(const QList<ApngFrame>& frames, int playCount, int level, const QByteArray& iccProfile)
{
    if (frames.isEmpty() || frames.first().image.isNull()) {
        throw ImageEncodeError("APNG: no frames");
    }
    const int width = frames.first().image.width();
    const int height = frames.first().image.height();
    bool alpha = false;
    for (const ApngFrame& frame : frames) {
        alpha = alpha || frame.image.channels == 4;
    }
    const int channels = alpha ? 4 : 3;

    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    appendU32(header, quint32(width));
    appendU32(header, quint32(height));
    header.append(char(8));
    header.append(char(alpha ? 6 : 2));
    header.append(3, '\0');
    appendChunk(out, "IHDR", header);
    if (!iccProfile.isEmpty()) {
        appendChunk(out, "iCCP", QByteArray("ICC Profile\0\0", 13) + deflate(iccProfile, level));
    }
    QByteArray control;
    appendU32(control, quint32(frames.size()));
    appendU32(control, quint32(std::max(playCount, 0)));
    appendChunk(out, "acTL", control);

    quint32 sequence = 0;
    for (qsizetype index = 0; index < frames.size(); ++index) {
        const ApngFrame& frame = frames[index];
        // Frames of another size are scaled onto the canvas rather than refused.
        QImage pixels = frame.image.pixels;
        if (pixels.size() != QSize(width, height)) {
            pixels = pixels.scaled(width, height);
        }
        QByteArray fctl;
        appendU32(fctl, sequence++);
        appendU32(fctl, quint32(width));
        appendU32(fctl, quint32(height));
        appendU32(fctl, 0);
        appendU32(fctl, 0);
        appendU16(fctl, quint16(std::clamp(frame.delayMs, 0, 65535)));
        appendU16(fctl, 1000);
        fctl.append(char(0));  // dispose: none
        fctl.append(char(0));  // blend: source
        appendChunk(out, "fcTL", fctl);
        const QByteArray data = deflate(filteredRows(pixels, width, height, channels), level);
        if (index == 0) {
            appendChunk(out, "IDAT", data);
        } else {
            QByteArray fdat;
            appendU32(fdat, sequence++);
            fdat.append(data);
            appendChunk(out, "fdAT", fdat);
        }
    }
    appendChunk(out, "IEND", {});
    return out;
}

}  // namespace tolvane
