/*
 * Builds the file in memory, chunk by chunk, in the order signature, IHDR, optional iCCP, acTL,
 * then the frames and IEND. A first pass over the frames settles the canvas size and whether alpha
 * is written, because IHDR has to state both before any pixel data. Each frame then goes through
 * filteredRows and zlibCompressed, using the same channel count that the header announced. One
 * sequence counter runs through the animation chunks of all frames.
 */
#include "core/image_codec/encoding/apng_writer.h"

#include "core/image_codec/encoding/image_output_encoder.h"
#include "core/image_codec/encoding/png_chunks.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tolvane {

namespace {

// The frame's rows, each led by filter type 4 (Paeth).
QByteArray filteredRows(const QImage& pixels, int width, int height, int channels)
{
    const qsizetype stride = qsizetype(width) * channels;
    QByteArray out;
    out.reserve((stride + 1) * height);
    // The row above the first counts as zeros, so the prediction there falls back on the left
    // neighbour.
    std::vector<uchar> previous(size_t(stride), 0);
    std::vector<uchar> current(size_t(stride), 0);
    for (int y = 0; y < height; ++y) {
        const uchar* row = pixels.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                current[size_t(x * channels + c)] = row[4 * x + c];
            }
        }
        // The filter type leads the row and is not counted in `stride`, hence the `stride + 1`
        // reserved per row.
        out.append(char(4));
        for (qsizetype i = 0; i < stride; ++i) {
            const int left = i >= channels ? current[size_t(i - channels)] : 0;
            const int up = previous[size_t(i)];
            const int upLeft = i >= channels ? previous[size_t(i - channels)] : 0;
            // The difference is kept modulo 256: 3 predicted as 5 is stored as 254, and a decoder
            // adding 5 gets 3 again.
            out.append(char(uchar(current[size_t(i)] - paethPredictor(left, up, upLeft))));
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
    appendBigEndian32(header, quint32(width));
    appendBigEndian32(header, quint32(height));
    header.append(char(8));
    header.append(char(alpha ? 6 : 2));
    header.append(3, '\0');
    appendPngChunk(out, "IHDR", header);
    if (!iccProfile.isEmpty()) {
        // The 13 bytes are the 11 letters of the profile name, the zero that ends it, and
        // compression method 0.
        appendPngChunk(out, "iCCP", QByteArray("ICC Profile\0\0", 13) + zlibCompressed(iccProfile, level, "APNG"));
    }
    QByteArray control;
    appendBigEndian32(control, quint32(frames.size()));
    appendBigEndian32(control, quint32(std::max(playCount, 0)));
    appendPngChunk(out, "acTL", control);

    // fcTL and fdAT draw on the same counter, while IDAT carries no number: frame 0 takes 0, frame
    // 1 takes 1 and 2, frame 2 takes 3 and 4.
    quint32 sequence = 0;
    for (qsizetype index = 0; index < frames.size(); ++index) {
        const ApngFrame& frame = frames[index];
        // Frames of another size are scaled onto the canvas rather than refused.
        QImage pixels = frame.image.pixels;
        if (pixels.size() != QSize(width, height)) {
            // The default aspect mode ignores proportions, so a frame of another shape is
            // stretched to fill the canvas.
            pixels = pixels.scaled(width, height);
        }
        QByteArray fctl;
        appendBigEndian32(fctl, sequence++);
        appendBigEndian32(fctl, quint32(width));
        appendBigEndian32(fctl, quint32(height));
        appendBigEndian32(fctl, 0);
        appendBigEndian32(fctl, 0);
        // The delay is a 16-bit numerator over 1000, thus milliseconds: 70,000 is held at 65,535
        // and a negative delay becomes 0.
        appendBigEndian16(fctl, quint16(std::clamp(frame.delayMs, 0, 65535)));
        appendBigEndian16(fctl, 1000);
        fctl.append(char(0));  // dispose: none
        fctl.append(char(0));  // blend: source
        appendPngChunk(out, "fcTL", fctl);
        const QByteArray data = zlibCompressed(filteredRows(pixels, width, height, channels), level, "APNG");
        if (index == 0) {
            appendPngChunk(out, "IDAT", data);
        } else {
            QByteArray fdat;
            appendBigEndian32(fdat, sequence++);
            fdat.append(data);
            appendPngChunk(out, "fdAT", fdat);
        }
    }
    appendPngChunk(out, "IEND", {});
    return out;
}

}  // namespace tolvane
