#include "features/convert/domain/convert_capability_policy.h"

#include "core/i18n/tr.h"

namespace tolvane {

namespace {

const QList<ConvertImageFormatCapability>& table()
{
    using R = ImageConvertRoute;
    using F = ImageOutputFormat;
    static const QList<ConvertImageFormatCapability> rows = {
        {"PNG", "png", {"png"}, R::local, F::png},
        {"JPG", "jpg", {"jpg", "jpeg"}, R::local, F::jpg},
        {"BMP", "bmp", {"bmp"}, R::local, F::bmp},
        {"TIFF", "tiff", {"tiff", "tif"}, R::local, F::tiff},
        {"GIF", "gif", {"gif"}, R::local, F::gif},
        {"WEBP", "webp", {"webp"}, R::nodeAgent, std::nullopt},
    };
    return rows;
}

QString normalizeFormat(const QString& format)
{
    QString text = format.trimmed();
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        text.remove(dot, 1);
    }
    text = text.toUpper();
    if (text == QLatin1String("JPEG")) {
        return QStringLiteral("JPG");
    }
    if (text == QLatin1String("TIF")) {
        return QStringLiteral("TIFF");
    }
    return text;
}

}  // namespace

QString ConvertCapabilityPolicy::extensionOf(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) {
        return {};
    }
    return name.mid(dot + 1).toLower();
}

QList<ConvertImageFormatCapability> ConvertCapabilityPolicy::imageOutputCapabilities() const
{
    return table();
}

QStringList ConvertCapabilityPolicy::imageOutputFormats() const
{
    QStringList labels;
    for (const auto& row : table()) {
        labels.append(row.label);
    }
    return labels;
}

QStringList ConvertCapabilityPolicy::imageInputExtensions() const
{
    QStringList extensions;
    for (const auto& row : table()) {
        for (const QString& extension : row.inputExtensions) {
            if (!extensions.contains(extension)) {
                extensions.append(extension);
            }
        }
    }
    return extensions;
}

std::optional<ConvertImageFormatCapability> ConvertCapabilityPolicy::findOutput(const QString& format) const
{
    const QString wanted = normalizeFormat(format);
    for (const auto& row : table()) {
        if (row.label == wanted || row.extension.toUpper() == wanted) {
            return row;
        }
    }
    return std::nullopt;
}

std::optional<ImageOutputFormat> ConvertCapabilityPolicy::localOutputFormat(const QString& format) const
{
    const auto found = findOutput(format);
    return found ? found->localFormat : std::nullopt;
}

QString ConvertCapabilityPolicy::outputExtension(const QString& format) const
{
    const auto found = findOutput(format);
    return found ? found->extension : format.trimmed().toLower();
}

ImageConvertRoute ConvertCapabilityPolicy::routeForImage(const QString& inputPath, const QString& outputFormat) const
{
    const auto found = findOutput(outputFormat);
    if (!found) {
        return ImageConvertRoute::local;
    }
    if (found->route == ImageConvertRoute::nodeAgent) {
        return ImageConvertRoute::nodeAgent;
    }
    const QString extension = extensionOf(inputPath);
    for (const auto& row : table()) {
        if (row.route == ImageConvertRoute::nodeAgent && row.inputExtensions.contains(extension)) {
            return ImageConvertRoute::nodeAgent;
        }
    }
    return ImageConvertRoute::local;
}

bool ConvertCapabilityPolicy::isInputAllowed(const QString& path) const
{
    const QString extension = extensionOf(path);
    return !extension.isEmpty() && imageInputExtensions().contains(extension);
}

QString ConvertCapabilityPolicy::batchImageHint() const
{
    return tr(QStringLiteral("convert.policy.batch_image_hint"), QStringLiteral("Full 版会按文件格式自动选择本地或 node_agent 转换链路。"));
}

QString ConvertCapabilityPolicy::singleImageHint() const
{
    return tr(QStringLiteral("convert.policy.single_image_hint"), QStringLiteral("Full 版会在需要时调用 node_agent 编码链路，支持 WebP 等高级格式。"));
}

QString ConvertCapabilityPolicy::imageConvertSubtitle() const
{
    return tr(QStringLiteral("convert.policy.image_subtitle"), QStringLiteral("转换常见图片格式，支持 WebP 高级转换"));
}

}  // namespace tolvane
