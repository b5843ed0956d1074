#include "features/convert/domain/format_detection/mime_resolver.h"

#include <QHash>
#include <QList>

namespace tolvane {

namespace {

constexpr int kAny = -1;

struct Signature {
    QList<int> bytes;  // kAny is not compared
    const char* mime;
};

const QList<Signature>& signatures()
{
    const auto ftyp = [](const char* brand) {
        QList<int> bytes = {kAny, kAny, kAny, kAny, 'f', 't', 'y', 'p'};
        for (const char* c = brand; *c; ++c) {
            bytes.append(uchar(*c));
        }
        return bytes;
    };
    static const QList<Signature> list = {
        {{0x25, 0x50, 0x44, 0x46}, "application/pdf"},
        {{0x25, 0x51}, "application/postscript"},
        {{0x46, 0x4F, 0x52, 0x4D, kAny, kAny, kAny, kAny, 0x41, 0x49, 0x46, 0x46}, "audio/x-aiff"},
        {{0x66, 0x4C, 0x61, 0x43}, "audio/x-flac"},
        {{0x52, 0x49, 0x46, 0x46, kAny, kAny, kAny, kAny, 0x57, 0x41, 0x56, 0x45}, "audio/x-wav"},
        {{0x47, 0x49, 0x46, 0x38, 0x37, 0x61}, "image/gif"},
        {{0x47, 0x49, 0x46, 0x38, 0x39, 0x61}, "image/gif"},
        {{0xFF, 0xD8}, "image/jpeg"},
        {{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}, "image/png"},
        {{0x49, 0x49, 0x2A, 0x00}, "image/tiff"},
        {{0x4D, 0x4D, 0x00, 0x2A}, "image/tiff"},
        {{0xFF, 0xF1}, "audio/aac"},
        {{0xFF, 0xF9}, "audio/aac"},
        {{0x1A, 0x45, 0xDF, 0xA3}, "audio/weba"},
        {{0x49, 0x44, 0x33}, "audio/mpeg"},
        {{0xFF, 0xFB}, "audio/mpeg"},
        {{0x4F, 0x70, 0x75}, "audio/ogg"},
        {{0x00, 0x00, 0x00, kAny, 0x66, 0x74, 0x79, 0x70, 0x33, 0x67, 0x70, 0x35}, "video/3gpp"},
        {ftyp("avc1"), "video/mp4"},
        {ftyp("iso2"), "video/mp4"},
        {ftyp("isom"), "video/mp4"},
        {ftyp("mp41"), "video/mp4"},
        {ftyp("mp42"), "video/mp4"},
        {{0x46, 0x54, 0x6C, 0x67}, "model/gltf-binary"},
        {{0x52, 0x49, 0x46, 0x46, kAny, kAny, kAny, kAny, 0x57, 0x45, 0x42, 0x50}, "image/webp"},
        {{0x77, 0x4F, 0x46, 0x32}, "font/woff2"},
        {ftyp("heic"), "image/heic"},
        {ftyp("heix"), "image/heic"},
        {ftyp("mif1"), "image/heif"},
    };
    return list;
}

bool matches(const QByteArray& header, const QList<int>& bytes)
{
    if (header.size() < bytes.size()) {
        return false;
    }
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != kAny && uchar(header[i]) != bytes[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

QString mimeTypeOfExtension(const QString& extension)
{
    static const QHash<QString, QString> registry = {
        {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}, {"jpe", "image/jpeg"}, {"png", "image/png"},
        {"gif", "image/gif"}, {"webp", "image/webp"}, {"bmp", "image/bmp"}, {"avif", "image/avif"},
        {"heic", "image/heic"}, {"heif", "image/heif"}, {"tif", "image/tiff"}, {"tiff", "image/tiff"},
        {"svg", "image/svg+xml"}, {"svgz", "image/svg+xml"}, {"ico", "image/x-icon"},
        {"mp4", "video/mp4"}, {"m4v", "video/mp4"}, {"avi", "video/x-msvideo"}, {"mkv", "video/x-matroska"},
        {"mov", "video/quicktime"}, {"qt", "video/quicktime"}, {"webm", "video/webm"}, {"flv", "video/x-flv"},
        {"wmv", "video/x-ms-wmv"}, {"mpeg", "video/mpeg"}, {"mpg", "video/mpeg"}, {"3gp", "video/3gpp"},
        {"mp3", "audio/mpeg"}, {"wav", "audio/x-wav"}, {"aac", "audio/aac"}, {"flac", "audio/x-flac"},
        {"ogg", "audio/ogg"}, {"oga", "audio/ogg"}, {"opus", "audio/ogg"}, {"m4a", "audio/mp4"},
        {"wma", "audio/x-ms-wma"}, {"aif", "audio/x-aiff"}, {"aiff", "audio/x-aiff"}, {"mid", "audio/midi"},
        {"pdf", "application/pdf"}, {"doc", "application/msword"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"xls", "application/vnd.ms-excel"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"ppt", "application/vnd.ms-powerpoint"},
        {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
        {"odt", "application/vnd.oasis.opendocument.text"}, {"rtf", "application/rtf"},
        {"txt", "text/plain"}, {"text", "text/plain"}, {"log", "text/plain"}, {"md", "text/markdown"},
        {"markdown", "text/markdown"}, {"html", "text/html"}, {"htm", "text/html"}, {"css", "text/css"},
        {"csv", "text/csv"}, {"js", "text/javascript"}, {"json", "application/json"}, {"xml", "application/xml"},
        {"zip", "application/zip"}, {"jar", "application/java-archive"}, {"rar", "application/x-rar-compressed"},
        {"7z", "application/x-7z-compressed"}, {"tar", "application/x-tar"}, {"exe", "application/x-msdownload"},
        {"dll", "application/x-msdownload"}, {"so", "application/octet-stream"}, {"bin", "application/octet-stream"},
        {"woff", "font/woff"}, {"woff2", "font/woff2"}, {"ttf", "font/ttf"}, {"otf", "font/otf"},
    };
    return registry.value(extension.toLower());
}

QString resolveMimeType(const QString& path, const QByteArray& header)
{
    for (const Signature& signature : signatures()) {
        if (matches(header, signature.bytes)) {
            return QString::fromLatin1(signature.mime);
        }
    }
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (dot < 0 || dot < slash) {
        return {};
    }
    return mimeTypeOfExtension(path.mid(dot + 1));
}

}  // namespace tolvane
