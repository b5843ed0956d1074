/*
 * Encodes a picture's RGBA rows to JPEG in memory with libjpeg. writeJpeg prepares everything that
 * owns memory, and compress makes the libjpeg calls between setjmp and longjmp. A libjpeg error
 * travels from onJpegError back into compress as a false return, and writeJpeg turns it into an
 * ImageEncodeError, so no C++ exception passes through C frames.
 */
#include "core/image_codec/encoding/jpeg_writer.h"

#include "core/image_codec/encoding/image_output_encoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <jpeglib.h>

namespace tolvane {

namespace {

// manager stays first: libjpeg hands back only a jpeg_error_mgr pointer, and onJpegError casts
// that to the whole struct.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires error_exit not to return. The text is formatted before the jump because
// compress destroys info right after it.
void onJpegError(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

void ignoreJpegMessage(j_common_ptr) {}

// The largest APP1 payload a marker can carry.
constexpr qsizetype kMaxMarkerPayload = 65533;

// Kept free of objects with destructors: libjpeg leaves by longjmp on errors.
bool compress(const QImage& pixels, int quality, const JpegExtras& extras, const QByteArray& exifPayload,
              unsigned char** out, unsigned long* outSize, JpegError* error)
{
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&error->manager);
    error->manager.error_exit = onJpegError;
    error->manager.output_message = ignoreJpegMessage;
    if (setjmp(error->jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, outSize);
    info.image_width = JDIMENSION(pixels.width());
    info.image_height = JDIMENSION(pixels.height());
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // jpeg_set_defaults gives luma factors of 2 × 2, which halves chroma both ways; 1 × 1 for each
    // component keeps it whole.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    // Markers go after jpeg_start_compress and before the first scanline, the only place libjpeg
    // accepts them.
    jpeg_start_compress(&info, TRUE);
    if (!exifPayload.isEmpty()) {
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exifPayload.constData()),
                          unsigned(exifPayload.size()));
    }
    if (!extras.iccProfile.isEmpty()) {
        jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET*>(extras.iccProfile.constData()),
                               unsigned(extras.iccProfile.size()));
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

QByteArray writeJpeg(const RasterImage& image, int quality, const JpegExtras& extras)
{
    if (image.isNull()) {
        throw ImageEncodeError("JPEG: empty picture");
    }
    QByteArray exifPayload;
    // With its six-byte prefix a block fits up to 65527 bytes; a longer one is left out and the
    // picture is written without EXIF.
    if (!extras.exif.isEmpty() && extras.exif.size() + 6 <= kMaxMarkerPayload) {
        exifPayload = QByteArray("Exif\0\0", 6) + extras.exif;
    }
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    JpegError error{};
    const bool written = compress(image.pixels, std::clamp(quality, 1, 100), extras, exifPayload, &out, &outSize, &error);
    QByteArray bytes;
    if (written) {
        bytes = QByteArray(reinterpret_cast<const char*>(out), qsizetype(outSize));
    }
    std::free(out);
    if (!written) {
        throw ImageEncodeError(std::string("JPEG: ") + error.message);
    }
    return bytes;
}

}  // namespace tolvane
