#pragma once

// The single authority on image conversion formats: which output formats exist, which the UI
// process encodes itself and which go to the node agent, the extension each output gets and which
// inputs the image pages accept.
//
//   const auto policy = ConvertCapabilityPolicy::forFlavor(kAppFlavor);
//   policy.routeForImage("/p/a.png", "WEBP");   // ImageConvertRoute::nodeAgent
//   policy.outputExtension("tif");              // "tiff"

#include "core/features/feature_registry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

enum class ImageConvertRoute { local, nodeAgent };

enum class ImageOutputFormat { png, jpg, bmp, gif, tiff };

struct ConvertImageFormatCapability {
    QString label;
    QString extension;
    QStringList inputExtensions;
    ImageConvertRoute route = ImageConvertRoute::local;
    std::optional<ImageOutputFormat> localFormat;
};

class ConvertCapabilityPolicy {
public:
    static ConvertCapabilityPolicy forFlavor(AppFlavor flavor) { return ConvertCapabilityPolicy(flavor); }

    AppFlavor flavor() const { return flavor_; }

    QList<ConvertImageFormatCapability> imageOutputCapabilities() const;
    QStringList imageOutputFormats() const;
    QStringList imageInputExtensions() const;
    std::optional<ConvertImageFormatCapability> findOutput(const QString& format) const;
    std::optional<ImageOutputFormat> localOutputFormat(const QString& format) const;
    QString outputExtension(const QString& format) const;
    ImageConvertRoute routeForImage(const QString& inputPath, const QString& outputFormat) const;
    bool isInputAllowed(const QString& path) const;

    QString batchImageHint() const;
    QString singleImageHint() const;
    QString imageConvertSubtitle() const;

    // Lower-cased extension of a path's last component without its dot; empty without one or for
    // a name whose only dot leads.
    static QString extensionOf(const QString& path);

private:
    explicit ConvertCapabilityPolicy(AppFlavor flavor) : flavor_(flavor) {}

    AppFlavor flavor_;
};

}  // namespace tolvane
