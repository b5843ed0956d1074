/*
 * Builds the protobuf messages of an OCR call from plain Qt values and maps a file extension and
 * an engine key to their enum values. Options and format are made first and then passed into the
 * request, which takes its own copy, so one options message can serve several requests. The
 * picture itself is not opened here, and an unknown extension or key falls back to a default enum
 * value instead of failing.
 */
#include "features/image_tools/data/ocr/ocr_requests.h"

namespace tolvane {

namespace image = brivanta::facade::image;

image::OCRRecognizeRequest makeOCRRecognizeRequest(const QString& filePath, const QString& filename,
                                                   image::ImageFormat format, const image::OCROptions& options)
{
    image::OCRRecognizeRequest request;
    request.set_file_path(filePath.toStdString());
    request.set_filename(filename.toStdString());
    request.set_format(format);
    *request.mutable_options() = options;
    // Boxes are asked for on each request, whatever the options hold.
    request.set_return_bounding_boxes(true);
    return request;
}

image::OCROptions makeOCROptions(bool detectOrientation, bool enableLayoutAnalysis, bool enableTableRecognition,
                                 image::OCREngineType engineType, const QString& languages)
{
    image::OCROptions options;
    options.set_detect_orientation(detectOrientation);
    options.set_enable_layout_analysis(enableLayoutAnalysis);
    options.set_enable_table_recognition(enableTableRecognition);
    options.set_engine_type(engineType);
    options.set_languages(languages.toStdString());
    options.set_confidence_threshold(kOcrConfidenceThreshold);
    return options;
}

image::ImageFormat imageFormatForPath(const QString& path)
{
    // The folder part is cut off first so that a dot in it is not taken for the extension:
    // "scans.v2/page" has none, while "scans.v2/page.PNG" gives "png".
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) return image::IMAGE_FORMAT_JPEG;
    if (extension == QLatin1String("png")) return image::IMAGE_FORMAT_PNG;
    if (extension == QLatin1String("webp")) return image::IMAGE_FORMAT_WEBP;
    if (extension == QLatin1String("gif")) return image::IMAGE_FORMAT_GIF;
    if (extension == QLatin1String("bmp")) return image::IMAGE_FORMAT_BMP;
    if (extension == QLatin1String("tif") || extension == QLatin1String("tiff")) return image::IMAGE_FORMAT_TIFF;
    return image::IMAGE_FORMAT_UNSPECIFIED;
}

image::OCREngineType ocrEngineForKey(const QString& key)
{
    if (key == QLatin1String("builtin")) return image::OCR_ENGINE_TYPE_BUILTIN;
    if (key == QLatin1String("paddle_server")) return image::OCR_ENGINE_TYPE_PADDLE_SERVER;
    if (key == QLatin1String("paddle_mobile")) return image::OCR_ENGINE_TYPE_PADDLE_MOBILE;
    return image::OCR_ENGINE_TYPE_AUTO;
}

}  // namespace tolvane
